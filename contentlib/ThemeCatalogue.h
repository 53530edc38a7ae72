// The curated themes: a title and its answer words, most familiar first.
#pragma once

#include <cstddef>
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
    // Per word, its familiarity: the size of the smallest scowl word list that holds it (10 the
    // most common words, then 20, 35, 40, 50, 55, 60, 70, 80, 95; 99 for none).
    std::vector<int> familiarity;
    // Per word, the WordNet sense (data.noun offset) the theme gives it; 0 when none is named.
    // Two words of one sense are one thing under two names.
    std::vector<std::size_t> senses;
};

// The themes the levels are drawn from. The lists are curated files under data/themes/, compiled
// into the library; the catalogue is immutable once made and safe to share between threads.
class ThemeCatalogue
{
public:
    // Reads theme lists: a line "# TITLE" opens a theme, a line starting with '@' is skipped and
    // every other non-empty line is one word, optionally followed by its familiarity (10 when
    // missing or unreadable) and its sense (0 when missing or unreadable). Words that are not 3 to 7
    // upper-case letters, and repeats within a theme, are skipped; themes without words are dropped.
    static ThemeCatalogue Parse(std::string_view text);
    // The catalogue compiled into the library: data/themes/*.txt, ranked by familiarity when built.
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
