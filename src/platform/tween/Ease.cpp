// The tween library's curves, taken from the one curve table.
#include "tween/Ease.h"

#include "tween/EaseCurves.h"

namespace Tween
{

// Picks the curve function that belongs to an ease and passes the progress on as given, without
// clamping it here.
float Evaluate(Ease ease, float t)
{
    switch (ease)
    {
    case Ease::Linear:
        return Curves::Linear(t);
    case Ease::InQuad:
        return Curves::QuadIn(t);
    case Ease::OutQuad:
        return Curves::QuadOut(t);
    case Ease::InOutQuad:
        return Curves::QuadInOut(t);
    case Ease::InQuart:
        return Curves::QuartIn(t);
    case Ease::InQuint:
        return Curves::QuintIn(t);
    case Ease::InCirc:
        return Curves::CircIn(t);
    case Ease::OutSine:
        return Curves::SineOut(t);
    case Ease::InBack:
        return Curves::BackIn(t);
    case Ease::OutBack:
        return Curves::BackOut(t);
    }
    // Reached only by a value outside the enumerators, such as a cast integer; the progress then
    // comes back uneased.
    return t;
}

} // namespace Tween
