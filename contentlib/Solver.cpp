// Exhaustive search with memoisation over the orders in which a board's words can be found.
#include "contentlib/Solver.h"

#include <cstdint>
#include <unordered_set>

namespace ContentLib
{
namespace
{

bool IsUpperWord(const std::string& word)
{
    if (word.empty())
    {
        return false;
    }
    for (const char c : word)
    {
        if (c < 'A' || c > 'Z')
        {
            return false;
        }
    }
    return true;
}

class Search
{
public:
    Search(const std::vector<std::string>& words, std::size_t budget, std::size_t nodeBudget)
        : _words(words), _budget(budget), _nodeBudget(nodeBudget)
    {
    }

    // Returns 1 solvable, 0 unsolvable, -1 out of budget.
    int Run(const Board& board, std::uint32_t remaining, std::vector<SolveStep>& path)
    {
        if (remaining == 0)
        {
            return 1;
        }
        if (++_nodes > _nodeBudget)
        {
            return -1;
        }
        std::string key = board.Text();
        key.append(reinterpret_cast<const char*>(&remaining), sizeof(remaining));
        if (_dead.count(key) != 0)
        {
            return 0;
        }
        if (_dead.size() >= _budget)
        {
            return -1;
        }
        bool undecided = false;
        for (std::size_t i = 0; i < _words.size(); ++i)
        {
            if ((remaining & (1u << i)) == 0 || SameAsEarlierRemaining(i, remaining))
            {
                continue;
            }
            const auto& word = _words[i];
            for (const WordRun& run : board.FindRuns(word))
            {
                Board next = board;
                next.Remove(run, static_cast<int>(word.size()));
                path.push_back({i, run});
                const int result = Run(next, remaining & ~(1u << i), path);
                if (result == 1)
                {
                    return 1;
                }
                path.pop_back();
                if (result < 0)
                {
                    undecided = true;
                    break;
                }
            }
            if (undecided)
            {
                break;
            }
        }
        if (undecided)
        {
            return -1;
        }
        _dead.insert(std::move(key));
        return 0;
    }

    std::size_t Visited() const { return _dead.size(); }
    std::size_t Steps() const { return _nodes; }

private:
    // Equal words are interchangeable: only the first remaining one of them is tried.
    bool SameAsEarlierRemaining(std::size_t i, std::uint32_t remaining) const
    {
        for (std::size_t j = 0; j < i; ++j)
        {
            if ((remaining & (1u << j)) != 0 && _words[j] == _words[i])
            {
                return true;
            }
        }
        return false;
    }

    const std::vector<std::string>& _words;
    std::size_t _budget;
    std::size_t _nodeBudget;
    std::size_t _nodes = 0;
    std::unordered_set<std::string> _dead;
};

} // namespace

Verdict Solver::Solve(const Board& board, const std::vector<std::string>& words,
                      std::vector<SolveStep>* solution)
{
    _visited = 0;
    _steps = 0;
    if (words.empty())
    {
        if (solution != nullptr)
        {
            solution->clear();
        }
        return Verdict::Solvable;
    }
    if (words.size() > MaxWords)
    {
        return Verdict::Undecided;
    }
    for (const auto& word : words)
    {
        if (!IsUpperWord(word))
        {
            return Verdict::Unsolvable;
        }
    }
    const auto have = board.LetterCounts();
    const auto need = CountLetters(words);
    for (std::size_t i = 0; i < have.size(); ++i)
    {
        if (need[i] > have[i])
        {
            return Verdict::Unsolvable;
        }
    }
    Search search(words, _budget, _nodeBudget);
    std::vector<SolveStep> path;
    const std::uint32_t all = words.size() == 32 ? ~0u : ((1u << words.size()) - 1u);
    const int result = search.Run(board, all, path);
    _visited = search.Visited();
    _steps = search.Steps();
    if (result == 1)
    {
        if (solution != nullptr)
        {
            *solution = std::move(path);
        }
        return Verdict::Solvable;
    }
    return result == 0 ? Verdict::Unsolvable : Verdict::Undecided;
}

bool IsSolvable(std::string_view mtx, int rows, int cols, const std::vector<std::string>& words) noexcept
{
    try
    {
        const auto board = Board::Parse(mtx, rows, cols);
        if (!board)
        {
            return false;
        }
        Solver solver;
        return solver.Solve(*board, words) == Verdict::Solvable;
    }
    catch (...)
    {
        return false;
    }
}

} // namespace ContentLib
