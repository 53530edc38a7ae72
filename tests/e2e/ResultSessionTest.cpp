// Sessions played through the level ends: a new player's first levels in one run, each won to its
// result and continued through its next-level button, a prop used, a level left for home and resumed;
// and a player past level 15, whose won level brings the interstitial notice and the test ad before
// the result pays the level-pass coins into the top bar.
#include "HomeSteps.h"
#include "Play.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace
{
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The purse as the top bar shows it (the shop button's title).
long long ShownCoins(const E2e::Screen& screen)
{
    for (const E2e::Node* node :
         screen.All([](const E2e::Node& n) { return n.path.find("BtnShop") != std::string::npos; }))
    {
        if (!node->text.empty() && node->text.find_first_not_of("0123456789") == std::string::npos)
        {
            return std::stoll(node->text);
        }
    }
    return -1;
}

// Taps the "Got it" of a prop tutorial once the board has settled; true when there was one.
bool ConfirmPropTutorial(E2e::Session& session)
{
    const E2e::Screen board =
        session.WaitUntil([](const E2e::Screen& s) { return s.WithText("Got it") != nullptr; }, 400);
    const E2e::Node* gotIt = board.WithText("Got it");
    if (gotIt == nullptr)
    {
        return false;
    }
    session.Tap(*gotIt, 30);
    return true;
}

// Presses a prop button of the game panel ("BtnReset", "BtnTip"...).
bool UseProp(E2e::Session& session, const std::string& button)
{
    const E2e::Screen screen = session.WaitUntilStill(600, 10);
    const E2e::Node* node = screen.AtPath("Game/" + button);
    if (node == nullptr || !node->touchable)
    {
        ADD_FAILURE() << button << " cannot be pressed:\n" << screen.Json();
        return false;
    }
    session.Tap(*node, 60);
    return true;
}
} // namespace

// A new player's first session in one run: home, start, level 1's tutorial (the lit word first),
// levels 2 and 3 through the result's next-level button, the shuffle that level 3's tutorial gives
// used, level 4 left with the back key for home in the middle and resumed from the start button
// with its found word kept, won to its result and continued to level 5.
TEST(ResultSession, NewPlayerPlaysOnThroughTheResultsInOneRun)
{
    E2e::Session session("result-session");
    E2e::StartAtHome(session);
    const long long coinsAtHome = session.Record("GlobalEntity").value("Coin", 0LL);
    ASSERT_TRUE(E2e::ShowsBoard(E2e::StartFromHome(session)));
    ASSERT_TRUE(E2e::SwipeWords(session, {"PINK", "BLACK", "RED"}));

    // Level 1's result, then 2 and 3 from its next-level button.
    ASSERT_TRUE(E2e::ShowsBoard(E2e::NextLevelFromResult(session)));
    ASSERT_TRUE(E2e::PlayLevel(session, 2));
    ASSERT_TRUE(E2e::ShowsBoard(E2e::NextLevelFromResult(session)));
    // Level 3 teaches the shuffle and gives one: it is used on the board.
    ASSERT_TRUE(ConfirmPropTutorial(session)) << "level 3 shows the shuffle tutorial";
    EXPECT_EQ(session.Record("GlobalEntity").value("Prop1", 0), 1) << "the tutorial's free shuffle";
    ASSERT_TRUE(UseProp(session, "BtnReset"));
    EXPECT_EQ(session.Record("GlobalEntity").value("Prop1", -1), 0) << "the shuffle came from the stock";
    ASSERT_TRUE(E2e::PlayLevel(session, 3));

    // Level 3's result: no coin reward before the tenth level; the top bar shows the purse.
    const E2e::Screen third = E2e::WaitForResult(session);
    EXPECT_EQ(ShownCoins(third), coinsAtHome) << third.Json();
    ASSERT_TRUE(E2e::ShowsBoard(E2e::NextLevelFromResult(session)));
    EXPECT_EQ(session.Record("GlobalEntity").value("CurrentLevel", 0), 4);

    // Level 4: one word found, the back key home, the start button resumes it.
    session.WaitUntilStill(900, 10);
    std::vector<std::string> answers = E2e::RemainingAnswers(session);
    ASSERT_GE(answers.size(), 2u);
    const std::string first = answers.front();
    ASSERT_TRUE(E2e::SwipeWords(session, {first}));
    session.WaitUntilStill(600, 10);
    session.Back(60);
    const E2e::Screen home = session.WaitUntil(
        [](const E2e::Screen& s) { return s.AtPath("Main/BtnStart") != nullptr && s.Blocks().empty(); }, 900);
    ASSERT_NE(home.AtPath("Main/BtnStart"), nullptr) << home.Json();
    ASSERT_TRUE(E2e::ShowsBoard(E2e::StartFromHome(session)));
    const E2e::Screen resumed = session.WaitUntilStill(900, 10);
    const bool kept =
        !resumed.All([&](const E2e::Node& n) { return n.name == "LabWord" && n.text == first; }).empty();
    EXPECT_TRUE(kept) << "the word found before leaving shows in the answer list:\n" << resumed.Json();
    std::vector<std::string> rest = E2e::RemainingAnswers(session);
    rest.erase(std::remove(rest.begin(), rest.end(), first), rest.end());
    ASSERT_TRUE(E2e::SwipeWords(session, rest));
    ASSERT_TRUE(E2e::ShowsBoard(E2e::NextLevelFromResult(session)));
    session.Wait(30);
    ASSERT_EQ(session.Quit(), 0) << session.Log();

    const nlohmann::json global = session.Record("GlobalEntity");
    EXPECT_EQ(global.value("CurrentLevel", 0), 5);
    EXPECT_EQ(global.value("UnlockMaxLevel", 0), 5);
    // Nothing in these levels pays or costs coins: the shuffle was the tutorial's.
    EXPECT_EQ(global.value("Coin", 0LL), coinsAtHome);
    EXPECT_EQ(global.value("Prop1", -1), 0);
    EXPECT_EQ(session.Log().find("[error]"), std::string::npos) << session.Log();
}

// A player at level 25: the hint tutorial gives a hint, which is used; the won level is past 15, so
// the interstitial notice counts down to the test ad, and after it the result pays the 30 level-pass
// coins, which fly into the top bar; the next-level button starts level 26.
TEST(ResultSession, PastLevelFifteenTheNoticeAndTestAdComeBeforeTheResultsCoins)
{
    const std::filesystem::path player =
        std::filesystem::temp_directory_path() / ("plindor-e2e-result-" + std::to_string(::getpid()));
    std::filesystem::remove_all(player);
    {
        E2e::Session first("result-past-15-first", {player});
        E2e::StartAtHome(first);
        ASSERT_EQ(first.Quit(), 0) << first.Log();
    }
    ASSERT_TRUE(E2e::SetGlobal(player, {{"CurrentLevel", 25}, {"UnlockMaxLevel", 25}}));
    // Nobody watches the test ad to its end here: it closes by itself after a while.
    ::setenv("PLINDOR_SETTING_STANDINS_ADS_AUTOCLOSESECONDS", "3", 1);
    E2e::Session session("result-past-15", {player});
    E2e::StartAtHome(session);
    ::unsetenv("PLINDOR_SETTING_STANDINS_ADS_AUTOCLOSESECONDS");
    // The offers of level 25 come up over the home screen.
    E2e::CloseOffer(session);
    const long long coins = session.Record("GlobalEntity").value("Coin", 0LL);
    ASSERT_TRUE(E2e::ShowsBoard(E2e::StartFromHome(session)));
    E2e::CloseOffer(session);
    ASSERT_TRUE(ConfirmPropTutorial(session)) << "level 25 shows the hint tutorial";
    ASSERT_TRUE(UseProp(session, "BtnTip"));
    EXPECT_EQ(session.Record("GlobalEntity").value("Prop2", -1), 0) << "the hint came from the stock";
    ASSERT_TRUE(E2e::PlayLevel(session, 25));

    // The notice before the interstitial.
    const E2e::Screen notice =
        session.WaitUntil([](const E2e::Screen& s) { return s.AtPath("InstTipPanel") != nullptr; }, 600);
    ASSERT_NE(notice.AtPath("InstTipPanel"), nullptr) << notice.Json();
    // The result after the ad: the level-pass coins (24 levels passed) and the theme the seeding left
    // due come one reward panel at a time; the coins, collected, fly into the top bar.
    // The collect button of the reward panel on screen: "COLLECT", or "CLAIM" beside the video's x2.
    const auto collectButton = [](const E2e::Screen& s) -> const E2e::Node*
    {
        for (const char* name :
             {"widgetGainReward/Content/BtnClaim", "widgetGainReward/Content/BtnCollection"})
        {
            const std::string part = name;
            for (const E2e::Node* n : s.All(
                     [&](const E2e::Node& node)
                     {
                         return node.path.size() >= part.size() &&
                                node.path.compare(node.path.size() - part.size(), part.size(), part) == 0;
                     }))
            {
                if (n->touchable)
                {
                    return n;
                }
            }
        }
        return nullptr;
    };
    int collected = 0;
    for (int panel = 0; panel < 3; ++panel)
    {
        const E2e::Screen screen =
            session.WaitUntil([&](const E2e::Screen& s)
                              { return E2e::NextLevelButton(s) != nullptr || collectButton(s) != nullptr; },
                              2400);
        if (collectButton(screen) == nullptr)
        {
            break;
        }
        const E2e::Screen still = session.WaitUntilStill(600, 10);
        const E2e::Node* collect = collectButton(still);
        ASSERT_NE(collect, nullptr) << still.Json();
        session.Tap(*collect, 60);
        ++collected;
    }
    EXPECT_GE(collected, 1) << "the level-pass coins were offered";
    EXPECT_EQ(session.Log().find(" InstTipPanel : EShow"), session.Log().rfind(" InstTipPanel : EShow"))
        << "one notice";
    E2e::WaitForResult(session);
    session.Wait(120);
    EXPECT_EQ(ShownCoins(session.WaitUntilStill(300, 10)), coins + 30)
        << "the level-pass coins counted into the top bar";
    ASSERT_TRUE(E2e::ShowsBoard(E2e::NextLevelFromResult(session)));
    session.Wait(30);
    ASSERT_EQ(session.Quit(), 0) << session.Log();

    const nlohmann::json global = session.Record("GlobalEntity");
    EXPECT_EQ(global.value("CurrentLevel", 0), 26);
    EXPECT_EQ(global.value("UnlockMaxLevel", 0), 26);
    EXPECT_EQ(global.value("Coin", 0LL), coins + 30);
    const std::string analytics = ReadText(session.Player() / "analytics.jsonl");
    // The notice's countdown ran out into the test ad (a rewarded video in place of the interstitial).
    EXPECT_NE(analytics.find("\"I\":\"exchange_interstitial\",\"R\":\"1\""), std::string::npos) << analytics;
    std::filesystem::remove_all(player);
}
