// A quotation challenge's text as the quotation board cuts it: the quotation, "--", then the answer
// words one a line.
#include "FuzzInput.h"
#include "ui_game/PkgGame/QuotesLayout.h"

#include <cstdlib>
#include <set>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> parts = Fuzz::Parts(data, size, 2);
    std::vector<std::string> answers;
    std::istringstream lines(parts[1]);
    for (std::string line; std::getline(lines, line);)
    {
        answers.push_back(line);
    }
    const Game::UI::ItemEx::QuoteLayout layout = Game::UI::ItemEx::LayoutQuotation(parts[0], answers);
    // Every token is on a row that exists, in order, and each answer is a blank at most once.
    if (layout.Tokens.size() != Game::UI::ItemEx::CutQuotation(parts[0]).size() ||
        layout.Row.size() != layout.Tokens.size() || layout.Rows.Rows < 2)
    {
        std::abort();
    }
    int previous = 0;
    std::set<std::string> blanks;
    for (std::size_t i = 0; i < layout.Tokens.size(); ++i)
    {
        const int row = layout.Row[i];
        if (row < previous || row >= layout.Rows.Rows)
        {
            std::abort();
        }
        previous = row;
        if (layout.Tokens[i].IsLineState && !blanks.insert(layout.Tokens[i].Token).second)
        {
            std::abort();
        }
    }
    return 0;
}
