// The row layout of the answer list: tiers by total letters, the filling of rows, the scale.
#include "ui_game/ItemEx/AnswerLayout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Game::UI::ItemEx;

namespace
{
std::vector<std::string> Words(const std::vector<int>& lengths)
{
    std::vector<std::string> words;
    char letter = 'A';
    for (const int length : lengths)
    {
        words.emplace_back(static_cast<std::size_t>(length), letter++);
    }
    return words;
}

std::vector<int> RowLetters(const std::vector<std::string>& words, const std::vector<int>& rows, int rowCount)
{
    std::vector<int> letters(static_cast<std::size_t>(rowCount), 0);
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        if (rows[i] >= 0)
        {
            letters[static_cast<std::size_t>(rows[i])] += static_cast<int>(words[i].size());
        }
    }
    return letters;
}
} // namespace

TEST(AnswerLayout, TierByTotalLetters)
{
    struct Case
    {
        int total;
        int rows;
        float scale;
        int cap;
    };
    for (const Case c :
         {Case{12, 2, 1.0f, 6}, Case{32, 2, 1.0f, 16}, Case{33, 3, 0.8f, 11}, Case{66, 3, 0.8f, 22},
          Case{67, 4, 0.6f, 27}, Case{108, 4, 0.6f, 27}, Case{109, 5, 0.5f, 22}})
    {
        const AnswerTier tier = ChooseAnswerTier(c.total);
        EXPECT_EQ(tier.rows, c.rows) << c.total;
        EXPECT_FLOAT_EQ(tier.scale, c.scale) << c.total;
        EXPECT_EQ(tier.rowCap, c.cap) << c.total;
    }
}

// 3 to 8 words of 3 to 8 letters: every word gets a row, rows fill top down, a row closes when its
// count plus the length of the word just placed passes the cap, and the last row takes the rest.
TEST(AnswerLayout, RowsForThreeToEightWordsOfThreeToEightLetters)
{
    struct Case
    {
        std::vector<int> lengths;
        std::vector<int> rowLetters;
    };
    const Case cases[] = {
        {{3, 3, 3}, {3, 6}}, // cap 5: the first word already closes row 1
        {{3, 4, 5}, {7, 5}},
        {{3, 3, 4, 4, 5, 6}, {10, 15}}, // the last row takes the rest, above its cap
        {{8, 8, 8}, {8, 16}},
        {{3, 3, 3, 3, 3, 3, 3, 3}, {12, 12}},
        {{5, 5, 6, 6, 7, 7, 8, 8}, {16, 13, 23}}, // 52 letters: three rows, cap 18
        {{4, 5, 6, 7, 8, 8, 8, 8}, {15, 15, 24}},
        {{8, 8, 8, 8, 8, 8, 8, 8}, {16, 16, 32}},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::string> words = SortAnswerWords(Words(c.lengths));
        int total = 0;
        for (const int l : c.lengths)
        {
            total += l;
        }
        const AnswerTier tier = ChooseAnswerTier(total);
        const std::vector<int> rows = FillAnswerRows(words, tier);
        std::vector<int> expected = c.rowLetters;
        expected.resize(static_cast<std::size_t>(tier.rows), 0);
        EXPECT_EQ(RowLetters(words, rows, tier.rows), expected) << "total " << total;
        for (std::size_t i = 1; i < rows.size(); ++i)
        {
            EXPECT_GE(rows[i], rows[i - 1]) << "rows fill top down";
        }
    }
}

TEST(AnswerLayout, FourteenFiveLetterWordsLeaveTheFourthRowEmpty)
{
    const std::vector<std::string> words = SortAnswerWords(Words(std::vector<int>(14, 5)));
    const AnswerTier tier = ChooseAnswerTier(70);
    EXPECT_EQ(RowLetters(words, FillAnswerRows(words, tier), tier.rows), (std::vector<int>{25, 25, 20, 0}));
}

TEST(AnswerLayout, EqualLengthsKeepTheLevelsOrder)
{
    const std::vector<std::string> sorted = SortAnswerWords({"PINK", "RED", "BLUE", "TAN", "GREEN", "GOLD"});
    EXPECT_EQ(sorted, (std::vector<std::string>{"RED", "TAN", "PINK", "BLUE", "GOLD", "GREEN"}));
    // Repeated words stay as separate entries.
    EXPECT_EQ(SortAnswerWords({"SUN", "SUN", "AT"}), (std::vector<std::string>{"AT", "SUN", "SUN"}));
}

TEST(AnswerLayout, ScaleNeverAboveTheTierAndFitsTheWidestRow)
{
    const AnswerTier two = ChooseAnswerTier(20);
    EXPECT_FLOAT_EQ(AnswerRowScale(two, 800, 1000), 1.0f);
    EXPECT_FLOAT_EQ(AnswerRowScale(two, 1250, 1000), 0.8f);
    const AnswerTier four = ChooseAnswerTier(80);
    EXPECT_FLOAT_EQ(AnswerRowScale(four, 1200, 1000), 0.6f);
    EXPECT_FLOAT_EQ(AnswerRowScale(four, 2500, 1000), 0.4f);
}
