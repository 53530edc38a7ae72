// Screens a player must be able to trust, played through the screen: nothing covers what it asks the
// player to press, a prop's tutorial lights and points at its button, and popups show their content
// inside their panels.
#include "GameReport.h"
#include "HomeSteps.h"
#include "Play.h"
#include "Session.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace
{
bool Overlaps(const E2e::Node& a, const E2e::Node& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The letter faces of the board (scene objects) that the node covers.
std::vector<std::string> CoveredBlocks(const E2e::Screen& screen, const E2e::Node& cover)
{
    std::vector<std::string> covered;
    for (const E2e::Node& node : screen.Nodes())
    {
        if (node.kind == "scene" && node.name == "CharacterNode" &&
            node.path.find("[CharacterNode]") != std::string::npos && Overlaps(node, cover))
        {
            covered.push_back(node.path + " at " + std::to_string(node.Centre().x) + "," +
                              std::to_string(node.Centre().y));
        }
    }
    return covered;
}
// Runs SQL statements on the player database of a folder no program uses at the moment.
bool Execute(const std::filesystem::path& playerDir, const std::string& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(E2e::SaveFile(playerDir).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    {
        sqlite3_close(db);
        return false;
    }
    const bool ok =
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK && sqlite3_changes(db) == 1;
    sqlite3_close(db);
    return ok;
}

// A player who has just reached `level` as the highest unlocked one, the first level's tutorial done;
// `propsShown` the prop tutorials already seen (newer-guide members).
bool MakePlayerAt(const std::filesystem::path& playerDir, int level,
                  const std::vector<std::string>& propsShown)
{
    const std::string n = std::to_string(level);
    bool ok = Execute(
        playerDir,
        "UPDATE \"GlobalEntity\" SET doc = json_set(doc, '$.UnlockMaxLevel', " + n + ", '$.CurrentLevel', " +
            n + ", '$.FirstTutorial', json('true'), '$.IsHasPopDailyUnlockTip', json('true')) WHERE id = 1");
    for (const std::string& member : propsShown)
    {
        ok = ok && Execute(playerDir, "UPDATE \"NewerGuideEntity\" SET doc = json_set(doc, '$." + member +
                                          "', json('true')) WHERE id = 1");
    }
    return ok;
}

// Taps the home's start button until the board shows (a first tap may come before home takes input,
// an offer may stand over home).
E2e::Screen StartLevelFromHome(E2e::Session& session)
{
    E2e::Screen screen = E2e::AwaitHome(session);
    for (int attempt = 0; attempt < 3 && !E2e::ShowsBoard(screen); ++attempt)
    {
        screen = session.WaitUntilStill(600, 10);
        // A limited-time offer may stand over the home screen: it is closed first.
        if (const E2e::Node* close = screen.AtPath("LimitGiftPanel/Content/BtnClose"))
        {
            session.Tap(*close, 40);
            screen = session.WaitUntilStill(600, 10);
        }
        const E2e::Node* start = screen.AtPath("Main/BtnStart");
        if (start == nullptr)
        {
            break;
        }
        session.Tap(*start, 60);
        screen = session.WaitUntil(E2e::ShowsBoard, 600);
    }
    return screen;
}

std::size_t IndexOf(const E2e::Screen& screen, const E2e::Node* node)
{
    return static_cast<std::size_t>(node - screen.Nodes().data());
}
} // namespace

// The first level's tips stand clear of the blocks: the player reads PINK and then BLACK on the
// board where the tip asks for them and swipes them there.
TEST(TrustedScreens, FirstLevelTipsLeaveTheLettersTheyAskForInSight)
{
    E2e::Session session("trusted-first-level");
    session.Start();
    E2e::Screen board = E2e::StartFromHome(session);
    ASSERT_TRUE(E2e::ShowsBoard(board)) << board.Json();
    for (const std::string word : {"PINK", "BLACK"})
    {
        SCOPED_TRACE(word);
        board = session.WaitUntil(
            [](const E2e::Screen& s) { return s.AtPath("TopPanel/GameTip/TxtTip") != nullptr; }, 600);
        board = session.WaitUntilStill(900, 10);
        const E2e::Node* tip = board.AtPath("TopPanel/GameTip");
        ASSERT_NE(tip, nullptr) << "no tip for " << word << ":\n" << board.Json();
        const E2e::Node* text = board.AtPath("TopPanel/GameTip/TxtTip");
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->text.find(word), std::string::npos) << text->text;
        EXPECT_TRUE(CoveredBlocks(board, *tip).empty())
            << "the tip covers blocks: " << testing::PrintToString(CoveredBlocks(board, *tip));
        const std::vector<E2e::Point> run = board.Run(word);
        ASSERT_EQ(run.size(), word.size()) << board.Json();
        session.Swipe(run, 60);
    }
    // Both words were taken where the tips asked for them: the tutorial has ended.
    board = session.WaitUntilStill(900, 10);
    EXPECT_EQ(board.AtPath("TopPanel/GameTip"), nullptr) << board.Json();
    EXPECT_FALSE(board.Run("RED").empty()) << board.Json();
}

// A prop's tutorial (shuffle on level 3, hint on level 25) lights its button above the mask and
// points its arrow at it; the button waits for Got it, which gives one prop of its kind, and takes
// the next press.
TEST(TrustedScreens, PropTutorialPointsAtItsLitButtonWhichTakesThePressAfterGotIt)
{
    struct Case
    {
        int level;
        std::vector<std::string> shown;
        std::string button;
        int prop;
    };
    const Case cases[] = {{3, {}, "BtnReset", 0}, {25, {"HasShowProp1", "HasShowProp3"}, "BtnTip", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.level));
        E2e::Session session("trusted-prop-tutorial-" + std::to_string(c.level));
        E2e::StartAtHome(session);
        ASSERT_EQ(session.Quit(), 0) << session.Log();
        ASSERT_TRUE(MakePlayerAt(session.Player(), c.level, c.shown));
        session.Start();
        StartLevelFromHome(session);
        // A level's start may bring a limited-time offer over the tutorial.
        E2e::CloseOffer(session);
        const auto gotItOf = [](const E2e::Screen& s) { return s.AtPath("TopPanel/TutorialTip/BtnGotIt"); };
        E2e::Screen screen =
            session.WaitUntil([&](const E2e::Screen& s) { return gotItOf(s) != nullptr; }, 1200);
        screen = session.WaitUntilStill(600, 10);
        const E2e::Node* gotIt = gotItOf(screen);
        ASSERT_NE(gotIt, nullptr) << screen.Json();
        EXPECT_TRUE(gotIt->touchable);
        const E2e::Node* button = screen.Named(c.button);
        const E2e::Node* arrow = screen.AtPath("TopPanel/TutorialTip/Arrow");
        const E2e::Node* mask = screen.AtPath("TopPanel/Mask/Mask");
        ASSERT_NE(button, nullptr) << screen.Json();
        ASSERT_NE(arrow, nullptr) << screen.Json();
        ASSERT_NE(mask, nullptr) << screen.Json();
        // The arrow stands right above the button and points at its middle.
        EXPECT_NEAR(arrow->Centre().x, button->Centre().x, 6.0);
        EXPECT_GE(arrow->y, button->y + button->height - 4);
        EXPECT_LE(arrow->y, button->y + button->height + 40);
        // The button is drawn over the mask (lit) but a press there reaches the mask, not the prop.
        EXPECT_GT(IndexOf(screen, button), IndexOf(screen, mask)) << "the button lies under the mask";
        EXPECT_FALSE(button->touchable);
        const std::optional<E2e::GameReport> before = E2e::GameReport::From(screen);
        ASSERT_TRUE(before.has_value());
        screen = session.Tap(*button, 30);
        const std::optional<E2e::GameReport> pressedEarly = E2e::GameReport::From(screen);
        ASSERT_TRUE(pressedEarly.has_value());
        EXPECT_EQ(pressedEarly->props, before->props);
        EXPECT_EQ(pressedEarly->coins, before->coins);

        // Got it gives one prop of the kind and hands the button back to the panel. (A release may
        // bring a limited-time offer, which the player closes first.)
        E2e::CloseOffer(session);
        screen = session.WaitUntilStill(600, 10);
        gotIt = gotItOf(screen);
        ASSERT_NE(gotIt, nullptr) << screen.Json();
        screen = session.Tap(*gotIt, 40);
        const std::optional<E2e::GameReport> granted = E2e::GameReport::From(screen);
        ASSERT_TRUE(granted.has_value());
        EXPECT_EQ(granted->props[c.prop], before->props[c.prop] + 1);
        const E2e::Node* pressable = screen.Named(c.button);
        ASSERT_NE(pressable, nullptr) << screen.Json();
        EXPECT_TRUE(pressable->touchable) << screen.Json();
        screen = session.Tap(*pressable, 40);
        const std::optional<E2e::GameReport> used = E2e::GameReport::From(screen);
        ASSERT_TRUE(used.has_value());
        EXPECT_EQ(used->props[c.prop], granted->props[c.prop] - 1) << "the press after Got it used no prop";
        EXPECT_EQ(used->coins, granted->coins);
    }
}
