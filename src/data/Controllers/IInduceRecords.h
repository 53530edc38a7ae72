// The remote advertising configuration's records, as the player state reads them.
#pragma once

namespace Game
{
struct CloudData_CoinInst;
struct CloudData_DailyUnlock;
} // namespace Game

namespace Game::Controllers
{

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
