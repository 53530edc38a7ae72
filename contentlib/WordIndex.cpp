// Numbering the themes' words and noting their traits.
#include "contentlib/WordIndex.h"

namespace ContentLib
{

// Gives each distinct word one number, its position in the list of names, so uses and blocking can
// be looked up by plain index. The constructor numbers theme words first, then extras, and fills
// the blocked flags last, when the names are complete; IdOf only looks numbers up.
WordIndex::WordIndex(const std::vector<Theme>& themes, const Blocklist& blocklist,
                     const std::vector<std::string>& extra)
{
    const auto number = [this](const std::string& word)
    {
        // The next free number is offered, but a known word keeps its own.
        const auto [it, added] = _numbers.emplace(word, static_cast<int>(_names.size()));
        if (added)
        {
            _names.push_back(word);
        }
        return it->second;
    };
    _ids.resize(themes.size());
    _traits.resize(themes.size());
    for (std::size_t t = 0; t < themes.size(); ++t)
    {
        const auto& theme = themes[t];
        for (std::size_t i = 0; i < theme.words.size(); ++i)
        {
            _ids[t].push_back(number(theme.words[i]));
            // A theme may carry fewer familiarities than words; the rest count as 10.
            const int familiarity = i < theme.familiarity.size() ? theme.familiarity[i] : 10;
            _traits[t].push_back({familiarity, static_cast<int>(theme.words[i].size())});
        }
    }
    for (const auto& word : extra)
    {
        number(word);
    }
    _blocked.reserve(_names.size());
    for (const auto& name : _names)
    {
        _blocked.push_back(blocklist.Contains(name) ? 1 : 0);
    }
}

int WordIndex::IdOf(std::string_view word) const
{
    const auto at = _numbers.find(std::string(word));
    return at == _numbers.end() ? -1 : at->second;
}

} // namespace ContentLib
