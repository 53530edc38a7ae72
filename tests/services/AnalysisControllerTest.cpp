// Analytics and attribution events in the stand-ins' files.
#include "ServicesFixture.h"

namespace ServicesTest
{
namespace
{

// Starts the game's services, sends events through the analysis controller and reads the two event
// files back to check keys, order and parameters. Set-up starts the services before each test
// body, so the start-up events already stand at the head of both files when a test sends its own.
// The controller is looked up afresh on each use.
class AnalysisTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        Start();
    }
    SDK::AnalysisController& Analysis() { return Get<SDK::AnalysisController>(); }
};

TEST_F(AnalysisTest, StartUpSendsT01ThenTheLogins)
{
    EXPECT_EQ(EventKeys("analytics.jsonl"), std::vector<std::string>{"T01"});
    // Login is an event only in the attribution file. The analytics file records the same step as
    // a line whose call is "guest_login", and the checks below look for that line.
    EXPECT_EQ(EventKeys("attribution.jsonl"), (std::vector<std::string>{"T01", "Login"}));
    const auto lines = ReadLines(File("analytics.jsonl"));
    const bool guest =
        std::any_of(lines.begin(), lines.end(),
                    [&](const nlohmann::json& line)
                    { return line["call"] == "guest_login" && line["player"] == Analysis().PlayerID(); });
    EXPECT_TRUE(guest);
    EXPECT_FALSE(Analysis().PlayerID().empty());
}

TEST_F(AnalysisTest, EveryKeyGoesToBothPlatforms)
{
    Analysis().T02(42);
    Analysis().T03(1);
    Analysis().T06("Daily");
    Analysis().T08();
    Analysis().T0A_F();
    // The name given here comes back as S of the T0C1 event, although T0C1 itself takes only a
    // number, so this call has to come first.
    Analysis().T0C("shop");
    Analysis().T0C1(3);
    Analysis().T0C1(4);
    Analysis().T0D("p");
    Analysis().T0E("p", "t", 10, 5);
    // This call is recorded under the key T0G, with the amount as text and its sign kept: -200
    // becomes C = "-200".
    Analysis().TraceUseCoin("spend", -200, 0);
    Analysis().T0O("home_coin", 1, 1);
    Analysis().T0R("home_coin", 1, 1, 1);
    Analysis().T0S("i", 1, 1);
    Analysis().TraceLevel(15);
    // Level 16 must add no key; the expected list ends at level_15.
    Analysis().TraceLevel(16);
    Analysis().TracePaymentForAndroid("", "$0.99", "p", "USD", "data", "signature");
    const std::vector<std::string> keys = {"T01", "T02", "T03", "T06", "T08", "T0A_F", "T0C",     "T0C1",
                                           "T0D", "T0E", "T0G", "T0O", "T0R", "T0S",   "level_15"};
    EXPECT_EQ(EventKeys("analytics.jsonl"), keys);
    std::vector<std::string> attribution = keys;
    // The attribution file holds the same keys in the same order, with Login between T01 and T02
    // and the purchase at the end. The purchase is not expected among the analytics keys.
    attribution.insert(attribution.begin() + 1, "Login");
    attribution.push_back("af_purchase");
    EXPECT_EQ(EventKeys("attribution.jsonl"), attribution);
    const auto t0g = Events("analytics.jsonl", "T0G").at(0)["params"];
    EXPECT_EQ(t0g["C"], "-200");
    EXPECT_EQ(t0g["O"], "1");
    EXPECT_EQ(Events("analytics.jsonl", "T0C1").at(0)["params"]["S"], "shop");
    EXPECT_EQ(Events("analytics.jsonl", "T03").at(0)["value"], "1");
    // The attribution file wraps a plain value in params under the event's own key, where the
    // analytics file has it in "value".
    EXPECT_EQ(Events("attribution.jsonl", "T03").at(0)["params"]["T03"], "1");
    const auto purchase = Events("attribution.jsonl", "af_purchase").at(0)["params"];
    EXPECT_EQ(purchase["af_revenue"], "$0.99");
    EXPECT_EQ(purchase["af_currency"], "USD");
}

TEST_F(AnalysisTest, ShopEntryInsideALevelReportsF1)
{
    Analysis().T0C("a");
    // The level start falls between the two shop entries, so the same call must report F as "0"
    // before it and "1" after it.
    Bus().Fire(Signal::GameStartSignal(3, GameType::Common, false));
    Analysis().T0C("b");
    const auto lines = Events("analytics.jsonl", "T0C");
    EXPECT_EQ(lines.at(0)["params"]["F"], "0");
    EXPECT_EQ(lines.at(1)["params"]["F"], "1");
}

TEST_F(AnalysisTest, SecretsNeverReachTheFilesOrTheLog)
{
    // The signature is passed in on purpose, so that the searches below have something to find if
    // it were written out.
    Analysis().TracePaymentForAndroid("", "$0.99", "p", "USD", "data", "signature-secret");
    for (const char* file : {"analytics.jsonl", "attribution.jsonl"})
    {
        const std::string text = ReadAll(File(file));
        EXPECT_EQ(text.find("SECRETDEVKEY"), std::string::npos) << file;
        EXPECT_EQ(text.find("123456"), std::string::npos) << file;
        EXPECT_EQ(text.find("signature-secret"), std::string::npos) << file;
        EXPECT_EQ(text.find("c0000000000000000000000000000001"), std::string::npos) << file;
    }
    for (const auto& line : Log)
    {
        EXPECT_EQ(line.find("SECRETDEVKEY"), std::string::npos) << line;
    }
}

} // namespace
} // namespace ServicesTest
