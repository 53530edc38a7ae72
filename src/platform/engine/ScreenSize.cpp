// Fitting the screen size into a limit.
#include "engine/ScreenSize.h"

#include <algorithm>

namespace Engine
{

// Shrinks by the smaller of the two side ratios and never enlarges: 1080 x 1920 in a limit of 1000
// x 960 scales by 0.5 to 540 x 960.
Vector2Int FitScreenSize(Vector2Int wanted, Vector2Int limit)
{
    if (wanted.x < 1 || wanted.y < 1)
    {
        wanted = {540, 960};
    }
    limit = {std::max(limit.x, 1), std::max(limit.y, 1)};
    if (wanted.x <= limit.x && wanted.y <= limit.y)
    {
        return wanted;
    }
    const double scale =
        std::min(static_cast<double>(limit.x) / wanted.x, static_cast<double>(limit.y) / wanted.y);
    // Fitting 4000 x 1 into 100 x 100 cuts the height to 0, which the clamp raises to 1.
    return {std::clamp(static_cast<int>(wanted.x * scale), 1, limit.x),
            std::clamp(static_cast<int>(wanted.y * scale), 1, limit.y)};
}

} // namespace Engine
