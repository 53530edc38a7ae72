// The routines a game panel's part runs on the game loop: its timers and its delays.
#pragma once

#include "di/Injector.h"
#include "engine/Routine.h"

#include <functional>
#include <vector>

namespace Game
{
class GameManager;
}

namespace Game::UI::Panel
{

// Runs routines on the game manager (they tick with the game loop and stop with it). Without a game
// manager (an optional collaborator) nothing starts: Start gives an empty handle and Delay runs its
// action at once. Handles are the caller's; Stop clears the one it is given. Main thread only.
class PanelRoutines
{
public:
    void Inject(Di::Injector& in);

    // A game manager is there to run routines.
    bool Available() const { return _gameManager != nullptr; }
    // Starts `routine`; an empty handle without a game manager.
    Engine::RoutineHandle Start(Engine::Routine routine);
    // Stops the routine of `handle` (if any still runs) and clears the handle.
    void Stop(Engine::RoutineHandle& handle);
    bool IsRunning(Engine::RoutineHandle handle) const;
    // Waits `seconds` on the game loop, then runs `action` (at once for 0 or without a game manager).
    void Delay(float seconds, std::function<void()> action);
    // Stops every delay not yet run.
    void StopDelays();

private:
    static Engine::Routine DelayRoutine(float seconds, std::function<void()> action);

    GameManager* _gameManager = nullptr;
    std::vector<Engine::RoutineHandle> _delays;
};

} // namespace Game::UI::Panel
