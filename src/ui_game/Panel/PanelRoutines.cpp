// The routines of the game panel's parts on the game manager.
#include "ui_game/Panel/PanelRoutines.h"

#include "engine/GameObject.h"
#include "engine/RoutineHost.h"
#include "gameplay/GameManager.h"

namespace Game::UI::Panel
{

// Starts, stops and delays coroutines on an optional game manager, which does the actual running.
// Start leaves the handle with the caller, while Delay keeps its handles in a list that StopDelays
// empties. Without a manager nothing is scheduled, and a delayed action runs inside the call
// itself.
void PanelRoutines::Inject(Di::Injector& in)
{
    in(_gameManager, Di::Optional);
}

Engine::RoutineHandle PanelRoutines::Start(Engine::Routine routine)
{
    if (_gameManager == nullptr)
    {
        return {};
    }
    return _gameManager->StartRoutine(std::move(routine));
}

void PanelRoutines::Stop(Engine::RoutineHandle& handle)
{
    if (handle && _gameManager != nullptr)
    {
        _gameManager->StopRoutine(handle);
    }
    // Cleared even when nothing was stopped, so a second Stop on the same variable does nothing.
    handle = {};
}

bool PanelRoutines::IsRunning(Engine::RoutineHandle handle) const
{
    if (!handle || _gameManager == nullptr)
    {
        return false;
    }
    const auto* host = _gameManager->Object().GetComponent<Engine::RoutineHost>();
    return host != nullptr && host->IsRunning(handle);
}

void PanelRoutines::Delay(float seconds, std::function<void()> action)
{
    if (seconds <= 0 || _gameManager == nullptr)
    {
        if (action)
        {
            action();
        }
        return;
    }
    _delays.push_back(_gameManager->StartRoutine(DelayRoutine(seconds, std::move(action))));
}

void PanelRoutines::StopDelays()
{
    for (Engine::RoutineHandle& handle : _delays)
    {
        Stop(handle);
    }
    _delays.clear();
}

// Takes its parameters by value because the coroutine outlives the Delay call: its frame owns the
// action.
Engine::Routine PanelRoutines::DelayRoutine(float seconds, std::function<void()> action)
{
    const Engine::WaitSeconds wait{seconds};
    co_await wait;
    if (action)
    {
        action();
    }
}

} // namespace Game::UI::Panel
