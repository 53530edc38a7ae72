// The dictionary's reply as the definition popup shows it: made plain text, parsed as the popup's
// rich-text field parses it, and laid out in lines of the popup's width.
#include "FuzzInput.h"
#include "ui/TextLayout.h"
#include "ui_game/PkgGame/DefinitionText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string shown = Game::UI::ItemEx::DefinitionText(Fuzz::AsText(data, size));
    const std::vector<Gui::TextRun> runs = Gui::ParseMarkup(shown);
    std::size_t chars = 0;
    for (const Gui::TextRun& run : runs)
    {
        // Nothing a reply says may style the popup's text.
        if (run.bold || run.color)
        {
            std::abort();
        }
        chars += run.text.size();
    }
    // The popup shows at most its cap (4 bytes a character, and the "...").
    if (chars > Game::UI::ItemEx::DefinitionMaxChars * 4 + 3)
    {
        std::abort();
    }
    const auto measure = [](std::string_view text, bool) {
        return Gui::Vec2{static_cast<float>(text.size()) * 20, 44};
    };
    const Gui::TextLayoutResult layout = Gui::LayoutText(runs, measure, 740, 10);
    if (layout.height < 0 || layout.width < 0)
    {
        std::abort();
    }
    return 0;
}
