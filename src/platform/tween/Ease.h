// The easing curves that the tween library applies to a tween's progress.
#pragma once

namespace Tween
{

// An easing curve: maps a progress from 0 to 1 to an eased progress (0 at 0, 1 at 1; the back
// curves leave that range on the way). The default ease of every tween is `OutQuad`.
enum class Ease
{
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InQuart,
    InQuint,
    InCirc,
    OutSine,
    InBack,
    OutBack,
};

// The ease a tween gets when none is set: quadratic ease-out.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// The eased progress of `ease` at progress t (0 to 1). Pure; any t is accepted.
float Evaluate(Ease ease, float t);

} // namespace Tween
