// The content report: every figure of the numbered levels and the board-only daily challenges.
#pragma once

#include "contentlib/LevelCatalogue.h"

#include <iosfwd>
#include <string>

namespace ContentLib
{

// Generates levels 1..LevelCount of `levels` and the board-only daily challenge of every day of
// the year `dailyYear`, and writes to `out`: the themes and words in use, the repetition figures
// (uses per word, the closest two uses of a word, answer sets used twice, a theme again within
// ten levels), the familiarity of the first fifty levels, the blocklist figures (blocked answers,
// boards on which a player can reach a blocked word), the solver's verdicts (every board solvable,
// boards that show every answer at the start) and the difficulty table by band of 100 levels (see
// Difficulty). Returns false when a figure breaks one of the content rules, true otherwise. Takes
// a few seconds.
bool WriteContentReport(const LevelCatalogue& levels, int dailyYear, std::ostream& out);

} // namespace ContentLib
