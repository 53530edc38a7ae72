// Exhaustive search with memoisation over the orders in which a board's words can be found.
#include "contentlib/Solver.h"

#include "contentlib/StateSet.h"

#include <cstdint>

namespace ContentLib
{
namespace
{

// Proves by search whether all words can be taken off a board in some order. Solve first settles
// the cases that need no search (empty or overlong lists, unreadable words, too few letters), then
// hands a bit mask of the words to Search::Run. Run takes one word off at one run, calls itself on
// the board that results, and backs out when that fails. States whose every continuation failed
// are remembered, so that reaching them by another order costs one lookup.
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
        _key.assign(board.Text());
        _key.append(reinterpret_cast<const char*>(&remaining), sizeof(remaining));
        if (_dead.Contains(_key))
        {
            return 0;
        }
        // Tested after the lookup, so that a state already known as dead still gets its answer
        // when the set is full.
        if (_dead.Size() >= _budget)
        {
            return -1;
        }
        // The boards and runs of each depth are made once and reused from one visit to the next;
        // there is one per find at most, so that no board a caller still reads ever moves.
        const std::size_t depth = path.size();
        // The depth is the number of finds so far, so the path must be empty on the first call.
        // Each depth reads the board of the one above and writes its own; resizing these vectors
        // later would break the references still held up the stack.
        if (_next.empty())
        {
            _runs.resize(_words.size() + 1);
            _next.assign(_words.size() + 1, board);
            // A settled board stays settled through every find.
            _settled = board.IsSettled();
        }
        bool undecided = false;
        for (std::size_t i = 0; i < _words.size(); ++i)
        {
            if ((remaining & (1u << i)) == 0 || SameAsEarlierRemaining(i, remaining))
            {
                continue;
            }
            const auto& word = _words[i];
            board.FindRuns(word, _runs[depth]);
            for (std::size_t r = 0; r < _runs[depth].size(); ++r)
            {
                const WordRun run = _runs[depth][r];
                Board& next = _next[depth];
                // Copied afresh for each run, because the try before it took letters out of this
                // board.
                next = board;
                if (_settled)
                {
                    next.RemoveFromSettled(run, static_cast<int>(word.size()));
                }
                else
                {
                    next.Remove(run, static_cast<int>(word.size()));
                }
                path.push_back({i, run});
                const int result = Run(next, remaining & ~(1u << i), path);
                // The path is left as it stands on success, so it holds the whole order when the
                // first call returns.
                if (result == 1)
                {
                    return 1;
                }
                path.pop_back();
                // Running out of budget proves nothing about this state, so it must not reach the
                // dead set; -1 goes straight up through every depth.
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
        // Built again because the deeper calls have overwritten the shared key.
        _key.assign(board.Text());
        _key.append(reinterpret_cast<const char*>(&remaining), sizeof(remaining));
        _dead.Insert(_key);
        return 0;
    }

    // Counts only the states proved dead, while Steps counts entries with words left. Three words
    // found without a wrong turn give 0 here and 3 steps.
    std::size_t Visited() const { return _dead.Size(); }
    std::size_t Steps() const { return _nodes; }

private:
    // Equal words are interchangeable: only the first remaining one of them is tried.
    bool SameAsEarlierRemaining(std::size_t i, std::uint32_t remaining) const
    {
        // With CAT listed twice and both remaining, only index 0 is tried; once its bit is
        // cleared, index 1 takes its turn.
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
    StateSet _dead;
    std::string _key;
    // Per depth of the search: the runs of the word being tried and the board after a find.
    std::vector<std::vector<WordRun>> _runs;
    std::vector<Board> _next;
    bool _settled = false;
};

} // namespace

Verdict Solver::Solve(const Board& board, const std::vector<std::string>& words,
                      std::vector<SolveStep>* solution)
{
    // Reset first, so that a verdict reached without a search reports zero for both.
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
    // Counts over the whole list: two words with two E each need four, and a board with three is
    // refused without a search.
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
    // Three words give binary 111. Shifting a 32-bit value by 32 is undefined, so a full list of
    // 32 gets its mask directly.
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
    // An exception leaving a noexcept function would end the process, so running out of memory,
    // for one, also reads as not proved.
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
