// Handles to running tweens and sequences: settings before the start, control and state after.
#pragma once

#include "tween/TweenCore.h"

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Tween
{

class SequenceHandle;

// What tween and sequence handles share. A handle is weak: it does not keep a tween running, and
// every call stays safe after the tween has completed or been killed (state queries then say so,
// control calls do nothing). An empty (default) handle answers false and ignores every call.
// Settings (`Set...`, `On...`) apply when made before the tween starts, that is before the next
// `TweenManager::Update` or before it is added to a sequence; they return the handle for chaining.
template <class Self> class HandleBase
{
public:
    // True when the handle refers to a tween at all.
    bool IsValid() const noexcept { return _core != nullptr; }

    // True while the tween is waiting, running or paused; false once completed or killed.
    bool IsActive() const noexcept { return _core && _core->alive; }

    // True once the tween reached its end, or was killed with completion.
    bool IsComplete() const noexcept { return _core && _core->completed; }

    // True while active and not paused.
    bool IsPlaying() const noexcept { return IsActive() && !_core->paused; }

    // The id given by SetId (empty when none).
    const std::string& Id() const
    {
        static const std::string none;
        return _core ? _core->id : none;
    }

    // Kills the tween. With `complete` it first jumps to its end value (a sequence runs every
    // callback and child completion not yet run) and runs its completion hook, at most once over
    // the tween's life. Safe from inside any hook, the tween's own included. A tween inside a
    // sequence can be killed too: its sequence then leaves it where the kill put it and plays on.
    void Kill(bool complete = false)
    {
        if (_core)
        {
            Detail::Kill(*_core, complete);
        }
    }

    // Stops advancing the tween (it keeps its value) until Play.
    void Pause()
    {
        if (_core)
        {
            Detail::SetPaused(*_core, true);
        }
    }

    // Resumes a paused tween.
    void Play()
    {
        if (_core)
        {
            Detail::SetPaused(*_core, false);
        }
    }

    // Puts an active tween back to its start value and plays it again from the start, delay
    // included; the start values taken at the first start are kept. Does nothing once the tween
    // is complete or killed.
    void Restart()
    {
        if (_core)
        {
            Detail::Restart(*_core);
        }
    }

    // The id that TweenManager::Kill and KillAllExcept match (e.g. "Mark12").
    Self& SetId(std::string id)
    {
        if (_core)
        {
            _core->id = std::move(id);
        }
        return Me();
    }

    // The object the tween animates, for TweenManager::KillTarget; never dereferenced.
    Self& SetTarget(const void* target)
    {
        if (_core)
        {
            _core->target = target;
        }
        return Me();
    }

    // Seconds to wait before the tween starts (also inside a sequence, after its insertion time).
    Self& SetDelay(float seconds)
    {
        if (_core)
        {
            _core->delay = seconds > 0.0f ? seconds : 0.0f;
        }
        return Me();
    }

    // How many times the tween plays (1 by default, -1 without end) and how it repeats. Inside a
    // sequence an endless tween plays once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart)
    {
        if (_core)
        {
            _core->loops = loops;
            _core->loopType = type;
        }
        return Me();
    }

    // Advances the tween with the unscaled frame time (it keeps running while the game's time
    // scale is 0).
    Self& SetUnscaled(bool unscaled = true)
    {
        if (_core)
        {
            _core->unscaled = unscaled;
        }
        return Me();
    }

    // Runs once, when the tween starts (after its delay), before its first value is applied.
    Self& OnStart(std::function<void()> hook)
    {
        if (_core)
        {
            _core->onStart = std::move(hook);
        }
        return Me();
    }

    // Runs after every application of the tween's value.
    Self& OnUpdate(std::function<void()> hook)
    {
        if (_core)
        {
            _core->onUpdate = std::move(hook);
        }
        return Me();
    }

    // Runs once, when the tween completes (its end value applied), or when it is killed with
    // completion; never when killed without. It may kill or start any tween, one with the same id
    // included.
    Self& OnComplete(std::function<void()> hook)
    {
        if (_core)
        {
            _core->onComplete = std::move(hook);
        }
        return Me();
    }

protected:
    HandleBase() = default;
    explicit HandleBase(std::shared_ptr<Detail::Core> core) : _core(std::move(core)) {}

    Self& Me() { return static_cast<Self&>(*this); }

    std::shared_ptr<Detail::Core> _core;

    friend class SequenceHandle;
    friend class TweenManager;
};

// A handle to a value tween (a property, a punch, a shake or a path).
class TweenHandle : public HandleBase<TweenHandle>
{
public:
    TweenHandle() = default;

    // The easing curve of the tween (DefaultEase, quadratic ease-out, when not set).
    TweenHandle& SetEase(Ease ease)
    {
        if (auto* v = Value())
        {
            v->ease = ease;
        }
        return *this;
    }

    // The end value is an offset added to the start value.
    TweenHandle& SetRelative(bool relative = true)
    {
        if (auto* v = Value())
        {
            v->relative = relative;
        }
        return *this;
    }

    // The tween animates an offset from 0 to the end value and adds each step's change to the
    // property's current value, so several such tweens on one property add up.
    TweenHandle& SetBlendable(bool blendable = true)
    {
        if (auto* v = Value())
        {
            v->blendable = blendable;
        }
        return *this;
    }

    // A fixed start value, used in place of the property's value when the tween starts. `T` must
    // be the tween's value type.
    template <class T> TweenHandle& From(const T& start)
    {
        if (auto* v = Value())
        {
            assert(TweenValue<T>::Size == v->size && "From: not the tween's value type");
            TweenValue<T>::Write(start, v->from);
            v->hasFrom = true;
        }
        return *this;
    }

private:
    explicit TweenHandle(std::shared_ptr<Detail::Core> core) : HandleBase(std::move(core)) {}

    Detail::ValueCore* Value()
    {
        return _core && _core->kind == Detail::Core::Kind::Tween
                   ? static_cast<Detail::ValueCore*>(_core.get())
                   : nullptr;
    }

    friend class TweenManager;
};

// A handle to a sequence: a timeline of tweens and callbacks, filled before it starts. A tween
// can belong to one sequence only and must not have started; the sequence then owns it.
class SequenceHandle : public HandleBase<SequenceHandle>
{
public:
    SequenceHandle() = default;

    // Adds the tween at the end of the timeline.
    template <class H> SequenceHandle& Append(const HandleBase<H>& tween)
    {
        return Place(tween._core, Seq() ? Seq()->duration : 0.0f);
    }

    // Adds the tween at the time of the last added tween, so that both start together.
    template <class H> SequenceHandle& Join(const HandleBase<H>& tween)
    {
        return Place(tween._core, Seq() ? Seq()->lastStart : 0.0f);
    }

    // Adds the tween at `time` seconds from the sequence's start.
    template <class H> SequenceHandle& Insert(float time, const HandleBase<H>& tween)
    {
        return Place(tween._core, time);
    }

    // Adds a pause of `seconds` at the end of the timeline.
    SequenceHandle& AppendInterval(float seconds);

    // Adds a callback at the end of the timeline; it runs when the sequence passes that time
    // going forward, once per loop.
    SequenceHandle& AppendCallback(std::function<void()> callback);

    // Adds a callback at `time` seconds from the sequence's start.
    SequenceHandle& InsertCallback(float time, std::function<void()> callback);

    // The length of one loop of the timeline, in seconds.
    float Duration() const;

private:
    explicit SequenceHandle(std::shared_ptr<Detail::Core> core) : HandleBase(std::move(core)) {}

    Detail::SequenceCore* Seq() const
    {
        return _core && _core->kind == Detail::Core::Kind::Sequence
                   ? static_cast<Detail::SequenceCore*>(_core.get())
                   : nullptr;
    }

    SequenceHandle& Place(const std::shared_ptr<Detail::Core>& tween, float time);

    friend class TweenManager;
};

} // namespace Tween
