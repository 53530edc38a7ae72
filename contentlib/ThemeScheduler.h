// Which theme a numbered level takes: rested, with enough fresh words, the least used first.
#pragma once

#include "contentlib/Random.h"
#include "contentlib/ThemeCatalogue.h"
#include "contentlib/WordIndex.h"

#include <cstddef>
#include <vector>

namespace ContentLib
{

// The rules a level's words keep: the rarest familiarity, the fewest levels since a word's last
// use, and the longest word.
struct WordRules
{
    int familiarity = 10;
    int gap = WordUses::Never;
    int maxLength = 5;
};

// The themes a level tries, in order, and the rules their words keep for it.
struct ThemeSchedule
{
    std::vector<std::size_t> themes;
    WordRules rules;
};

// Keeps each theme's visits (its last level, how often it came, the words of its last visit and
// how often it brought each word) and orders the themes for the next level. Holds references to
// the themes and their index, which must outlive it. Not thread-safe.
class ThemeScheduler
{
public:
    ThemeScheduler(const std::vector<Theme>& themes, const WordIndex& index);

    // True when word `word` of theme `theme` may serve level `level` under `rules`: not blocked,
    // no longer than the longest, no rarer than the rarest, used fewer than MaxUses times and
    // rested at least `rules.gap` levels.
    bool IsFresh(std::size_t theme, std::size_t word, int level, const WordRules& rules,
                 const WordUses& uses) const;

    // The themes level `level` may take for `count` words of at most `maxLength` letters: those
    // rested ThemeGap levels with `count` fresh words, least used and richest in words the player
    // has not had from them first (with a random tie-break from `random`). The rules loosen step by
    // step (rarer words, then shorter rests) only while no theme has enough words under them;
    // when none has enough under any, the least recently used theme alone, whatever its words.
    ThemeSchedule Schedule(int level, int count, int maxLength, int maxFamiliarity, const WordUses& uses,
                           Random& random) const;

    // Notes that theme `theme` served level `level` with its words `words` (indexes into its list).
    void Visit(std::size_t theme, int level, const std::vector<std::size_t>& words);
    // Notes that theme `theme` served level `level` without counting a visit (the game's own
    // first level).
    void Rest(std::size_t theme, int level) { _last[theme] = level; }

    // How often theme `theme` has brought its word `word`.
    int Served(std::size_t theme, std::size_t word) const { return _served[theme][word]; }

private:
    const std::vector<Theme>& _themes;
    const WordIndex& _index;
    std::vector<int> _last;
    std::vector<int> _uses;
    std::vector<std::vector<std::size_t>> _lastVisit;
    std::vector<std::vector<int>> _served;
};

} // namespace ContentLib
