// What the player state asks of the level statistics, analytics and remote configuration
// services: the few operations it calls, as interfaces those services implement.
#pragma once

#include <cstdint>
#include <string>

namespace Game
{
struct CloudData_CoinInst;
struct CloudData_DailyUnlock;
} // namespace Game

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

// The analytics coin events (AnalysisController). Neither call reports a failure.
class IAnalysisCoinTrace
{
public:
    virtual ~IAnalysisCoinTrace() = default;
    // A gain of `amount` coins for `reason`, leaving `balance`.
    virtual void TraceAddCoin(const std::string& reason, std::int64_t amount, std::int64_t balance) = 0;
    // A spend for `reason`; `amount` is negative (or 0), `balance` the balance after it.
    virtual void TraceUseCoin(const std::string& reason, std::int64_t amount, std::int64_t balance) = 0;
};

// The records of the remote advertising configuration (InduceController); built-in defaults
// until a valid reply arrives.
class IInduceRecords
{
public:
    virtual ~IInduceRecords() = default;
    // The "coin_interstitial" record: the coin offer of ad-free time.
    virtual const CloudData_CoinInst& CoinInst() const = 0;
    // The "daily_unlock" record: when the daily challenges unlock and whether their guide shows.
    virtual const CloudData_DailyUnlock& DailyUnlock() const = 0;
};

} // namespace Game::Controllers
