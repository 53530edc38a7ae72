// The rebuild verdict and the shuffled board of a level in play.
#pragma once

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
    // not rows * cols characters of '0' and A-Z gives nothing.
    static std::optional<PlayBoard> Read(std::string_view mtx, std::string_view remainWords,
                                         std::string_view rc);
};

// Answers "isNeedRebuild" and "shuffle". Stateless apart from a shuffle counter that varies the
// shuffled boards; not thread-safe.
class BoardService
{
public:
    // {"need_rebuild":true,"mtx":"<new board>"} when no order of finding the remaining words is left
    // on the board, or when the board shows a blocked word (Blocklist::Builtin) outside the answers, with a
    // new solvable board of the same size holding exactly their letters;
    // {"need_rebuild":false,"mtx":""} when some order is left, when no words remain, or when the
    // words cannot fit the size at all. The empty text for unreadable input.
    std::string IsNeedRebuild(int levelId, std::string_view mtx, std::string_view remainWords,
                              std::string_view rc);

    // A new settled, solvable arrangement of exactly the remaining words' letters in the same size,
    // different from the given board whenever another arrangement exists. The empty text for
    // unreadable input or when the board's letters are not exactly the remaining words' letters;
    // an all-'0' board when no words remain on an empty board.
    std::string Shuffle(int levelId, std::string_view mtx, std::string_view remainWords, std::string_view rc);

private:
    std::uint64_t _shuffles = 0;
};

} // namespace ContentLib
