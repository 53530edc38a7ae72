// Points of the bonus letters' flight arc.
#include "data/Helpers/CurveHelper.h"

#include <cmath>
#include <limits>

namespace Game::Helpers
{

// Samples a parabolic flight path at even steps and reports how long the flight takes at the given
// speed.
std::vector<Engine::Vector3> CurveHelper::GetParaCurvePoints(Engine::Vector3 startPos, Engine::Vector3 endPos,
                                                             float shotSpeed, int pointsCount, float& time)
{
    const float distance = (endPos - startPos).Length();
    const float speed = std::fabs(shotSpeed);
    time = speed > 0 ? distance / speed : std::numeric_limits<float>::infinity();
    if (pointsCount < 0)
    {
        pointsCount = 0;
    }
    std::vector<Engine::Vector3> points;
    points.reserve(static_cast<std::size_t>(pointsCount) + 1);
    const float n = static_cast<float>(pointsCount);
    // This reduces to endPos.y - startPos.y, so height grows with t squared: from 0 to 8, the
    // halfway point is at 2.
    const float g = ((startPos.y - endPos.y) * -2.0f) * 0.5f;
    for (int i = 0; i < pointsCount; ++i)
    {
        const float t = static_cast<float>(i) / n;
        points.push_back({startPos.x + ((endPos.x - startPos.x) / n) * static_cast<float>(i),
                          startPos.y + t * (g * t),
                          startPos.z + ((endPos.z - startPos.z) / n) * static_cast<float>(i)});
    }
    // With a count of 0 the loop is skipped, so nothing divides by n and this is the only point.
    points.push_back(endPos);
    return points;
}

} // namespace Game::Helpers
