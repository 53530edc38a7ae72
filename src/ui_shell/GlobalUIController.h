// The two UI objects every panel shares outside the panel registry: the global tip panel and the top
// bar, and the coin flight to the top bar.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "engine/Math.h"
#include "gameplay/UI/IGlobalUI.h"
#include "ui_shell/EWidgetTopType.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"

#include <string>

namespace Di
{
class Container;
class SignalBus;
} // namespace Di

namespace Framework::UI
{
class UISystem;
}

namespace Gui
{
class Toolkit;
class Transition;
} // namespace Gui

namespace Game::Effect
{
class RewardAnimation;
}

namespace Game::UI::PkgCommon
{
class UI_WidgetTipPanel;
class UI_WidgetTip_GotIt;
} // namespace Game::UI::PkgCommon

namespace Game::UI
{

class UIController;

// A single instance of the game container, bound by UIInstaller after UIController. The tip panel
// lives from Initialize to Dispose; while a tip shows, the board is locked under this controller's own
// claim (GameLockSignal with Owner this), released once by the got-it button. The top bar is made on
// first use and kept for the run. Main thread only.
class GlobalUIController : public IGlobalUI, public Di::IInitializable, public Di::IDisposable
{
public:
    void Inject(Di::Injector& in);
    // Creates the tip panel "WidgetTipPanel": injected, on the UI root, invisible, at ORDER_TOP, full screen.
    void Initialize() override;
    // Disposes the tip panel and the top bar.
    void Dispose() override;

    // Shows `tip` centred (page 0) or at the bottom (page 1) and locks the board until got-it.
    void AddTip(const std::string& tip, bool isBotTip);
    // The got-it handler: unlocks the board once, then hides the panel when EffHide ends.
    void OnGotIt();
    bool GetTipPanelIsShow() const;

    // The top bar, made on first call (injected, on the root, as wide as it, at (0, notch offset)).
    ItemEx::UI_WidgetPanelTop* GetWidgetPanelTop() override;
    // The top bar in the layout `eWidgetTopType`.
    ItemEx::UI_WidgetPanelTop* ShowPanelTopWidget(EWidgetTopType eWidgetTopType);
    // A flight of `goldNum` coins from the world point `startPos` to the top bar's coin icon.
    void ShowRewardCoinAnim(int goldNum, Engine::Vector3 startPos);

    PkgCommon::UI_WidgetTipPanel* TipPanel() const { return _tipPanel; }

private:
    PkgCommon::UI_WidgetTip_GotIt* ActiveTip() const;
    Gui::Transition* ActiveShow() const;

    Di::SignalBus* _signalBus = nullptr;
    Di::Container* _container = nullptr;
    Effect::RewardAnimation* _rewardAnimation = nullptr;
    Framework::UI::UISystem* _assetBundleSystem = nullptr;
    Gui::Toolkit* _toolkit = nullptr;
    PkgCommon::UI_WidgetTipPanel* _tipPanel = nullptr;
    ItemEx::UI_WidgetPanelTop* _widgetPanelTopBtn = nullptr;
    // True between a tip's show and its got-it: the board lock this controller holds.
    bool _holdsLock = false;
};

} // namespace Game::UI
