// Messages to the level-content library and the level statistics.
#include "ServicesFixture.h"

namespace ServicesTest
{
namespace
{

// The level helpers fire signals on the bus instead of calling the controller, so the statistics
// tests pass only if the controller is subscribed to both the start and the end of a level.
class InfoTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        Start();
    }
    Controllers::InfoController& Info() { return Get<Controllers::InfoController>(); }
    void LevelStart() { Bus().Fire(Signal::GameStartSignal(7, GameType::Common, false)); }
    void LevelEnd() { Bus().Fire(Signal::GameEndSignal(true)); }
    // Gives the params of the newest T09 record, so a test that ends two levels reads the second
    // one. With no record yet it returns null JSON, which keeps back() off an empty vector.
    nlohmann::json LastT09() const
    {
        const auto lines = Events("analytics.jsonl", "T09");
        return lines.empty() ? nlohmann::json() : lines.back()["params"];
    }
};

// Messages are compared as dumped text, so the order of the keys is part of the check. The counts
// map as AddProp1 to shuffle (2), AddProp2 to lightning (3) and AddProp4 to parrot (1); get_start
// stays 0 because nothing is added for it.
TEST_F(InfoTest, MessagesHaveTheirKeysInOrder)
{
    Gdc->AddGold(120, "test", false);
    Gdc->AddProp1(2);
    Gdc->AddProp2(3);
    Gdc->AddProp4(1);
    Info().GameStartLog();
    Info().GameEndLog(false);
    Info().GameLightningEventLog(200, {"CAT", "DOG"});
    // With no words there is nothing before the bar, and the expected value is "|0".
    Info().GameLightningEventLog(0, {});
    Info().GameShuffleEventLog(0, "");
    Info().GameCoinEventLog(25, "ad");
    Info().IAPEventLog("plindor.pack.3", "null");
    Info().OpenShopEventLog();
    Info().CloseShopEventLog(4, true);
    // The props travel as a JSON string inside the JSON message, so their inner quotes must stay
    // escaped in the expected text.
    const std::string props = R"("{\"parrot\":1,\"get_start\":0,\"shuffle\":2,\"lightning\":3}")";
    const std::string level = R"("content_id":"c-7","game_type":1,"level_id":7,)";
    EXPECT_EQ(Sent("logGameStart").at(0).dump(),
              "{" + level + R"("current_coins":120,"current_props":)" + props + "}");
    EXPECT_EQ(Sent("logGameEnd").at(0).dump(),
              "{" + level + R"("end_type":2,"current_coins":120,"current_props":)" + props + "}");
    // The seven calls from the lightning log to the shop close all arrive as "event", in call
    // order. The two shop messages carry coins and props in place of the level keys.
    const auto events = Sent("event");
    const std::vector<std::string> expected = {
        "{" + level + R"("key":"lightning","value":"CAT,DOG|200"})",
        "{" + level + R"("key":"lightning","value":"|0"})",
        "{" + level + R"("key":"shuffle","value":"|0"})",
        "{" + level + R"("key":"got_coin","value":"ad|25"})",
        "{" + level + R"("key":"iap","value":"plindor.pack.3,null"})",
        R"({"coins":120,"parrot":1,"game_start":0,"shuffle":2,"lightning":3,"key":"open_shop"})",
        R"({"coins":120,"parrot":1,"game_start":0,"shuffle":2,"lightning":3,"stay_seconds":4,"is_paid":1,"key":"close_shop"})",
    };
    // A fatal check, because the loop below indexes events by the length of the expected list.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(events[i].dump(), expected[i]);
    }
}

// Ticks 1 and 2 lie one second apart and tick 3 is removed again, which leaves a single entry of
// 10000 in "t". The bonus word logged next has an empty "t".
TEST_F(InfoTest, MatchLogsCarryTheSelection)
{
    Info().AddTick(1);
    Clock.AdvanceSeconds(1);
    Info().AddTick(2);
    Info().AddTick(3);
    Info().RemoveTick(3);
    // Both expected axis lists fit the first cell as 5 minus its second number, its first number
    // plus 1, then the third argument: {0,4} with 1 gives 1,1,1, and {2,0} with 3 gives 5,3,3.
    Info().MatchWordLog({1, 2, 3}, {{0, 4}, {1, 4}, {2, 4}}, 1, true, "CAT");
    Info().MatchBonusWordLog({1}, {{2, 0}}, 3, "EEL");
    // A call with false as its fourth argument leaves no log, so only two are expected from the
    // three calls.
    Info().MatchWordLog({}, {{0, 0}}, 1, false, "X");
    const auto logs = Sent("log");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].dump(),
              R"({"content_id":"c-7","game_type":1,"level_id":7,"word":"CAT","rc":"5,5","axis":[1,1,1],)"
              R"("match_word":true,"match_bonus_word":false,"t":[10000],"r_w":"CAT,DOG,EEL","mtx":"m0"})");
    EXPECT_EQ(logs[1].dump(),
              R"({"content_id":"c-7","game_type":1,"level_id":7,"word":"EEL","axis":[5,3,3],)"
              R"("match_word":false,"match_bonus_word":true,"t":[],"r_w":"CAT,DOG","mtx":"m1"})");
}

// The first start collects 30 seconds, 25 coins and a prop signal that must all be gone after the
// second start. If they leaked, D would be "42" and R would be "50".
TEST_F(InfoTest, StatisticsOfALevelStartAtEachStart)
{
    Gdc->AddGold(500, "before", false); // outside a level: not counted
    LevelStart();
    Info().AddActiveTime(30);
    Gdc->AddGold(25, "x", false);
    Bus().Fire(Signal::GamePropSignal(1));
    // The level is left without winning; the next start begins afresh.
    LevelStart();
    // The fraction is cut off, not rounded: 12.9 is reported as "12".
    Info().AddActiveTime(12.9);
    // The balance is 525 here, so both payments go through, and C adds them up with a negative
    // sign: -100 - 50 = -150.
    Gdc->TrySubGold(100, "a", false);
    Gdc->TrySubGold(50, "b", false);
    Gdc->AddGold(25, "c", false);
    Level->firstEntry = true;
    LevelEnd();
    const auto t09 = LastT09();
    EXPECT_EQ(t09["D"], "12");
    EXPECT_EQ(t09["C"], "-150");
    EXPECT_EQ(t09["R"], "25");
    EXPECT_EQ(t09["I"], "0");
    EXPECT_EQ(t09["F"], "0");
    EXPECT_EQ(t09["P"], "1");
    EXPECT_FALSE(Info().InGame());
    // Gold that arrives between two levels belongs to neither, so the next record must show R as
    // "0" and not "5".
    Gdc->AddGold(5, "after", false);
    Level->firstEntry = false;
    LevelStart();
    Info().AddActiveTime(2);
    LevelEnd();
    EXPECT_EQ(LastT09()["R"], "0");
    EXPECT_EQ(LastT09()["F"], "1");
}

// Three thousand million is above 2147483647, the largest signed 32-bit value; a 32-bit total
// would come out as -1294967296. UseCoin takes its amount already negative, and C keeps that sign.
TEST_F(InfoTest, LargeCoinTotalsDoNotWrap)
{
    LevelStart();
    Info().AddCoin(3'000'000'000LL);
    Info().UseCoin(-3'000'000'000LL);
    LevelEnd();
    EXPECT_EQ(LastT09()["R"], "3000000000");
    EXPECT_EQ(LastT09()["C"], "-3000000000");
}

} // namespace
} // namespace ServicesTest
