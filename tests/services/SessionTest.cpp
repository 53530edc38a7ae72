// A scripted session through the services, and the player state's optional services bound to them.
#include "ServicesFixture.h"

namespace ServicesTest
{
namespace
{

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SessionTest : public ServicesFixture
{
};

TEST_F(SessionTest, ThreeLevelsLeaveTheirEventsInOrderWithoutSecrets)
{
    Start();
    Frame();
    auto& analysis = Get<SDK::AnalysisController>();
    auto& info = Get<Controllers::InfoController>();
    // Each turn plays one level in the order the game would report it: start, active time, a coin
    // gain, end. The gain is what produces the T0G between T08 and T09.
    for (int level = 1; level <= 3; ++level)
    {
        Get<Entity::GlobalEntity>().CurrentLevel = level;
        analysis.T08();
        Bus().Fire(Signal::GameStartSignal(level, GameType::Common, false));
        info.GameStartLog();
        info.AddActiveTime(20.5);
        Gdc->AddGold(10, "level", false);
        info.GameEndLog(true);
        Bus().Fire(Signal::GameEndSignal(true));
        analysis.TraceLevel(level);
    }
    analysis.T02(61);
    const std::vector<std::string> levels = {"T08", "T0G", "T09"};
    // Builds 12 keys: T01, three per level, one level_1 and T02. TraceLevel() runs for all three
    // levels, but only the first is expected to leave an event.
    std::vector<std::string> expected = {"T01"};
    for (int level = 1; level <= 3; ++level)
    {
        expected.insert(expected.end(), levels.begin(), levels.end());
        if (level == 1)
        {
            expected.push_back("level_1");
        }
    }
    expected.push_back("T02");
    EXPECT_EQ(EventKeys("analytics.jsonl"), expected);
    // The attribution file carries the same list with Login directly after T01, which makes 13.
    expected.insert(expected.begin() + 1, "Login");
    EXPECT_EQ(EventKeys("attribution.jsonl"), expected);
    EXPECT_EQ(Sent("logGameStart").size(), 3u);
    EXPECT_EQ(Sent("logGameEnd").size(), 3u);
    for (const auto& t09 : Events("analytics.jsonl", "T09"))
    {
        // The 20.5 active seconds are reported as whole seconds, and the 10 coins as this level's
        // gain alone, not a running total.
        EXPECT_EQ(t09["params"]["D"], "20");
        EXPECT_EQ(t09["params"]["R"], "10");
    }
    for (const char* file : {"analytics.jsonl", "attribution.jsonl"})
    {
        // The key comparisons above expect events in both files, so these searches do not pass
        // merely because a file is empty.
        const std::string text = ReadAll(File(file));
        EXPECT_EQ(text.find("SECRETDEVKEY"), std::string::npos);
        EXPECT_EQ(text.find("123456"), std::string::npos);
    }
}

TEST_F(SessionTest, PlayerStateReachesTheServicesThroughItsOptionalInterfaces)
{
    Start();
    Bus().Fire(Signal::GameStartSignal(4, GameType::Common, false));
    Gdc->AddGold(300, "reward", false);
    Gdc->TrySubGold(200, "spend", false);
    Bus().Fire(Signal::GameEndSignal(true));
    const auto t0g = Events("analytics.jsonl", "T0G");
    // One T0G per coin change: 300 in, then 200 out, which leaves the balance of 100 checked in
    // "A".
    ASSERT_EQ(t0g.size(), 2u);
    EXPECT_EQ(t0g[0]["params"]["E"], "reward");
    EXPECT_EQ(t0g[0]["params"]["O"], "0");
    EXPECT_EQ(t0g[1]["params"]["C"], "-200");
    EXPECT_EQ(t0g[1]["params"]["A"], "100");
    EXPECT_EQ(t0g[1]["params"]["O"], "1");
    const auto t09 = Events("analytics.jsonl", "T09").at(0)["params"];
    // T09 keeps gains and spending apart, 300 and -200, instead of the net 100.
    EXPECT_EQ(t09["R"], "300");
    EXPECT_EQ(t09["C"], "-200");
    // The coin offer of ad-free time follows the remote record: open, twice a day.
    EXPECT_TRUE(Gdc->TryGoldInstTip());
    Gdc->SetInstTipTime(0, false);
    EXPECT_TRUE(Gdc->TryGoldInstTip());
    Gdc->SetInstTipTime(0, false);
    // The clock has not moved, so both recorded tips count for the same day and the third request
    // is refused.
    EXPECT_FALSE(Gdc->TryGoldInstTip());
    // The daily-unlock tip is due at the level after the remote unlock level (25).
    Get<Entity::GlobalEntity>().CurrentLevel = 26;
    Get<Entity::GlobalEntity>().UnlockMaxLevel = 26;
    EXPECT_TRUE(Gdc->IsCanShowDailyUnlockTip());
    // At 25 the player is on the unlock level itself, not past it, so the tip is not due.
    Get<Entity::GlobalEntity>().CurrentLevel = 25;
    Get<Entity::GlobalEntity>().UnlockMaxLevel = 25;
    EXPECT_FALSE(Gdc->IsCanShowDailyUnlockTip());
}

} // namespace
} // namespace ServicesTest
