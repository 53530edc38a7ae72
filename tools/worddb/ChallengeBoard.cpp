// Board sizing and building for the picture, quotation and clue challenges.
#include "worddb/ChallengeBoard.h"

#include "contentlib/Board.h"
#include "contentlib/BoardBuilder.h"
#include "contentlib/BoardQuality.h"
#include "contentlib/Solver.h"
#include "worddb/WordRules.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Tools::WordDb
{

ChallengeBoard BuildChallengeBoard(const std::vector<std::string>& words, std::uint64_t seed,
                                   const std::string& where)
{
    static constexpr std::pair<int, int> kSizes[] = {{5, 5}, {5, 6}, {6, 6}, {6, 7}, {7, 7}, {7, 8}, {8, 8}};
    static constexpr int kTriesPerSize = 24;
    // The largest board the game lays out comfortably; bigger sizes are only for longer words.
    static constexpr int kFairSide = 7;
    std::size_t letters = 0;
    std::size_t longest = 0;
    for (const auto& word : words)
    {
        RequireStorableWord(word, where);
        letters += word.size();
        longest = std::max(longest, word.size());
    }
    // A puzzle of two or more answers must keep one hidden at the start and never give two away
    // at one glance; the first playable board that falls short is kept in case no size does better.
    std::optional<ChallengeBoard> fallback;
    for (const auto& [rows, cols] : kSizes)
    {
        if (fallback && std::max(rows, cols) > kFairSide)
        {
            break;
        }
        // Leave a fifth of the cells free so that the words can be laid out in many orders.
        if (longest > static_cast<std::size_t>(std::max(rows, cols)) ||
            letters * 5 > static_cast<std::size_t>(rows * cols) * 4)
        {
            continue;
        }
        for (int attempt = 0; attempt < kTriesPerSize; ++attempt)
        {
            ContentLib::BoardGoal goal;
            goal.openWords = words.size() <= 2 ? 1 : 2;
            const auto mtx = ContentLib::BuildBoard(words, rows, cols,
                                                    seed * 131 + static_cast<std::uint64_t>(attempt), goal);
            if (!mtx)
            {
                continue;
            }
            const auto board = ContentLib::Board::Parse(*mtx, rows, cols);
            if (!board || !board->IsSettled() || board->LetterCounts() != ContentLib::CountLetters(words))
            {
                continue;
            }
            const auto quality = ContentLib::AssessBoard(*board, words);
            // Two answers are a puzzle too: one of them stays hidden until the other is found.
            const bool fair = !quality.joinedAnswers &&
                              (words.size() < 2 || quality.readable < static_cast<int>(words.size()));
            if ((!fair && fallback) || !ContentLib::IsSolvable(*mtx, rows, cols, words))
            {
                continue;
            }
            if (fair)
            {
                return {rows, cols, *mtx};
            }
            fallback = ChallengeBoard{rows, cols, *mtx};
        }
    }
    if (fallback)
    {
        return *fallback;
    }
    throw BuildError(where + ": no board of up to 8 x 8 holds the words");
}

} // namespace Tools::WordDb
