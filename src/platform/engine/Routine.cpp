// Frame-stepped routines and their waits.
#include "engine/Routine.h"

#include "engine/Debug.h"

#include <exception>
#include <string>
#include <utility>

namespace Engine
{
namespace
{
// Works only once the promise's task pointer is set, by RoutineHost::StartRoutine for a root or by
// NestedAwaiter for an awaited routine.
Detail::RoutineTask& TaskOf(Routine::Handle handle)
{
    return *handle.promise().task;
}

// Records the innermost suspended coroutine, so the host later resumes that handle directly and
// not the root. ResumeDue compares the stored frame number to hold most waits back until a later
// frame.
void Suspend(Routine::Handle handle, Detail::WaitKind wait)
{
    Detail::RoutineTask& task = TaskOf(handle);
    task.current = handle;
    task.wait = wait;
    task.suspendFrame = task.scheduler->CurrentFrame();
}
} // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept
{
    promise_type& promise = handle.promise();
    Detail::RoutineTask* task = promise.task;
    // With A awaiting B, B's normal end hands control straight to A without going through the
    // host. If B threw, A is left suspended and the whole task is marked done.
    if (promise.continuation && task != nullptr && !task->failed)
    {
        task->current = promise.continuation;
        return promise.continuation;
    }
    if (task != nullptr)
    {
        task->done = true;
        task->wait = Detail::WaitKind::None;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception()
{
    std::string what = "unknown exception";
    try
    {
        // Rethrows the exception in flight, the only way to learn its type here.
        throw;
    }
    catch (const std::exception& e)
    {
        what = e.what();
    }
    catch (...)
    {
    }
    Debug::LogError("Routine ended by an exception: " + what);
    if (task != nullptr)
    {
        task->failed = true;
    }
}

Routine::Handle Routine::NestedAwaiter::await_suspend(Handle parent) noexcept
{
    Detail::RoutineTask* task = parent.promise().task;
    // The child shares its parent's task, so a chain of any depth has one wait and is stopped as
    // one.
    child.promise().task = task;
    child.promise().continuation = parent;
    task->current = child;
    return child;
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other)
    {
        if (_handle)
        {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (_handle)
    {
        _handle.destroy();
    }
}

void NextFrame::await_suspend(Routine::Handle handle) const
{
    Suspend(handle, Detail::WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle handle) const
{
    Suspend(handle, Detail::WaitKind::EndOfFrame);
}

void WaitSeconds::await_suspend(Routine::Handle handle) const
{
    Suspend(handle, Detail::WaitKind::Seconds);
    Detail::RoutineTask& task = TaskOf(handle);
    // At scaled time 12.0 with 0.5 seconds, the routine becomes due once the clock reads 12.5 or
    // more.
    task.until = task.scheduler->ScaledTime() + seconds;
}

void WaitSecondsRealtime::await_suspend(Routine::Handle handle) const
{
    Suspend(handle, Detail::WaitKind::SecondsRealtime);
    Detail::RoutineTask& task = TaskOf(handle);
    task.until = task.scheduler->Realtime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle handle)
{
    Suspend(handle, Detail::WaitKind::Until);
    TaskOf(handle).predicate = std::move(predicate);
}

} // namespace Engine
