// Frame-stepped routines as C++20 coroutines, and the waits they can co_await.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace Engine
{

namespace Detail
{
struct RoutineTask;
}

// The return type of a frame-stepped routine:
//
//     Engine::Routine Blink(Engine::GameObject& obj)
//     {
//         while (true)
//         {
//             obj.SetActive(!obj.ActiveSelf());
//             co_await Engine::WaitSeconds{0.5f};
//         }
//     }
//
// A Routine does nothing until a RoutineHost starts it (RoutineHost::StartRoutine) or another
// running routine co_awaits it. Inside a routine you may co_await NextFrame, EndOfFrame,
// WaitSeconds, WaitSecondsRealtime, WaitUntil or another Routine. Move-only; destroying a Routine
// that was never started frees its coroutine frame. An exception escaping a routine is logged as
// an error and ends that routine (the whole chain of routines awaiting it).
class Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type
    {
        Detail::RoutineTask* task = nullptr;
        Handle continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();
    };

    // Awaiting a routine runs it at once inside the awaiting one; the awaiting routine goes on
    // right after the awaited one ends, in the same frame and step.
    struct NestedAwaiter
    {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        Handle await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // False for a default-made or moved-from routine.
    bool Valid() const { return static_cast<bool>(_handle); }

    NestedAwaiter operator co_await() const& noexcept { return {_handle}; }
    NestedAwaiter operator co_await() const&& noexcept { return {_handle}; }

private:
    friend class RoutineHost;
    explicit Routine(Handle handle) : _handle(handle) {}

    Handle _handle;
};

// Resumes in the next frame's routine step.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes after the current frame has been drawn (the end-of-frame step); awaited during that step
// itself, after the next frame's drawing.
struct EndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the first routine step of a later frame in which at least `seconds` of scaled time
// (Time::TimeSinceStart) have passed; always at least one frame.
struct WaitSeconds
{
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Like WaitSeconds, measured on Time::RealtimeSinceStartup (ignores the time scale).
struct WaitSecondsRealtime
{
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Tests `predicate` once per routine step, from the next frame on, and resumes in the first step in
// which it returns true. An empty predicate counts as true.
struct WaitUntil
{
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

// Names one started routine on its host; 0 is no routine.
struct RoutineHandle
{
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) = default;
};

namespace Detail
{
class RoutineScheduler;

enum class WaitKind
{
    None,
    NextFrame,
    EndOfFrame,
    Seconds,
    SecondsRealtime,
    Until,
};

// The state of one started routine: its top-level coroutine and what its innermost suspended
// coroutine waits for.
struct RoutineTask
{
    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Routine root;
    Routine::Handle current;
    WaitKind wait = WaitKind::None;
    std::int64_t suspendFrame = 0;
    double until = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopped = false;
    bool failed = false;
    bool done = false;
};

// What a task needs to know of the clock, provided by its host.
class RoutineScheduler
{
public:
    virtual std::int64_t CurrentFrame() const = 0;
    virtual double ScaledTime() const = 0;
    virtual double Realtime() const = 0;

protected:
    ~RoutineScheduler() = default;
};
} // namespace Detail

} // namespace Engine
