// Every word of the themes numbered once, so that planning counts its uses in plain arrays.
#pragma once

#include "contentlib/Blocklist.h"
#include "contentlib/ThemeCatalogue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ContentLib
{

// What planning asks of a theme's word: its familiarity in that theme and its length.
struct WordTraits
{
    int familiarity = 10;
    int length = 0;
};

// The words of a list of themes, each numbered once (in theme order, then the extra words that
// no theme holds), with each theme's words by number and trait and which numbers are blocked.
// Immutable once made; the themes need not outlive it.
class WordIndex
{
public:
    WordIndex(const std::vector<Theme>& themes, const Blocklist& blocklist,
              const std::vector<std::string>& extra = {});

    std::size_t Size() const { return _names.size(); }
    // The number of `word`; -1 when no theme holds it and it is no extra word.
    int IdOf(std::string_view word) const;
    // Per word of theme `theme` (an index into the themes given), in its order: its number, and
    // its traits.
    const std::vector<int>& Ids(std::size_t theme) const { return _ids[theme]; }
    const std::vector<WordTraits>& Traits(std::size_t theme) const { return _traits[theme]; }
    // True when the word of number `id` is on the blocklist.
    bool Blocked(int id) const { return _blocked[static_cast<std::size_t>(id)] != 0; }

private:
    std::unordered_map<std::string, int> _numbers;
    std::vector<std::string> _names;
    std::vector<std::vector<int>> _ids;
    std::vector<std::vector<WordTraits>> _traits;
    std::vector<char> _blocked;
};

// How often and when last each word (by its number in a WordIndex) served a level.
struct WordUses
{
    explicit WordUses(std::size_t words) : count(words, 0), last(words, Never) {}

    // Counts one more use of word `id` at level `level`.
    void Use(int id, int level)
    {
        ++count[static_cast<std::size_t>(id)];
        last[static_cast<std::size_t>(id)] = level;
    }

    // The last use of a word that never served: far enough back for any rest.
    static constexpr int Never = -1000;

    std::vector<int> count;
    std::vector<int> last;
};

} // namespace ContentLib
