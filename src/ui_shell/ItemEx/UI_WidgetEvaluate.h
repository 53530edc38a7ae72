// The rate-us popup: five stars, a confirm button that opens the store page for 4 or 5 stars, and a
// close button; asking counts as rated.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "framework/UI/IUIElementEx.h"

#include <array>

namespace Di
{
class Container;
}

namespace Framework::UI
{
class UISystem;
}

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::UI
{
class GlobalUIController;
class IStorePage;
} // namespace Game::UI

namespace Game::UI::ItemEx
{

// Made by the result screen with CreateInstance, injected from the game container, then Initialize
// shows it on the UI root. It disposes itself when its closing transition ends. The confirm and close
// buttons act once: a second tap during the closing transition does nothing. The store page is optional
// (no page without a store service). Main thread only.
class UI_WidgetEvaluate : public PkgCommon::UI_WidgetEvaluate, public Framework::UI::IUIElementEx
{
public:
    static constexpr int StarNum = 5;

    static UI_WidgetEvaluate* CreateInstance(Gui::Toolkit& toolkit);

    void Inject(Di::Injector& in) override;
    // Adds the popup full screen to the UI root, records the rating as asked, injects the themed
    // children, pops in, hides the top bar's buttons, binds the buttons and lights all five stars.
    void Initialize() override;

    // The star at 0-based `index` was tapped: it and every star before it light up.
    void onBtnStar(int index);
    // Confirms: closes, then opens the store page when the rating is above 3.
    void onBtnOk();
    // Plays the pop-in backwards; at its end the top bar shows return and shop and the popup goes.
    void onBtnClose();

    // The chosen rating, 1 to 5.
    int StarCount = StarNum;
    std::array<Gui::Button*, StarNum> btnStars{};
    bool IsClosing() const { return _closing; }

private:
    GlobalUIController* _globalUiController = nullptr;
    IStorePage* _toolController = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Framework::UI::UISystem* _uiSystem = nullptr;
    Di::Container* _diContainer = nullptr;
    bool _closing = false;
};

} // namespace Game::UI::ItemEx
