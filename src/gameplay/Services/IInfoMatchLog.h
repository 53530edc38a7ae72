// What the stage rules ask of the level statistics and the event log (InfoController).
#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game::Controllers
{

// Selection times and match logs to the level-content library. Nothing here reports a failure;
// empty ids or cells send nothing.
class IInfoMatchLog
{
public:
    virtual ~IInfoMatchLog() = default;
    // Records now as the selection time of node `id` (replacing an earlier one).
    virtual void AddTick(std::int32_t id) = 0;
    // Forgets the selection time of node `id`; an unknown id is ignored.
    virtual void RemoveTick(std::int32_t id) = 0;
    // One log message for a released selection: an answer (`match` true) or a wrong word.
    virtual void MatchWordLog(const std::vector<std::int32_t>& ids,
                              const std::vector<Engine::Vector2Int>& cells, int direction, bool match,
                              const std::string& word) = 0;
    // One log message for a new bonus word.
    virtual void MatchBonusWordLog(const std::vector<std::int32_t>& ids,
                                   const std::vector<Engine::Vector2Int>& cells, int direction,
                                   const std::string& word) = 0;
};

} // namespace Game::Controllers
