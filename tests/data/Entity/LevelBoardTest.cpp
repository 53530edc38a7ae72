// The board grids on their own: reading a board string, the fall, a column closing in two steps.
#include "data/Entity/LevelBoard.h"

#include "data/Entity/GlobalConst.h"

#include <gtest/gtest.h>

namespace
{

using Game::Entity::LevelBoard;

// The string gives the top row first, but y counts from the bottom: "AB" fills the top row, so B
// is at x = 1, y = 1 with id 1 * 3 + 1 = 4. An empty cell and a cell outside the board both give
// NullId.
TEST(LevelBoard, AShortBoardStringIsReadWithEmptyCellsAndReported)
{
    LevelBoard board;
    EXPECT_FALSE(board.Resolve(2, 3, "AB"));
    EXPECT_EQ(board.Text(), "AB0000");
    EXPECT_EQ(board.Ids()(1, 1), 4);
    EXPECT_EQ(board.IdAt({2, 1}), Game::GlobalConst::NullId);
    EXPECT_EQ(board.IdAt({5, 5}), Game::GlobalConst::NullId);
    EXPECT_TRUE(board.Resolve(2, 3, "AB0CDE"));
}

TEST(LevelBoard, BlocksKeepTheirIdsThroughAFallAndAClosingCommittedLater)
{
    // Top row "A0B0", bottom row "C0DE"; B is cleared, and column 1 is empty.
    LevelBoard board;
    ASSERT_TRUE(board.Resolve(2, 4, "A0B0C0DE"));
    // Ids count from the bottom left, so the bottom row is 0 to 3 and B, above D, is 4 + 2 = 6.
    board.Clear({6});
    const LevelBoard::FallResult fall = board.Fall();
    EXPECT_TRUE(fall.innerGap);
    EXPECT_EQ(fall.tallest, 2);
    EXPECT_EQ(board.ActualRows(), (std::vector<std::int32_t>{2, 0, 1, 1}));
    EXPECT_EQ(board.Text(), "A000C0DE");

    std::string closed;
    // Combine works out the closed board without applying it: C and A, ids 0 and 4, would move one
    // column right, while the board's text and cells stay as they were until Replace.
    const std::vector<std::int32_t> moved = board.Combine(closed);
    EXPECT_EQ(closed, "0A000CDE");
    EXPECT_EQ(moved, (std::vector<std::int32_t>{0, 4}));
    EXPECT_EQ(board.Text(), "A000C0DE");
    EXPECT_EQ(board.CellOf(0), (Engine::Vector2Int{0, 0}));
    board.Replace();
    board.ReplaceActualRows();
    EXPECT_EQ(board.Text(), closed);
    EXPECT_EQ(board.CellOf(0), (Engine::Vector2Int{1, 0}));
    EXPECT_EQ(board.LetterOf(2), 'D');
    EXPECT_EQ(board.ActualRows(), (std::vector<std::int32_t>{0, 1, 1, 1}));
    // Blocks 0 and 2 are neighbours only after the closing, C at x = 1 and D at x = 2, which is
    // direction 1, towards larger x.
    EXPECT_EQ(board.Direction({0, 2}), 1);
    // Order does not matter but the number of each letter does, so a second A is refused.
    EXPECT_TRUE(board.HoldsTheLettersOf("EDCA0000"));
    EXPECT_FALSE(board.HoldsTheLettersOf("EDCAA000"));
}

} // namespace
