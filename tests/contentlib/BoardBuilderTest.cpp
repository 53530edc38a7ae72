// Built boards are settled, of the asked size, hold exactly the words' letters and are solvable.
#include "contentlib/BoardBuilder.h"

#include "contentlib/Board.h"
#include "contentlib/Solver.h"

#include <gtest/gtest.h>

using ContentLib::Board;
using ContentLib::BuildBoard;

TEST(BoardBuilder, BuildsSolvableBoardsOfEverySize)
{
    struct Case
    {
        std::vector<std::string> words;
        int rows;
        int cols;
    };
    const Case cases[] = {
        {{"PINK", "BLACK", "RED"}, 5, 5},
        {{"APPLE", "PEAR", "FIG", "PLUM"}, 5, 5},
        {{"HAMMER", "SAW", "DRILL", "WRENCH", "PLIERS", "AXE", "FILE", "CHISEL"}, 7, 7},
        {{"ROBIN", "CROW", "OWL", "EAGLE", "SWAN", "DUCK"}, 6, 6},
        {{"A"}, 1, 1},
    };
    for (const auto& c : cases)
    {
        for (std::uint64_t seed = 0; seed < 20; ++seed)
        {
            const auto mtx = BuildBoard(c.words, c.rows, c.cols, seed);
            ASSERT_TRUE(mtx) << c.words.front() << " seed " << seed;
            const auto board = Board::Parse(*mtx, c.rows, c.cols);
            ASSERT_TRUE(board);
            EXPECT_TRUE(board->IsSettled());
            EXPECT_FALSE(board->HasInnerGap());
            EXPECT_EQ(board->LetterCounts(), ContentLib::CountLetters(c.words));
            EXPECT_TRUE(ContentLib::IsSolvable(*mtx, c.rows, c.cols, c.words));
        }
    }
}

TEST(BoardBuilder, IsDeterministicPerSeed)
{
    const std::vector<std::string> words{"APPLE", "PEAR", "FIG", "PLUM"};
    EXPECT_EQ(BuildBoard(words, 5, 5, 7), BuildBoard(words, 5, 5, 7));
}

TEST(BoardBuilder, RefusesWhatCannotFit)
{
    EXPECT_FALSE(BuildBoard({"ABCDEF"}, 5, 5, 1));
    EXPECT_FALSE(BuildBoard({"ABCDE", "ABCDE", "ABCDE", "ABCDE", "ABCDE", "A"}, 5, 5, 1));
    EXPECT_FALSE(BuildBoard({"apple"}, 5, 5, 1));
    EXPECT_FALSE(BuildBoard({}, 5, 5, 1));
    EXPECT_FALSE(BuildBoard({"CAT"}, 0, 5, 1));
}
