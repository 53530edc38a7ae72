// The words and theme of each numbered level, planned level after level from the themes.
#pragma once

#include "contentlib/LevelRules.h"
#include "contentlib/Random.h"
#include "contentlib/ThemeCatalogue.h"
#include "contentlib/ThemeScheduler.h"
#include "contentlib/WordIndex.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace ContentLib
{

// The words and theme a numbered level is planned with.
struct LevelPlan
{
    std::size_t theme = 0; // index into the catalogue's themes
    std::vector<std::string> words;
    // Letters the level aims at, and the rarest familiarity it may draw on.
    int targetLetters = 0;
    int maxFamiliarity = 10;
    int maxLength = 5;
    int openWords = 2;
};

// Picks `count` words (or one fewer, when long words would pass the letters aimed at) for
// `plan` from `pool`, a theme's fresh words (indexes into `theme.words`, most wanted first;
// `ids` their numbers per theme word): the pick nearest the plan's letters, early pool words
// first, within PlanLetterCap letters, no word readable inside another, a set of numbers not in
// `usedSets`, not every word as long as a row of its board, few words as tall as its columns.
// Tries the pool's order, then shuffles of it by `random`. Empty when no pick passes, or when
// the pool's shortest words already pass the letters aimed at.
std::vector<std::size_t> PickWords(const Theme& theme, const std::vector<int>& ids,
                                   const std::vector<std::size_t>& pool, const LevelPlan& plan, int count,
                                   const std::set<std::vector<int>>& usedSets, Random& random);

// The last resort when no theme gives a pick: the shortest of `fresh` (indexes into
// `theme.words`), `count` of them or as few down to three as give a new set within
// PlanLetterCap letters, no word readable inside another. Empty when none does.
std::vector<std::size_t> PickShortest(const Theme& theme, const std::vector<int>& ids,
                                      const std::vector<std::size_t>& fresh, int count,
                                      const std::set<std::vector<int>>& usedSets);

// True when no word of `words` can be read inside another one, either way.
bool ReadsApart(const std::vector<std::string>& words);

// Plans the numbered levels one after the other, each from what the levels before it used: a
// theme from the scheduler, its most familiar words not worn out, never an answer set twice.
// The first plan is the game's own level 1 (COLORS: PINK, BLACK, RED). Holds a reference to the
// themes, which must outlive it. Not thread-safe.
class LevelPlanner
{
public:
    explicit LevelPlanner(const std::vector<Theme>& themes);

    // The level the next plan is for (1 before the first plan).
    int Next() const { return _next; }
    // Plans level Next() and moves on to the one after.
    LevelPlan PlanNext();

private:
    LevelPlan PlanFirst();

    const std::vector<Theme>& _themes;
    WordIndex _index;
    WordUses _uses;
    ThemeScheduler _scheduler;
    std::set<std::vector<int>> _usedSets;
    Random _random;
    std::vector<std::size_t> _eligible;
    int _next = 1;
};

} // namespace ContentLib
