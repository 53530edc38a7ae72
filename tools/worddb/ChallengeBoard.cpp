// Board sizing and building for the picture, quotation and clue challenges.
#include "worddb/ChallengeBoard.h"

#include "contentlib/Board.h"
#include "contentlib/BoardBuilder.h"
#include "contentlib/Solver.h"
#include "worddb/WordRules.h"

#include <algorithm>
#include <utility>

namespace Tools::WordDb
{

ChallengeBoard BuildChallengeBoard(const std::vector<std::string>& words, std::uint64_t seed,
                                   const std::string& where)
{
    static constexpr std::pair<int, int> kSizes[] = {{5, 5}, {5, 6}, {6, 6}, {6, 7}, {7, 7}, {7, 8}, {8, 8}};
    static constexpr int kTriesPerSize = 24;
    std::size_t letters = 0;
    std::size_t longest = 0;
    for (const auto& word : words)
    {
        RequireStorableWord(word, where);
        letters += word.size();
        longest = std::max(longest, word.size());
    }
    for (const auto& [rows, cols] : kSizes)
    {
        // Leave a fifth of the cells free so that the words can be laid out in many orders.
        if (longest > static_cast<std::size_t>(std::max(rows, cols)) ||
            letters * 5 > static_cast<std::size_t>(rows * cols) * 4)
        {
            continue;
        }
        for (int attempt = 0; attempt < kTriesPerSize; ++attempt)
        {
            const auto mtx =
                ContentLib::BuildBoard(words, rows, cols, seed * 131 + static_cast<std::uint64_t>(attempt));
            if (!mtx)
            {
                continue;
            }
            const auto board = ContentLib::Board::Parse(*mtx, rows, cols);
            if (board && board->IsSettled() && board->LetterCounts() == ContentLib::CountLetters(words) &&
                ContentLib::IsSolvable(*mtx, rows, cols, words))
            {
                return {rows, cols, *mtx};
            }
        }
    }
    throw BuildError(where + ": no board of up to 8 x 8 holds the words");
}

} // namespace Tools::WordDb
