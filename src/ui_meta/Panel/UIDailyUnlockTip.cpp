// The daily-unlock popup and its play button.
#include "ui_meta/Panel/UIDailyUnlockTip.h"

#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "ui_meta/DailyEntry.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI::Panel
{

void UIDailyUnlockTip::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_dailyDataController);
}

void UIDailyUnlockTip::OnCreate(std::shared_ptr<Framework::UI::IUIData>)
{
    UIExtensions::OnClickSet(
        *m_BtnClose, [this] { OnCloseClick(); }, true);
    UIExtensions::OnClickSet(
        *m_BtnGo, [this] { OnGoClick(); }, true);
}

void UIDailyUnlockTip::OnCloseClick()
{
    _signalBus->Fire(Signal::UISignal(UIController::UI_DailyUnlockTip, Framework::UI::EState::EClose));
}

void UIDailyUnlockTip::OnGoClick()
{
    // The closes dispose this popup (freed at the end of the frame): only locals from here on.
    Di::SignalBus* bus = _signalBus;
    Entity::DailyDataController* daily = _dailyDataController;
    bus->Fire(Signal::UISignal(UIController::UI_DailyUnlockTip, Framework::UI::EState::EClose));
    bus->Fire(Signal::UISignal(UIController::UI_GAME, Framework::UI::EState::EClose));
    Meta::DailyEntry::GoToDaily(*daily, *bus);
}

} // namespace Game::UI::Panel
