// Offensive and vulgar words that no board, answer or description may show.
#pragma once

#include "contentlib/Board.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ContentLib
{

// A set of blocked words (upper-case A-Z, three letters or more). Immutable once made; safe to
// share between threads.
class Blocklist
{
public:
    // Reads one entry a line; blank lines and lines starting with '#' are skipped. Spaces, hyphens
    // and apostrophes are dropped and letters upper-cased, so "ball sack" blocks BALLSACK; an entry
    // that then holds anything but letters, or fewer than three, is skipped.
    static Blocklist Parse(std::string_view text);
    // The list compiled into the library (data/blocklist/*.txt).
    static const Blocklist& Builtin();
    // The compiled-in text of the list files.
    static std::string_view BuiltinText();

    std::size_t Size() const { return _words.size(); }
    // True when `word` (any case) is a blocked word.
    bool Contains(std::string_view word) const;
    // The first blocked word that `text` (any case) holds as a whole word, words being runs of
    // letters; empty when none.
    std::string FindInText(std::string_view text) const;
    // The first blocked word that reads along a row or a column of `board`, in either direction,
    // and does not lie inside a reading of one of `answers` on that line (GLASS may hold ASS);
    // empty when none.
    std::string FindOnBoard(const Board& board, const std::vector<std::string>& answers) const;

private:
    std::string FindInLine(const std::string& line, const std::vector<std::string>& answers) const;

    std::unordered_set<std::string> _words;
    std::size_t _longest = 0;
    // Every opening of four letters or more that a longer blocked word begins with: a line's
    // letters are read on only while they could still become one.
    std::unordered_set<std::string> _prefixes;
    // Bit per three-letter opening of a blocked word: most lines are passed over on it.
    std::vector<char> _openings = std::vector<char>(26 * 26 * 26, 0);
};

// What became of a search through every board a player can reach.
enum class Screening
{
    Clean,
    Blocked,
    Undecided,
};

// Follows every order in which the answers can be found on `board`, at every run where each reads
// (the falls and column closings between them included, as the solver does), and checks each board
// met against `blocklist`. Blocked when one of them shows a blocked word; Undecided when more than
// `stateBudget` distinct boards would have to be seen. Words must be upper-case A-Z. When Blocked
// and `found` is given, it receives the blocked word and the number of finds before the board that
// shows it. When Clean and `deadEnd` is given, it receives whether some order of finds ends on a
// board where no remaining answer reads (a dead end: the rest cannot be reached).
struct BlockedSighting
{
    std::string word;
    int finds = 0;
};
// With `stopAtDeadEnd` the search ends at the first dead end it meets: Undecided, `deadEnd` set.
Screening ScreenReachableBoards(const Board& board, const std::vector<std::string>& words,
                                const Blocklist& blocklist, std::size_t stateBudget = 20'000,
                                BlockedSighting* found = nullptr, bool* deadEnd = nullptr,
                                bool stopAtDeadEnd = false);

} // namespace ContentLib
