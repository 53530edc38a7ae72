// The remote advertising configuration against a loopback server.
#include "ServicesFixture.h"
#include "platform/web/LoopbackServer.h"

#include <atomic>

namespace ServicesTest
{
namespace
{

// Checks how the advertising configuration is fetched from a server and when it replaces the
// built-in defaults. A refresh goes out at start-up and again at each level start, and a test sets
// the server's answer and the settings before it starts the run. A reply is taken as a whole or
// not at all, a good one stays until the next good one, and a late reply to an older request is
// dropped. This helper wraps a data object in the reply's outer layer, whose status is separate
// from the HTTP status.
std::string Reply(int status, const std::string& data)
{
    return "{\"status\":" + std::to_string(status) + ",\"message\":\"ok\",\"data\":" + data + "}";
}

// A reply without this record is refused, so the tests put it into each reply that is meant to be
// good. Its amount of 0 asks for the default of the kind, and its 90 seconds come back from
// CD_PopGift().
const std::string GiftBox = R"("game_gift_box":{"open":1,"current":"coinsReward","amount":0,"cdSeconds":90})";

class InduceTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        UseTimeout(30);
    }
    // A time-out that a loopback reply meets however busy the machine is, unless a test waits for one.
    void UseTimeout(double seconds)
    {
        // Replaces the whole settings text, so it must be called before the run starts and drops
        // anything a test had put there earlier.
        SettingsJson = R"({"Induce": {"Url": ")" + Server.Url() + R"(", "TimeoutSeconds": )" +
                       std::to_string(seconds) + "}}";
    }
    // Starts the run and lets the start-up refresh end.
    void StartAndSettle()
    {
        Start();
        SettleWeb();
    }
    Controllers::InduceController& Induce() { return Get<Controllers::InduceController>(); }
    void LevelStart()
    {
        // The signal sets off a new refresh, and SettleWeb() waits for it to end so that the
        // checks see its result.
        Bus().Fire(Signal::GameStartSignal(8, GameType::Common, false));
        SettleWeb();
    }

    WebTest::LoopbackServer Server;
};

TEST_F(InduceTest, NoAdvertisingIdSendsNothingAndKeepsTheDefaults)
{
    // Counted on a server thread and read by the test.
    std::atomic<int> hits{0};
    Server.Server().Get("/api/adconfig",
                        [&](const httplib::Request&, httplib::Response& r)
                        {
                            ++hits;
                            r.set_content(Reply(200, "{" + GiftBox + "}"), "application/json");
                        });
    // The address still points at the running server, so a count of 0 shows that the controller
    // held the request back and not that it failed on the way.
    SettingsJson = R"({"StandIns": {"Device": {"AdvertisingIdFails": true}}, "Induce": {"Url": ")" +
                   Server.Url() + "\"}}";
    StartAndSettle();
    LevelStart();
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(Induce().HasRemoteData());
    // 25 and the closed gift box are the built-in defaults; the server's reply would have opened
    // the box.
    EXPECT_EQ(Induce().GameCoin().amount, 25);
    EXPECT_EQ(Induce().PopGiftData().open, 0);
}

TEST_F(InduceTest, BadRepliesKeepTheDefaults)
{
    // Most bodies hold a valid gift box, so the named fault alone must cause the refusal. One bad
    // record is enough: "fifty" as an amount also discards the good gift box beside it. The 10 MB
    // case is valid JSON behind spaces, so only its size is wrong.
    const struct
    {
        const char* name;
        int status;
        std::string body;
    } cases[] = {
        {"status 500 of the server", 500, Reply(200, "{" + GiftBox + "}")},
        {"status 500 in the reply", 200, Reply(500, "{" + GiftBox + "}")},
        {"empty", 200, ""},
        {"not JSON", 200, "<html>"},
        {"wrong shape", 200, "[1,2,3]"},
        {"a record of the wrong shape", 200,
         Reply(200, "{" + GiftBox + R"(,"game_coin":{"amount":"fifty"}})")},
        {"no game_gift_box", 200, Reply(200, R"({"game_coin":{"open":1,"amount":50}})")},
        {"10 MB", 200, std::string(10 * 1024 * 1024, ' ') + Reply(200, "{" + GiftBox + "}")},
        {"nested 100000 deep", 200,
         Reply(200, "{" + GiftBox + R"(,"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}")},
    };
    for (const auto& c : cases)
    {
        // The answer has to be in place before the start, because the start-up refresh is the
        // request under test.
        Server.Answer("/api/adconfig", c.status, c.body);
        StartAndSettle();
        EXPECT_FALSE(Induce().HasRemoteData()) << c.name;
        EXPECT_EQ(Induce().GameCoin().amount, 25) << c.name;
        EXPECT_EQ(Induce().CoinInst().spendCoins, 300) << c.name;
        // Ends the run so that the next case starts again from the defaults.
        Stop();
    }
}

TEST_F(InduceTest, ReplyThatNeverEndsTimesOut)
{
    // Replaces the 30 seconds from SetUp before the run starts, so the stalled request ends soon.
    UseTimeout(0.5);
    Server.Stall("/api/adconfig");
    StartAndSettle();
    EXPECT_FALSE(Induce().HasRemoteData());
    EXPECT_EQ(Induce().GameCoin().amount, 25);
}

TEST_F(InduceTest, GoodReplyStaysUntilTheNextGoodReply)
{
    std::atomic<int> hits{0};
    Server.Server().Get("/api/adconfig",
                        [&](const httplib::Request&, httplib::Response& r)
                        {
                            // The first reply switches the gift box on and pays 50; later ones fail.
                            if (++hits == 1)
                            {
                                r.set_content(
                                    Reply(200, "{" + GiftBox + R"(,"game_coin":{"open":1,"amount":50}})"),
                                    "application/json");
                            }
                            else
                            {
                                r.status = 500;
                            }
                        });
    StartAndSettle();
    EXPECT_EQ(Induce().GameCoin().amount, 50);
    EXPECT_EQ(Induce().CD_PopGift(), 90);
    LevelStart();
    // Two hits prove that the level start did ask again, so the 50 checked next has outlived a
    // failed refresh.
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(Induce().GameCoin().amount, 50);
    EXPECT_EQ(Induce().PopGiftData().open, 1);
    // Records the reply leaves out keep their defaults.
    EXPECT_EQ(Induce().ShopClose().amount, 25);
}

TEST_F(InduceTest, ReplyToAnOlderRequestIsDropped)
{
    std::atomic<int> hits{0};
    std::atomic<bool> release{false};
    // The start-up request (level 1) is held until the level start's (level 8) reply has arrived.
    Server.Server().Get(
        "/api/adconfig",
        [&](const httplib::Request& request, httplib::Response& r)
        {
            ++hits;
            // The '&' on both sides makes this match level 1 only and not, say, level 10.
            if (WebTest::LoopbackServer::Query(request).find("&level=1&") != std::string::npos)
            {
                // Holds the reply until the test sets release; the bound lets the handler end even
                // if that never happens.
                for (int i = 0; i < 60000 && !release; ++i)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                // The older request would pay 70 and the newer one 50, so the amount tells which
                // reply is in force.
                r.set_content(Reply(200, "{" + GiftBox + R"(,"game_coin":{"open":1,"amount":70}})"),
                              "application/json");
            }
            else
            {
                r.set_content(Reply(200, "{" + GiftBox + R"(,"game_coin":{"open":1,"amount":50}})"),
                              "application/json");
            }
        });
    Start();
    Frame(); // the start-up request goes out
    // The entity and the signal both say level 8, so the server does not take the second request
    // for the held one.
    Get<Entity::GlobalEntity>().CurrentLevel = 8;
    Bus().Fire(Signal::GameStartSignal(8, GameType::Common, false));
    Frame();
    // One request left in flight is the held one, so the loop ends once the newer reply has
    // arrived.
    for (int i = 0; i < 60000 && Http->InFlight() > 1; ++i)
    {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Induce().GameCoin().amount, 50);
    release = true;
    // Lets the older reply arrive after the newer one. The amount must still be 50 afterwards and
    // not 70.
    SettleWeb();
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(Induce().GameCoin().amount, 50);
}

TEST_F(InduceTest, NumbersAreClampedAndLogged)
{
    // The values lie outside their ranges on both sides: open 7 becomes 1, amount -40 becomes 0,
    // spendCoins 0 becomes 1 and maxTimes -1 becomes 0. The minLevel of 30 is within range and
    // stays.
    Server.Answer(
        "/api/adconfig", 200,
        Reply(200, "{" + GiftBox +
                       R"(,"game_coin":{"open":7,"amount":-40},"coin_interstitial":{"open":1,"spendCoins":0,
                                 "exchangeSeconds":99999999999,"maxTimes":-1},"exchange_interstitial":{"open":1,
                                 "exchangeSeconds":1e300,"cdSeconds":2.5},"daily_unlock":{"minLevel":30}})"));
    StartAndSettle();
    ASSERT_TRUE(Induce().HasRemoteData());
    EXPECT_EQ(Induce().GameCoin().amount, 0);
    EXPECT_EQ(Induce().GameCoin().open, 1);
    EXPECT_EQ(Induce().CoinInst().spendCoins, 1);
    // Seven days, or 604800 seconds, is the upper limit. Both 99999999999 and 1e300 end there, so
    // a number too large for an integer is limited as well.
    EXPECT_EQ(Induce().CoinInst().exchangeSeconds, 7 * 86400);
    EXPECT_EQ(Induce().CoinInst().maxTimes, 0);
    EXPECT_EQ(Induce().InstAD().exchangeSeconds, 7 * 86400);
    // The fraction is cut off: 2.5 becomes 2.
    EXPECT_EQ(Induce().InstAD().cdSeconds, 2);
    EXPECT_EQ(Induce().DailyUnlock().minLevel, 30);
    // The log line names the record and field with the value as received, before it was raised to
    // 0.
    const bool logged = std::any_of(Log.begin(), Log.end(),
                                    [](const std::string& line)
                                    { return line.find("game_coin.amount -40") != std::string::npos; });
    EXPECT_TRUE(logged);
}

TEST_F(InduceTest, QueryValuesAreEncodedAndNeverLogged)
{
    std::string query;
    Server.Answer("/api/adconfig", 200, Reply(200, "{" + GiftBox + "}"), &query);
    StartAndSettle();
    const std::string adid = Get<Controllers::ToolController>().ADID();
    // An empty id would make the deviceNumber check below pass without proving anything, since an
    // empty string is found in any text.
    ASSERT_FALSE(adid.empty());
    EXPECT_NE(query.find("platform=android"), std::string::npos) << query;
    EXPECT_NE(query.find("gameVersion=109"), std::string::npos) << query;
    // The player id here is u1&level=999. Encoded, its '&' and '=' become %26 and %3D, so it stays
    // one value and adds no second level to the query.
    EXPECT_NE(query.find("uniq_id=u1%26level%3D999"), std::string::npos) << query;
    EXPECT_EQ(query.find("level=999"), std::string::npos) << query;
    EXPECT_NE(query.find("deviceNumber=" + adid), std::string::npos) << query;
    for (const auto& line : Log)
    {
        EXPECT_EQ(line.find(adid), std::string::npos) << line;
    }
}

TEST_F(InduceTest, PopGiftAmountAndDailyUnlock)
{
    // An amount of 0 means the default of the kind: 25 for coinsReward, 1 for lightning and
    // shuffle, 0 for coinsFree. Any other amount in the table is returned as it is, whatever the
    // kind.
    const struct
    {
        const char* current;
        int amount;
        int expected;
    } cases[] = {{"coinsReward", 0, 25}, {"coinsReward", 40, 40}, {"lightning", 0, 1}, {"shuffle", 0, 1},
                 {"get_start", 3, 3},    {"coinsFree", 0, 0},     {"other", 7, 7}};
    for (const auto& c : cases)
    {
        CloudData data;
        data.current = c.current;
        data.amount = c.amount;
        EXPECT_EQ(Controllers::InduceController::GetPopGiftAmount(data), c.expected) << c.current;
    }
    // The failing server leaves the defaults in force, so the unlock level tested below is the
    // built-in one.
    Server.Answer("/api/adconfig", 500, "");
    StartAndSettle();
    // 25 and 26 are the two sides of the limit: the daily game is still locked at 25 and opens at
    // 26.
    Get<Entity::GlobalEntity>().UnlockMaxLevel = 25;
    EXPECT_FALSE(Induce().IsUnlockDaily());
    Get<Entity::GlobalEntity>().UnlockMaxLevel = 26;
    EXPECT_TRUE(Induce().IsUnlockDaily());
}

} // namespace
} // namespace ServicesTest
