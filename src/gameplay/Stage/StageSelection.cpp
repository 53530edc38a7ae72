// The selection under the finger and the mark and unmark commands of each touch step.
#include "gameplay/Stage/StageSelection.h"

#include "data/Entity/LevelDataController.h"
#include "gameplay/Services/IInfoMatchLog.h"

#include <algorithm>
#include <cstdlib>

namespace Game
{
namespace
{
// Tracks the node ids under the finger and turns each touch step into a command that marks or
// unmarks blocks. Press starts the selection, Collect computes the run for the current drag, and
// MoveCancel and MoveSelect compare that run with the selection. Those two leave the selection
// unchanged, so the new run must be stored after both have been called. Take and Cancel both empty
// it, the first for a verdict and the second to unmark the blocks.
bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

Command StageSelection::Press(std::int32_t startNodeId)
{
    _ids = {startNodeId};
    if (_log != nullptr)
    {
        _log->AddTick(startNodeId);
    }
    return Command({startNodeId}, {_level->GetCharByNodeId(startNodeId)}, CommandState::MarkNodes);
}

std::vector<std::int32_t> StageSelection::Collect(Engine::Vector2Int start, Engine::Vector2Int end,
                                                  Engine::Vector3 rawStart, Engine::Vector2 rawEnd) const
{
    std::vector<std::int32_t> run;
    // A negative id means the cell holds no block; past this test the run has at least the start
    // block.
    if (_level->GetNodeIdByVec(start) < 0)
    {
        return run;
    }
    bool alongRow = false;
    if (end == start)
    {
        run.push_back(_level->GetNodeIdByVec(start));
        return run;
    }
    if (start.x == end.x)
    {
        alongRow = false;
    }
    else if (start.y == end.y)
    {
        alongRow = true;
    }
    else
    {
        // The larger raw displacement picks the axis: 1.5 across and 0.8 down follows the row, and
        // a tie follows the column.
        alongRow = std::abs(rawEnd.x - rawStart.x) > std::abs(rawEnd.y - rawStart.y);
    }
    const int target = alongRow ? end.x : end.y;
    int at = alongRow ? start.x : start.y;
    // From (2, 3) to (5, 4) along the row, the walk visits x 2, 3, 4 and 5 at y 3. If x 4 is
    // empty, the run ends with x 3.
    const int step = target >= at ? 1 : -1;
    while (true)
    {
        const Engine::Vector2Int cell =
            alongRow ? Engine::Vector2Int{at, start.y} : Engine::Vector2Int{start.x, at};
        const std::int32_t id = _level->GetNodeIdByVec(cell);
        if (id < 0)
        {
            break;
        }
        run.push_back(id);
        if (at == target)
        {
            break;
        }
        at += step;
    }
    return run;
}

Command StageSelection::MoveAllCancel(const std::vector<std::int32_t>& nodeIds)
{
    // A run that still holds blocks is left to MoveCancel.
    if (!nodeIds.empty() || _ids.empty())
    {
        return Command(CommandState::Null);
    }
    std::vector<std::int32_t> dropped;
    dropped.swap(_ids);
    return Command(dropped, _level->GetStrByNodeIds(dropped), CommandState::UnmarkNodes);
}

Command StageSelection::MoveCancel(const std::vector<std::int32_t>& nodeIds, const std::vector<char>& chars)
{
    std::vector<std::int32_t> dropped;
    for (std::int32_t id : _ids)
    {
        // With 4, 5, 6 selected and a new run of 4, 5, only 6 is dropped.
        if (!Contains(nodeIds, id))
        {
            dropped.push_back(id);
            if (_log != nullptr)
            {
                _log->RemoveTick(id);
            }
        }
    }
    if (dropped.empty())
    {
        return Command(CommandState::Null);
    }
    return Command(dropped, chars, CommandState::UnmarkNodes);
}

Command StageSelection::MoveSelect(const std::vector<std::int32_t>& nodeIds, const std::vector<char>& chars)
{
    std::vector<std::int32_t> added;
    for (std::int32_t id : nodeIds)
    {
        // With 4, 5 selected and a run of 4, 5, 6, only 6 is added, so marked blocks are not
        // marked or ticked again.
        if (!Contains(_ids, id))
        {
            added.push_back(id);
            if (_log != nullptr)
            {
                _log->AddTick(id);
            }
        }
    }
    if (added.empty())
    {
        return Command(CommandState::Null);
    }
    return Command(added, chars, CommandState::MarkNodes);
}

std::vector<std::int32_t> StageSelection::Take()
{
    std::vector<std::int32_t> selection;
    // The swap hands over the ids and leaves the selection empty. The ticks stay in the log,
    // unlike in Cancel.
    selection.swap(_ids);
    return selection;
}

Command StageSelection::Cancel()
{
    std::vector<std::int32_t> dropped;
    dropped.swap(_ids);
    if (dropped.empty())
    {
        return Command(CommandState::Null);
    }
    for (std::int32_t id : dropped)
    {
        if (_log != nullptr)
        {
            _log->RemoveTick(id);
        }
    }
    return Command(dropped, _level->GetStrByNodeIds(dropped), CommandState::UnmarkNodes);
}

} // namespace Game
