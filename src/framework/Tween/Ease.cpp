// The easing formulas, with their single-precision constants.
#include "framework/Tween/Ease.h"

#include <array>
#include <cmath>

namespace Framework::Tween
{

namespace
{
constexpr float BackScaled = 2.70158f;
constexpr float Overshoot = 1.70158f;
constexpr float HalfPi = 1.5707964f;
constexpr float Pi = 3.1415927f;
constexpr float TwoPi = 6.2831855f;
constexpr float ElasticPeriod = 0.3f;
constexpr float ElasticShift = 0.075f;

using Curve = float (*)(float);

// In at most 0.5, Out above, each on its own half.
float InOut(Curve in, Curve out, float t)
{
    if (t <= 0.5f)
    {
        return in(t + t) * 0.5f;
    }
    return out(t + t - 1.0f) * 0.5f + 0.5f;
}
} // namespace

float Ease::Linear(float t)
{
    return t;
}

float Ease::QuadIn(float t)
{
    return t * t;
}

float Ease::QuadOut(float t)
{
    return 1.0f - QuadIn(1.0f - t);
}

float Ease::QuadInOut(float t)
{
    return InOut(QuadIn, QuadOut, t);
}

float Ease::CubeIn(float t)
{
    return (t * t) * t;
}

float Ease::CubeOut(float t)
{
    return 1.0f - CubeIn(1.0f - t);
}

float Ease::CubeInOut(float t)
{
    return InOut(CubeIn, CubeOut, t);
}

float Ease::BackIn(float t)
{
    return (t * t) * (t * BackScaled - Overshoot);
}

float Ease::BackOut(float t)
{
    return 1.0f - BackIn(1.0f - t);
}

float Ease::BackInOut(float t)
{
    return InOut(BackIn, BackOut, t);
}

float Ease::ExpoIn(float t)
{
    return std::exp2((t - 1.0f) * 10.0f);
}

float Ease::ExpoOut(float t)
{
    return 1.0f - ExpoIn(1.0f - t);
}

float Ease::ExpoInOut(float t)
{
    if (t < 0.5f)
    {
        return ExpoIn(t + t) * 0.5f;
    }
    return ExpoOut(t + t - 1.0f) * 0.5f + 0.5f;
}

float Ease::SineIn(float t)
{
    return 1.0f - std::cos(t * HalfPi);
}

float Ease::SineOut(float t)
{
    return std::sin(t * HalfPi);
}

float Ease::SineInOut(float t)
{
    return 0.5f - std::cos(t * Pi) * 0.5f;
}

float Ease::ElasticIn(float t)
{
    return 1.0f - ElasticOut(1.0f - t);
}

float Ease::ElasticOut(float t)
{
    return std::exp2(t * -10.0f) * std::sin(((t - ElasticShift) * TwoPi) / ElasticPeriod) + 1.0f;
}

float Ease::ElasticInOut(float t)
{
    return InOut(ElasticIn, ElasticOut, t);
}

Easer Ease::FromType(EaseType type)
{
    static constexpr std::array<Curve, 19> Curves = {
        Linear,  QuadIn,    QuadOut,   QuadInOut,  CubeIn,       CubeOut,   CubeInOut,
        BackIn,  BackOut,   BackInOut, ExpoIn,     ExpoOut,      ExpoInOut, SineIn,
        SineOut, SineInOut, ElasticIn, ElasticOut, ElasticInOut,
    };
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(Curves.size()))
    {
        return Linear;
    }
    return Curves[static_cast<std::size_t>(index)];
}

} // namespace Framework::Tween
