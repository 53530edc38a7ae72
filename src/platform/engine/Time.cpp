// Frame time.
#include "engine/Time.h"

#include <algorithm>

namespace Engine
{

// Advances the clock by the real time since the last frame, never negative and capped, so a 2 s
// stall adds only 1/3 s.
void Time::BeginFrame(double realtime)
{
    const double elapsed = std::max(0.0, realtime - _lastRealtime);
    _lastRealtime = realtime;
    _realtime = realtime;
    ++_frameCount;
    _unscaledDeltaTime = static_cast<float>(std::min<double>(elapsed, MaximumDeltaTime));
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
}

} // namespace Engine
