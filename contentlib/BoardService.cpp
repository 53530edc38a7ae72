// Rebuild verdicts from the solver and new boards from the builder.
#include "contentlib/BoardService.h"

#include "contentlib/Blocklist.h"
#include "contentlib/Board.h"
#include "contentlib/BoardBuilder.h"
#include "contentlib/BoardQuality.h"
#include "contentlib/ErrorAnswer.h"
#include "contentlib/Random.h"
#include "contentlib/Solver.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace ContentLib
{
namespace
{

// Returns a view into the caller's text, so that text must outlive the result. The casts are
// needed because isspace is undefined for negative char values.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0)
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0)
    {
        text.remove_suffix(1);
    }
    return text;
}

// Reads one side of the size. Spaces around it are dropped, so " 7 " and "07" both give 7, while
// "007" is too long and "+7" holds a character that is not a digit. With two digits at most the
// value stays below 100 and cannot overflow.
std::optional<int> Side(std::string_view text)
{
    text = Trim(text);
    if (text.empty() || text.size() > 2)
    {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
        {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > Board::MaxSide)
    {
        return std::nullopt;
    }
    return value;
}

// A new board for a player who must go on from it: one without a dead end that keeps an answer
// hidden whenever a few seeds give one, else one with a dead end that keeps an answer hidden, else
// any solvable board.
std::optional<std::string> PlayableBoard(const std::vector<std::string>& words, int rows, int cols,
                                         std::uint64_t seed)
{
    // The first solvable board that shows every answer, kept in case no build hides one.
    std::optional<std::string> inSight;
    const auto hidesOne = [&](const std::optional<std::string>& board)
    {
        if (!board)
        {
            return false;
        }
        // A single word has nothing to hide, so any board for it is accepted. The parse result is
        // used without a check, which relies on the builder returning exactly rows * cols cells.
        if (words.size() < 2 ||
            ReadableAnswers(*Board::Parse(*board, rows, cols), words) < static_cast<int>(words.size()))
        {
            return true;
        }
        // Only the first such board is kept. The builds without dead ends run first, so a board
        // from them is not displaced by a later one that may have a dead end.
        inSight = inSight ? inSight : board;
        return false;
    };
    BoardGoal goal;
    goal.deadEnds = DeadEnds::Forbidden;
    // The two strict builds mix in 0 and 1 and the looser one below mixes in 2, so each build
    // starts from its own seed.
    for (std::uint64_t extra = 0; extra < 2; ++extra)
    {
        if (auto board = BuildBoard(words, rows, cols, MixSeed(seed, extra), goal); hidesOne(board))
        {
            return board;
        }
    }
    goal.deadEnds = DeadEnds::Avoided;
    if (auto board = BuildBoard(words, rows, cols, MixSeed(seed, 2), goal); hidesOne(board))
    {
        return board;
    }
    return inSight;
}

// The ordered JSON type keeps the order of insertion, so need_rebuild is written before mtx.
std::string RebuildAnswer(bool rebuild, const std::string& mtx)
{
    nlohmann::ordered_json answer;
    answer["need_rebuild"] = rebuild;
    answer["mtx"] = mtx;
    return answer.dump();
}

} // namespace

std::optional<PlayBoard> PlayBoard::Read(std::string_view mtx, std::string_view remainWords,
                                         std::string_view rc, std::string* error)
{
    // Gives the reason only to a caller that passed a place for it, and returns the empty result
    // so that each refusal is one return statement.
    const auto fail = [error](std::string reason) -> std::optional<PlayBoard>
    {
        if (error != nullptr)
        {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    // The split is at the first comma. A further one stays in the second part, where Side refuses
    // it: "5,6,7" leaves "6,7" for the columns.
    const auto comma = rc.find(',');
    if (comma == std::string_view::npos)
    {
        return fail("the size must be \"rows,cols\"");
    }
    const auto rows = Side(rc.substr(0, comma));
    const auto cols = Side(rc.substr(comma + 1));
    if (!rows || !cols)
    {
        return fail("rows and cols must be whole numbers from 1 to " + std::to_string(Board::MaxSide));
    }
    // Parsed here only as a test. Callers parse the same text with the same size again and use the
    // result without a check, so this refusal has to stay.
    if (!Board::Parse(mtx, *rows, *cols))
    {
        return fail("the board must be rows * cols characters of '0' and A-Z");
    }
    PlayBoard board;
    board.rows = *rows;
    board.cols = *cols;
    board.mtx.assign(mtx);
    // Each pass cuts off the text up to the next comma, or all of it when there is none, so the
    // loop ends. Empty parts are passed over: "cat, ,dog" gives CAT and DOG.
    while (!Trim(remainWords).empty())
    {
        const auto end = remainWords.find(',');
        const std::string_view part = Trim(remainWords.substr(0, end));
        remainWords.remove_prefix(end == std::string_view::npos ? remainWords.size() : end + 1);
        if (part.empty())
        {
            continue;
        }
        std::string word;
        for (const char c : part)
        {
            // Only a to z are raised, by hand, so the result does not depend on the locale.
            const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
            if (upper < 'A' || upper > 'Z')
            {
                return fail("a remaining word holds a character other than a letter");
            }
            word += upper;
        }
        board.words.push_back(std::move(word));
    }
    if (board.words.size() > Solver::MaxWords)
    {
        return fail("more than " + std::to_string(Solver::MaxWords) + " remaining words");
    }
    return board;
}

std::optional<PlayBoard> BoardService::ReadPlay(std::string_view mtx, std::string_view remainWords,
                                                std::string_view rc, std::string& error)
{
    // Read applies the limits of the board format and fills in its own reason; the checks after it
    // add the narrower limits for boards in play.
    auto play = PlayBoard::Read(mtx, remainWords, rc, &error);
    if (!play)
    {
        return std::nullopt;
    }
    if (play->rows > MaxPlaySide || play->cols > MaxPlaySide)
    {
        error =
            "boards in play are at most " + std::to_string(MaxPlaySide) + " x " + std::to_string(MaxPlaySide);
        return std::nullopt;
    }
    if (play->words.size() > MaxPlayWords)
    {
        error = "at most " + std::to_string(MaxPlayWords) + " words remain in play";
        return std::nullopt;
    }
    return play;
}

std::string BoardService::IsNeedRebuild(int levelId, std::string_view mtx, std::string_view remainWords,
                                        std::string_view rc)
{
    std::string error;
    const auto play = ReadPlay(mtx, remainWords, rc, error);
    if (!play)
    {
        return ErrorAnswer("isNeedRebuild: " + error);
    }
    // With nothing left to find no board needs replacing, whatever letters it still holds.
    if (play->words.empty())
    {
        return RebuildAnswer(false, "");
    }
    const auto board = Board::Parse(play->mtx, play->rows, play->cols);
    // A search that runs out of its budget counts as no order left: the player gets a new board.
    // A board that shows a blocked word is replaced even when it can still be solved.
    Solver solver(Solver::DefaultBudget, RebuildNodeBudget);
    // The blocklist is asked first, so a board that shows a blocked word goes to a rebuild without
    // a solver search.
    if (Blocklist::Builtin().FindOnBoard(*board, play->words).empty() &&
        solver.Solve(*board, play->words) == Verdict::Solvable)
    {
        return RebuildAnswer(false, "");
    }
    // The seed depends only on the level and the board text, so asking again about the same board
    // gives the same new one. The step through 32 bits keeps a negative level from filling the
    // upper half: -1 becomes 4294967295.
    const std::uint64_t seed =
        MixSeed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(levelId)), HashText(play->mtx));
    const auto rebuilt = PlayableBoard(play->words, play->rows, play->cols, seed);
    if (!rebuilt)
    {
        return RebuildAnswer(false, "");
    }
    return RebuildAnswer(true, *rebuilt);
}

std::string BoardService::Shuffle(int levelId, std::string_view mtx, std::string_view remainWords,
                                  std::string_view rc)
{
    std::string error;
    const auto play = ReadPlay(mtx, remainWords, rc, error);
    if (!play)
    {
        return ErrorAnswer("shuffle: " + error);
    }
    const auto board = Board::Parse(play->mtx, play->rows, play->cols);
    // A shuffle lays out the letters of the words, so a board with letters to spare or missing is
    // refused. This comes before the test for no words, which therefore only returns a board
    // without letters.
    if (board->LetterCounts() != CountLetters(play->words))
    {
        return {};
    }
    if (play->words.empty())
    {
        return play->mtx;
    }
    // The counter moves only for requests that reach a build, and it makes a repeated request
    // start from another seed. The first such shuffle of a new service uses 1, so it can be
    // reproduced.
    const std::uint64_t base = MixSeed(
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(levelId)) ^ HashText(play->mtx), ++_shuffles);
    std::optional<std::string> fallback;
    for (std::uint64_t attempt = 0; attempt < 8; ++attempt)
    {
        // A seed that builds nothing is passed over for the next one.
        auto shuffled = PlayableBoard(play->words, play->rows, play->cols, base + attempt);
        if (!shuffled)
        {
            continue;
        }
        // A board equal to the given one would look like no shuffle at all. It is kept and
        // returned only when none of the eight seeds gives a different one.
        if (*shuffled != play->mtx)
        {
            return *shuffled;
        }
        fallback = std::move(shuffled);
    }
    return fallback.value_or(std::string{});
}

} // namespace ContentLib
