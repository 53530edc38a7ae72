// Built boards are settled, of the asked size, hold exactly the words' letters and are solvable.
#include "contentlib/BoardBuilder.h"

#include "contentlib/Board.h"
#include "contentlib/BoardQuality.h"
#include "contentlib/Solver.h"

#include <gtest/gtest.h>

using ContentLib::Board;
using ContentLib::BoardGoal;
using ContentLib::BuildBoard;

namespace
{

// Builds boards from fixed word lists over a range of seeds and checks them with the board parser,
// the solver and the quality measures. One test uses the default goal on several sizes, down to
// one cell. Others ask, through Open, for one to three readable answers and run over the shared
// Puzzles. The rest cover repeatability and input that must give no board. Seeds are fixed, so a
// failure can be repeated.
struct Words
{
    std::vector<std::string> words;
    int rows;
    int cols;
};

// Word lists of three or more words, from the first levels' size to the largest.
const Words Puzzles[] = {
    {{"PINK", "BLACK", "RED"}, 5, 5},
    {{"APPLE", "PEAR", "FIG", "PLUM"}, 5, 5},
    {{"PEACH", "PEAR", "APPLE", "FIG", "PLUM"}, 6, 6},
    {{"ROBIN", "CROW", "OWL", "EAGLE", "SWAN", "DUCK"}, 6, 6},
    {{"HAMMER", "SAW", "DRILL", "WRENCH", "PLIERS", "AXE", "FILE", "CHISEL"}, 7, 7},
};

// Sets only the number of answers to show; the other fields keep their defaults.
BoardGoal Open(int words)
{
    BoardGoal goal;
    goal.openWords = words;
    return goal;
}

} // namespace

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
            // Equal counts rule out both a lost letter and a filler letter.
            EXPECT_EQ(board->LetterCounts(), ContentLib::CountLetters(c.words));
            EXPECT_TRUE(ContentLib::IsSolvable(*mtx, c.rows, c.cols, c.words));
        }
    }
}

TEST(BoardBuilder, IsDeterministicPerSeed)
{
    const std::vector<std::string> words{"APPLE", "PEAR", "FIG", "PLUM"};
    EXPECT_EQ(BuildBoard(words, 5, 5, 7), BuildBoard(words, 5, 5, 7));
    // Checked again with a goal, since that is a separate input to the builder.
    EXPECT_EQ(BuildBoard(words, 5, 5, 7, Open(1)), BuildBoard(words, 5, 5, 7, Open(1)));
}

TEST(BoardBuilder, NeverShowsEveryAnswerNorTwoEndToEnd)
{
    for (const auto& p : Puzzles)
    {
        // For the three-word puzzle a goal of 3 asks for every answer, yet the board must still
        // show at most two.
        for (const int open : {1, 2, 3})
        {
            for (std::uint64_t seed = 0; seed < 12; ++seed)
            {
                const auto mtx = BuildBoard(p.words, p.rows, p.cols, seed, Open(open));
                ASSERT_TRUE(mtx) << p.words.front() << " seed " << seed;
                const auto quality = ContentLib::AssessBoard(*Board::Parse(*mtx, p.rows, p.cols), p.words);
                EXPECT_LT(quality.readable, static_cast<int>(p.words.size())) << *mtx;
                EXPECT_FALSE(quality.joinedAnswers) << *mtx;
                EXPECT_TRUE(ContentLib::IsSolvable(*mtx, p.rows, p.cols, p.words)) << *mtx;
            }
        }
    }
}

TEST(BoardBuilder, ShowsAboutAsManyAnswersAsTheGoalAsks)
{
    for (const auto& p : Puzzles)
    {
        // Indexed by the goal itself, 1 to 3, so slot 0 stays unused.
        int total[4] = {0, 0, 0, 0};
        int onGoal[4] = {0, 0, 0, 0};
        constexpr int Seeds = 20;
        for (const int open : {1, 2, 3})
        {
            for (std::uint64_t seed = 0; seed < Seeds; ++seed)
            {
                const auto mtx = BuildBoard(p.words, p.rows, p.cols, seed, Open(open));
                ASSERT_TRUE(mtx);
                const int readable =
                    ContentLib::ReadableAnswers(*Board::Parse(*mtx, p.rows, p.cols), p.words);
                total[open] += readable;
                // Showing fewer answers than asked also counts as on goal; the growing totals
                // below guard against boards that always show too few.
                onGoal[open] += readable <= open ? 1 : 0;
            }
        }
        // 20 * 9 / 10 = 18, so two seeds of the twenty may show more than asked.
        EXPECT_GE(onGoal[1], Seeds * 9 / 10) << p.words.front();
        EXPECT_GE(onGoal[2], Seeds * 9 / 10) << p.words.front();
        EXPECT_LT(total[1], total[2]) << p.words.front();
        // With three words a goal of 3 cannot be met, as one answer must stay hidden, so its total
        // need not exceed that of goal 2.
        if (p.words.size() > 3)
        {
            EXPECT_LT(total[2], total[3]) << p.words.front();
        }
    }
}

// In turn: a word of six letters on a side of five, 5 * 5 + 1 = 26 letters for 25 cells, lowercase
// letters, no words, and a board without rows.
TEST(BoardBuilder, RefusesWhatCannotFit)
{
    EXPECT_FALSE(BuildBoard({"ABCDEF"}, 5, 5, 1));
    EXPECT_FALSE(BuildBoard({"ABCDE", "ABCDE", "ABCDE", "ABCDE", "ABCDE", "A"}, 5, 5, 1));
    EXPECT_FALSE(BuildBoard({"apple"}, 5, 5, 1));
    EXPECT_FALSE(BuildBoard({}, 5, 5, 1));
    EXPECT_FALSE(BuildBoard({"CAT"}, 0, 5, 1));
}
