// The framework's curves: the one curve table of the tween library, by the framework's names.
#include "framework/Tween/Ease.h"

#include "tween/EaseCurves.h"

#include <array>

namespace Framework::Tween
{

// Forwards each curve unchanged to the tween library's function of the same name, and lets
// FromType pick one by its enum number.
float Ease::Linear(float t)
{
    return ::Tween::Curves::Linear(t);
}

float Ease::QuadIn(float t)
{
    return ::Tween::Curves::QuadIn(t);
}

float Ease::QuadOut(float t)
{
    return ::Tween::Curves::QuadOut(t);
}

float Ease::QuadInOut(float t)
{
    return ::Tween::Curves::QuadInOut(t);
}

float Ease::CubeIn(float t)
{
    return ::Tween::Curves::CubeIn(t);
}

float Ease::CubeOut(float t)
{
    return ::Tween::Curves::CubeOut(t);
}

float Ease::CubeInOut(float t)
{
    return ::Tween::Curves::CubeInOut(t);
}

float Ease::BackIn(float t)
{
    return ::Tween::Curves::BackIn(t);
}

float Ease::BackOut(float t)
{
    return ::Tween::Curves::BackOut(t);
}

float Ease::BackInOut(float t)
{
    return ::Tween::Curves::BackInOut(t);
}

float Ease::ExpoIn(float t)
{
    return ::Tween::Curves::ExpoIn(t);
}

float Ease::ExpoOut(float t)
{
    return ::Tween::Curves::ExpoOut(t);
}

float Ease::ExpoInOut(float t)
{
    return ::Tween::Curves::ExpoInOut(t);
}

float Ease::SineIn(float t)
{
    return ::Tween::Curves::SineIn(t);
}

float Ease::SineOut(float t)
{
    return ::Tween::Curves::SineOut(t);
}

float Ease::SineInOut(float t)
{
    return ::Tween::Curves::SineInOut(t);
}

float Ease::ElasticIn(float t)
{
    return ::Tween::Curves::ElasticIn(t);
}

float Ease::ElasticOut(float t)
{
    return ::Tween::Curves::ElasticOut(t);
}

float Ease::ElasticInOut(float t)
{
    return ::Tween::Curves::ElasticInOut(t);
}

Easer Ease::FromType(EaseType type)
{
    using Curve = float (*)(float);
    // The enum value is used directly as the index, so the order here must match EaseType: BackIn
    // is 7 and stands eighth. A new curve needs its enumerator, its place in this list and the
    // array size changed together, since an array longer than its list ends in null pointers.
    static constexpr std::array<Curve, 19> Curves = {
        Linear,  QuadIn,    QuadOut,   QuadInOut,  CubeIn,       CubeOut,   CubeInOut,
        BackIn,  BackOut,   BackInOut, ExpoIn,     ExpoOut,      ExpoInOut, SineIn,
        SineOut, SineInOut, ElasticIn, ElasticOut, ElasticInOut,
    };
    const int index = static_cast<int>(type);
    // The comparison is made on a signed int, so a negative value is caught before the cast to
    // size_t would turn it into a huge index. Both -1 and 19 give Linear, while 18 is still
    // ElasticInOut.
    if (index < 0 || index >= static_cast<int>(Curves.size()))
    {
        return Linear;
    }
    return Curves[static_cast<std::size_t>(index)];
}

} // namespace Framework::Tween
