// The component that runs frame-stepped routines for its object or for plain services.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{

// Runs routines once per frame while its object is active in the hierarchy (on an inactive object
// they keep their place and go on when it is active again). StartRoutine runs the routine at once
// up to its first wait. Routines of one host resume in the order they were started.
//
// Stopping is always safe: StopRoutine and StopAllRoutines may be called from inside any routine
// (also the one being stopped), from any hook, and the host's object may be destroyed from inside
// one of its own routines. A stopped routine never resumes again; a routine that stops itself runs
// on to its next co_await. The coroutine frames of stopped and finished routines are freed at the
// end of the frame (when the host is destroyed, with the host).
class RoutineHost : public Cloneable<RoutineHost>, private Detail::RoutineScheduler
{
public:
    RoutineHost() = default;
    // A clone hosts no routines.
    RoutineHost(const RoutineHost& other) : Cloneable<RoutineHost>(other) {}
    ~RoutineHost() override;

    // Starts `routine` (an invalid routine is ignored and gives the empty handle).
    RoutineHandle StartRoutine(Routine routine);
    // Stops that routine; unknown or finished handles are ignored.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // True while the routine has been started and has neither finished nor been stopped.
    bool IsRunning(RoutineHandle handle) const;
    // Number of routines that have neither finished nor been stopped.
    std::size_t RunningCount() const;

    // Called by the Application at the routine step and the end-of-frame step.
    void ResumeDue(bool endOfFrame);
    // Called by the Application at the end of the frame: frees stopped and finished routines.
    void Collect();

protected:
    void OnDestroy() override;

private:
    std::int64_t CurrentFrame() const override;
    double ScaledTime() const override;
    double Realtime() const override;

    void Resume(Detail::RoutineTask& task);

    std::vector<std::unique_ptr<Detail::RoutineTask>> _tasks;
    std::uint64_t _nextId = 1;
};

} // namespace Engine
