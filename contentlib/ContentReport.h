// The content report: every figure of the numbered levels, their replay boards, the board-only
// daily challenges and the word database's challenges.
#pragma once

#include "contentlib/Blocklist.h"
#include "contentlib/LevelCatalogue.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace ContentLib
{

// The boards of one kind of challenge from the word database (pictures, quotations, clues).
struct ChallengeSet
{
    std::string name;
    std::vector<LevelContent> boards;
    // True when no board of the set may show every answer at the start.
    bool hidesSome = true;
};

// Generates levels 1..LevelCount of `levels`, the replay board of each (the first `shuffle` of its
// starting board) and the board-only daily challenge of every day of the year `dailyYear`, judges
// `challenges` as well, and writes to `out`: the themes and words in use, the repetition figures
// (uses per word, the closest two uses of a word, answer sets used twice, a theme again within
// ten levels, how much of a returning theme's answers its last visit had, level pairs sharing
// most of their answers, theme pairs sharing words), the familiarity of the first fifty levels,
// the blocklist figures (blocked answers, boards on which a player can reach a blocked word in
// any order of finds), the solver's verdicts (every board solvable, boards that show every answer
// at the start, boards with a dead end) and the difficulty table by band of 100 levels (see
// Difficulty). Returns false when a figure breaks one of the content rules, true otherwise.
// The boards are judged against `judgedBy`, the built-in blocklist when null.
bool WriteContentReport(const LevelCatalogue& levels, int dailyYear,
                        const std::vector<ChallengeSet>& challenges, std::ostream& out,
                        const Blocklist* judgedBy = nullptr);

} // namespace ContentLib
