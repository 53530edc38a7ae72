// The gesture in progress, as the touch input hands it to its callbacks.
#pragma once

#include "data/Entity/GlobalConst.h"
#include "engine/Math.h"

namespace Game::Controllers
{

// The engine's touch-phase numbering; 2 is never set.
enum class TouchPhase : int
{
    Began = 0,
    Moved = 1,
    Ended = 3,
    Canceled = 4,
};

// A value copied into every callback. Unset positions hold the error values (-1, -1).
struct TouchData
{
    TouchPhase Phase = TouchPhase::Canceled;
    // Board coordinates and cell of the press.
    Engine::Vector2 RawStartPosition = GlobalConst::ErrorVec2;
    Engine::Vector2Int StartPosition = GlobalConst::ErrorVec2Int;
    // Board coordinates and cell of the latest finger position.
    Engine::Vector2 RawEndPosition = GlobalConst::ErrorVec2;
    Engine::Vector2Int EndPosition = GlobalConst::ErrorVec2Int;
};

} // namespace Game::Controllers
