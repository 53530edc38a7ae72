// The quotation board's text rules: tokens, blanks, rows.
#include "ui_game/PkgGame/QuotesLayout.h"

#include <gtest/gtest.h>

namespace
{

using namespace Game::UI::ItemEx;

TEST(QuotesLayout, TokensBlanksAndShownForms)
{
    const auto tokens = TokeniseQuotation("I like#red apples", {"apples"});
    ASSERT_EQ(tokens.size(), 4u);
    const char* words[] = {"I  ", "like  ", "red  ", "apples"};
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(tokens[i].Word, words[i]);
        EXPECT_EQ(tokens[i].IsLineState, i == 3);
        EXPECT_EQ(tokens[i].IsFristWord, i == 0);
    }
    EXPECT_EQ(tokens[3].Shown, "apples");
    // The first token's blank shows a capital; elsewhere lower case, whatever the quotation's case.
    EXPECT_EQ(TokeniseQuotation("TIME heals", {"TIME"})[0].Shown, "Time");
    EXPECT_EQ(TokeniseQuotation("TIME heals", {"TIME"})[0].Word, "time");
    EXPECT_EQ(TokeniseQuotation("all in TIME", {"TIME"})[2].Shown, "time");
    // Two spaces give an empty plain token of two spaces.
    const auto empty = TokeniseQuotation("a  b", {});
    ASSERT_EQ(empty.size(), 3u);
    EXPECT_EQ(empty[1].Word, "  ");
    EXPECT_FALSE(empty[1].IsLineState);
}

TEST(QuotesLayout, BlankRulesAtTheEdges)
{
    // Letter case must match (the shipped content writes blanks as its answers).
    EXPECT_FALSE(TokeniseQuotation("Hope is good", {"HOPE"})[0].IsLineState);
    // An answer standing twice is a blank once; punctuation attached keeps a word plain.
    const auto twice = TokeniseQuotation("GO and GO, GO", {"GO"});
    EXPECT_TRUE(twice[0].IsLineState);
    EXPECT_FALSE(twice[2].IsLineState);
    EXPECT_FALSE(twice[3].IsLineState);
    // No blank at all, and every word a blank.
    for (const auto& t : TokeniseQuotation("no blanks here", {"X"}))
    {
        EXPECT_FALSE(t.IsLineState);
    }
    for (const auto& t : TokeniseQuotation("ALL ARE BLANKS", {"ALL", "ARE", "BLANKS"}))
    {
        EXPECT_TRUE(t.IsLineState);
    }
    // An empty quotation is one empty plain token; an empty answer blanks nothing.
    const auto none = TokeniseQuotation("", {""});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_FALSE(none[0].IsLineState);
}

TEST(QuotesLayout, RowsAndCapacity)
{
    const struct
    {
        int total;
        int rows;
        int capacity;
    } cases[] = {{20, 2, 10},  {40, 2, 20},  {72, 2, 36},  {73, 3, 36},
                 {100, 3, 36}, {216, 6, 36}, {250, 7, 42}, {0, 2, 0}};
    for (const auto& c : cases)
    {
        const QuoteRows rows = RowsFor(c.total);
        EXPECT_EQ(rows.Rows, c.rows) << c.total;
        EXPECT_EQ(rows.Capacity, c.capacity) << c.total;
    }
}

TEST(QuotesLayout, TheOverflowingTokenStaysAndTheLastRowTakesTheRest)
{
    EXPECT_EQ(AssignRows({5, 3, 8, 4}, RowsFor(20)), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(AssignRows({5, 3, 8, 4, 9}, RowsFor(29)), (std::vector<int>{0, 0, 0, 1, 1}));
    // 250 characters in 7 rows of 42: every token lands in a row that exists.
    std::vector<int> lengths(50, 5);
    const auto rows = AssignRows(lengths, RowsFor(250));
    for (int r : rows)
    {
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 7);
    }
}

TEST(QuotesLayout, CharactersAreCodePoints)
{
    EXPECT_EQ(CharCount("apple"), 5);
    EXPECT_EQ(CharCount("caf\xC3\xA9"), 4);
    EXPECT_EQ(CharCount("\xFF\xFE"), 2);
    const QuoteLayout layout = LayoutQuotation("Well BEGUN is HALF done.", {"BEGUN", "HALF"});
    EXPECT_EQ(layout.Total, 6 + 5 + 4 + 4 + 7);
    EXPECT_EQ(layout.Rows.Rows, 2);
}

} // namespace
