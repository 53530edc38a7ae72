// The rules that shape the numbered levels as the game goes on: letters, words, board and rests.
#pragma once

namespace ContentLib
{

// Size and word count of a level, growing with the level number.
struct LevelShape
{
    int rows = 5;
    int cols = 5;
    int words = 3;
    int maxLength = 5;
    // How many of a theme's most familiar words the level may draw from.
    int pool = 10;
    // How many answers the board aims to let be read at once (fewer: more falls to see the next).
    int openWords = 2;
};

// The numbered levels there are.
constexpr int LevelRulesCount = 2000;
// A word serves at most this many levels, and rests this many levels between two; a theme
// rests this many levels between two visits.
constexpr int MaxUses = 8;
constexpr int WordGap = 50;
constexpr int ThemeGap = 10;
// The letters a planned level holds at most: what a 7 x 7 board takes.
constexpr int PlanLetterCap = 7 * 7 * 85 / 100;

// The rules of level `levelId` (1 to LevelRulesCount; others are taken as the nearest one where
// a rule needs it): the letters aimed at (12 rising to 38); the word count (3 to 8), rounded up
// or down by a fraction that runs evenly over the levels; the longest word (5 to 7 letters);
// the rarest familiarity (a scowl list size, 35 up to 70) its words may have, each step coming
// in over the 200 levels before it; and how many answers its board aims to show at once.
int TargetLetters(int levelId);
int TargetWords(int levelId);
int MaxLength(int levelId);
int MaxFamiliarity(int levelId);
int OpenWords(int levelId);

// The smallest of 5 x 5, 6 x 5, 6 x 6, 7 x 6 and 7 x 7 whose cells `letters` fill to at most 75%
// and whose rows hold a word of `longest` letters; 7 x 7 for more. Its word count and pool are
// 0 and its open words 2, for the caller to set.
LevelShape BoardFor(int letters, int longest);

} // namespace ContentLib
