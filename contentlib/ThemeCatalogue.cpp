// Parsing of the curated theme lists.
#include "contentlib/ThemeCatalogue.h"

#include <algorithm>
#include <set>

namespace ContentLib
{
namespace
{

// Reads the curated lists in one pass over views of the input, copying out titles and words as it
// meets them. Parse cuts off one line at a time, trims it and either opens a theme or adds a word
// to the theme opened last, so a word belongs to the nearest title above it. Builtin keeps one
// parsed catalogue for the whole process, and AllWords flattens a catalogue into a list without
// repeats.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    {
        text.remove_suffix(1);
    }
    return text;
}

bool IsThemeWord(std::string_view word)
{
    return word.size() >= 3 && word.size() <= 7 &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The decimal number `text` holds (reading stops being possible past `most`); 0 for anything else.
std::size_t Number(std::string_view text, std::size_t most)
{
    std::size_t value = 0;
    for (const char c : text)
    {
        // The limit is tested before a digit is added, so the result can pass it by one digit:
        // with a limit of 999, "1234" gives 1234 and a fifth digit gives 0. This also keeps the
        // value from overflowing.
        if (c < '0' || c > '9' || value > most)
        {
            return 0;
        }
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value;
}

} // namespace

ThemeCatalogue ThemeCatalogue::Parse(std::string_view text)
{
    ThemeCatalogue catalogue;
    while (!text.empty())
    {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // The newline goes with its line, so each pass shortens the text; a last line without one
        // takes all that is left.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty())
        {
            continue;
        }
        if (line.front() == '#')
        {
            // A theme with an empty title still opens, so its words do not fall into the theme
            // above; the final sweep drops both.
            catalogue._themes.push_back({std::string(Trim(line.substr(1))), {}});
            continue;
        }
        const auto space = line.find_first_of(" \t");
        const std::string_view word = line.substr(0, space);
        if (catalogue._themes.empty() || line.front() == '@' || !IsThemeWord(word))
        {
            continue;
        }
        // The fields after the word: its familiarity, then its sense.
        std::string_view rest =
            space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
        const auto next = rest.find_first_of(" \t");
        const std::string_view familiarityField = rest.substr(0, next);
        const std::string_view senseField =
            next == std::string_view::npos ? std::string_view() : Trim(rest.substr(next));
        const auto familiarity = Number(familiarityField, 999);
        const auto sense = Number(senseField, 99'999'999);
        auto& theme = catalogue._themes.back();
        // A repeat keeps the first entry's familiarity and sense. The three vectors grow together,
        // so one index serves them all.
        if (std::find(theme.words.begin(), theme.words.end(), word) == theme.words.end())
        {
            theme.words.emplace_back(word);
            theme.familiarity.push_back(familiarity == 0 ? 10 : static_cast<int>(familiarity));
            theme.senses.push_back(sense);
        }
    }
    std::erase_if(catalogue._themes,
                  [](const Theme& theme) { return theme.words.empty() || theme.title.empty(); });
    return catalogue;
}

const ThemeCatalogue& ThemeCatalogue::Builtin()
{
    // Parsed on the first call only; the language makes this initialisation thread-safe.
    static const ThemeCatalogue catalogue = Parse(BuiltinText());
    return catalogue;
}

std::vector<std::string> ThemeCatalogue::AllWords() const
{
    std::vector<std::string> all;
    std::set<std::string> seen;
    for (const auto& theme : _themes)
    {
        for (const auto& word : theme.words)
        {
            if (seen.insert(word).second)
            {
                all.push_back(word);
            }
        }
    }
    return all;
}

} // namespace ContentLib
