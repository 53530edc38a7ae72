// Frame-stepped routines that move, scale, rotate, shake or fade a scene object, and two value
// functions of the game clock.
#pragma once

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/Tween/Ease.h"
#include "framework/Tween/EasedStepper.h"

#include <functional>
#include <random>

namespace Framework::Tween
{

// A function without arguments that answers true or false.
using Predicate = std::function<bool()>;

// Each operation makes a new routine; start it on a RoutineHost, whose first step runs at once.
// `time` is the application's clock: every step advances by its scaled frame time. The transform
// (or renderer) and the clock must outlive the routine: host it on the animated object itself,
// so that destroying the object stops the routine. Motions follow the stepping rule of
// EasedStepper: the first step already moves, the step after the duration is reached sets the
// exact target and ends. Forms without an easing are linear.
class GameTween
{
public:
    // Local position from its current value to `target`.
    static Engine::Routine MoveTo(const Engine::Time& time, Engine::Transform& transform,
                                  Engine::Vector3 target, float duration, Easer ease = Ease::Linear);
    static Engine::Routine MoveTo(const Engine::Time& time, Engine::Transform& transform,
                                  Engine::Vector3 target, float duration, EaseType ease);

    // Puts the local position at `target`, then moves it back to where it was.
    static Engine::Routine MoveFrom(const Engine::Time& time, Engine::Transform& transform,
                                    Engine::Vector3 target, float duration, Easer ease = Ease::Linear);
    static Engine::Routine MoveFrom(const Engine::Time& time, Engine::Transform& transform,
                                    Engine::Vector3 target, float duration, EaseType ease);

    // Local position moved as angles: each component turns the short way (at most 180 degrees)
    // toward the target's, by the eased fraction of the duration.
    static Engine::Routine MoveAngleTo(const Engine::Time& time, Engine::Transform& transform,
                                       Engine::Vector3 target, float duration, Easer ease);
    static Engine::Routine MoveAngleTo(const Engine::Time& time, Engine::Transform& transform,
                                       Engine::Vector3 target, float duration, EaseType ease);

    // Local scale, as MoveTo and MoveFrom.
    static Engine::Routine ScaleTo(const Engine::Time& time, Engine::Transform& transform,
                                   Engine::Vector3 target, float duration, Easer ease = Ease::Linear);
    static Engine::Routine ScaleTo(const Engine::Time& time, Engine::Transform& transform,
                                   Engine::Vector3 target, float duration, EaseType ease);
    static Engine::Routine ScaleFrom(const Engine::Time& time, Engine::Transform& transform,
                                     Engine::Vector3 target, float duration, Easer ease = Ease::Linear);
    static Engine::Routine ScaleFrom(const Engine::Time& time, Engine::Transform& transform,
                                     Engine::Vector3 target, float duration, EaseType ease);

    // Local rotation (Euler angles in degrees), each angle the short way round, by the eased
    // progress clamped to 0..1.
    static Engine::Routine RotateTo(const Engine::Time& time, Engine::Transform& transform,
                                    Engine::Vector3 target, float duration, Easer ease = Ease::Linear);
    static Engine::Routine RotateTo(const Engine::Time& time, Engine::Transform& transform,
                                    Engine::Vector3 target, float duration, EaseType ease);
    static Engine::Routine RotateFrom(const Engine::Time& time, Engine::Transform& transform,
                                      Engine::Vector3 target, float duration, Easer ease = Ease::Linear);
    static Engine::Routine RotateFrom(const Engine::Time& time, Engine::Transform& transform,
                                      Engine::Vector3 target, float duration, EaseType ease);

    // Local position along the quadratic Bezier curve from the current position through
    // `control` to `target`.
    static Engine::Routine CurveTo(const Engine::Time& time, Engine::Transform& transform,
                                   Engine::Vector3 control, Engine::Vector3 target, float duration,
                                   Easer ease = Ease::Linear);
    static Engine::Routine CurveTo(const Engine::Time& time, Engine::Transform& transform,
                                   Engine::Vector3 control, Engine::Vector3 target, float duration,
                                   EaseType ease);

    // Puts the local position at `start`, then curves through `control` back to where it was.
    static Engine::Routine CurveFrom(const Engine::Time& time, Engine::Transform& transform,
                                     Engine::Vector3 control, Engine::Vector3 start, float duration,
                                     Easer ease = Ease::Linear);
    static Engine::Routine CurveFrom(const Engine::Time& time, Engine::Transform& transform,
                                     Engine::Vector3 control, Engine::Vector3 start, float duration,
                                     EaseType ease);

    // Random offsets of up to `amount` per axis (drawn from `random`) around the local position
    // for `duration` seconds, then back to it; a duration of 0 or less changes nothing.
    static Engine::Routine Shake(const Engine::Time& time, std::mt19937& random, Engine::Transform& transform,
                                 Engine::Vector3 amount, float duration);
    static Engine::Routine Shake(const Engine::Time& time, std::mt19937& random, Engine::Transform& transform,
                                 float amount, float duration);

    // Waits until the frame times add up to `duration`.
    static Engine::Routine Wait(const Engine::Time& time, float duration);

    // Waits until `predicate` is true; it is asked at every step, the first included (an empty
    // predicate counts as true).
    static Engine::Routine WaitUntil(Predicate predicate);

    // The alpha of a sprite's or text's colour (any type with GetColor and SetColor) from its
    // current value to `target`; red, green and blue are kept.
    template <class Renderer>
    static Engine::Routine Fade(const Engine::Time& time, Renderer& renderer, float target, float duration,
                                EaseType ease)
    {
        const float start = renderer.GetColor().a;
        EasedStepper stepper(duration, Ease::FromType(ease));
        while (const auto e = stepper.Step(time.DeltaTime()))
        {
            Engine::Color colour = renderer.GetColor();
            colour.a = start + (target - start) * *e;
            renderer.SetColor(colour);
            co_await Engine::NextFrame{};
        }
        Engine::Color colour = renderer.GetColor();
        colour.a = target;
        renderer.SetColor(colour);
    }

    // A sine between `from` and `to` of period `duration` over the game time, shifted by
    // `offsetPercent` periods: from + (to - from) / 2 at game time 0 without shift.
    static float Wave(const Engine::Time& time, float duration, float from, float to,
                      float offsetPercent = 0.0f);
    static Engine::Vector3 Wave(const Engine::Time& time, float duration, Engine::Vector3 from,
                                Engine::Vector3 to, float offsetPercent = 0.0f);
    // The same for Euler angles, each angle the short way round.
    static Engine::Vector3 WaveRotation(const Engine::Time& time, float duration, Engine::Vector3 from,
                                        Engine::Vector3 to, float offsetPercent = 0.0f);

    // A saw: runs from `from` to `to` over each `duration` of game time and starts again,
    // shifted by `offsetPercent` durations.
    static float Loop(const Engine::Time& time, float duration, float from, float to,
                      float offsetPercent = 0.0f);
    static Engine::Vector3 Loop(const Engine::Time& time, float duration, Engine::Vector3 from,
                                Engine::Vector3 to, float offsetPercent = 0.0f);
    static Engine::Vector3 LoopRotation(const Engine::Time& time, float duration, Engine::Vector3 from,
                                        Engine::Vector3 to, float offsetPercent = 0.0f);

    // The signed difference from angle `from` to angle `to` in degrees, in -180..180.
    static float DeltaAngle(float from, float to);
};

} // namespace Framework::Tween
