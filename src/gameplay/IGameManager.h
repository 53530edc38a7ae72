// What other services ask of the game manager: whether a level runs, and the component that
// hosts the board's routines.
#pragma once

#include "engine/Routine.h"

namespace Game
{

// The per-frame driver of a level (GameManager). Its routines are every board animation's and
// those other parts start on it, so one stop ends them all. Main thread only.
class IGameManager
{
public:
    virtual ~IGameManager() = default;
    // A level is running (from its start to its end or the return to the home screen).
    virtual bool IsGameStart() const = 0;
    // Starts `routine` on the game manager's component (the first step runs at once).
    virtual Engine::RoutineHandle StartRoutine(Engine::Routine routine) = 0;
    virtual void StopRoutine(Engine::RoutineHandle handle) = 0;
    // Stops every routine of the component (a level abort, the return to the home screen).
    virtual void StopAllRoutines() = 0;
};

} // namespace Game
