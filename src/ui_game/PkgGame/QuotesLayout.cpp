// A quotation cut into word cells, blanks and rows.
#include "ui_game/PkgGame/QuotesLayout.h"

#include <algorithm>
#include <set>

namespace Game::UI::ItemEx
{

namespace
{

// Turns a quotation into word cells and gives each a row. LayoutQuotation runs the chain:
// TokeniseQuotation cuts the sentence and marks blanks, CharCount measures each token's Word,
// RowsFor derives rows and capacity from the sum, and AssignRows walks the lengths. Because Word
// is measured, the two spaces after a plain token count towards the total. No state is kept
// between calls.
std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

int CeilDiv(int a, int b)
{
    // Rounds up for a non-negative `a` and positive `b`: 73 over 36 is 108 / 36 = 3.
    return (a + b - 1) / b;
}

} // namespace

std::vector<std::string> CutQuotation(std::string_view sentence)
{
    std::vector<std::string> tokens;
    std::string current;
    for (const char c : sentence)
    {
        if (c == '#' || c == ' ')
        {
            tokens.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so it is emptied before the next
            // piece.
            current.clear();
        }
        else
        {
            current += c;
        }
    }
    // The last piece has no separator behind it. "a b#" therefore gives "a", "b" and an empty
    // token.
    tokens.push_back(std::move(current));
    return tokens;
}

std::vector<QuoteToken> TokeniseQuotation(std::string_view sentence, const std::vector<std::string>& answers)
{
    std::vector<QuoteToken> tokens;
    std::set<std::string> blanked;
    const std::vector<std::string> pieces = CutQuotation(sentence);
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        QuoteToken token;
        token.Token = pieces[i];
        token.IsFristWord = i == 0;
        // The order of the tests matters: insert runs only for a token that is an answer, and its
        // result is false on a repeat. With the answer "the", "the cat the" blanks the first "the"
        // only.
        token.IsLineState = !token.Token.empty() &&
                            std::find(answers.begin(), answers.end(), token.Token) != answers.end() &&
                            blanked.insert(token.Token).second;
        if (token.IsLineState)
        {
            token.Word = LowerAscii(token.Token);
            token.Shown = token.Word;
            // Shown[0] exists here because an empty token is never a blank.
            if (token.IsFristWord && token.Shown[0] >= 'a' && token.Shown[0] <= 'z')
            {
                token.Shown[0] = static_cast<char>(token.Shown[0] - 'a' + 'A');
            }
        }
        else
        {
            token.Word = token.Token + "  ";
            token.Shown = token.Word;
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

int CharCount(std::string_view text)
{
    int count = 0;
    for (const char c : text)
    {
        // Continuation bytes (10xxxxxx) belong to the code point before them.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
        {
            ++count;
        }
    }
    return count;
}

QuoteRows RowsFor(int total)
{
    QuoteRows rows;
    if (total <= 72)
    {
        rows.Rows = 2;
        rows.Capacity = CeilDiv(std::max(total, 0), 2);
        return rows;
    }
    rows.Rows = CeilDiv(total, 36);
    // A total of 216 gives 6 rows of 36; 217 gives 7 rows, so the capacity becomes ceil(217 / 6) =
    // 37.
    rows.Capacity = rows.Rows < 7 ? 36 : CeilDiv(total, 6);
    return rows;
}

std::vector<int> AssignRows(const std::vector<int>& lengths, QuoteRows rows)
{
    std::vector<int> assigned;
    assigned.reserve(lengths.size());
    int row = 0;
    int count = 0;
    for (const int length : lengths)
    {
        assigned.push_back(row);
        count += length;
        // The overflowing token stays in its row, yet its length opens the next row's count. With
        // capacity 10 and lengths 6, 5, 4 the rows are 0, 0, 1, and the last count is 5 + 4 = 9.
        if (count > rows.Capacity)
        {
            row = std::min(row + 1, rows.Rows - 1);
            count = length;
        }
    }
    return assigned;
}

QuoteLayout LayoutQuotation(std::string_view sentence, const std::vector<std::string>& answers)
{
    QuoteLayout layout;
    layout.Tokens = TokeniseQuotation(sentence, answers);
    std::vector<int> lengths;
    for (const QuoteToken& token : layout.Tokens)
    {
        lengths.push_back(CharCount(token.Word));
        layout.Total += lengths.back();
    }
    layout.Rows = RowsFor(layout.Total);
    layout.Row = AssignRows(lengths, layout.Rows);
    return layout;
}

} // namespace Game::UI::ItemEx
