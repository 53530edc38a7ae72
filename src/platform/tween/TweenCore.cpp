// Timeline arithmetic of tweens and sequences: loops, yoyo, nested items and their hooks.
#include "tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace Tween::Detail
{

namespace
{

// The loop index and the time within that loop at `position` (0 or more), for loops of
// `duration` repeated `loops` times (-1: without end).
void SplitLoops(float duration, int loops, float position, int& loop, float& local)
{
    // A loop count of 0 is treated as 1, as in Core::LoopCount.
    if (loops == 1 || loops == 0)
    {
        loop = 0;
        local = std::min(position, duration);
        return;
    }
    // The exact end belongs to the last loop at its full duration, not to a further loop at time
    // 0. With duration 2 and 3 loops, position 6 gives loop 2, local 2, where the division below
    // would give loop 3, local 0.
    if (loops > 0 && position >= duration * static_cast<float>(loops))
    {
        loop = loops - 1;
        local = duration;
        return;
    }
    // Only endless loops of no length get here; they would divide by zero below.
    if (duration <= 0.0f)
    {
        loop = 0;
        local = duration;
        return;
    }
    // With duration 2, position 5 gives loop 2 and local 1.
    loop = static_cast<int>(std::floor(position / duration));
    local = position - static_cast<float>(loop) * duration;
}

constexpr float Pi = 3.14159265f;

} // namespace

void Core::Release()
{
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
}

void Core::Reset()
{
    // A virtual call: for a sequence it runs SequenceCore::Release, which also releases the
    // children while `items` still holds them.
    Release();
    id.clear();
    target = nullptr;
    delay = 0.0f;
    loops = 1;
    loopType = LoopType::Restart;
    unscaled = false;
    manager = nullptr;
    parent = nullptr;
    alive = false;
    paused = false;
    started = false;
    completed = false;
    startFired = false;
    completeFired = false;
    finishing = false;
    rendered = false;
    elapsed = 0.0f;
    position = 0.0f;
}

void Core::FireStart()
{
    if (startFired)
    {
        return;
    }
    // Set before the hook runs, so a hook that leads back here cannot run twice. FireComplete does
    // the same.
    startFired = true;
    if (onStart)
    {
        onStart();
    }
}

void Core::FireComplete()
{
    if (completeFired)
    {
        return;
    }
    completeFired = true;
    if (onComplete)
    {
        onComplete();
    }
}

// ---- ValueCore ----

void ValueCore::Startup()
{
    Components base{};
    // A fixed start wins over the property's value; with neither, the base stays at zero.
    if (hasFrom)
    {
        base = from;
    }
    else if (getter)
    {
        getter(base);
    }
    switch (motion)
    {
    case Motion::Value:
        if (blendable)
        {
            // A blendable tween animates a bare offset from zero, so the base value is not used;
            // Render adds the offset to the live property.
            start = Components{};
            change = endInput;
            lastOffset = Components{};
        }
        else
        {
            start = base;
            for (int i = 0; i < size; ++i)
            {
                // From base 2 with input 5, a relative tween changes by 5 and ends at 7, an
                // absolute one by 3 and ends at 5.
                change[i] = relative ? endInput[i] : endInput[i] - base[i];
            }
        }
        break;
    case Motion::Punch:
        start = base;
        break;
    case Motion::Shake:
    {
        start = base;
        const int kicks = std::max(vibrato, 1);
        // One entry more than there are kicks; the first and last stay zero, so the shake leaves
        // from and returns to the start value.
        shakeKicks.assign(static_cast<std::size_t>(kicks) + 1, Components{});
        for (int k = 1; k < kicks; ++k)
        {
            for (int i = 0; i < size; ++i)
            {
                // Maps r = 0 to -endInput and r = 1 to +endInput. Without a random source, 0.5
                // makes each kick zero.
                const float r = random ? random() : 0.5f;
                shakeKicks[static_cast<std::size_t>(k)][i] = (r * 2.0f - 1.0f) * endInput[i];
            }
        }
        break;
    }
    case Motion::Path:
        break;
    }
}

void ValueCore::Goto(float to, bool events)
{
    const float total =
        IsInfinite() ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(LoopCount());
    position = std::clamp(to, 0.0f, total);
    rendered = true;
    int loop = 0;
    float local = 0.0f;
    SplitLoops(duration, loops, position, loop, local);
    // A tween without duration shows its end at once, and the division by zero is avoided.
    float progress = duration > 0.0f ? local / duration : 1.0f;
    // Odd yoyo loops run backward. With duration 2 and 2 loops, position 3 is loop 1 at progress
    // 0.5, and position 4 turns progress 1 into 0, so the tween ends on its start value.
    if (loopType == LoopType::Yoyo && loop % 2 == 1)
    {
        progress = 1.0f - progress;
    }
    Render(progress);
    if (events && onUpdate)
    {
        onUpdate();
    }
}

void ValueCore::GotoEnd(bool events)
{
    if (!IsInfinite())
    {
        Goto(TotalDuration(), events);
        return;
    }
    // There is no last loop to go to, so the end of a forward pass is shown and `position` is left
    // as it was.
    rendered = true;
    Render(1.0f);
    if (events && onUpdate)
    {
        onUpdate();
    }
}

void ValueCore::Rewind()
{
    // Before Startup there are no start values to show, so only the position is reset. The
    // startFired and completeFired flags are left alone.
    if (started)
    {
        Goto(0.0f, false);
    }
    position = 0.0f;
}

void ValueCore::Render(float progress)
{
    if (!setter)
    {
        return;
    }
    // Progress 1 bypasses the curve, because some curves miss 1 there: ExpoOut(1) is 1 - 2^-10.
    const float e = progress >= 1.0f ? 1.0f : Evaluate(ease, std::max(progress, 0.0f));
    Components v{};
    switch (motion)
    {
    case Motion::Value:
        for (int i = 0; i < size; ++i)
        {
            // At the end an absolute tween writes endInput itself, since start + (end - start) can
            // differ from it by rounding.
            v[i] = progress >= 1.0f && !blendable ? (relative ? start[i] + change[i] : endInput[i])
                                                  : start[i] + change[i] * e;
        }
        break;
    case Motion::Punch:
    {
        // `vibrato` counts the half waves, alternately toward and away from the punch. The away
        // ones are scaled by `elasticity`, so 0 removes the swing back. With vibrato 10, e = 0.05
        // is the first peak, at 1 * 0.95 of the punch.
        float wave = std::sin(Pi * static_cast<float>(vibrato) * e);
        if (wave < 0.0f)
        {
            wave *= elasticity;
        }
        const float amount = wave * (1.0f - e);
        for (int i = 0; i < size; ++i)
        {
            v[i] = e >= 1.0f ? start[i] : start[i] + endInput[i] * amount;
        }
        break;
    }
    case Motion::Shake:
    {
        const int kicks = static_cast<int>(shakeKicks.size()) - 1;
        // Covers a shake whose kicks were never drawn, and the end, which is exactly the start
        // value.
        if (kicks < 1 || e >= 1.0f)
        {
            v = start;
            break;
        }
        const float along = e * static_cast<float>(kicks);
        const int k = std::min(static_cast<int>(along), kicks - 1);
        const float f = along - static_cast<float>(k);
        const Components& a = shakeKicks[static_cast<std::size_t>(k)];
        const Components& b = shakeKicks[static_cast<std::size_t>(k) + 1];
        for (int i = 0; i < size; ++i)
        {
            v[i] = start[i] + (a[i] + (b[i] - a[i]) * f) * (1.0f - e);
        }
        break;
    }
    case Motion::Path:
        v = path ? path->PointAt(e) : Components{};
        break;
    }
    if (blendable && motion == Motion::Value)
    {
        Components current{};
        if (getter)
        {
            getter(current);
        }
        for (int i = 0; i < size; ++i)
        {
            // Adds only what changed since the last render, so other writers of the property keep
            // their share: with the last offset 2, the new one 3 and the property at 10, it
            // becomes 11. Going back to offset 0 takes this tween's share out again.
            current[i] += v[i] - lastOffset[i];
        }
        lastOffset = v;
        setter(current);
        return;
    }
    setter(v);
}

void ValueCore::Release()
{
    Core::Release();
    getter = nullptr;
    setter = nullptr;
    random = nullptr;
    path.reset();
    shakeKicks.clear();
}

void ValueCore::Reset()
{
    Core::Reset();
    Release();
    size = 1;
    duration = 0.0f;
    ease = DefaultEase;
    motion = Motion::Value;
    relative = false;
    blendable = false;
    hasFrom = false;
    from = Components{};
    endInput = Components{};
    start = Components{};
    change = Components{};
    lastOffset = Components{};
    vibrato = 10;
    elasticity = 1.0f;
}

// ---- SequenceCore ----

void SequenceCore::Add(Item item)
{
    // The span includes delay and loops: start 3, delay 1, duration 2 and 2 loops end at 3 + 1 + 4
    // = 8.
    const float end = item.start + (item.core ? item.core->SpanInSequence() : 0.0f);
    duration = std::max(duration, end);
    const auto begin = [](const Item& it) { return it.start + (it.core ? it.core->delay : 0.0f); };
    // upper_bound places the item after those with the same begin time. The delay is read now; a
    // later change to it does not reorder the items.
    const auto at = std::upper_bound(items.begin(), items.end(), begin(item),
                                     [&](float time, const Item& other) { return time < begin(other); });
    items.insert(at, std::move(item));
}

void SequenceCore::Startup()
{
    _pass = 0;
    _local = 0.0f;
}

void SequenceCore::Goto(float to, bool events)
{
    const float d = duration;
    // Without length the position stays 0, which also avoids an infinite total for an endless
    // empty sequence.
    position = std::clamp(to, 0.0f, d > 0.0f ? TotalDuration() : 0.0f);
    rendered = true;
    if (d <= 0.0f)
    {
        MoveWithin(0.0f, events);
    }
    else
    {
        int loop = 0;
        float local = 0.0f;
        SplitLoops(d, loops, position, loop, local);
        // Plays each crossed pass to its end, so callbacks in skipped-over loops still run. With
        // duration 2, going from 1 to 5 moves to 2, enters pass 1, moves to 2, enters pass 2 and
        // moves to 1.
        while (_pass < loop)
        {
            MoveWithin(Forward(_pass) ? d : 0.0f, events);
            // A hook may have killed the outermost record; nothing more may be played then.
            if (!RootAlive())
            {
                return;
            }
            EnterNextPass(events);
        }
        // Seeking back across passes is silent: events are off whatever the caller asked.
        while (_pass > loop)
        {
            MoveWithin(Forward(_pass) ? 0.0f : d, false);
            EnterPreviousPass();
        }
        // Backward passes mirror the time: with d = 2, local 0.5 is shown at 1.5.
        MoveWithin(Forward(loop) ? local : d - local, events);
    }
    if (events && RootAlive() && onUpdate)
    {
        onUpdate();
    }
}

void SequenceCore::GotoEnd(bool events)
{
    // Plays out the timeline once with its hooks; loops still to come are not walked one by one.
    MoveWithin(duration, events);
    if (!RootAlive())
    {
        return;
    }
    if (!IsInfinite())
    {
        _pass = LoopCount() - 1;
        // An even number of yoyo loops ends on a backward pass, so the items are put silently back
        // to their start.
        if (!Forward(_pass))
        {
            RenderItemsAt(0.0f, true);
        }
        position = TotalDuration();
    }
    rendered = true;
    if (events && onUpdate)
    {
        onUpdate();
    }
}

void SequenceCore::Rewind()
{
    // Last item first, so that when several tweens drive one property, the earliest writes last
    // and leaves its own start value. `begun` stays set, so the start values taken earlier are
    // kept.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
    {
        it->fired = false;
        if (it->core && it->begun && it->core->alive)
        {
            it->core->Rewind();
        }
    }
    _pass = 0;
    _local = 0.0f;
    position = 0.0f;
}

void SequenceCore::EnterNextPass(bool events)
{
    (void)events;
    ++_pass;
    // Restart jumps back to time 0 and re-arms the callbacks. Yoyo needs no jump: the next pass
    // moves backward from where this one ended.
    if (loopType == LoopType::Restart)
    {
        RenderItemsAt(0.0f, true);
    }
}

void SequenceCore::EnterPreviousPass()
{
    --_pass;
    if (loopType == LoopType::Restart)
    {
        RenderItemsAt(duration, false);
    }
}

void SequenceCore::RenderItemsAt(float local, bool reverse)
{
    const auto visit = [&](Item& it)
    {
        if (!it.core)
        {
            // Marks callbacks as run or re-armed without calling them. At local 0 a callback at 0
            // counts as not run, so it runs again in the next pass; at any later time, one exactly
            // at `local` counts as run.
            it.fired = it.start < local || (local > 0.0f && it.start <= local);
            return;
        }
        // A tween that has not begun has no start values to render from.
        if (!it.begun || !it.core->alive)
        {
            return;
        }
        Core& c = *it.core;
        const float span = c.SpanInSequence() - c.delay;
        c.Goto(std::clamp(local - it.start - c.delay, 0.0f, span), false);
    };
    if (reverse)
    {
        std::for_each(items.rbegin(), items.rend(), visit);
    }
    else
    {
        std::for_each(items.begin(), items.end(), visit);
    }
    _local = local;
}

void SequenceCore::MoveWithin(float local, bool events)
{
    const float previous = _local;
    _local = local;
    // An unmoved time counts as forward, so the first move to 0 runs callbacks placed at 0.
    if (local >= previous)
    {
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            Item& it = items[i];
            if (!it.core)
            {
                if (!it.fired && it.start <= local)
                {
                    // Marked before the call, and also when events are off, so a silent move uses
                    // the callback up.
                    it.fired = true;
                    if (events && it.callback)
                    {
                        it.callback();
                    }
                }
            }
            else if (it.core->alive)
            {
                Core& c = *it.core;
                const float begin = it.start + c.delay;
                if (!it.begun)
                {
                    if (local < begin)
                    {
                        continue;
                    }
                    // Start values are taken only when the timeline gets here. As items are
                    // visited in begin order, a step that spans two tweens on one property applies
                    // the first before the second reads its start.
                    it.begun = true;
                    if (!c.started)
                    {
                        c.started = true;
                        c.Startup();
                    }
                }
                if (events)
                {
                    c.FireStart();
                }
                const float span = c.SpanInSequence() - c.delay;
                const float at = std::clamp(local - begin, 0.0f, span);
                // Skips a tween already at this time, so a finished one does not overwrite later
                // tweens on the same property. `rendered` lets the first render through, when `at`
                // and `position` are both 0.
                if (RootAlive() && (!c.rendered || at != c.position))
                {
                    c.Goto(at, events);
                }
                // Reached on each later step as well; completeFired keeps the hook to one run.
                if (at >= span && events && RootAlive())
                {
                    c.completed = true;
                    c.FireComplete();
                }
            }
            if (!RootAlive())
            {
                return;
            }
        }
        return;
    }
    for (std::size_t i = items.size(); i-- > 0;)
    {
        Item& it = items[i];
        if (!it.core)
        {
            // Callbacks do not run on the way back; they are re-armed for the next forward pass.
            // The second test covers a callback at 0, which is never later than `local`.
            if (it.start > local || local <= 0.0f)
            {
                it.fired = false;
            }
            continue;
        }
        if (!it.begun || !it.core->alive)
        {
            continue;
        }
        Core& c = *it.core;
        const float span = c.SpanInSequence() - c.delay;
        const float at = std::clamp(local - it.start - c.delay, 0.0f, span);
        if (!c.rendered || at != c.position)
        {
            // Going backward, update hooks still run when events are on, but this branch fires no
            // start or completion hook for the child itself.
            c.Goto(at, events);
        }
        if (!RootAlive())
        {
            return;
        }
    }
}

void SequenceCore::Release()
{
    Core::Release();
    // Children are released with the sequence, so their hooks, getters and setters go too.
    for (Item& it : items)
    {
        it.callback = nullptr;
        if (it.core)
        {
            it.core->Release();
        }
    }
}

void SequenceCore::Reset()
{
    Core::Reset();
    items.clear();
    duration = 0.0f;
    lastStart = 0.0f;
    _pass = 0;
    _local = 0.0f;
}

} // namespace Tween::Detail
