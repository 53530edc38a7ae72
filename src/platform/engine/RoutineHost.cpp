// The component that runs frame-stepped routines.
#include "engine/RoutineHost.h"

#include "engine/Application.h"
#include "engine/GameObject.h"

#include <algorithm>

namespace Engine
{

RoutineHost::~RoutineHost()
{
    // Frames are freed outermost first; each frame frees the routines it awaits.
    _tasks.clear();
}

// The returned handle may already name a finished routine, since the first stretch runs before
// this returns.
RoutineHandle RoutineHost::StartRoutine(Routine routine)
{
    if (!routine.Valid())
    {
        return {};
    }
    auto task = std::make_unique<Detail::RoutineTask>();
    // Ids count up from 1, which keeps 0 free for the empty handle.
    task->id = _nextId++;
    task->scheduler = this;
    task->root = std::move(routine);
    task->current = task->root._handle;
    // Must be set before the first resume, because every wait reaches the clock through this
    // pointer.
    task->root._handle.promise().task = task.get();
    Detail::RoutineTask& started = *task;
    _tasks.push_back(std::move(task));
    Resume(started);
    return {started.id};
}

// Only sets a flag; the coroutine frame stays alive until Collect or the destructor, so a routine
// can stop itself while its own frame is executing.
void RoutineHost::StopRoutine(RoutineHandle handle)
{
    for (auto& task : _tasks)
    {
        if (task->id == handle.id)
        {
            task->stopped = true;
        }
    }
}

void RoutineHost::StopAllRoutines()
{
    for (auto& task : _tasks)
    {
        task->stopped = true;
    }
}

bool RoutineHost::IsRunning(RoutineHandle handle) const
{
    return std::any_of(_tasks.begin(), _tasks.end(),
                       [&](const auto& task)
                       { return task->id == handle.id && !task->stopped && !task->done && !task->failed; });
}

std::size_t RoutineHost::RunningCount() const
{
    return static_cast<std::size_t>(
        std::count_if(_tasks.begin(), _tasks.end(),
                      [](const auto& task) { return !task->stopped && !task->done && !task->failed; }));
}

void RoutineHost::ResumeDue(bool endOfFrame)
{
    const std::int64_t frame = CurrentFrame();
    // Routines started during this step are not looked at before the next one.
    const std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Tested again before each task, because the routine just resumed may have deactivated or
        // destroyed the object. Tasks not reached keep their waits.
        if (Object().IsDestroyed() || !Object().ActiveInHierarchy())
        {
            return;
        }
        // The reference stays good even if the resumed routine starts others and the vector grows,
        // since the tasks are held by pointer.
        Detail::RoutineTask& task = *_tasks[i];
        if (task.stopped || task.done || task.failed || task.running)
        {
            continue;
        }
        // Waits other than the end of frame begin to count in the frame after they were entered.
        if (task.wait != Detail::WaitKind::EndOfFrame && task.suspendFrame >= frame)
        {
            continue;
        }
        bool due = false;
        switch (task.wait)
        {
        case Detail::WaitKind::None:
            break;
        case Detail::WaitKind::NextFrame:
            due = !endOfFrame;
            break;
        case Detail::WaitKind::EndOfFrame:
            due = endOfFrame;
            break;
        case Detail::WaitKind::Seconds:
            due = !endOfFrame && ScaledTime() >= task.until;
            break;
        case Detail::WaitKind::SecondsRealtime:
            due = !endOfFrame && Realtime() >= task.until;
            break;
        case Detail::WaitKind::Until:
            if (!endOfFrame)
            {
                // Marked as running while the predicate executes, so a nested ResumeDue skips this
                // task and Collect does not free it.
                task.running = true;
                due = !task.predicate || task.predicate();
                task.running = false;
            }
            break;
        }
        // The predicate itself may have stopped the routine, in which case a true result must not
        // resume it.
        if (due && !task.stopped)
        {
            Resume(task);
        }
    }
}

void RoutineHost::Resume(Detail::RoutineTask& task)
{
    // The old wait is cleared before resuming, because the coroutine may record a new one before
    // resume returns.
    task.wait = Detail::WaitKind::None;
    task.predicate = nullptr;
    task.running = true;
    task.current.resume();
    task.running = false;
    if (task.failed)
    {
        task.done = true;
    }
}

void RoutineHost::Collect()
{
    std::vector<std::unique_ptr<Detail::RoutineTask>> finished;
    // Keeps the survivors in starting order, which is also the resume order: A, B (stopped), C
    // becomes A, C with B moved out. A stopped task that is still running stays for a later call.
    auto keep = std::stable_partition(
        _tasks.begin(), _tasks.end(),
        [](const auto& task) { return !(task->stopped || task->done || task->failed) || task->running; });
    std::move(keep, _tasks.end(), std::back_inserter(finished));
    _tasks.erase(keep, _tasks.end());
    // Freed here, after the list is consistent again: a frame's destructors may start routines.
    finished.clear();
}

void RoutineHost::OnDestroy()
{
    StopAllRoutines();
}

std::int64_t RoutineHost::CurrentFrame() const
{
    return GetApplication().GetTime().FrameCount();
}

double RoutineHost::ScaledTime() const
{
    return GetApplication().GetTime().TimeSinceStart();
}

double RoutineHost::Realtime() const
{
    return GetApplication().GetTime().RealtimeSinceStartup();
}

} // namespace Engine
