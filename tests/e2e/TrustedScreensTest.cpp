// Screens a player must be able to trust, played through the screen: nothing covers what it asks the
// player to press, a prop's tutorial lights and points at its button, and popups show their content
// inside their panels.
#include "HomeSteps.h"
#include "Play.h"
#include "Session.h"

#include <gtest/gtest.h>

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
        if (node.kind == "scene" && node.name == "CharacterNode" && node.path.find("[CharacterNode]") != std::string::npos &&
            Overlaps(node, cover))
        {
            covered.push_back(node.path + " at " + std::to_string(node.Centre().x) + "," + std::to_string(node.Centre().y));
        }
    }
    return covered;
}
} // namespace

// The first level's tips stand clear of the blocks: the player reads PINK and then BLACK on the
// board where the tip asks for them and swipes them there.
TEST(TrustedScreens, FirstLevelTipsLeaveTheLettersTheyAskForInSight)
{
    E2e::Session session("trusted-first-level");
    E2e::Screen board = E2e::StartFromHome(session);
    ASSERT_TRUE(E2e::ShowsBoard(board)) << board.Json();
    for (const std::string word : {"PINK", "BLACK"})
    {
        SCOPED_TRACE(word);
        board = session.WaitUntil([](const E2e::Screen& s) { return s.AtPath("TopPanel/GameTip/TxtTip") != nullptr; }, 600);
        board = session.WaitUntilStill(900, 10);
        const E2e::Node* tip = board.AtPath("TopPanel/GameTip");
        ASSERT_NE(tip, nullptr) << "no tip for " << word << ":\n" << board.Json();
        const E2e::Node* text = board.AtPath("TopPanel/GameTip/TxtTip");
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->text.find(word), std::string::npos) << text->text;
        EXPECT_TRUE(CoveredBlocks(board, *tip).empty()) << "the tip covers blocks: " << testing::PrintToString(CoveredBlocks(board, *tip));
        const std::vector<E2e::Point> run = board.Run(word);
        ASSERT_EQ(run.size(), word.size()) << board.Json();
        session.Swipe(run, 60);
    }
    // Both words were taken where the tips asked for them: the tutorial has ended.
    board = session.WaitUntilStill(900, 10);
    EXPECT_EQ(board.AtPath("TopPanel/GameTip"), nullptr) << board.Json();
    EXPECT_FALSE(board.Run("RED").empty()) << board.Json();
}
