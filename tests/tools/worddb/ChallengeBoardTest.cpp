// Tests of challenge board sizing: a size whose boards would show every answer is passed over.
#include "worddb/ChallengeBoard.h"

#include "contentlib/Board.h"
#include "contentlib/BoardQuality.h"
#include "contentlib/Solver.h"

#include <gtest/gtest.h>

namespace Tools::WordDb
{
namespace
{

// Three five-letter words fill a 5 x 5 board only as three full rows, every answer in sight.
TEST(BuildChallengeBoard, GrowsPastASizeThatShowsEveryAnswer)
{
    const std::vector<std::string> words = {"MONEY", "SMALL", "PIECE"};
    const auto built = BuildChallengeBoard(words, 500053, "test");
    EXPECT_GT(built.Rows * built.Cols, 25);
    EXPECT_LE(built.Rows, 7);
    EXPECT_LE(built.Cols, 7);
    const auto board = ContentLib::Board::Parse(built.Mtx, built.Rows, built.Cols);
    ASSERT_TRUE(board.has_value()) << built.Mtx;
    EXPECT_TRUE(board->IsSettled()) << built.Mtx;
    EXPECT_EQ(board->LetterCounts(), ContentLib::CountLetters(words)) << built.Mtx;
    EXPECT_TRUE(ContentLib::IsSolvable(built.Mtx, built.Rows, built.Cols, words)) << built.Mtx;
    const auto quality = ContentLib::AssessBoard(*board, words);
    EXPECT_LT(quality.readable, 3) << built.Mtx;
    EXPECT_FALSE(quality.joinedAnswers) << built.Mtx;
    EXPECT_EQ(BuildChallengeBoard(words, 500053, "test").Mtx, built.Mtx);
}

TEST(BuildChallengeBoard, KeepsTheSmallestSizeWhenItHidesAnAnswer)
{
    const std::vector<std::string> words = {"PINK", "BLACK", "RED"};
    const auto built = BuildChallengeBoard(words, 7, "test");
    EXPECT_EQ(built.Rc(), "5,5") << built.Mtx;
    const auto board = ContentLib::Board::Parse(built.Mtx, built.Rows, built.Cols);
    ASSERT_TRUE(board.has_value()) << built.Mtx;
    EXPECT_LT(ContentLib::AssessBoard(*board, words).readable, 3) << built.Mtx;
}

} // namespace
} // namespace Tools::WordDb

namespace Tools::WordDb
{
namespace
{

// A quotation of two answers is a puzzle too: one of them stays hidden until the other is found.
TEST(BuildChallengeBoard, TwoAnswersNeverBothShowAtTheStart)
{
    const std::vector<std::vector<std::string>> cases = {
        {"BEGUN", "HALF"}, {"HOPE", "WAKING"}, {"ROTTEN", "WOOD"}};
    for (const auto& words : cases)
    {
        const auto built = BuildChallengeBoard(words, 20, "test");
        const auto board = ContentLib::Board::Parse(built.Mtx, built.Rows, built.Cols);
        ASSERT_TRUE(board.has_value()) << built.Mtx;
        EXPECT_EQ(ContentLib::AssessBoard(*board, words).readable, 1) << words.front() << ": " << built.Mtx;
        EXPECT_TRUE(ContentLib::IsSolvable(built.Mtx, built.Rows, built.Cols, words)) << built.Mtx;
    }
}

} // namespace
} // namespace Tools::WordDb
