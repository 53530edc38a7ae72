// The size of the game's screen: what the settings ask for, fitted to what can be shown.
#pragma once

#include "engine/Math.h"

namespace Engine
{

// The largest headless frame surface side, in pixels (a 4K portrait screen fits).
inline constexpr int MaxHeadlessSide = 4096;

// `wanted` scaled down, keeping its aspect, until it fits inside `limit`; unchanged when it fits
// already. A side below 1 in `wanted` is taken as the default 540 x 960; each side of the result
// is at least 1.
Vector2Int FitScreenSize(Vector2Int wanted, Vector2Int limit);

} // namespace Engine
