// The framework's frame-stepped tween routines and clock-driven values.
#include "framework/Tween/GameTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Framework::Tween
{

namespace
{

// Moves, turns, scales and shakes transforms in routines that advance once per frame, and computes
// repeating values straight from the game clock. The To tweens read their start value once, step
// through an EasedStepper and finish by writing the exact target. The From tweens jump to the
// given value, then run the matching To tween back to the value they found. Routines keep the time
// and the transform by reference or pointer across frames, so both must outlive them. Wave and
// Loop hold no state: the same clock reading and arguments give the same result.
constexpr float TwoPi = 6.2831855f;

using Getter = Engine::Vector3 (Engine::Transform::*)() const;
using Setter = void (Engine::Transform::*)(Engine::Vector3);

// start + range * e for position and scale.
Engine::Routine Linear(const Engine::Time& time, Engine::Transform& transform, Getter get, Setter set,
                       Engine::Vector3 target, float duration, Easer ease)
{
    // Start and range are fixed here and each frame is computed from them, so rounding does not
    // build up. Another writer of the same property is overwritten on the next frame.
    const Engine::Vector3 start = (transform.*get)();
    const Engine::Vector3 range = target - start;
    EasedStepper stepper(duration, std::move(ease));
    // The loop tests whether Step gave a value, not the value itself, so an eased progress of 0
    // does not end it.
    while (const auto e = stepper.Step(time.DeltaTime()))
    {
        (transform.*set)(start + range * *e);
        co_await Engine::NextFrame{};
    }
    (transform.*set)(target);
}

// Each component turned the short way toward the target's; `clamp` keeps the progress in 0..1.
Engine::Routine Angular(const Engine::Time& time, Engine::Transform& transform, Getter get, Setter set,
                        Engine::Vector3 target, float duration, Easer ease, bool clamp)
{
    const Engine::Vector3 start = (transform.*get)();
    // Values on the way may leave 0 to 360: from 350 to 10 the range is 20, the tween climbs
    // toward 370, and the final write sets 10.
    const Engine::Vector3 range{GameTween::DeltaAngle(start.x, target.x),
                                GameTween::DeltaAngle(start.y, target.y),
                                GameTween::DeltaAngle(start.z, target.z)};
    EasedStepper stepper(duration, std::move(ease));
    while (const auto e = stepper.Step(time.DeltaTime()))
    {
        // With `clamp`, a curve that overshoots is held at the end: a progress of 1.1 counts as 1.
        // Without it the overshoot is applied.
        const float progress = clamp ? std::clamp(*e, 0.0f, 1.0f) : *e;
        (transform.*set)(start + range * progress);
        co_await Engine::NextFrame{};
    }
    (transform.*set)(target);
}

// Remembers the current value, jumps to `from`, then runs `back` toward the remembered value.
template <class Back>
Engine::Routine FromThere(Engine::Transform& transform, Getter get, Setter set, Engine::Vector3 from,
                          Back back)
{
    // Must be read before the jump; afterwards the old value is gone and the tween would run from
    // `from` to itself.
    const Engine::Vector3 remembered = (transform.*get)();
    (transform.*set)(from);
    // `back` is a parameter of this routine and so lives in its frame, which keeps the captured
    // curve alive while the inner tween runs.
    co_await back(remembered);
}

Engine::Vector3 LerpClamped(Engine::Vector3 from, Engine::Vector3 to, float t)
{
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

Engine::Vector3 LerpAnglesClamped(Engine::Vector3 from, Engine::Vector3 to, float t)
{
    const float c = std::clamp(t, 0.0f, 1.0f);
    // The sum is not wrapped: halfway from 350 to 10 gives 360, not 0.
    return {from.x + GameTween::DeltaAngle(from.x, to.x) * c,
            from.y + GameTween::DeltaAngle(from.y, to.y) * c,
            from.z + GameTween::DeltaAngle(from.z, to.z) * c};
}

float GameSeconds(const Engine::Time& time)
{
    return static_cast<float>(time.TimeSinceStart());
}

} // namespace

float GameTween::DeltaAngle(float from, float to)
{
    // fmod keeps the sign of the difference and stays within one turn either way, so a single
    // correction is enough. From 10 to 350 the difference 340 becomes -20; from 350 to 10, -340
    // becomes 20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f)
    {
        delta -= 360.0f;
    }
    else if (delta <= -180.0f)
    {
        // Exactly -180 is turned into 180 as well, so the result lies above -180 and up to 180,
        // and a half turn always goes the positive way.
        delta += 360.0f;
    }
    return delta;
}

Engine::Routine GameTween::MoveTo(const Engine::Time& time, Engine::Transform& transform,
                                  Engine::Vector3 target, float duration, Easer ease)
{
    return Linear(time, transform, &Engine::Transform::LocalPosition, &Engine::Transform::SetLocalPosition,
                  target, duration, std::move(ease));
}

// An EaseType outside the table moves linearly, because FromType falls back to Linear. The other
// EaseType overloads behave alike.
Engine::Routine GameTween::MoveTo(const Engine::Time& time, Engine::Transform& transform,
                                  Engine::Vector3 target, float duration, EaseType ease)
{
    return MoveTo(time, transform, target, duration, Ease::FromType(ease));
}

Engine::Routine GameTween::MoveFrom(const Engine::Time& time, Engine::Transform& transform,
                                    Engine::Vector3 target, float duration, Easer ease)
{
    // The closure outlives this call, so it stores the addresses of the clock and the transform
    // and its own copy of the curve. No reference to a parameter of this function may be captured.
    return FromThere(
        transform, &Engine::Transform::LocalPosition, &Engine::Transform::SetLocalPosition, target,
        [clock = &time, object = &transform, duration, ease = std::move(ease)](Engine::Vector3 back)
        { return MoveTo(*clock, *object, back, duration, ease); });
}

Engine::Routine GameTween::MoveFrom(const Engine::Time& time, Engine::Transform& transform,
                                    Engine::Vector3 target, float duration, EaseType ease)
{
    return MoveFrom(time, transform, target, duration, Ease::FromType(ease));
}

Engine::Routine GameTween::MoveAngleTo(const Engine::Time& time, Engine::Transform& transform,
                                       Engine::Vector3 target, float duration, Easer ease)
{
    // Position components are handled as degrees here: x from 350 to 10 rises by 20 and does not
    // fall by 340. Progress is not clamped, so overshoot shows.
    return Angular(time, transform, &Engine::Transform::LocalPosition, &Engine::Transform::SetLocalPosition,
                   target, duration, std::move(ease), false);
}

Engine::Routine GameTween::MoveAngleTo(const Engine::Time& time, Engine::Transform& transform,
                                       Engine::Vector3 target, float duration, EaseType ease)
{
    return MoveAngleTo(time, transform, target, duration, Ease::FromType(ease));
}

Engine::Routine GameTween::ScaleTo(const Engine::Time& time, Engine::Transform& transform,
                                   Engine::Vector3 target, float duration, Easer ease)
{
    return Linear(time, transform, &Engine::Transform::LocalScale, &Engine::Transform::SetLocalScale, target,
                  duration, std::move(ease));
}

Engine::Routine GameTween::ScaleTo(const Engine::Time& time, Engine::Transform& transform,
                                   Engine::Vector3 target, float duration, EaseType ease)
{
    return ScaleTo(time, transform, target, duration, Ease::FromType(ease));
}

Engine::Routine GameTween::ScaleFrom(const Engine::Time& time, Engine::Transform& transform,
                                     Engine::Vector3 target, float duration, Easer ease)
{
    return FromThere(transform, &Engine::Transform::LocalScale, &Engine::Transform::SetLocalScale, target,
                     [clock = &time, object = &transform, duration, ease = std::move(ease)](
                         Engine::Vector3 back) { return ScaleTo(*clock, *object, back, duration, ease); });
}

Engine::Routine GameTween::ScaleFrom(const Engine::Time& time, Engine::Transform& transform,
                                     Engine::Vector3 target, float duration, EaseType ease)
{
    return ScaleFrom(time, transform, target, duration, Ease::FromType(ease));
}

Engine::Routine GameTween::RotateTo(const Engine::Time& time, Engine::Transform& transform,
                                    Engine::Vector3 target, float duration, Easer ease)
{
    // Passes true for `clamp`, so a rotation does not swing past its target even with an
    // overshooting curve.
    return Angular(time, transform, &Engine::Transform::LocalEulerAngles,
                   &Engine::Transform::SetLocalEulerAngles, target, duration, std::move(ease), true);
}

Engine::Routine GameTween::RotateTo(const Engine::Time& time, Engine::Transform& transform,
                                    Engine::Vector3 target, float duration, EaseType ease)
{
    return RotateTo(time, transform, target, duration, Ease::FromType(ease));
}

Engine::Routine GameTween::RotateFrom(const Engine::Time& time, Engine::Transform& transform,
                                      Engine::Vector3 target, float duration, Easer ease)
{
    // The way back is the short one too: at rest on 0 with a target of 270, the object jumps to
    // 270 and returns by +90, not by -270.
    return FromThere(
        transform, &Engine::Transform::LocalEulerAngles, &Engine::Transform::SetLocalEulerAngles, target,
        [clock = &time, object = &transform, duration, ease = std::move(ease)](Engine::Vector3 back)
        { return RotateTo(*clock, *object, back, duration, ease); });
}

Engine::Routine GameTween::RotateFrom(const Engine::Time& time, Engine::Transform& transform,
                                      Engine::Vector3 target, float duration, EaseType ease)
{
    return RotateFrom(time, transform, target, duration, Ease::FromType(ease));
}

Engine::Routine GameTween::CurveTo(const Engine::Time& time, Engine::Transform& transform,
                                   Engine::Vector3 control, Engine::Vector3 target, float duration,
                                   Easer ease)
{
    const Engine::Vector3 start = transform.LocalPosition();
    EasedStepper stepper(duration, std::move(ease));
    while (const auto e = stepper.Step(time.DeltaTime()))
    {
        // The weights of a quadratic Bezier curve. At progress 0.5 they are 0.25 for the start,
        // 0.25 for the target and 0.5 for the control point. They add up to 1 for any progress, so
        // an overshooting curve simply extends the path.
        const float b = 1.0f - *e;
        transform.SetLocalPosition(target * (*e * *e) + start * (b * b) + control * (2.0f * *e * b));
        co_await Engine::NextFrame{};
    }
    transform.SetLocalPosition(target);
}

Engine::Routine GameTween::CurveTo(const Engine::Time& time, Engine::Transform& transform,
                                   Engine::Vector3 control, Engine::Vector3 target, float duration,
                                   EaseType ease)
{
    return CurveTo(time, transform, control, target, duration, Ease::FromType(ease));
}

Engine::Routine GameTween::CurveFrom(const Engine::Time& time, Engine::Transform& transform,
                                     Engine::Vector3 control, Engine::Vector3 start, float duration,
                                     Easer ease)
{
    // The control point is used as given, so the object follows the curve from `start` back to the
    // position it had before the jump.
    return FromThere(
        transform, &Engine::Transform::LocalPosition, &Engine::Transform::SetLocalPosition, start,
        [clock = &time, object = &transform, control, duration, ease = std::move(ease)](Engine::Vector3 back)
        { return CurveTo(*clock, *object, control, back, duration, ease); });
}

Engine::Routine GameTween::CurveFrom(const Engine::Time& time, Engine::Transform& transform,
                                     Engine::Vector3 control, Engine::Vector3 start, float duration,
                                     EaseType ease)
{
    return CurveFrom(time, transform, control, start, duration, Ease::FromType(ease));
}

Engine::Routine GameTween::Shake(const Engine::Time& time, std::mt19937& random, Engine::Transform& transform,
                                 Engine::Vector3 amount, float duration)
{
    // Offsets are measured from this position and it is restored at the end, so the object must be
    // at its rest position when the shake begins.
    const Engine::Vector3 start = transform.LocalPosition();
    const auto draw = [&random](float extent)
    {
        // Maps a number between 0 and 1 onto -extent to extent: with extent 3, 0 gives -3, 0.25
        // gives -1.5 and 0.5 gives 0.
        const float unit = std::generate_canonical<float, 24>(random);
        return -extent + 2.0f * extent * unit;
    };
    float remaining = duration;
    while (remaining > 0.0f)
    {
        remaining -= time.DeltaTime();
        // Each frame is a fresh offset from `start`, not from the last position, so the object
        // cannot drift away. Braces evaluate x, y, z in that order, so a given generator state
        // yields the same shake; each frame takes three draws from the caller's generator.
        transform.SetLocalPosition(start + Engine::Vector3{draw(amount.x), draw(amount.y), draw(amount.z)});
        co_await Engine::NextFrame{};
    }
    transform.SetLocalPosition(start);
}

Engine::Routine GameTween::Shake(const Engine::Time& time, std::mt19937& random, Engine::Transform& transform,
                                 float amount, float duration)
{
    return Shake(time, random, transform, Engine::Vector3{amount, amount, amount}, duration);
}

Engine::Routine GameTween::Wait(const Engine::Time& time, float duration)
{
    // The current frame's time already counts: a wait of 0.5 with frames of 0.2 takes three
    // frames. A duration of 0 or less ends without waiting.
    float remaining = duration;
    while (remaining > 0.0f)
    {
        remaining -= time.DeltaTime();
        co_await Engine::NextFrame{};
    }
}

Engine::Routine GameTween::WaitUntil(Predicate predicate)
{
    // The condition is tested before the first wait, so one that already holds costs no frame. An
    // empty predicate ends the routine instead of being called.
    while (predicate && !predicate())
    {
        co_await Engine::NextFrame{};
    }
}

float GameTween::Wave(const Engine::Time& time, float duration, float from, float to, float offsetPercent)
{
    const float half = (to - from) * 0.5f;
    // Swings around the middle by half the distance: from 2 to 6 it moves around 4 by 2 either
    // way. The offset is a fraction of one period, so 0.25 starts a quarter ahead, at the peak
    // when the clock is 0.
    return half + from + half * std::sin(((duration * offsetPercent) + GameSeconds(time)) / duration * TwoPi);
}

Engine::Vector3 GameTween::Wave(const Engine::Time& time, float duration, Engine::Vector3 from,
                                Engine::Vector3 to, float offsetPercent)
{
    // One scalar wave from 0 to 1 weights all three components, which keeps them in step on the
    // straight line between the two ends.
    return LerpClamped(from, to, Wave(time, duration, 0.0f, 1.0f, offsetPercent));
}

Engine::Vector3 GameTween::WaveRotation(const Engine::Time& time, float duration, Engine::Vector3 from,
                                        Engine::Vector3 to, float offsetPercent)
{
    return LerpAnglesClamped(from, to, Wave(time, duration, 0.0f, 1.0f, offsetPercent));
}

float GameTween::Loop(const Engine::Time& time, float duration, float from, float to, float offsetPercent)
{
    // Avoids dividing by zero; a loop without length counts as having arrived.
    if (duration <= 0.0f)
    {
        return to;
    }
    const float cycles = (GameSeconds(time) + duration * offsetPercent) / duration;
    // Only the fraction of the cycle count matters: 5 seconds at duration 2 is 2.5 cycles, so the
    // value is halfway. Using floor keeps negative offsets in range, as -0.25 cycles gives 0.75.
    // The value jumps back to `from` when a new cycle starts.
    return from + (to - from) * (cycles - std::floor(cycles));
}

Engine::Vector3 GameTween::Loop(const Engine::Time& time, float duration, Engine::Vector3 from,
                                Engine::Vector3 to, float offsetPercent)
{
    return LerpClamped(from, to, Loop(time, duration, 0.0f, 1.0f, offsetPercent));
}

Engine::Vector3 GameTween::LoopRotation(const Engine::Time& time, float duration, Engine::Vector3 from,
                                        Engine::Vector3 to, float offsetPercent)
{
    // Each cycle takes the short way round, so 0 to 270 turns backward by 90 degrees and then
    // jumps back to 0.
    return LerpAnglesClamped(from, to, Loop(time, duration, 0.0f, 1.0f, offsetPercent));
}

} // namespace Framework::Tween
