// The level statistics' coin totals and the coin event log, as the player state calls them.
#pragma once

#include <cstdint>
#include <string>

namespace Game::Controllers
{

// The level statistics and the event log to the level-content library (InfoController).
class IInfoCoinLog
{
public:
    virtual ~IInfoCoinLog() = default;
    // While a level is in play, adds `num` to its coins-earned total; otherwise does nothing.
    virtual void AddCoin(std::int64_t num) = 0;
    // While a level is in play, adds `num` (negative for a spend) to its coins-spent total.
    virtual void UseCoin(std::int64_t num) = 0;
    // Logs coins granted at `place` ("system" for the game's own rewards).
    virtual void GameCoinEventLog(std::int32_t coin, const std::string& place) = 0;
};

} // namespace Game::Controllers
