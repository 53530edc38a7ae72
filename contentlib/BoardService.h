// The rebuild verdict and the shuffled board of a level in play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ContentLib
{

// The board of a level in play as the game sends it: the board text, the remaining answer words
// joined by "," and the size "rows,cols".
struct PlayBoard
{
    int rows = 0;
    int cols = 0;
    std::string mtx;
    std::vector<std::string> words;

    // Reads the game's texts. The words are trimmed and upper-cased; a word that is then not A-Z
    // letters, an rc that is not two integers from 1 to 16 joined by ",", or a board text that is
    // not rows * cols characters of '0' and A-Z gives nothing (and the reason in `error`).
    static std::optional<PlayBoard> Read(std::string_view mtx, std::string_view remainWords,
                                         std::string_view rc, std::string* error = nullptr);
};

// Answers "isNeedRebuild" and "shuffle". Stateless apart from a shuffle counter that varies the
// shuffled boards; not thread-safe.
class BoardService
{
public:
    // The largest board side and the most remaining words the two calls accept (the game's
    // boards are far smaller); larger input gets an error answer.
    static constexpr int MaxPlaySide = 12;
    static constexpr std::size_t MaxPlayWords = 16;
    // Search steps the rebuild verdict may take (well under a frame's worth on the game's boards);
    // a search that needs more answers "needs rebuild".
    static constexpr std::size_t RebuildNodeBudget = 50'000;

    // {"need_rebuild":true,"mtx":"<new board>"} when no order of finding the remaining words is left
    // on the board, or when the board shows a blocked word (Blocklist::Builtin) outside the answers, with a
    // new solvable board of the same size holding exactly their letters;
    // {"need_rebuild":false,"mtx":""} when some order is left, when no words remain, or when the
    // words cannot fit the size at all; {"need_rebuild":true,...} also when the search for an order
    // runs out of its budget. Unreadable or out-of-range input gets {"error":"<reason>"}.
    std::string IsNeedRebuild(int levelId, std::string_view mtx, std::string_view remainWords,
                              std::string_view rc);

    // A new settled, solvable arrangement of exactly the remaining words' letters in the same size,
    // different from the given board whenever another arrangement exists. {"error":"<reason>"} for
    // unreadable or out-of-range input; the empty text when the board's letters are not exactly the
    // remaining words' letters;
    // an all-'0' board when no words remain on an empty board.
    std::string Shuffle(int levelId, std::string_view mtx, std::string_view remainWords, std::string_view rc);

private:
    static std::optional<PlayBoard> ReadPlay(std::string_view mtx, std::string_view remainWords,
                                             std::string_view rc, std::string& error);

    std::uint64_t _shuffles = 0;
};

} // namespace ContentLib
