// The stepping rule of the framework's frame-stepped tweens: time, duration and eased progress.
#pragma once

#include "framework/Tween/Ease.h"

#include <optional>

namespace Framework::Tween
{

// Counts one tween's time frame by frame. Each Step is one frame: while the elapsed time is
// below the duration it advances by the frame time (never past the duration) and gives the eased
// progress to apply, so the very first frame already moves; the step after the elapsed time
// reached the duration gives nothing, and the caller then sets the exact target and ends. The end
// value therefore never depends on ease(1), and a duration of 0 or less ends at the first step.
class EasedStepper
{
public:
    // An empty `ease` counts as Ease::Linear.
    EasedStepper(float duration, Easer ease);

    // One frame; the eased progress to apply, or nothing when the target is due.
    std::optional<float> Step(float frameTime);

    float Elapsed() const { return _elapsed; }
    float Duration() const { return _duration; }

private:
    float _duration;
    float _elapsed = 0.0f;
    Easer _ease;
};

} // namespace Framework::Tween
