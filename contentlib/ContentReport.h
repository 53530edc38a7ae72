// The content report: every figure of the numbered levels, their replay boards, the board-only
// daily challenges and the word database's challenges.
#pragma once

#include "contentlib/Blocklist.h"
#include "contentlib/LevelCatalogue.h"

#include <iosfwd>
#include <map>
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

// What the word database says of an answer word: its descriptions in the order the parrot
// speaks them, and per description the titles of the themes whose sense it describes.
struct WordDescriptions
{
    std::vector<std::string> desc;
    std::vector<std::vector<std::string>> themes;
};
using DescriptionTable = std::map<std::string, WordDescriptions>;

// The description figures of the numbered levels: answers whose first description is the sense
// of another theme than their level's (among the answers their level's theme gives a sense), and
// levels two of whose answers share their first description.
struct DescriptionFigures
{
    int answers = 0;
    int otherSense = 0;
    int otherSenseLevels = 0;
    int sharedFirst = 0;
    std::vector<std::string> otherSenseSightings;
    std::vector<std::string> sharedFirstSightings;
};
DescriptionFigures CountDescriptionFigures(const LevelCatalogue& levels,
                                           const DescriptionTable& descriptions);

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
// The boards are judged against `judgedBy`, the built-in blocklist when null; with `descriptions`
// the description figures are written as well.
bool WriteContentReport(const LevelCatalogue& levels, int dailyYear,
                        const std::vector<ChallengeSet>& challenges, std::ostream& out,
                        const Blocklist* judgedBy = nullptr, const DescriptionTable* descriptions = nullptr);

} // namespace ContentLib
