// Records that the outside services hand to the game: remote ad offers, limited-time offers, ad states.
#pragma once

#include "framework/UI/IUIData.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Game
{

// State of a rewarded video at a placement.
enum class ADStatus : int
{
    OPEN = 0,
    SHOW = 1,
    CLICK = 2,
    REWARD = 3,
    CLOSE = 4,
};

// Limited-offer kinds; the numbers are the ids of the offer records and shop rows.
// 15, 16 and 17 stand for props 1, 2 and 3 by number (prop 2 is the hint, prop 3 the spyglass).
enum class ELimitGiftT : int
{
    E1_Cute = 1,
    EProp1_SHUFFLE = 15,
    EProp2_SPYGLASS = 16,
    EProp3_HINT = 17,
    E5_MEGA = 18,
};

// One offer record of the remote advertising configuration (JSON keys are the field names).
struct CloudData
{
    int open = 0;
    std::string type;
    std::string current; // "coinsReward", "coinsFree", "shuffle", "get_start", "lightning"
    int amount = 0;
    int coin = 0;
    int clickReward = 0;
    int clickRewardCoin = 0;
    std::string desc;
    int cdSeconds = 0;
    int exchangeSeconds = 0;

    bool IsOpen() const { return open == 1; }
};

// The coin offer for ad-free time.
struct CloudData_CoinInst
{
    int open = 1;
    int maxTimes = 2;
    int spendCoins = 300;
    int exchangeSeconds = 1800;
    int cdSeconds = 600;
    std::string desc = "用金币购买免插屏";
    std::string type = "function";

    bool IsOpen() const { return open == 1; }
};

// When the daily challenges unlock and whether their guide shows.
struct CloudData_DailyUnlock
{
    int minLevel = 25;
    std::string desc = "每日挑战的解锁和引导";
    int showGuide = 1;
    std::string type = "function";

    bool IsShowGuide() const { return showGuide == 1; }
};

// A limited-time offer as the level-content library sends it.
struct GiftInfo : Framework::UI::IUIData
{
    std::string badge;
    std::string badge2;
    int coins = 0;
    int shuffle = 0;
    int get_start = 0;
    int lightning = 0;
    int cost = 0; // cents
    std::string description;
    int duration = 0; // seconds
    std::string sku; // store product id
    int cd_seconds = 0;
    int min_level = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CloudData, open, type, current, amount, coin, clickReward,
                                                clickRewardCoin, desc, cdSeconds, exchangeSeconds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CloudData_CoinInst, open, maxTimes, spendCoins,
                                                exchangeSeconds, cdSeconds, desc, type)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CloudData_DailyUnlock, minLevel, desc, showGuide, type)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GiftInfo, badge, badge2, coins, shuffle, get_start, lightning,
                                                cost, description, duration, sku, cd_seconds, min_level)

} // namespace Game
