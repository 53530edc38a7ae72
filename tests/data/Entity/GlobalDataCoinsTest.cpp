// Coins, props and the rewards the player state pays.
#include "PlayerFixture.h"

namespace PlayerTest
{
namespace
{

using GlobalDataCoins = PlayerFixture;

// One row of the AddGold table: the balance before, the call's arguments, and what the player and
// the two reporting services are expected to see.
struct AddGoldCase
{
    const char* Name;
    // Written straight into the live entity before the call, so a row does not depend on the
    // balance the row before it left.
    std::int64_t Start;
    // Signed: a positive amount is a gain, while zero and negative amounts take the spending path.
    std::int64_t Coin;
    bool IsAnim;
    std::int64_t Balance;
    // A gain without flight sends no signal; the other rows, gains with flight and spends, send
    // one each.
    std::size_t CoinSignals;
    // Expected in exactly this order. The info entry has neither reason nor balance, while the
    // trace entry has both, with the balance after the change.
    std::vector<CoinCall> Calls;
};

// The overdraw row holds the least obvious rule: taking 100 from 30 stops at 0, and the services
// are told -30, the amount really taken, not the -100 asked for.
TEST_F(GlobalDataCoins, AddGoldTable)
{
    const std::vector<AddGoldCase> cases = {
        {"gain without flight",
         100,
         30,
         false,
         130,
         0,
         {{"info.add", "", 30, 0}, {"trace.add", "r", 30, 130}}},
        {"gain with flight", 100, 30, true, 130, 1, {{"info.add", "", 30, 0}, {"trace.add", "r", 30, 130}}},
        {"zero counts as a spend",
         100,
         0,
         false,
         100,
         1,
         {{"info.use", "", 0, 0}, {"trace.use", "r", 0, 100}}},
        {"spend", 100, -40, false, 60, 1, {{"info.use", "", -40, 0}, {"trace.use", "r", -40, 60}}},
        {"overdraw reports what was taken",
         30,
         -100,
         true,
         0,
         1,
         {{"info.use", "", -30, 0}, {"trace.use", "r", -30, 0}}},
    };
    Start();
    for (const AddGoldCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Live<GlobalEntity>().Coin = c.Start;
        // The rows share one controller and one set of recorders, so what the previous row left
        // has to go before the call.
        Services->Calls.clear();
        CoinSignals.clear();
        Gdc->AddGold(c.Coin, "r", c.IsAnim);
        EXPECT_EQ(Gdc->Coin(), c.Balance);
        EXPECT_EQ(Stored<GlobalEntity>()->Coin, c.Balance);
        EXPECT_EQ(CoinSignals.size(), c.CoinSignals);
        // The signal is a plain notice of change: it carries no tween and no amount, even for the
        // gain with flight.
        for (const auto& signal : CoinSignals)
        {
            EXPECT_FALSE(signal.IsTweenValue);
            EXPECT_EQ(signal.AddNum, 0);
        }
        EXPECT_EQ(Services->Calls, c.Calls);
    }
}

// Start(false) leaves the services out, and coins still have to work: 50 - 20 = 30. The single
// signal comes from the spend, since a gain without flight sends none.
TEST_F(GlobalDataCoins, WorksWithoutStatisticsAndAnalytics)
{
    Start(false);
    Gdc->AddGold(50, "购买金币", false);
    EXPECT_TRUE(Gdc->TrySubGold(20, "道具提示", true));
    EXPECT_EQ(Gdc->Coin(), 30);
    EXPECT_EQ(CoinSignals.size(), 1u);
}

// The comparison includes equality: 201 of 200 is refused without a change or a signal, and 200 of
// 200 goes through and leaves 0.
TEST_F(GlobalDataCoins, TrySubGoldNeedsTheWholeAmount)
{
    Start();
    Gdc->AddGold(200, "购买金币", false);
    EXPECT_FALSE(Gdc->TrySubGold(201, "道具提示", true));
    EXPECT_EQ(Gdc->Coin(), 200);
    EXPECT_TRUE(CoinSignals.empty());
    EXPECT_TRUE(Gdc->TrySubGold(200, "道具提示", true));
    EXPECT_EQ(Gdc->Coin(), 0);
    EXPECT_EQ(Stored<GlobalEntity>()->Coin, 0);
}

// Taking 5 from a stock of 3 stops at 0 instead of giving -2. Using a prop from an empty stock
// returns false, and unlike coins, prop changes are not reported to the services.
TEST_F(GlobalDataCoins, PropStockNeverGoesBelowZero)
{
    Start();
    Gdc->AddProp2(3);
    Gdc->AddProp2(-5);
    EXPECT_EQ(Gdc->Prop2(), 0);
    EXPECT_EQ(Stored<GlobalEntity>()->Prop2, 0);
    EXPECT_FALSE(Gdc->TryUseProp3());
    Gdc->AddProp3(1);
    EXPECT_TRUE(Gdc->TryUseProp3());
    EXPECT_EQ(Stored<GlobalEntity>()->Prop3, 0);
    EXPECT_FALSE(Gdc->TryUseProp3());
    EXPECT_TRUE(Services->Calls.empty());
}

// Passes levels at the front until `passed` levels are passed.
void PassTo(GlobalDataController& gdc, int passed)
{
    // The level is tested before each pass, so a state already at or beyond the target is left as
    // it is.
    while (gdc.PassLevel() < passed)
    {
        gdc.CheckIncrementLevel();
    }
}

// The return value and isGain say different things: at 9 the call returns true with isGain false,
// at 10 both are true, and asking again at 10 gives false for both.
TEST_F(GlobalDataCoins, LevelPassCoinsArePaidOnceAtTen)
{
    Start();
    // Starts as true so that the false expected at level 9 proves the call writes it.
    bool isGain = true;
    std::int32_t next = 0;
    PassTo(*Gdc, 9);
    EXPECT_TRUE(Gdc->CheckRewardGold(isGain, next));
    EXPECT_FALSE(isGain);
    PassTo(*Gdc, 10);
    EXPECT_TRUE(Gdc->CheckRewardGold(isGain, next));
    EXPECT_TRUE(isGain);
    // On a payment next holds the level just paid for, 10, while the stored record already points
    // to 20.
    EXPECT_EQ(next, 10);
    EXPECT_EQ(Gdc->Coin(), 30);
    EXPECT_EQ(Stored<RewardEntity>()->NextRewardGoldLevel, 20);
    EXPECT_EQ(Services->Calls.back(), (CoinCall{"info.log", "system", 30, 0}));
    EXPECT_FALSE(Gdc->CheckRewardGold(isGain, next)) << "the result shown again pays nothing";
    EXPECT_FALSE(isGain);
    EXPECT_EQ(Gdc->Coin(), 30);
}

// The reward is due from its level on, not just at it: 11 pays the 30 coins of level 10. The
// following goal is still 20 and not 21, so 12 pays nothing and 20 brings the total to 60.
TEST_F(GlobalDataCoins, LevelPassCoinsMissedAtTenAreCaughtUp)
{
    Start();
    bool isGain = false;
    std::int32_t next = 0;
    PassTo(*Gdc, 11);
    EXPECT_TRUE(Gdc->CheckRewardGold(isGain, next));
    EXPECT_TRUE(isGain);
    EXPECT_EQ(Gdc->Coin(), 30);
    EXPECT_EQ(Stored<RewardEntity>()->NextRewardGoldLevel, 20);
    PassTo(*Gdc, 12);
    EXPECT_TRUE(Gdc->CheckRewardGold(isGain, next));
    EXPECT_FALSE(isGain);
    PassTo(*Gdc, 20);
    EXPECT_TRUE(Gdc->CheckRewardGold(isGain, next));
    EXPECT_TRUE(isGain);
    EXPECT_EQ(Gdc->Coin(), 60);
}

TEST_F(GlobalDataCoins, LevelPassCoinsAreNotPaidWhileReplaying)
{
    Start();
    PassTo(*Gdc, 12);
    // Twelve levels are passed and the coins of level 10 are still unclaimed, yet going back and
    // passing level 10 again must not pay them.
    Gdc->EntryLevel(10);
    Gdc->CheckIncrementLevel();
    bool isGain = true;
    std::int32_t next = 0;
    EXPECT_FALSE(Gdc->CheckRewardGold(isGain, next));
    EXPECT_FALSE(isGain);
    EXPECT_EQ(Gdc->Coin(), 0);
}

// The last value of a row is its level: theme 2 at 5 and theme 3 at 12. Each is checked one level
// late, at 6 and 13, to show the catching up.
TEST_F(GlobalDataCoins, ThemeRewardIsWonAtItsLevelAndCaughtUpWhenMissed)
{
    Themes->dataArray.push_back(std::make_shared<ThemeConfigData>(ThemeConfigData{2, "Sea", 0, 5}));
    Themes->dataArray.push_back(std::make_shared<ThemeConfigData>(ThemeConfigData{3, "Dusk", 0, 12}));
    Start();
    bool isGain = false;
    std::shared_ptr<ThemeConfigData> row;
    PassTo(*Gdc, 4);
    EXPECT_TRUE(Gdc->CheckRewardTheme(isGain, row));
    EXPECT_FALSE(isGain);
    EXPECT_EQ(row->id, 2);
    PassTo(*Gdc, 6);
    EXPECT_TRUE(Gdc->CheckRewardTheme(isGain, row));
    EXPECT_TRUE(isGain);
    EXPECT_EQ(Gdc->ShowThemeId(), 2);
    EXPECT_TRUE(Gdc->IsGainThemeId(2));
    // Winning a theme makes it the shown one, but sends no theme signal.
    EXPECT_TRUE(ThemeSignals.empty());
    EXPECT_EQ(Stored<RewardEntity>()->NextRewardThemeId, 3);
    EXPECT_FALSE(Gdc->CheckRewardTheme(isGain, row)) << "paid at this level already";
    PassTo(*Gdc, 13);
    EXPECT_TRUE(Gdc->CheckRewardTheme(isGain, row));
    EXPECT_TRUE(isGain);
    EXPECT_EQ(Gdc->ShowThemeId(), 3);
    PassTo(*Gdc, 14);
    EXPECT_FALSE(Gdc->CheckRewardTheme(isGain, row)) << "every theme of the sheet won";
    EXPECT_FALSE(isGain);
    // With the sheet used up, the row is still not null: it carries the next id, 4, and an empty
    // name, so a caller has to go by the result and not by the pointer.
    EXPECT_EQ(row->id, 4);
    EXPECT_TRUE(row->themename.empty());
}

// Each of the first 24 words gives no reward and sets gold to 0. At 24 the slider stands at 24 /
// 25 = 0.96; the next word pays 25 coins and sets the stored count back to 0.
TEST_F(GlobalDataCoins, TwentyFifthBonusWordPaysAndRestartsTheCount)
{
    Start();
    std::int32_t gold = -1;
    for (int word = 1; word <= 24; ++word)
    {
        Gdc->GainBonusToEntity(1, {"W" + std::to_string(word)});
        EXPECT_FALSE(Gdc->CheckBonusWordReward(gold));
        EXPECT_EQ(gold, 0);
    }
    EXPECT_FLOAT_EQ(Gdc->GetBonusWordSlider(), 24.0f / 25.0f);
    Gdc->GainBonusToEntity(1, {"W25"});
    EXPECT_TRUE(Gdc->CheckBonusWordReward(gold));
    EXPECT_EQ(gold, 25);
    EXPECT_EQ(Gdc->Coin(), 25);
    EXPECT_EQ(Stored<BonusWordEntity>()->HasCollectCount, 0);
    EXPECT_EQ(Services->Calls.back(), (CoinCall{"info.log", "system", 25, 0}));
}

// Three levels are passed, so level 2 is a replay. Thirty gains are more than the 25 a reward
// needs, yet the count stays 0, although the level of the words is still saved.
TEST_F(GlobalDataCoins, BonusWordsOfAReplayNeverCount)
{
    Start();
    PassTo(*Gdc, 3);
    Gdc->EntryLevel(2);
    for (int word = 1; word <= 30; ++word)
    {
        Gdc->GainBonusToEntity(2, {"W"});
    }
    std::int32_t gold = -1;
    EXPECT_FALSE(Gdc->CheckBonusWordReward(gold));
    std::int32_t max = 0;
    std::int32_t cur = -1;
    Gdc->GetBonusWordCount(max, cur);
    EXPECT_EQ(max, 25);
    EXPECT_EQ(cur, 0);
    EXPECT_EQ(Stored<BonusWordEntity>()->SaveLevelId, 2);
}

// The words belong to level 1, so asking for level 2 drops them and empties the caller's list. The
// count towards the reward is kept at 1, since it runs across levels.
TEST_F(GlobalDataCoins, BonusWordsOfAnotherLevelAreCleared)
{
    Start();
    Gdc->GainBonusToEntity(1, {"TEA"});
    std::vector<std::string> words = {"stale"};
    EXPECT_TRUE(Gdc->CheckBonusWordClear(2, words));
    EXPECT_TRUE(words.empty());
    const auto stored = Stored<BonusWordEntity>();
    EXPECT_EQ(stored->SaveLevelId, 0);
    EXPECT_FALSE(stored->Words);
    EXPECT_EQ(stored->HasCollectCount, 1);
}

struct RegressCase
{
    const char* Name;
    // Seconds between leaving and coming back.
    std::int64_t Away;
    bool Paid;
    std::int32_t Reward;
};

// The bound is three full days, 259200 seconds, and includes equality: 255600 seconds pay nothing.
// The clock and the coins run on from case to case, so both are read again at the start of each.
TEST_F(GlobalDataCoins, WelcomeBackRewardTable)
{
    constexpr std::int64_t day = 86400;
    const std::vector<RegressCase> cases = {
        {"2 days 23 hours", 2 * day + 23 * 3600, false, 0},
        {"exactly 3 days", 3 * day, true, 150},
        {"30 days", 30 * day, true, 500},
    };
    Start();
    for (const RegressCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const std::int64_t leave = Clock.UtcNowMilliseconds() / 1000;
        const std::int64_t coins = Gdc->Coin();
        Gdc->SetLastLeaveGameTime(leave);
        Clock.AdvanceSeconds(c.Away);
        std::int32_t reward = -1;
        EXPECT_EQ(Gdc->CheckRegress(reward), c.Paid);
        EXPECT_EQ(reward, c.Reward);
        EXPECT_EQ(Gdc->Coin(), coins + c.Reward);
        EXPECT_EQ(Stored<GlobalEntity>()->Coin, coins + c.Reward);
        // The leave time is cleared even when nothing was paid, so an absence is judged once and
        // the second call below finds none.
        EXPECT_EQ(Stored<GlobalEntity>()->LastLeaveGameTime, 0);
        EXPECT_FALSE(Gdc->CheckRegress(reward)) << "never twice";
        EXPECT_EQ(Gdc->Coin(), coins + c.Reward);
    }
}

// The later leave replaces the earlier one. Three days and ten seconds have passed since the
// first, but just two days and ten seconds since the second, which is too short.
TEST_F(GlobalDataCoins, WelcomeBackCountsFromTheLastLeave)
{
    Start();
    const std::int64_t start = Clock.UtcNowMilliseconds() / 1000;
    Gdc->SetLastLeaveGameTime(start);
    Gdc->SetLastLeaveGameTime(start + 86400);
    Clock.AdvanceSeconds(3 * 86400 + 10);
    std::int32_t reward = -1;
    EXPECT_FALSE(Gdc->CheckRegress(reward));
}

// The gift flag and the fifth level's coins are separate: setting the first leaves the second
// false.
TEST_F(GlobalDataCoins, FirstDailyGiftFlagIsStored)
{
    Start();
    EXPECT_FALSE(Gdc->IsRewardGain());
    Gdc->GainReward();
    EXPECT_TRUE(Stored<RewardEntity>()->Gain);
    EXPECT_FALSE(Gdc->IsFifthLevelGold());
}

} // namespace
} // namespace PlayerTest
