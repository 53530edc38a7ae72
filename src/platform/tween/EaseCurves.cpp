// The easing formulas, with their single-precision constants.
#include "tween/EaseCurves.h"

#include <cmath>

namespace Tween::Curves
{
namespace
{
// Equals Overshoot + 1, which makes BackIn end at 1 * (2.70158 - 1.70158) = 1; change the two
// together.
constexpr float BackScaled = 2.70158f;
constexpr float Overshoot = 1.70158f;
constexpr float HalfPi = 1.5707964f;
constexpr float Pi = 3.1415927f;
constexpr float TwoPi = 6.2831855f;
constexpr float ElasticPeriod = 0.3f;
// A quarter of ElasticPeriod, so the sine in ElasticOut starts at -1 and cancels the + 1, giving 0
// at t = 0.
constexpr float ElasticShift = 0.075f;

using Curve = float (*)(float);

// In at most 0.5, Out above, each on its own half.
float InOut(Curve in, Curve out, float t)
{
    // With the quadratic pair, t = 0.25 gives QuadIn(0.5) * 0.5 = 0.125 and t = 0.75 gives
    // QuadOut(0.5) * 0.5 + 0.5 = 0.875.
    if (t <= 0.5f)
    {
        return in(t + t) * 0.5f;
    }
    return out(t + t - 1.0f) * 0.5f + 0.5f;
}
} // namespace

float Linear(float t)
{
    return t;
}

float QuadIn(float t)
{
    return t * t;
}

float QuadOut(float t)
{
    return 1.0f - QuadIn(1.0f - t);
}

float QuadInOut(float t)
{
    return InOut(QuadIn, QuadOut, t);
}

float CubeIn(float t)
{
    return (t * t) * t;
}

float CubeOut(float t)
{
    return 1.0f - CubeIn(1.0f - t);
}

float CubeInOut(float t)
{
    return InOut(CubeIn, CubeOut, t);
}

float QuartIn(float t)
{
    return (t * t) * (t * t);
}

float QuartOut(float t)
{
    return 1.0f - QuartIn(1.0f - t);
}

float QuartInOut(float t)
{
    return InOut(QuartIn, QuartOut, t);
}

float QuintIn(float t)
{
    return (t * t) * (t * t) * t;
}

float CircIn(float t)
{
    // The fmax keeps the root's argument from going negative: a t above 1 gives 1 instead of NaN.
    return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
}

float BackIn(float t)
{
    // Negative until t passes about 0.63: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
    return (t * t) * (t * BackScaled - Overshoot);
}

float BackOut(float t)
{
    return 1.0f - BackIn(1.0f - t);
}

float BackInOut(float t)
{
    return InOut(BackIn, BackOut, t);
}

float ExpoIn(float t)
{
    return std::exp2((t - 1.0f) * 10.0f);
}

float ExpoOut(float t)
{
    return 1.0f - ExpoIn(1.0f - t);
}

float ExpoInOut(float t)
{
    if (t < 0.5f)
    {
        return ExpoIn(t + t) * 0.5f;
    }
    return ExpoOut(t + t - 1.0f) * 0.5f + 0.5f;
}

float SineIn(float t)
{
    return 1.0f - std::cos(t * HalfPi);
}

float SineOut(float t)
{
    return std::sin(t * HalfPi);
}

float SineInOut(float t)
{
    return 0.5f - std::cos(t * Pi) * 0.5f;
}

float ElasticIn(float t)
{
    return 1.0f - ElasticOut(1.0f - t);
}

float ElasticOut(float t)
{
    // The factor 2^(-10t) damps the swing around 1; at t = 1 about 0.0005 of it is left.
    return std::exp2(t * -10.0f) * std::sin(((t - ElasticShift) * TwoPi) / ElasticPeriod) + 1.0f;
}

float ElasticInOut(float t)
{
    return InOut(ElasticIn, ElasticOut, t);
}

float BounceOut(float t)
{
    // Four parabolas share the factor 7.5625 = 2.75 * 2.75 and meet at height 1. The second is
    // centred on 1.5 / 2.75; at its edges, 0.5 / 2.75 away, it gives 0.25 + 0.75.
    if (t < 1.0f / 2.75f)
    {
        return 7.5625f * t * t;
    }
    if (t < 2.0f / 2.75f)
    {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f)
    {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float BounceIn(float t)
{
    return 1.0f - BounceOut(1.0f - t);
}

float BounceInOut(float t)
{
    return InOut(BounceIn, BounceOut, t);
}

} // namespace Tween::Curves
