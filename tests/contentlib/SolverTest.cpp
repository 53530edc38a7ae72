// The solver judges every order in which a board's words can be found.
#include "contentlib/Solver.h"

#include <gtest/gtest.h>

using ContentLib::Board;
using ContentLib::IsSolvable;
using ContentLib::Solver;
using ContentLib::Verdict;

// Top row "EF00", bottom row "CABD". Finding AB first (the first word, at its first run) drops F
// into column 1 and closes the emptied column 2: C, F and D stand apart and neither CD nor EF
// reads any more. Finding EF first lets AB and then CD read.
constexpr const char* GreedyTrap = "EF00CABD";
constexpr const char* GreedyTrapAfterAB = "E000CFD0";

TEST(Solver, FindsTheOrderThatAGreedyPlayerMisses)
{
    const auto board = Board::Parse(GreedyTrap, 2, 4);
    ASSERT_TRUE(board);
    std::vector<ContentLib::SolveStep> steps;
    Solver solver;
    ASSERT_EQ(solver.Solve(*board, {"AB", "CD", "EF"}, &steps), Verdict::Solvable);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].wordIndex, 2u);
}

TEST(Solver, JudgesBoardsByEveryOrder)
{
    struct Case
    {
        const char* mtx;
        int rows;
        int cols;
        std::vector<std::string> words;
        bool solvable;
    };
    const Case cases[] = {
        {GreedyTrap, 2, 4, {"AB", "CD", "EF"}, true},
        {GreedyTrapAfterAB, 2, 4, {"CD", "EF"}, false},
        {"0C0000P0000I0000NREDKKALB", 5, 5, {"BLACK", "PINK", "RED"}, true},
        // BLACK alone never reads: PINK must go first to bring C down.
        {"0C0000P0000I0000NREDKKALB", 5, 5, {"BLACK"}, false},
        // A word reads in every direction.
        {"BAAB", 1, 4, {"BA", "AB"}, true},
        // Letters missing for a word.
        {"CAT0", 1, 4, {"CATS"}, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(IsSolvable(c.mtx, c.rows, c.cols, c.words), c.solvable) << c.mtx;
    }
}

TEST(Solver, RefusesBadInputWithoutThrowing)
{
    EXPECT_FALSE(IsSolvable("AB", 2, 2, {"AB"}));
    EXPECT_FALSE(IsSolvable("AB", 1, 2, {"ab"}));
    EXPECT_FALSE(IsSolvable("AB", 1, 2, {""}));
    EXPECT_TRUE(IsSolvable("00", 1, 2, {}));
}

// The step budget ends a search that would take too long as Undecided, after no more steps.
TEST(Solver, StepBudgetEndsTheSearchAsUndecided)
{
    const auto board = Board::Parse(GreedyTrap, 2, 4);
    ASSERT_TRUE(board);
    Solver unlimited;
    ASSERT_EQ(unlimited.Solve(*board, {"AB", "CD", "EF"}), Verdict::Solvable);
    ASSERT_GT(unlimited.Steps(), 2u);
    Solver bounded(Solver::DefaultBudget, 2);
    EXPECT_EQ(bounded.Solve(*board, {"AB", "CD", "EF"}), Verdict::Undecided);
    EXPECT_LE(bounded.Steps(), 3u);
}
