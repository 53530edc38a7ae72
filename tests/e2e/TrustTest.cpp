// Screens a player can trust, pressed only where the screen shows them: the shop's leaving offer takes
// the presses beside it (none reaches the faded list of purchases beneath); the word collection
// counts the words of every level played and a group lists its found words, with a return button
// that no top-bar button covers; the level choice's replay of an earlier level keeps the progress
// of the level in play, and a bonus word found before counts once.
#include "GameReport.h"
#include "HomeSteps.h"
#include "Play.h"
#include "Session.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <regex>

namespace
{
// A player folder whose settings answer the sandbox store's confirm step at once with "buy": a
// press that reaches a purchase buys it.
void BuyWithoutAsking(const std::filesystem::path& playerDir)
{
    std::ofstream(playerDir / "settings.json")
        << R"({"Headless": {"SkipDrawing": true}, "StandIns": {"Store": {"AutoConfirm": "buy"}}})";
}

E2e::Screen StillHome(E2e::Session& session)
{
    E2e::Screen screen = E2e::AwaitHome(session);
    screen =
        session.WaitUntil([](const E2e::Screen& s)
                          { return s.AtPath("Main/BtnStart") != nullptr && s.Named("BtnSet") != nullptr; });
    screen = session.WaitUntilStill(300, 10);
    if (const E2e::Node* close = screen.AtPath("LimitGiftPanel/Content/BtnClose"))
    {
        session.Tap(*close, 30);
        screen = session.WaitUntilStill(300, 10);
    }
    return screen;
}

// Taps a node once the screen is still, again when the first tap came before the screen took input;
// the screen once `done` accepts it.
E2e::Screen TapUntil(E2e::Session& session, const std::string& path,
                     const std::function<bool(const E2e::Screen&)>& done)
{
    E2e::Screen screen = session.WaitUntilStill(300, 10);
    for (int attempt = 0; attempt < 2 && !done(screen); ++attempt)
    {
        const E2e::Node* node = screen.AtPath(path);
        if (node == nullptr || !node->touchable)
        {
            break;
        }
        session.Tap(*node, 20);
        screen = session.WaitUntil(done, 300);
    }
    return screen;
}

// With PLINDOR_E2E_SCREENS set, a picture of the next frame goes to that folder as `name`.png.
void Picture(E2e::Session& session, const std::string& name)
{
    if (const char* folder = std::getenv("PLINDOR_E2E_SCREENS"))
    {
        session.Screenshot(std::filesystem::path(folder) / (name + ".png"));
    }
}

std::vector<std::string> ReportedAnswers(const E2e::Screen& screen)
{
    const auto report = E2e::GameReport::From(screen);
    return report ? report->answers : std::vector<std::string>{};
}

// Opens the level choice from the top bar of the level in play and presses the row of `level`
// where it shows; false when it cannot be pressed.
bool PickLevel(E2e::Session& session, int level)
{
    E2e::Screen screen = session.WaitUntilStill(600, 10);
    const E2e::Node* choose = screen.AtPath("WidgetPanelTop/BtnLevelC");
    if (choose == nullptr || !choose->touchable)
    {
        ADD_FAILURE() << "no level choice button:\n" << screen.Json();
        return false;
    }
    session.Tap(*choose, 40);
    screen = session.WaitUntil([](const E2e::Screen& s) { return s.AtPath("Level/") != nullptr; }, 300);
    screen = session.WaitUntilStill(300, 10);
    Picture(session, "level-choice-" + std::to_string(level));
    const std::string id = std::to_string(level) + ":";
    for (const E2e::Node* label :
         screen.All([&](const E2e::Node& n) { return n.name == "Txt_Id" && n.text.rfind(id, 0) == 0; }))
    {
        // The level's row: the button holding its number.
        const E2e::Node* row = nullptr;
        for (const E2e::Node* n :
             screen.All([](const E2e::Node& n) { return n.touchable && n.name == "ItemLevel"; }))
        {
            if (n->Contains(label->Centre()))
            {
                row = n;
            }
        }
        if (row != nullptr)
        {
            session.Tap(*row, 40);
            return true;
        }
    }
    ADD_FAILURE() << "no row of level " << level << " in the level choice:\n" << screen.Json();
    return false;
}

bool Panel(const E2e::Screen& screen, const std::string& name)
{
    const auto report = E2e::GameReport::From(screen);
    return report && std::find(report->panels.begin(), report->panels.end(), name) != report->panels.end();
}
} // namespace

// The shop left with the back key while a video is ready: its leaving offer shows, and a press on the
// empty sky beside it (where the remove-ads row stood before the list faded out) buys nothing and
// leaves the offer up; its close button then closes the shop.
TEST(Trust, APressBesideTheShopsLeavingOfferBuysNothing)
{
    E2e::Session session("trust-shop-offer");
    BuyWithoutAsking(session.Player());
    session.Start();
    E2e::Screen home = StillHome(session);
    ASSERT_EQ(session.Quit(), 0) << session.Log();
    const nlohmann::json before = session.Record("GlobalEntity");

    session.Start();
    home = StillHome(session);
    E2e::Screen shop = TapUntil(session, "WidgetPanelTop/BtnShop",
                                [](const E2e::Screen& s) { return s.WithText("Coin Pouch") != nullptr; });
    ASSERT_NE(shop.WithText("Coin Pouch"), nullptr) << shop.Json();
    shop = session.WaitUntilStill(300, 10);
    session.Back(30);
    E2e::Screen offer = session.WaitForText("FREE COINS", 300);
    ASSERT_NE(offer.WithText("FREE COINS"), nullptr) << "no leaving offer:\n" << offer.Json();
    offer = session.WaitUntilStill(300, 10);
    const E2e::Node* close = offer.AtPath("Shop/WidgetAD/BtnClose");
    ASSERT_NE(close, nullptr) << offer.Json();
    // Empty sky above the offer.
    const E2e::Point sky{420, 712};
    ASSERT_TRUE(std::none_of(offer.Nodes().begin(), offer.Nodes().end(),
                             [&](const E2e::Node& n) {
                                 return n.kind == "ui" && n.path.rfind("Shop/WidgetAD", 0) == 0 &&
                                        n.Contains(sky);
                             }))
        << "the point chosen lies on the offer";
    session.Tap(sky, 60);
    offer = session.WaitUntilStill(300, 10);
    Picture(session, "shop-leaving-offer");
    EXPECT_NE(offer.WithText("FREE COINS"), nullptr) << "the press beside the offer closed it:\n"
                                                     << offer.Json();
    close = offer.AtPath("Shop/WidgetAD/BtnClose");
    ASSERT_NE(close, nullptr) << offer.Json();
    session.Tap(*close, 60);
    home = session.WaitUntil(
        [](const E2e::Screen& s) { return !Panel(s, "Shop") && s.AtPath("Main/BtnStart") != nullptr; }, 600);
    EXPECT_FALSE(Panel(home, "Shop")) << home.Json();
    ASSERT_EQ(session.Quit(), 0) << session.Log();
    const nlohmann::json after = session.Record("GlobalEntity");
    EXPECT_FALSE(after.value("RemoveADs", false))
        << "the remove-ads product was bought by a press beside the offer";
    EXPECT_EQ(after.value("Coin", 0), before.value("Coin", 0));
}

// A player who has won the first three levels and found one word of the fourth: the word collection
// counts the answers of all four levels, a group lists its found words, and its return button (not a
// top-bar button) closes it.
TEST(Trust, TheWordCollectionCountsEveryLevelPlayed)
{
    E2e::Session session("trust-words");
    std::ofstream(session.Player() / "settings.json") << R"({"Headless": {"SkipDrawing": true}})";
    session.Start();
    ASSERT_TRUE(E2e::ShowsBoard(E2e::StartFromHome(session)));
    ASSERT_TRUE(E2e::SwipeWords(session, {"PINK", "BLACK", "RED"}));
    for (int level = 2; level <= 3; ++level)
    {
        ASSERT_TRUE(E2e::ShowsBoard(E2e::NextLevelFromResult(session)));
        ASSERT_TRUE(E2e::PlayLevel(session, level));
    }
    ASSERT_TRUE(E2e::ShowsBoard(E2e::NextLevelFromResult(session)));
    session.WaitUntilStill(900, 10);
    std::vector<std::string> remaining = E2e::RemainingAnswers(session);
    ASSERT_GE(remaining.size(), 2u);
    const std::string found = remaining.front();
    ASSERT_TRUE(E2e::SwipeWords(session, {found}));
    session.WaitUntilStill(600, 10);
    const std::size_t levelFourAnswers = remaining.size();
    ASSERT_EQ(session.Quit(), 0) << session.Log();

    session.Start();
    E2e::Screen home = StillHome(session);
    E2e::Screen words =
        TapUntil(session, "Main/BtnWordLib", [](const E2e::Screen& s) { return Panel(s, "Words"); });
    ASSERT_TRUE(Panel(words, "Words")) << words.Json();
    words = session.WaitUntilStill(300, 10);
    Picture(session, "words-collection");
    // Levels 1 to 3 (3, 4 and 5 answers... whatever their content) all found, and one of level 4.
    const std::regex fraction(R"((\d+)/(\d+))");
    int groupsFound = 0;
    int groupsTotal = 0;
    for (const E2e::Node* count :
         words.All([](const E2e::Node& n)
                   { return n.path.find("ListWordsCount/") != std::string::npos && n.name == "TxtCount"; }))
    {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(count->text, m, fraction)) << count->text;
        groupsFound += std::stoi(m[1]);
        groupsTotal += std::stoi(m[2]);
    }
    // Level 1's three words, levels 2 and 3 won (at least two answers each), level 4 in play.
    EXPECT_GE(groupsFound, 3 + 2 + 2 + 1) << words.Json();
    EXPECT_EQ(groupsTotal - groupsFound, static_cast<int>(levelFourAnswers) - 1) << words.Json();

    // The group of the found word's length lists it.
    const std::string label = std::to_string(found.size()) + " LETTERS";
    const E2e::Node* group = nullptr;
    for (const E2e::Node* item :
         words.All([](const E2e::Node& n)
                   { return n.touchable && n.path.find("ListWordsCount/") != std::string::npos; }))
    {
        for (const E2e::Node& n : words.Nodes())
        {
            if (n.text == label && item->Contains(n.Centre()))
            {
                group = item;
            }
        }
    }
    ASSERT_NE(group, nullptr) << "no group \"" << label << "\":\n" << words.Json();
    session.Tap(*group, 30);
    E2e::Screen detail = session.WaitUntilStill(300, 10);
    Picture(session, "words-group");
    EXPECT_NE(detail.AtPath("Words/WidgetDetail"), nullptr) << detail.Json();
    EXPECT_NE(
        detail
            .All([&](const E2e::Node& n)
                 { return n.path.find("WidgetDetail/ListWord") != std::string::npos && n.text == found; })
            .size(),
        0u)
        << "the group does not list " << found << ":\n"
        << detail.Json();
    const E2e::Node* closeList = detail.AtPath("WidgetDetail/BtnClose");
    ASSERT_NE(closeList, nullptr) << detail.Json();
    session.Tap(*closeList, 30);
    words = session.WaitUntilStill(300, 10);
    EXPECT_EQ(words.AtPath("Words/WidgetDetail"), nullptr) << words.Json();

    // The window's own return button takes the press, not a top-bar button over it.
    const E2e::Node* back = words.AtPath("Words/WidgetReturn/BtnReturn");
    ASSERT_NE(back, nullptr) << words.Json();
    session.Tap(*back, 40);
    home = session.WaitUntil([](const E2e::Screen& s) { return !Panel(s, "Words"); }, 300);
    EXPECT_FALSE(Panel(home, "Words")) << home.Json();
    EXPECT_FALSE(Panel(home, "Setting")) << "the return press opened the settings:\n" << home.Json();

    // Level 4 again from the start button; the level choice replays level 2 in the middle of it,
    // and picks level 4 afterwards: its found word stays found.
    E2e::Screen board = TapUntil(session, "Main/BtnStart", E2e::ShowsBoard);
    ASSERT_TRUE(E2e::ShowsBoard(board)) << board.Json();
    board = session.WaitUntilStill(600, 10);
    ASSERT_EQ(ReportedAnswers(board).size(), levelFourAnswers - 1) << board.Json();
    ASSERT_TRUE(PickLevel(session, 2));
    board = session.WaitUntil(
        [](const E2e::Screen& s)
        {
            const auto r = E2e::GameReport::From(s);
            return r && r->inLevel && r->currentLevel == 2;
        },
        900);
    board = session.WaitUntilStill(600, 10);
    ASSERT_EQ(E2e::GameReport::From(board)->currentLevel, 2) << board.Json();
    ASSERT_TRUE(PickLevel(session, 4));
    board = session.WaitUntil(
        [](const E2e::Screen& s)
        {
            const auto r = E2e::GameReport::From(s);
            return r && r->inLevel && r->currentLevel == 4;
        },
        900);
    board = session.WaitUntilStill(600, 10);
    Picture(session, "level-choice-back-to-level-4");
    const std::vector<std::string> back4 = ReportedAnswers(board);
    EXPECT_EQ(back4.size(), levelFourAnswers - 1) << "level 4 started afresh:\n" << board.Json();
    EXPECT_EQ(std::count(back4.begin(), back4.end(), found), 0) << found << " is to be found again";
    EXPECT_EQ(session.Quit(), 0) << session.Log();
}

namespace
{
// A player of an earlier run, made one who has won the levels before `level` and plays it now.
void MoveToLevel(E2e::Session& session, int level)
{
    ASSERT_EQ(session.Quit(), 0) << session.Log();
    ASSERT_TRUE(E2e::SetGlobal(session.Player(), {{"UnlockMaxLevel", level}, {"CurrentLevel", level}}));
}

bool GainRewardShown(const E2e::Screen& screen)
{
    return !screen
                .All([](const E2e::Node& n)
                     { return n.touchable && n.path.find("widgetGainReward/Content/") != std::string::npos; })
                .empty();
}

} // namespace

// What a walk from a level's end to the next level met on the way.
struct Walk
{
    bool reward = false;
    // A reward popup whose way on is its COLLECT button (a theme won).
    bool collect = false;
    bool unlock = false;
    E2e::Screen last;
};

// From a won level's end into the next level (or a daily challenge), pressing the way on where the
// screen shows it, noting the reward popup and the daily challenges' unlock popup when they show.
Walk WalkOn(E2e::Session& session, const std::string& name)
{
    Walk walk;
    E2e::Screen screen = session.Wait(10);
    for (int step = 0; step < 120 && session.Running(); ++step)
    {
        if (GainRewardShown(screen) && !walk.reward)
        {
            walk.reward = true;
            screen = session.WaitUntilStill(300, 10);
            Picture(session, name + "-reward");
        }
        const auto collectButton = [](const E2e::Screen& s)
        {
            const auto found = s.All(
                [](const E2e::Node& n)
                {
                    return n.name == "BtnCollection" && n.touchable && n.width > 10 &&
                           n.path.find("widgetGainReward/Content/") != std::string::npos;
                });
            return found.empty() ? nullptr : found.front();
        };
        if (collectButton(screen) != nullptr && !walk.collect)
        {
            walk.collect = true;
            screen = session.WaitUntilStill(300, 10);
            Picture(session, name + "-collect");
            const E2e::Node* button = collectButton(screen);
            EXPECT_TRUE(button != nullptr &&
                        !screen
                             .All([&](const E2e::Node& n)
                                  { return n.path.rfind(button->path + "/", 0) == 0 && n.text == "COLLECT"; })
                             .empty())
                << "no COLLECT where the reward's button shows:\n"
                << screen.Json();
        }
        if (screen.AtPath("DailyUnlockTip") != nullptr && !walk.unlock)
        {
            walk.unlock = true;
            screen = session.WaitUntilStill(300, 10);
            Picture(session, "daily-unlock");
        }
        const auto report = E2e::GameReport::From(screen);
        if (report && report->inLevel && !report->answers.empty())
        {
            break;
        }
        screen = E2e::EnterLevel(session, screen, 30);
    }
    walk.last = session.WaitUntilStill(300, 10);
    return walk;
}

// The level rewards of levels 10 and 20 pop up over their results and are collected where they show.
TEST(Trust, TheRewardsOfLevelsTenAndTwentyAreCollectedWhereTheyShow)
{
    E2e::Session session("trust-rewards");
    std::ofstream(session.Player() / "settings.json") << R"({"Headless": {"SkipDrawing": true}})";
    session.Start();
    StillHome(session);
    for (int level : {10, 20})
    {
        MoveToLevel(session, level);
        session.Start();
        const E2e::Screen board = E2e::EnterLevel(session, StillHome(session));
        ASSERT_EQ(E2e::GameReport::From(board)->currentLevel, level) << board.Json();
        ASSERT_TRUE(E2e::PlayLevel(session, level));
        const Walk walk = WalkOn(session, "level-" + std::to_string(level));
        EXPECT_TRUE(walk.reward) << "no reward popup after level " << level;
        // Level 20 also brings a theme, collected with the COLLECT button where it shows.
        EXPECT_EQ(walk.collect, level == 20) << "level " << level;
        const auto report = E2e::GameReport::From(walk.last);
        ASSERT_TRUE(report && report->inLevel) << walk.last.Json();
        EXPECT_EQ(report->currentLevel, level + 1);
    }
    EXPECT_EQ(session.Quit(), 0) << session.Log();
}

// Level 25 won: the daily challenges unlock with their popup; its way on starts today's challenge,
// which is played to its result.
TEST(Trust, TheUnlockPopupLeadsToTodaysChallengeAndItsResult)
{
    E2e::Session session("trust-unlock");
    // Nobody watches a test ad to its end here: it closes by itself after a while.
    std::ofstream(session.Player() / "settings.json")
        << R"({"Headless": {"SkipDrawing": true}, "StandIns": {"Ads": {"AutoCloseSeconds": 3}}})";
    session.Start();
    StillHome(session);
    MoveToLevel(session, 25);
    session.Start();
    E2e::Screen board = E2e::EnterLevel(session, StillHome(session));
    ASSERT_EQ(E2e::GameReport::From(board)->currentLevel, 25) << board.Json();
    ASSERT_TRUE(E2e::PlayLevel(session, 25));
    const Walk walk = WalkOn(session, "level-25");
    EXPECT_TRUE(walk.unlock) << "no unlock popup after level 25";
    // The unlock popup's way on leads to today's challenge; else the home's daily button does.
    E2e::Screen screen = walk.last;
    const auto reached = E2e::GameReport::From(screen);
    if (!reached || reached->gameType < 2)
    {
        if (const E2e::Node* back = screen.AtPath("WidgetPanelTop/BtnReturn");
            back != nullptr && back->touchable)
        {
            session.Tap(*back, 40);
        }
        screen = StillHome(session);
        screen = TapUntil(session, "Main/BtnDaily",
                          [](const E2e::Screen& s)
                          {
                              const auto r = E2e::GameReport::From(s);
                              return (r && r->inLevel && r->gameType >= 2) || Panel(s, "Daily");
                          });
        if (Panel(screen, "Daily"))
        {
            screen = session.WaitUntilStill(300, 10);
            const E2e::Node* play = screen.WithText("PLAY", true);
            ASSERT_NE(play, nullptr) << screen.Json();
            session.Tap(*play, 40);
        }
    }
    board = session.WaitUntil(
        [](const E2e::Screen& s)
        {
            const auto r = E2e::GameReport::From(s);
            return r && r->inLevel && r->gameType >= 2 && !r->answers.empty();
        },
        900);
    ASSERT_TRUE(E2e::GameReport::From(board) && E2e::GameReport::From(board)->gameType >= 2) << board.Json();
    board = session.WaitUntilStill(600, 10);
    ASSERT_TRUE(E2e::SwipeWords(session, E2e::GameReport::From(board)->answers));
    // The result: the congratulation banner spelled in tiles, or the result's way back.
    const auto resultShown = [](const E2e::Screen& s)
    {
        const E2e::Node* back = s.Named("BtnReturn");
        return s.AtPath("ListZi/Zi_C") != nullptr || (back != nullptr && back->touchable);
    };
    // (Past level 15 the interstitial's notice may come first, and a test ad after it.)
    E2e::Screen result = session.Wait(10);
    for (int step = 0; step < 30 && !resultShown(result); ++step)
    {
        if (const E2e::Node* notice = result.AtPath("InstTipPanel/Content/BtnClose");
            notice != nullptr && notice->touchable)
        {
            session.Tap(*notice, 30);
        }
        result = session.WaitUntil(
            [&](const E2e::Screen& s)
            { return resultShown(s) || s.AtPath("InstTipPanel/Content/BtnClose") != nullptr; },
            120);
    }
    ASSERT_TRUE(resultShown(result)) << result.Json();
    session.WaitUntilStill(300, 10);
    Picture(session, "daily-result");
    EXPECT_EQ(session.Quit(), 0) << session.Log();
    EXPECT_TRUE(session.Record("DailyInfoEntity").value("TodayComplete", false));
}
