/*
 * Fires the show request for the loading panel from Initialize; UIController must have subscribed
 * by then to receive it.
 */
#include "ui_shell/StartupLoadingRequest.h"

#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "ui_shell/UIController.h"

namespace Game::UI
{

void StartupLoadingRequest::Initialize()
{
    _signalBus->Fire(Signal::UISignal(UIController::UI_LOADING, Framework::UI::EState::EShow));
}

} // namespace Game::UI
