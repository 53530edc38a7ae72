// The tutorial layer that follows the tutorial steps.
#include "ui_shell/Panel/UITutorial.h"

#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "gameplay/Controllers/CameraController.h"
#include "gameplay/Controllers/TutorialController.h"
#include "ui_shell/UIController.h"

namespace Game::UI::Panel
{

void UITutorial::Inject(Di::Injector& in)
{
    in(_tutorialController, Di::Optional);
    in(_cameraController, Di::Optional);
    in(_signalBus);
}

void UITutorial::OnCreate(std::shared_ptr<Framework::UI::IUIData>)
{
    SetSortingOrder(UIController::ORDER_TUTORIAL);
    // One subscription per panel, however often OnCreate runs; a handler added here must have its
    // counterpart in OnClose under the same flag.
    if (!_subscribed)
    {
        _signalBus->Subscribe<Signal::TutorialSignal>(this, &UITutorial::OnTutorialHandler);
        _subscribed = true;
    }
}

void UITutorial::OnClose(std::shared_ptr<Framework::UI::IUIData>)
{
    // The flag makes a second call do nothing, as happens when Dispose follows a normal close.
    if (_subscribed && _signalBus != nullptr)
    {
        _signalBus->TryUnsubscribe<Signal::TutorialSignal>(this, &UITutorial::OnTutorialHandler);
        _subscribed = false;
    }
}

void UITutorial::Dispose()
{
    // Covers a panel disposed without a close: the bus holds a pointer to this object, so the
    // subscription has to end before the object does.
    OnClose(nullptr);
    PkgCommon::UI_TutorialPanel::Dispose();
}

void UITutorial::OnTutorialHandler(const Signal::TutorialSignal&) {}

} // namespace Game::UI::Panel
