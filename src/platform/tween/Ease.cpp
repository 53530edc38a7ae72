// The easing formulas of the tween library.
#include "tween/Ease.h"

#include <cmath>

namespace Tween
{

namespace
{
constexpr float BackOvershoot = 1.70158f;
constexpr float HalfPi = 1.5707964f;
} // namespace

float Evaluate(Ease ease, float t)
{
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        if (t < 0.5f)
        {
            return 2.0f * t * t;
        }
        return -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InQuart:
        return (t * t) * (t * t);
    case Ease::InQuint:
        return (t * t) * (t * t) * t;
    case Ease::InCirc:
        return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InBack:
        return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
    case Ease::OutBack:
    {
        const float u = t - 1.0f;
        return u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot) + 1.0f;
    }
    }
    return t;
}

} // namespace Tween
