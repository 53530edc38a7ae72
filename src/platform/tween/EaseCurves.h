// The one table of easing curves: every easing in the program (tweens, UI tweens and transitions,
// the framework's curves) computes its progress here.
#pragma once

namespace Tween::Curves
{

// Each maps a progress t (0 to 1) to an eased progress, in single precision, in the order of its
// formula (results are reproducible to the last bit). The Out forms are 1 - In(1 - t), the InOut
// forms In on the first half and Out on the second. Exponential and elastic curves do not pass
// exactly through 0 and 1 (ExpoIn(0) is 2^-10); the back curves leave 0..1 on the way. Pure.
float Linear(float t);
float QuadIn(float t);
float QuadOut(float t);
float QuadInOut(float t);
float CubeIn(float t);
float CubeOut(float t);
float CubeInOut(float t);
float QuartIn(float t);
float QuartOut(float t);
float QuartInOut(float t);
float QuintIn(float t);
float CircIn(float t);
float BackIn(float t);
float BackOut(float t);
float BackInOut(float t);
float ExpoIn(float t);
float ExpoOut(float t);
float ExpoInOut(float t);
float SineIn(float t);
float SineOut(float t);
float SineInOut(float t);
float ElasticIn(float t);
float ElasticOut(float t);
float ElasticInOut(float t);
float BounceIn(float t);
float BounceOut(float t);
float BounceInOut(float t);

} // namespace Tween::Curves
