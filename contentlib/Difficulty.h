// How hard a level feels to a player, as one number and its parts.
#pragma once

#include "contentlib/Board.h"

#include <string>
#include <vector>

namespace ContentLib
{

// The parts of a level's difficulty and the score made of them:
//
//   score = letters + 2 * (meanLength - 3) + 1.5 * familiarity + 2 * hidden + 4 * tightness
//           + 8 * deadEnds
//
// - letters: the answers' letters, all of which the player must find;
// - meanLength: their mean length (long words are harder to spot);
// - familiarity: the answers' mean familiarity rank, 0 for words of the most common word list
//   (scowl size 10), then 1 (20), 2 (35), 3 (40), 4 (50), 5 (55), 6 (60), 7 (70), 8 (80), 9 rarer;
// - hidden: answers that cannot be read at the start (each needs a fall before it shows); a player
//   who sees only one answer at a time feels each of them;
// - tightness: how few ways there are through the board, 0 when every order of the words (each at
//   any place it reads) finishes it and 1 when a single order does: 1 - ln(solvingOrders) /
//   ln(words!), within 0 and 1;
// - deadEnds: the share of the orders of finding the answers (each answer at any place it reads)
//   that end on a board where no remaining answer reads, so that the board must be rebuilt.
struct Difficulty
{
    int letters = 0;
    double meanLength = 0;
    double familiarity = 0;
    int readable = 0;
    int hidden = 0;
    // Orders of finds (each answer at a place where it reads) that find every answer, and those
    // that stop on a board where no remaining answer reads.
    double solvingOrders = 0;
    double stuckOrders = 0;
    double tightness = 0;
    double deadEnds = 0;
    double score = 0;

    // True when some order of correct finds leaves the rest unreachable.
    bool HasDeadEnd() const { return stuckOrders > 0; }
};

// The rank of a familiarity (scowl list size) on the scale above.
int FamiliarityRank(int familiarity);

// Measures `board` with its answer words and each word's familiarity (scowl list size, same order
// as `words`). The orders are counted over at most `stateBudget` distinct boards; beyond that
// deadEnds is the share among the orders counted so far. Words must be upper-case A-Z.
Difficulty MeasureDifficulty(const Board& board, const std::vector<std::string>& words,
                             const std::vector<int>& familiarity, std::size_t stateBudget = 50'000);

} // namespace ContentLib
