// The board rules: reading runs, gravity and closing of inner columns.
#include "contentlib/Board.h"

#include <gtest/gtest.h>
#include <string_view>

using ContentLib::Board;
using ContentLib::Direction;

namespace
{

Board Parse(const char* mtx, int rows, int cols)
{
    auto board = Board::Parse(mtx, rows, cols);
    EXPECT_TRUE(board.has_value()) << mtx;
    return board.value_or(*Board::Make(1, 1));
}

} // namespace

TEST(Board, ParseAddressesCellsFromTheBottomLeft)
{
    const Board board = Parse("0C0000P0000I0000NREDKKALB", 5, 5);
    EXPECT_EQ(board.At(0, 0), 'K');
    EXPECT_EQ(board.At(4, 0), 'B');
    EXPECT_EQ(board.At(1, 4), 'C');
    EXPECT_EQ(board.At(0, 4), '0');
    EXPECT_EQ(board.Text(), "0C0000P0000I0000NREDKKALB");
}

TEST(Board, ParseRefusesMalformedText)
{
    EXPECT_FALSE(Board::Parse("ABC", 2, 2));
    EXPECT_FALSE(Board::Parse("abcd", 2, 2));
    EXPECT_FALSE(Board::Parse("AB D", 2, 2));
    EXPECT_FALSE(Board::Parse("", 0, 0));
    EXPECT_FALSE(Board::Parse(std::string(17 * 17, 'A'), 17, 17));
}

TEST(Board, FindsRunsInAllFourDirections)
{
    // Top row "CAT0", bottom row "DOG0".
    const Board board = Parse("TAC0GOD0", 2, 4);
    const auto leftward = board.FindRuns("CAT");
    ASSERT_EQ(leftward.size(), 1u);
    EXPECT_EQ(leftward[0].direction, Direction::Leftward);
    EXPECT_EQ(leftward[0].x, 2);
    EXPECT_EQ(leftward[0].y, 1);
    const auto up = board.FindRuns("GT");
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].direction, Direction::Upward);
    const auto down = board.FindRuns("TG");
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].direction, Direction::Downward);
    EXPECT_TRUE(board.FindRuns("TAG").empty());
}

TEST(Board, RunsStopAtEmptyCells)
{
    const Board board = Parse("CA0T", 1, 4);
    EXPECT_TRUE(board.FindRuns("CAT").empty());
}

TEST(Board, RemovalLetsTheBlocksAboveFall)
{
    // Column 0 from the bottom: A, B, C. Removing B drops C onto A.
    Board board = Parse("C0B0A0", 3, 2);
    board.Remove({0, 1, Direction::Rightward}, 1);
    EXPECT_EQ(board.Text(), "00C0A0");
    EXPECT_TRUE(board.IsSettled());
}

TEST(Board, EmptiedInnerColumnsCloseTowardTheCentre)
{
    struct Case
    {
        const char* before;
        int cols;
        int removeX;
        const char* after;
    };
    // One row each; the removed one-letter word empties column removeX.
    const Case cases[] = {
        {"ABCDE", 5, 1, "0ACDE"}, // left half: column 0 moves right
        {"ABCDE", 5, 2, "ABDE0"}, // the middle column belongs to the right half
        {"ABCD", 4, 2, "ABD0"}, // right half: column 3 moves left
        {"ABCD", 4, 1, "0ACD"}, // four columns, column 1: column 0 moves right
        {"ABCD0", 5, 0, "0BCD0"}, // an emptied edge column stays empty
    };
    for (const auto& c : cases)
    {
        Board board = Parse(c.before, 1, c.cols);
        board.Remove({c.removeX, 0, Direction::Rightward}, 1);
        EXPECT_EQ(board.Text(), c.after) << c.before << " without column " << c.removeX;
    }
}

TEST(Board, TwoAdjacentLeftGapsCloseTwice)
{
    // Columns 1 and 2 of six empty after the removal; column 0 moves right twice.
    Board board = Parse("ABCDEF", 1, 6);
    board.Remove({1, 0, Direction::Rightward}, 2);
    EXPECT_EQ(board.Text(), "00ADEF");
}

TEST(Board, TheFirstLevelPlaysAsDescribed)
{
    Board board = Parse("0C0000P0000I0000NREDKKALB", 5, 5);
    EXPECT_TRUE(board.FindRuns("BLACK").empty());
    const auto pink = board.FindRuns("PINK");
    ASSERT_EQ(pink.size(), 1u);
    board.Remove(pink[0], 4);
    EXPECT_EQ(board.FindRuns("BLACK").size(), 1u);
}

// On a settled board, the fall confined to the run's columns gives what the whole board's fall
// gives, for every run of every word that reads on it, across, down and closing a column.
TEST(Board, RemovalFromASettledBoardMatchesTheFullFall)
{
    const Board start = Parse("000000"
                              "0C00A0"
                              "0AT0RT"
                              "DOGCAT",
                              4, 6);
    for (const char* word : {"CAT", "TAC", "DOG", "CA", "AT", "TA", "OA", "RT", "C", "D", "T"})
    {
        for (const auto& run : start.FindRuns(word))
        {
            Board whole = start;
            whole.Remove(run, static_cast<int>(std::string_view(word).size()));
            Board confined = start;
            confined.RemoveFromSettled(run, static_cast<int>(std::string_view(word).size()));
            EXPECT_EQ(confined.Text(), whole.Text()) << word << " at " << run.x << "," << run.y;
        }
    }
}
