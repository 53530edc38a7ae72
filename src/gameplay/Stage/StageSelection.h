// The selection under the finger: the blocks a press and a swipe take, and the commands that mark
// and unmark them.
#pragma once

#include "engine/Math.h"
#include "gameplay/Command.h"

#include <cstdint>
#include <vector>

namespace Game::Entity
{
class LevelDataController;
}

namespace Game::Controllers
{
class IInfoMatchLog;
}

namespace Game
{

// Holds the node ids of the selection in order and turns each touch step into the command for
// the blocks that join or leave it; the release hands the whole selection back (Take). Reads the
// board of the level in play and tells the event log when each block joins or leaves; changes
// neither the board nor the view. Main thread only.
class StageSelection
{
public:
    StageSelection() = default;
    // `level` is required; `log` (the selection times) is optional.
    StageSelection(const Entity::LevelDataController* level, Controllers::IInfoMatchLog* log)
        : _level(level), _log(log)
    {
    }

    // MarkNodes with the pressed id and its letter; the selection becomes [startNodeId].
    Command Press(std::int32_t startNodeId);
    // The straight run of node ids from `start` toward `end` (both cells): the same cell gives
    // its block; the same column or row is walked from start toward end; otherwise the axis of
    // the larger raw displacement (a tie: the column). The walk stops before the first empty
    // cell or the board's edge. Empty when `start` holds no block (or is no cell).
    std::vector<std::int32_t> Collect(Engine::Vector2Int start, Engine::Vector2Int end,
                                      Engine::Vector3 rawStart, Engine::Vector2 rawEnd) const;
    // UnmarkNodes with the whole old selection when `nodeIds` is empty and the selection is not
    // (the selection is emptied); Null otherwise.
    Command MoveAllCancel(const std::vector<std::int32_t>& nodeIds);
    // UnmarkNodes with the selected ids not in `nodeIds`, in selection order; Null when none.
    Command MoveCancel(const std::vector<std::int32_t>& nodeIds, const std::vector<char>& chars);
    // MarkNodes with the ids of `nodeIds` not selected yet, in run order; Null when none.
    Command MoveSelect(const std::vector<std::int32_t>& nodeIds, const std::vector<char>& chars);
    void Cache(std::vector<std::int32_t> nodeIds) { _ids = std::move(nodeIds); }
    // The selection, which becomes empty.
    std::vector<std::int32_t> Take();
    // Forgets the selection without a verdict; the UnmarkNodes command for its blocks, Null when
    // there was none.
    Command Cancel();
    void Clear() { _ids.clear(); }
    const std::vector<std::int32_t>& Ids() const { return _ids; }

private:
    const Entity::LevelDataController* _level = nullptr;
    Controllers::IInfoMatchLog* _log = nullptr;
    std::vector<std::int32_t> _ids;
};

} // namespace Game
