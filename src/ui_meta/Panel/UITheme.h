// The theme picker "Theme": the owned colour themes to pick from, then the locked ones with their
// conditions.
#pragma once

#include "bindings/PkgTheme/PkgThemeBindings.h"
#include "di/Injector.h"
#include "framework/UI/ILayout.h"
#include "gameplay/UI/IMetaScreens.h"

#include <memory>
#include <vector>

struct ThemeConfig;

namespace Di
{
class SignalBus;
}

namespace Framework::I18n
{
class LanSystem;
}

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::Controllers
{
class IAudioController;
class InfoController;
} // namespace Game::Controllers

namespace Game::UI
{
class GlobalUIController;
class UIController;
} // namespace Game::UI

namespace Game::UI::Panel
{

// Built at each opening. Picking an owned theme shows it (UIThemeSignal also when it was shown
// already) and leaves; locked items take no taps and show no icon. The board is locked under the
// picker's own claim from show to hide, so the shop opened from its top bar keeps its own claim
// while the picker closes behind it. Leaving runs once. Main thread only.
class UITheme : public PkgTheme::UI_Theme, public Framework::UI::ILayout, public IThemeScreen
{
public:
    void Inject(Di::Injector& in);

    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnClose(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnBackClick() override { onBtnReturn(); }

    // IThemeScreen: builds the list (owned first, then the locked that can be earned).
    void OnShow() override;
    void onBtnReturn();
    void OnShopClick();
    void onThemeClick(PkgTheme::UI_ItemTheme* item, int themeId);

    PkgTheme::UI_ItemTheme* SelectedItem() const { return _preTheme; }

private:
    Di::SignalBus* _signalBus = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    ThemeConfig* _themeConfig = nullptr;
    Framework::I18n::LanSystem* _lanSystem = nullptr;
    Controllers::IAudioController* _audioController = nullptr;
    GlobalUIController* _globalUIController = nullptr;
    UIController* _uiController = nullptr;
    Controllers::InfoController* _infoController = nullptr;

    PkgTheme::UI_ItemTheme* _preTheme = nullptr;
    std::vector<Gui::Object*> _fadeObj;
    bool _leaving = false;
};

} // namespace Game::UI::Panel
