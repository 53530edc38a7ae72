// The UI curves (from the one curve table) and the names package files use for them.
#include "ui/Ease.h"

#include "tween/EaseCurves.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace Gui
{

// Maps progress to eased progress through the shared curve functions, and package names to curves.
// Evaluate limits its input to 0..1 and answers both ends itself, so a finished tween lands
// exactly on its target whatever rounding a curve has. In between, the back and elastic curves can
// leave the 0..1 range, so callers must not count on a bounded result. ParseEase reduces a name to
// lower-case letters before it searches its table.
float Evaluate(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= 0.0f)
    {
        return 0.0f;
    }
    if (t >= 1.0f)
    {
        return 1.0f;
    }
    namespace C = Tween::Curves;
    switch (ease)
    {
    case Ease::Linear:
        return C::Linear(t);
    case Ease::SineIn:
        return C::SineIn(t);
    case Ease::SineOut:
        return C::SineOut(t);
    case Ease::SineInOut:
        return C::SineInOut(t);
    case Ease::QuadIn:
        return C::QuadIn(t);
    case Ease::QuadOut:
        return C::QuadOut(t);
    case Ease::QuadInOut:
        return C::QuadInOut(t);
    case Ease::CubicIn:
        return C::CubeIn(t);
    case Ease::CubicOut:
        return C::CubeOut(t);
    case Ease::CubicInOut:
        return C::CubeInOut(t);
    case Ease::QuartIn:
        return C::QuartIn(t);
    case Ease::QuartOut:
        return C::QuartOut(t);
    case Ease::QuartInOut:
        return C::QuartInOut(t);
    case Ease::ExpoIn:
        return C::ExpoIn(t);
    case Ease::ExpoOut:
        return C::ExpoOut(t);
    case Ease::ExpoInOut:
        return C::ExpoInOut(t);
    case Ease::BackIn:
        return C::BackIn(t);
    case Ease::BackOut:
        return C::BackOut(t);
    case Ease::BackInOut:
        return C::BackInOut(t);
    case Ease::ElasticIn:
        return C::ElasticIn(t);
    case Ease::ElasticOut:
        return C::ElasticOut(t);
    case Ease::ElasticInOut:
        return C::ElasticInOut(t);
    case Ease::BounceIn:
        return C::BounceIn(t);
    case Ease::BounceOut:
        return C::BounceOut(t);
    case Ease::BounceInOut:
        return C::BounceInOut(t);
    }
    // Reached only for a value outside the enum, which then runs linearly.
    return t;
}

std::optional<Ease> ParseEase(std::string_view name)
{
    // The keys must be lower-case letters only, or no reduced name can equal them. The size must
    // match the number of rows: a spare entry would hold a null pointer, and comparing a string
    // with that is undefined. A new curve needs a row here and a case in Evaluate.
    static constexpr std::array<std::pair<const char*, Ease>, 25> Names{{
        {"linear", Ease::Linear},           {"sinein", Ease::SineIn},
        {"sineout", Ease::SineOut},         {"sineinout", Ease::SineInOut},
        {"quadin", Ease::QuadIn},           {"quadout", Ease::QuadOut},
        {"quadinout", Ease::QuadInOut},     {"cubicin", Ease::CubicIn},
        {"cubicout", Ease::CubicOut},       {"cubicinout", Ease::CubicInOut},
        {"quartin", Ease::QuartIn},         {"quartout", Ease::QuartOut},
        {"quartinout", Ease::QuartInOut},   {"expoin", Ease::ExpoIn},
        {"expoout", Ease::ExpoOut},         {"expoinout", Ease::ExpoInOut},
        {"backin", Ease::BackIn},           {"backout", Ease::BackOut},
        {"backinout", Ease::BackInOut},     {"elasticin", Ease::ElasticIn},
        {"elasticout", Ease::ElasticOut},   {"elasticinout", Ease::ElasticInOut},
        {"bouncein", Ease::BounceIn},       {"bounceout", Ease::BounceOut},
        {"bounceinout", Ease::BounceInOut},
    }};
    std::string key;
    for (char ch : name)
    {
        // Drops dots, underscores, spaces and digits, so "Back.Out" becomes "backout". The cast to
        // unsigned char is needed because a negative char is not a valid argument here.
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
    // Also the result for an empty name or one without letters, as no key is empty.
    return std::nullopt;
}

} // namespace Gui
