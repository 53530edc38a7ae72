// The curated themes: a title and its answer words, most familiar first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ContentLib
{

// One theme: the title shown with a level and its words (upper-case A-Z, 3 to 7 letters),
// ordered from the most familiar to the least.
struct Theme
{
    std::string title;
    std::vector<std::string> words;
};

// The themes the levels are drawn from. The lists are curated files under data/themes/, compiled
// into the library; the catalogue is immutable once made and safe to share between threads.
class ThemeCatalogue
{
public:
    // Reads theme lists: a line "# TITLE" opens a theme, every other non-empty line is one word.
    // Words that are not 3 to 7 upper-case letters, and repeats within a theme, are skipped;
    // themes without words are dropped.
    static ThemeCatalogue Parse(std::string_view text);
    // The catalogue compiled into the library.
    static const ThemeCatalogue& Builtin();
    // The compiled-in text of all lists.
    static std::string_view BuiltinText();

    const std::vector<Theme>& Themes() const { return _themes; }
    // Every word of every theme, each once, in theme order.
    std::vector<std::string> AllWords() const;

private:
    std::vector<Theme> _themes;
};

} // namespace ContentLib
