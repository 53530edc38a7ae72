// The quotation board's text rules: cutting a quotation into word cells, the blanks, the rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Game::UI::ItemEx
{

// One token of a quotation as the board sets it out.
struct QuoteToken
{
    // The token as written in the quotation.
    std::string Token;
    // A blank: the token in lower case; a plain token: the token followed by two spaces.
    std::string Word;
    // The text the cell shows: for a blank the lower-case word (its first letter upper-cased when it
    // opens the quotation), for a plain token `Word`.
    std::string Shown;
    // The token is an answer word and shows as a blank.
    bool IsLineState = false;
    // The token is the first of the quotation.
    bool IsFristWord = false;
};

// The quotation cut at every '#' and every ' '; empty pieces between two separators are tokens too
// (an empty quotation gives one empty token).
std::vector<std::string> CutQuotation(std::string_view sentence);

// The tokens of `sentence` with `answers` as blanks. A token is a blank when it equals an answer
// exactly (letter case included) and that answer has no blank yet: an answer standing twice is a
// blank only the first time, so each blank has its own answer. Lower case is ASCII-only.
std::vector<QuoteToken> TokeniseQuotation(std::string_view sentence, const std::vector<std::string>& answers);

// The number of characters (UTF-8 code points; a stray byte counts as one) of `text`.
int CharCount(std::string_view text);

// Rows and row capacity for a total of `total` characters: up to 72, 2 rows of ceil(T / 2);
// above, ceil(T / 36) rows of 36, or of ceil(T / 6) when that makes 7 rows or more.
struct QuoteRows
{
    int Rows = 2;
    int Capacity = 0;
};
QuoteRows RowsFor(int total);

// The row of each token of lengths `lengths` (in order): a token goes into the current row; when the
// row's count then passes the capacity, the tokens after it start the next row (never past the last
// row), counted from the overflowing token's length.
std::vector<int> AssignRows(const std::vector<int>& lengths, QuoteRows rows);

// The whole layout of a quotation's text: the tokens, the row of each and the rows.
struct QuoteLayout
{
    std::vector<QuoteToken> Tokens;
    std::vector<int> Row;
    QuoteRows Rows;
    int Total = 0;
};
QuoteLayout LayoutQuotation(std::string_view sentence, const std::vector<std::string>& answers);

} // namespace Game::UI::ItemEx
