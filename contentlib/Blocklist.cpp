// Blocked-word look-ups on texts and boards, and the search through every reachable board.
#include "contentlib/Blocklist.h"

#include "contentlib/StateSet.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace ContentLib
{
namespace
{

// Parses a word list into three look-up structures and searches texts, single boards and whole
// trees of boards with them. FindOnBoard cuts a board into rows and columns and hands the
// promising ones to FindInLine, which narrows by three-letter opening, then by longer prefix, then
// by whole word. Screen walks the orders of finds depth first, calls FindOnBoard on each new state
// and remembers the states it has met. ScreenReachableBoards sets up one Screen per call, with the
// answers still to find held as bits of a mask.
char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::size_t Opening(const char* letters)
{
    // Reads the three letters as a base-26 number: ABC gives 0 * 676 + 1 * 26 + 2 = 28, and ZZZ
    // gives 17575, the last slot of _openings. All three must be A-Z, or the index falls outside
    // the table.
    return static_cast<std::size_t>((letters[0] - 'A') * 676 + (letters[1] - 'A') * 26 + (letters[2] - 'A'));
}

// True when some reading of an answer (either way) on `line` covers [begin, end).
bool InsideAnswer(const std::string& line, std::size_t begin, std::size_t end,
                  const std::vector<std::string>& answers)
{
    for (const auto& answer : answers)
    {
        if (answer.size() < end - begin)
        {
            continue;
        }
        const std::string reversed(answer.rbegin(), answer.rend());
        for (const std::string* form : {&answer, &reversed})
        {
            // Moves on by one letter rather than by the whole answer, so that overlapping
            // occurrences are tried too.
            for (auto at = line.find(*form); at != std::string::npos; at = line.find(*form, at + 1))
            {
                // A five-letter answer found at 2 covers [2, 7), so it excuses a hit at [4, 7) but
                // not one at [4, 8).
                if (at <= begin && at + form->size() >= end)
                {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace

Blocklist Blocklist::Parse(std::string_view text)
{
    Blocklist list;
    while (!text.empty())
    {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Drops the line break as well. A last line without one takes all the text that is left,
        // which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::string word;
        bool bad = false;
        for (const char c : line)
        {
            if (c == ' ' || c == '-' || c == '\'' || c == '\t' || c == '\r')
            {
                continue;
            }
            bad = bad || !IsLetter(c);
            word += Upper(c);
        }
        // The test for an empty word comes first because it also guards front() against an empty
        // line. The length test ensures the three letters that Opening reads.
        if (word.empty() || line.front() == '#' || bad || word.size() < 3)
        {
            continue;
        }
        list._openings[Opening(word.data())] = 1;
        list._longest = std::max(list._longest, word.size());
        // A six-letter word ABCDEF adds ABCD and ABCDE. Its first three letters are covered by
        // _openings and the full word by _words.
        for (std::size_t length = 4; length < word.size(); ++length)
        {
            list._prefixes.insert(word.substr(0, length));
        }
        list._words.insert(std::move(word));
    }
    return list;
}

const Blocklist& Blocklist::Builtin()
{
    // Parsed on the first call only; later calls, from any thread, get the same object.
    static const Blocklist list = Parse(BuiltinText());
    return list;
}

bool Blocklist::Contains(std::string_view word) const
{
    // Only the case is adapted. Unlike in Parse, spaces and hyphens stay, so a word containing
    // them matches nothing.
    std::string upper(word);
    for (char& c : upper)
    {
        c = Upper(c);
    }
    return _words.count(upper) != 0;
}

std::string Blocklist::FindInText(std::string_view text) const
{
    std::string word;
    // Runs one step past the end, so that a word reaching the end of the text is looked up as
    // well.
    for (std::size_t i = 0; i <= text.size(); ++i)
    {
        if (i < text.size() && IsLetter(text[i]))
        {
            word += Upper(text[i]);
            continue;
        }
        // Between words this looks up an empty string, which is never in the set because Parse
        // keeps only words of three letters or more.
        if (_words.count(word) != 0)
        {
            return word;
        }
        word.clear();
    }
    return {};
}

// Returns the hit with the earliest start, and among those the shortest that no answer covers. It
// reads forward only; FindOnBoard passes a reversed line for the other direction.
std::string Blocklist::FindInLine(const std::string& line, const std::vector<std::string>& answers) const
{
    for (std::size_t i = 0; i + 3 <= line.size(); ++i)
    {
        // The checks for empty cells must come before Opening, which can index only with letters.
        if (line[i] == Board::Empty || line[i + 1] == Board::Empty || line[i + 2] == Board::Empty ||
            _openings[Opening(line.data() + i)] == 0)
        {
            continue;
        }
        for (std::size_t length = 3; length <= _longest && i + length <= line.size(); ++length)
        {
            // Only the newest cell needs the test, since the earlier ones passed it at shorter
            // lengths.
            if (line[i + length - 1] == Board::Empty)
            {
                break;
            }
            std::string candidate = line.substr(i, length);
            // A hit covered by an answer does not end the loop: a longer blocked word from the
            // same start may reach beyond that answer.
            if (_words.count(candidate) != 0 && !InsideAnswer(line, i, i + length, answers))
            {
                return candidate;
            }
            // No longer blocked word begins with these letters.
            if (length >= 4 && _prefixes.count(candidate) == 0)
            {
                // Not tried at length 3, because _prefixes holds nothing shorter than four
                // letters.
                break;
            }
        }
    }
    return {};
}

std::string Blocklist::FindOnBoard(const Board& board, const std::vector<std::string>& answers) const
{
    if (_words.empty())
    {
        return {};
    }
    // The text lists the top row first: a row is read from it as it stands (step 1), a column
    // upward from its bottom cell (step -cols).
    const std::string& text = board.Text();
    const int rows = board.Rows();
    const int cols = board.Cols();
    // Shared by all calls of check, so that its storage is reused.
    std::string line;
    // The line of `length` cells from `start` by `step`, read where three of its letters open a
    // blocked word one way or the other: most lines are passed over without being copied.
    const auto check = [&](int start, int step, int length)
    {
        bool ahead = false;
        bool back = false;
        for (int i = 0; i + 3 <= length && !(ahead && back); ++i)
        {
            const char a = text[static_cast<std::size_t>(start + i * step)];
            const char b = text[static_cast<std::size_t>(start + (i + 1) * step)];
            const char c = text[static_cast<std::size_t>(start + (i + 2) * step)];
            if (a == Board::Empty || b == Board::Empty || c == Board::Empty)
            {
                continue;
            }
            const char forward[] = {a, b, c};
            // The same three cells as they open a word when the line is read from its far end.
            const char reversed[] = {c, b, a};
            ahead = ahead || _openings[Opening(forward)] != 0;
            back = back || _openings[Opening(reversed)] != 0;
        }
        std::string found;
        if (!ahead && !back)
        {
            return found;
        }
        line.clear();
        for (int i = 0; i < length; ++i)
        {
            line += text[static_cast<std::size_t>(start + i * step)];
        }
        if (ahead)
        {
            found = FindInLine(line, answers);
        }
        if (found.empty() && back)
        {
            // Positions now count from the other end, which InsideAnswer can handle because it
            // tries each answer both ways.
            found = FindInLine(std::string(line.rbegin(), line.rend()), answers);
        }
        return found;
    };
    for (int y = 0; y < rows; ++y)
    {
        // y counts from the bottom while the text starts at the top: with 4 rows of 5, y = 0
        // starts at index 15.
        if (auto found = check((rows - 1 - y) * cols, 1, cols); !found.empty())
        {
            return found;
        }
    }
    for (int x = 0; x < cols; ++x)
    {
        // With 4 rows of 5, column 2 is read at indices 17, 12, 7 and 2.
        if (auto found = check((rows - 1) * cols + x, -cols, rows); !found.empty())
        {
            return found;
        }
    }
    return {};
}

namespace
{

// Depth-first search over states made of a board and the answers still to find. It keeps
// references to the words and the blocklist, so both must outlive it.
class Screen
{
public:
    Screen(const std::vector<std::string>& words, const Blocklist& blocklist, std::size_t budget,
           BlockedSighting* found, bool stopAtDeadEnd)
        : _words(words), _blocklist(blocklist), _budget(budget), _found(found), _stopAtDeadEnd(stopAtDeadEnd)
    {
    }

    Screening Run(const Board& board, std::uint32_t remaining, int finds = 0)
    {
        // With no answer left the search returns at once, without checking this board, counting it
        // toward the budget or treating it as a dead end.
        if (remaining == 0)
        {
            return Screening::Clean;
        }
        _key.assign(board.Text());
        // The mask is part of the key because the same letters with other answers left allow other
        // finds and excuse other hits.
        _key.append(reinterpret_cast<const char*>(&remaining), sizeof(remaining));
        // A state met before can be passed over as Clean: any other result would already have
        // ended the search.
        if (!_seen.Insert(_key))
        {
            return Screening::Clean;
        }
        // Tested after the insertion, so a budget of 20,000 gives up on state 20,001.
        if (_seen.Size() > _budget)
        {
            return Screening::Undecided;
        }
        if (auto word = _blocklist.FindOnBoard(board, Left(remaining)); !word.empty())
        {
            if (_found != nullptr)
            {
                *_found = {std::move(word), finds};
            }
            return Screening::Blocked;
        }
        bool moved = false;
        // The boards and runs of this depth are kept from one visit to the next, so that a step
        // reuses their storage.
        // Made once, one per find at most, so that no board a caller still reads ever moves.
        const auto depth = static_cast<std::size_t>(finds);
        if (_next.empty())
        {
            _runs.resize(_words.size() + 1);
            _next.assign(_words.size() + 1, board);
            // A settled board stays settled through every find.
            _settled = board.IsSettled();
        }
        for (std::size_t i = 0; i < _words.size(); ++i)
        {
            if ((remaining & (1u << i)) == 0)
            {
                continue;
            }
            // Deeper calls use the entries of their own depth, so this list stays intact while the
            // loop below recurses.
            board.FindRuns(_words[i], _runs[depth]);
            for (std::size_t r = 0; r < _runs[depth].size(); ++r)
            {
                moved = true;
                Board& next = _next[depth];
                // Each run starts again from the unchanged parent board. A palindrome yields two
                // runs over the same cells, and the repeated state is then caught by _seen.
                next = board;
                if (_settled)
                {
                    next.RemoveFromSettled(_runs[depth][r], static_cast<int>(_words[i].size()));
                }
                else
                {
                    next.Remove(_runs[depth][r], static_cast<int>(_words[i].size()));
                }
                const Screening result = Run(next, remaining & ~(1u << i), finds + 1);
                // Blocked and Undecided both unwind the whole search from here.
                if (result != Screening::Clean)
                {
                    return result;
                }
            }
        }
        _deadEnd = _deadEnd || !moved;
        // Undecided is what makes the callers stop; a plain dead end is only noted and the search
        // goes on.
        return _deadEnd && _stopAtDeadEnd ? Screening::Undecided : Screening::Clean;
    }

    // True is certain as soon as it is set; false is conclusive only after Run has returned Clean.
    bool DeadEnd() const { return _deadEnd; }

private:
    // The words still to find for a set of them, made once per set.
    const std::vector<std::string>& Left(std::uint32_t remaining)
    {
        // References to map values survive later insertions, so the returned list stays valid as
        // the map grows.
        auto [at, added] = _left.try_emplace(remaining);
        if (added)
        {
            for (std::size_t i = 0; i < _words.size(); ++i)
            {
                if ((remaining & (1u << i)) != 0)
                {
                    at->second.push_back(_words[i]);
                }
            }
        }
        return at->second;
    }

    const std::vector<std::string>& _words;
    const Blocklist& _blocklist;
    std::size_t _budget;
    BlockedSighting* _found;
    bool _stopAtDeadEnd;
    bool _deadEnd = false;
    StateSet _seen;
    std::string _key;
    std::unordered_map<std::uint32_t, std::vector<std::string>> _left;
    // Per depth of the search: the runs of the word being tried and the board after a find.
    std::vector<std::vector<WordRun>> _runs;
    std::vector<Board> _next;
    // Taken from the starting board on the first visit; it chooses between the two ways of
    // removing a run.
    bool _settled = false;
};

} // namespace

Screening ScreenReachableBoards(const Board& board, const std::vector<std::string>& words,
                                const Blocklist& blocklist, std::size_t stateBudget, BlockedSighting* found,
                                bool* deadEnd, bool stopAtDeadEnd)
{
    // The mask has one bit per word. On this path neither found nor deadEnd is written.
    if (words.size() > 32)
    {
        return Screening::Undecided;
    }
    Screen screen(words, blocklist, stateBudget, found, stopAtDeadEnd);
    // Three words give 0b111. A shift by 32 would be undefined, so a full mask is written out on
    // its own.
    const std::uint32_t all = words.size() == 32 ? ~0u : ((1u << words.size()) - 1u);
    const Screening result = screen.Run(board, all);
    if (deadEnd != nullptr)
    {
        *deadEnd = screen.DeadEnd();
    }
    return result;
}

} // namespace ContentLib
