// The answer list's rows worked out from the words' lengths and the list's width.
#include "ui_game/ItemEx/AnswerLayout.h"

#include <algorithm>

namespace Game::UI::ItemEx
{

// Pure layout arithmetic without any UI: the letter total picks a tier, the sorted words fill its
// rows, and the measured width may then shrink the scale. Caps round up, so 33 letters in 3 rows
// give 11 each.
AnswerTier ChooseAnswerTier(int totalLetters)
{
    const auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    if (totalLetters <= 32)
    {
        return {2, 1.0f, ceilDiv(totalLetters, 2)};
    }
    if (totalLetters <= 66)
    {
        return {3, 0.8f, ceilDiv(totalLetters, 3)};
    }
    if (totalLetters <= 108)
    {
        return {4, 0.6f, 27};
    }
    return {5, 0.5f, ceilDiv(totalLetters, 5)};
}

std::vector<std::string> SortAnswerWords(std::vector<std::string> words)
{
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    return words;
}

std::vector<int> FillAnswerRows(const std::vector<std::string>& sortedWords, const AnswerTier& tier)
{
    std::vector<int> rows(sortedWords.size(), -1);
    int row = 0;
    int count = 0;
    for (std::size_t i = 0; i < sortedWords.size(); ++i)
    {
        const int length = static_cast<int>(sortedWords[i].size());
        if (length == 0)
        {
            continue;
        }
        rows[i] = row;
        count += length;
        // The word's length counts twice here, standing in for a next word at least as long. With
        // cap 16 and words of 4, the fourth gives 16 + 4 = 20, so the fifth starts a new row.
        if (count + length > tier.rowCap && row < tier.rows - 1)
        {
            ++row;
            count = 0;
        }
        else if (count + length > tier.rowCap)
        {
            count = 0;
        }
    }
    return rows;
}

float AnswerRowScale(const AnswerTier& tier, float widestRow, float listWidth)
{
    if (widestRow > listWidth && widestRow > 0)
    {
        // For a tier scale of 0.8, a row of 1000 in a list of 600 gives 0.6; in a list of 900 it
        // stays 0.8.
        return std::min(tier.scale, listWidth / widestRow);
    }
    return tier.scale;
}

} // namespace Game::UI::ItemEx
