// A new player's first minutes, played through the screen: the home panel, its start button, and
// level 1 won by swiping its three words where the board shows them.
#include "HomeSteps.h"
#include "Session.h"

#include <gtest/gtest.h>

namespace
{
bool ShowsBoard(const E2e::Screen& screen)
{
    return screen.Blocks().size() >= 9;
}
} // namespace

TEST(FirstLevel, NewPlayerStartsLevelOneFromHomeAndWinsItBySwiping)
{
    E2e::Session session("first-level");
    E2e::Screen home = E2e::StartAtHome(session);
    const E2e::Node* start = home.AtPath("Main/BtnStart");
    ASSERT_NE(start, nullptr) << "no start button on the home screen:\n" << home.Json();
    EXPECT_TRUE(start->touchable);

    session.Tap(*start);
    E2e::Screen board = session.WaitUntil(ShowsBoard, 1200);
    ASSERT_TRUE(ShowsBoard(board)) << board.Json();
    for (const std::string word : {"PINK", "BLACK", "RED"})
    {
        SCOPED_TRACE(word);
        // The board settles (drop-in, falls, closing columns) before the word is read off it.
        board = session.WaitUntilStill(900, 10);
        const std::vector<E2e::Point> run = board.Run(word);
        ASSERT_EQ(run.size(), word.size()) << "the word cannot be read on the board:\n" << board.Json();
        session.Swipe(run, 60);
    }
    const E2e::Screen after = session.WaitUntil([](const E2e::Screen& s) { return s.Blocks().empty(); }, 900);
    EXPECT_TRUE(after.Blocks().empty()) << after.Json();
    session.Wait(120);
    EXPECT_EQ(session.Quit(), 0) << session.Log();

    const nlohmann::json global = session.Record("GlobalEntity");
    ASSERT_TRUE(global.is_object()) << "tables: " << testing::PrintToString(session.Tables());
    EXPECT_EQ(global.value("CurrentLevel", 0), 2);
    EXPECT_EQ(global.value("UnlockMaxLevel", 0), 2);
}
