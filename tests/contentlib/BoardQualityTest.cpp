// What a board gives away at the start: readable answers, accidental copies, answers end to end.
#include "contentlib/BoardQuality.h"

#include <gtest/gtest.h>

using ContentLib::AssessBoard;
using ContentLib::Board;

namespace
{

Board Parse(const char* mtx, int rows, int cols)
{
    auto board = Board::Parse(mtx, rows, cols);
    EXPECT_TRUE(board.has_value()) << mtx;
    return board.value_or(*Board::Make(1, 1));
}

} // namespace

TEST(BoardQuality, CountsEachReadableAnswerOnce)
{
    // Top row "CAT0", bottom row "TACX": CAT reads twice, DOG not at all.
    const auto quality = AssessBoard(Parse("CAT0TACX", 2, 4), {"CAT", "DOG"});
    EXPECT_EQ(quality.readable, 1);
    EXPECT_EQ(quality.extraReadings, 1);
    EXPECT_EQ(ContentLib::ReadableAnswers(Parse("CAT0TACX", 2, 4), {"CAT", "DOG", "ACT"}), 1);
}

TEST(BoardQuality, APalindromeReadBothWaysIsOneReading)
{
    const auto quality = AssessBoard(Parse("LEVEL", 1, 5), {"LEVEL"});
    EXPECT_EQ(quality.readable, 1);
    EXPECT_EQ(quality.extraReadings, 0);
}

TEST(BoardQuality, FindsAnswersEndToEnd)
{
    struct Case
    {
        const char* mtx;
        int rows;
        int cols;
        std::vector<std::string> words;
        bool joined;
    };
    const Case cases[] = {
        {"PEACHPEARA", 1, 10, {"PEACH", "PEAR"}, true},
        // FILE read leftward, then SAW.
        {"ELIFSAW", 1, 7, {"FILE", "SAW"}, true},
        // One column, top to bottom: WAS, then ELIF; read upward FILESAW.
        {"WASELIF", 7, 1, {"SAW", "FILE"}, true},
        {"FILEXSAW", 1, 8, {"FILE", "SAW"}, false},
        // The same answer twice in a row is a copy, not two answers.
        {"SAWSAW", 1, 6, {"SAW"}, false},
        // Two equal answers of the list end to end are.
        {"SAWSAW", 1, 6, {"SAW", "SAW"}, true},
        // Across a row break nothing joins.
        {"00FILESAW0", 2, 5, {"FILE", "SAW"}, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(AssessBoard(Parse(c.mtx, c.rows, c.cols), c.words).joinedAnswers, c.joined) << c.mtx;
    }
}
