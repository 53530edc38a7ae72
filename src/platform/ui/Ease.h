// Easing curves of the UI toolkit's tweens, transitions and gears.
#pragma once

#include <optional>
#include <string_view>

namespace Gui
{

// The curves a UI tween or a key frame can use; `QuadOut` is the default of every UI tween.
enum class Ease
{
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

// The eased progress of t (clamped to 0..1) on `ease`; 0 maps to 0 and 1 to 1 for every curve.
float Evaluate(Ease ease, float t);

// The curve of a package file's name ("QuadOut", "Back.Out" and "back_out" alike); nothing when unknown.
std::optional<Ease> ParseEase(std::string_view name);

} // namespace Gui
