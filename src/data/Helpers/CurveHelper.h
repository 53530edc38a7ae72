// The arc along which a bonus letter flies into the bonus button.
#pragma once

#include "engine/Math.h"

#include <vector>

namespace Game::Helpers
{

class CurveHelper
{
public:
    // pointsCount + 1 points from startPos to endPos: x and z move evenly, y follows a parabola
    // that leaves the start flat and meets end.y; the last point is endPos exactly.
    // `time` receives distance / |shotSpeed| (infinite for a speed of 0). A negative
    // pointsCount is read as 0.
    static std::vector<Engine::Vector3> GetParaCurvePoints(Engine::Vector3 startPos, Engine::Vector3 endPos,
                                                           float shotSpeed, int pointsCount, float& time);
};

} // namespace Game::Helpers
