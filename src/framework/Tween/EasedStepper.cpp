// The shared stepping rule of the framework's tweens.
#include "framework/Tween/EasedStepper.h"

#include <algorithm>
#include <utility>

namespace Framework::Tween
{

// Adds up frame time and turns the elapsed share of the duration into eased progress, until the
// duration is used up.
EasedStepper::EasedStepper(float duration, Easer ease) : _duration(duration), _ease(std::move(ease))
{
    if (!_ease)
    {
        _ease = Ease::Linear;
    }
}

std::optional<float> EasedStepper::Step(float frameTime)
{
    // Also keeps a zero duration away from the division below.
    if (_elapsed < _duration)
    {
        // With duration 1 and frames of 0.4, the shares are 0.4, 0.8 and 1, then nothing.
        _elapsed = std::min(_elapsed + frameTime, _duration);
        return _ease(_elapsed / _duration);
    }
    return std::nullopt;
}

} // namespace Framework::Tween
