// The easing formulas and the names package files use for them.
#include "ui/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace Gui
{

namespace
{

constexpr float Pi = 3.14159265358979f;

float BounceOut(float t)
{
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

float InOut(float (*in)(float), float t)
{
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float SineInF(float t) { return 1.0f - std::cos(t * Pi / 2.0f); }
float QuadInF(float t) { return t * t; }
float CubicInF(float t) { return t * t * t; }
float QuartInF(float t) { return t * t * t * t; }
float ExpoInF(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
float BackInF(float t) { return t * t * (2.70158f * t - 1.70158f); }
float ElasticInF(float t)
{
    if (t <= 0.0f || t >= 1.0f)
    {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * (2.0f * Pi) / 0.3f);
}
float BounceInF(float t) { return 1.0f - BounceOut(1.0f - t); }

float Out(float (*in)(float), float t)
{
    return 1.0f - in(1.0f - t);
}

} // namespace

float Evaluate(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    if (t >= 1.0f)
    {
        return 1.0f;
    }
    switch (ease)
    {
    case Ease::Linear: return t;
    case Ease::SineIn: return SineInF(t);
    case Ease::SineOut: return Out(SineInF, t);
    case Ease::SineInOut: return InOut(SineInF, t);
    case Ease::QuadIn: return QuadInF(t);
    case Ease::QuadOut: return Out(QuadInF, t);
    case Ease::QuadInOut: return InOut(QuadInF, t);
    case Ease::CubicIn: return CubicInF(t);
    case Ease::CubicOut: return Out(CubicInF, t);
    case Ease::CubicInOut: return InOut(CubicInF, t);
    case Ease::QuartIn: return QuartInF(t);
    case Ease::QuartOut: return Out(QuartInF, t);
    case Ease::QuartInOut: return InOut(QuartInF, t);
    case Ease::ExpoIn: return ExpoInF(t);
    case Ease::ExpoOut: return Out(ExpoInF, t);
    case Ease::ExpoInOut: return InOut(ExpoInF, t);
    case Ease::BackIn: return BackInF(t);
    case Ease::BackOut: return Out(BackInF, t);
    case Ease::BackInOut: return InOut(BackInF, t);
    case Ease::ElasticIn: return ElasticInF(t);
    case Ease::ElasticOut: return Out(ElasticInF, t);
    case Ease::ElasticInOut: return InOut(ElasticInF, t);
    case Ease::BounceIn: return BounceInF(t);
    case Ease::BounceOut: return BounceOut(t);
    case Ease::BounceInOut: return InOut(BounceInF, t);
    }
    return t;
}

std::optional<Ease> ParseEase(std::string_view name)
{
    static constexpr std::array<std::pair<const char*, Ease>, 25> Names{{
        {"linear", Ease::Linear},         {"sinein", Ease::SineIn},         {"sineout", Ease::SineOut},
        {"sineinout", Ease::SineInOut},   {"quadin", Ease::QuadIn},         {"quadout", Ease::QuadOut},
        {"quadinout", Ease::QuadInOut},   {"cubicin", Ease::CubicIn},       {"cubicout", Ease::CubicOut},
        {"cubicinout", Ease::CubicInOut}, {"quartin", Ease::QuartIn},       {"quartout", Ease::QuartOut},
        {"quartinout", Ease::QuartInOut}, {"expoin", Ease::ExpoIn},         {"expoout", Ease::ExpoOut},
        {"expoinout", Ease::ExpoInOut},   {"backin", Ease::BackIn},         {"backout", Ease::BackOut},
        {"backinout", Ease::BackInOut},   {"elasticin", Ease::ElasticIn},   {"elasticout", Ease::ElasticOut},
        {"elasticinout", Ease::ElasticInOut}, {"bouncein", Ease::BounceIn}, {"bounceout", Ease::BounceOut},
        {"bounceinout", Ease::BounceInOut},
    }};
    std::string key;
    for (char ch : name)
    {
        if (std::isalpha(static_cast<unsigned char>(ch)))
        {
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
    }
    for (const auto& [text, ease] : Names)
    {
        if (key == text)
        {
            return ease;
        }
    }
    return std::nullopt;
}

} // namespace Gui
