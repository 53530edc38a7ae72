// The bonus-word list: drops out of the bonus button with the level's bonus words and the progress
// toward the bonus-word reward; a tap on a word opens its definition.
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "engine/Math.h"
#include "framework/UI/IUIElementEx.h"
#include "ui/UITweens.h"

#include <string>
#include <vector>

namespace Di
{
class Container;
class SignalBus;
} // namespace Di

namespace Game::Controllers
{
class IAudioController;
}

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::UI::ItemEx
{

class UI_WidgetDictionary;

// A child of the game panel for the panel's whole life; shown and hidden. While open it holds its
// own claim on the board lock (GameLockSignal with itself as owner), so a definition popup opened
// from it and closed leaves the board locked until the list closes. Main thread only.
class UI_WidgetBonus : public PkgGame::UI_WidgetBonus, public Framework::UI::IUIElementEx
{
public:
    static constexpr int BonusWordMax = 25;
    static constexpr const char* EnterSound = "Assets/AssetBundle/Audio/panel_enter.ogg";
    static constexpr const char* ExitSound = "Assets/AssetBundle/Audio/panel_exit.ogg";

    void OnConstruct() override;
    void Inject(Di::Injector& in) override;
    void Initialize() override {}

    // Opens at `pos` (the content's position in the widget) with `showWords`; `isCommon` for a
    // numbered level (controller state 0 only there at the highest unlocked level, else 1).
    void Show(Engine::Vector2 pos, const std::vector<std::string>& showWords, bool isCommon);
    // Closes (also the close button): unlocks its own claim, shrinks and hides.
    void onBtnClose();
    // Opens the definition popup for `word` on the game panel (this widget's parent), marked as
    // opened from the list.
    void OnLabClick(const std::string& word);
    // Closes the last popup opened from the list (when still open), then the list (when open).
    void CloseBonusAndWidgetDic();
    bool IsShow() const { return _isShow; }
    UI_WidgetDictionary* LastDictionary() const;

    void Dispose() override;

private:
    Entity::GlobalDataController* _globalDataController = nullptr;
    Controllers::IAudioController* _audioController = nullptr;
    Di::SignalBus* _signalBus = nullptr;
    Di::Container* _diContainer = nullptr;

    PkgGame::UI_WidgetBonusContent* _this = nullptr;
    Gui::TweenHandle _thisScale;
    bool _isShow = false;
    UI_WidgetDictionary* _widgetDictionary = nullptr;
};

} // namespace Game::UI::ItemEx
