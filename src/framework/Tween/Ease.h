// The framework's 19 easing curves, each mapping a progress t (0 to 1) to an eased progress.
#pragma once

#include "framework/Tween/EaseType.h"

#include <functional>

namespace Framework::Tween
{

// An easing function: progress in, eased progress out, single precision.
using Easer = std::function<float(float)>;

// The framework's names for the curves of the one curve table (tween/EaseCurves.h). Every curve
// is a pure function computed in single precision in the order of its formula, so results match
// to the last bit; the Out, InOut and ElasticIn curves are built from the others. Safe from any
// thread.
class Ease
{
public:
    static float Linear(float t);
    static float QuadIn(float t);
    static float QuadOut(float t);
    static float QuadInOut(float t);
    static float CubeIn(float t);
    static float CubeOut(float t);
    static float CubeInOut(float t);
    static float BackIn(float t);
    static float BackOut(float t);
    static float BackInOut(float t);
    static float ExpoIn(float t);
    static float ExpoOut(float t);
    static float ExpoInOut(float t);
    static float SineIn(float t);
    static float SineOut(float t);
    static float SineInOut(float t);
    static float ElasticIn(float t);
    static float ElasticOut(float t);
    static float ElasticInOut(float t);

    // The curve of that type; Linear for any value outside 0 to 18, negative ones included.
    static Easer FromType(EaseType type);
};

} // namespace Framework::Tween
