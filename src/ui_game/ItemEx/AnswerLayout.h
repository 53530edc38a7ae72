// The row layout of the answer list: how many rows, at which scale, and which word goes in which row.
#pragma once

#include <string>
#include <vector>

namespace Game::UI::ItemEx
{

// One tier of the layout, chosen by the total number of letters of a level's answers.
struct AnswerTier
{
    int rows = 2;
    float scale = 1.0f;
    // The letters a row takes before the next word moves on to the next row.
    int rowCap = 0;
};

// 2 rows at 1.0 up to 32 letters, 3 at 0.8 up to 66, 4 at 0.6 (cap 27) up to 108, else 5 at 0.5.
AnswerTier ChooseAnswerTier(int totalLetters);

// The answers in layout order: shorter words first, words of equal length in the order the level
// gives them (a stable sort; two different entries never count as the same place).
std::vector<std::string> SortAnswerWords(std::vector<std::string> words);

// The row of each entry of `sortedWords` (-1 for an empty entry): a row takes words until its
// running count plus the length of the word just placed passes the cap; the last row takes the rest.
std::vector<int> FillAnswerRows(const std::vector<std::string>& sortedWords, const AnswerTier& tier);

// The scale of the rows: the tier's scale, or less when the widest row (`widestRow`, at scale 1)
// is wider than `listWidth`.
float AnswerRowScale(const AnswerTier& tier, float widestRow, float listWidth);

} // namespace Game::UI::ItemEx
