// The loading panel: its bar and the panels it opens when full.
#include "ui_shell/Panel/UILoading.h"

#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/RoutineHost.h"
#include "gameplay/IGameManager.h"
#include "ui_shell/UIController.h"

namespace Game::UI::Panel
{

void UILoading::Inject(Di::Injector& in)
{
    in(_gameManager, Di::Optional);
    in(_routineHost);
    in(_signalBus);
}

void UILoading::OnCreate(std::shared_ptr<Framework::UI::IUIData>)
{
    SetSortingOrder(UIController::ORDER_Loading);
}

void UILoading::OnShow(std::shared_ptr<Framework::UI::IUIData>)
{
    // A show that arrives while the handle is set leaves the running routine alone, so the bar
    // does not restart and the closing signals are not fired twice.
    if (_loadingEnumerator)
    {
        return;
    }
    _loadingEnumerator = _gameManager != nullptr ? _gameManager->StartRoutine(LoadingRoutine())
                                                 : _routineHost->StartRoutine(LoadingRoutine());
}

void UILoading::OnClose(std::shared_ptr<Framework::UI::IUIData>)
{
    // The stop must go to the host that started the routine; OnShow and this method both choose by
    // _gameManager, so the pointer must not change between them.
    if (_gameManager != nullptr)
    {
        _gameManager->StopRoutine(_loadingEnumerator);
    }
    else
    {
        _routineHost->StopRoutine(_loadingEnumerator);
    }
    // An empty handle is what lets a later OnShow start the routine again.
    _loadingEnumerator = {};
}

Engine::Routine UILoading::LoadingRoutine()
{
    Gui::ProgressBar* bar = m_Prog_loading;
    bar->SetMax(100);
    bar->SetValue(0);
    const Engine::EndOfFrame endOfFrame;
    // The value is raised before the wait, so the loop makes 100 passes, and the pass that reaches
    // 100 still waits for its frame to end before any panel is requested.
    while (bar->Value() < bar->Max())
    {
        bar->SetValue(bar->Value() + 1);
        co_await endOfFrame;
    }
    // The pointer is copied into the routine so that the signals below need no member of the
    // panel, which the last of them closes.
    Di::SignalBus* bus = _signalBus;
    // The overlay is requested before the home panel: requests run inside Fire, so its handlers
    // are subscribed by the time the home panel opens.
    bus->Fire(Signal::UISignal(UIController::UI_TOP, Framework::UI::EState::EShow));
    bus->Fire(Signal::UISignal(UIController::UI_MAIN, Framework::UI::EState::EShow));
    // The close stops this routine and disposes the panel: nothing of the panel is touched after it.
    bus->Fire(Signal::UISignal(UIController::UI_LOADING, Framework::UI::EState::EClose));
}

} // namespace Game::UI::Panel
