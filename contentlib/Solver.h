// Proves whether the answer words of a board can all be found, in some order, by the game's rules.
#pragma once

#include "contentlib/Board.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ContentLib
{

// Outcome of a search: proved solvable, proved unsolvable, or stopped by the state budget.
enum class Verdict
{
    Solvable,
    Unsolvable,
    Undecided,
};

// One step of a solution: which word (index into the word list) is found where.
struct SolveStep
{
    std::size_t wordIndex = 0;
    WordRun run;
};

// Depth-first search over the orders of finding the words, with memoised dead states (board text
// plus the set of words still to find). Each word is tried at every run on which it reads, so a
// board is judged on every choice a player could make. Stateless between calls; not thread-safe
// per instance.
class Solver
{
public:
    // Words per search at most; longer lists are refused (Undecided).
    static constexpr std::size_t MaxWords = 32;
    // Default number of distinct states visited before the search gives up as Undecided.
    static constexpr std::size_t DefaultBudget = 2'000'000;
    // Default number of search steps (states entered, remembered or not) before it gives up as
    // Undecided: bounds the time of one search on any board.
    static constexpr std::size_t DefaultNodeBudget = 20'000'000;

    explicit Solver(std::size_t stateBudget = DefaultBudget, std::size_t nodeBudget = DefaultNodeBudget)
        : _budget(stateBudget), _nodeBudget(nodeBudget)
    {
    }

    // Judges `board` with `words` still to find. Words must be non-empty and upper-case A-Z,
    // otherwise the verdict is Unsolvable (such a word can never be read). An empty list is
    // Solvable. When `solution` is given and the verdict is Solvable it receives one order.
    Verdict Solve(const Board& board, const std::vector<std::string>& words,
                  std::vector<SolveStep>* solution = nullptr);

    // Distinct states the last Solve visited.
    std::size_t VisitedStates() const { return _visited; }
    // Search steps the last Solve took.
    std::size_t Steps() const { return _steps; }

private:
    std::size_t _budget;
    std::size_t _nodeBudget;
    std::size_t _visited = 0;
    std::size_t _steps = 0;
};

// True when the board text `mtx` (rows x cols, top row first) is proved solvable with `words`.
// A malformed board, bad words or an undecided search give false. Never throws.
bool IsSolvable(std::string_view mtx, int rows, int cols, const std::vector<std::string>& words) noexcept;

} // namespace ContentLib
