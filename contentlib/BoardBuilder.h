// Builds boards that are solvable by construction: words are put in in the reverse of a solving order.
#pragma once

#include "contentlib/Blocklist.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ContentLib
{

// Whether a built board may hold a dead end: an order of correct finds after which no remaining
// answer reads, so that the rest cannot be reached without a rebuild.
enum class DeadEnds
{
    // Taken as they come.
    Allowed,
    // A board without one is preferred among the boards of a round; one with a dead end is given
    // only when none of them is without.
    Avoided,
    // Never: more rounds of boards are made to find one without; no board is given when none is.
    Forbidden,
};

// What a built board asks of the player.
struct BoardGoal
{
    // How many answers the board aims to let be read at the start and after each find (at least
    // 1). Fewer means that more answers show only after others are found and the blocks have
    // fallen; the builder keeps as close as it can and never shows every answer at the start of a
    // board of two or more words when another board can be had.
    int openWords = 2;
    // Words that no board a player can reach may show along a row or column; nullptr checks none.
    // Must outlive the call.
    const Blocklist* blocklist = &Blocklist::Builtin();
    DeadEnds deadEnds = DeadEnds::Avoided;
};

// Builds a settled rows x cols board text (top row first, '0' for an empty cell) whose letters are
// exactly the letters of `words`, and that the solver has proved solvable by the game's rules.
// Among several built boards it keeps the best puzzle for `goal`: close to goal.openWords answers
// readable at the start and after each find, words both across and down and in both reading
// directions, no two answers end to end in a row or column, no accidental second copy of an
// answer; neither it nor any board reached from it by finding answers in any order shows a word
// of goal.blocklist outside the answers' own readings; goal.deadEnds says whether a board reached
// that way may be a dead end. The same words, size, seed and goal always give the
// same board. Words must be non-empty upper-case A-Z; no board is given for bad words, sides outside 1..16,
// more letters than cells, a word that fits neither a row nor a column, or more than 32 words. Never throws.
std::optional<std::string> BuildBoard(const std::vector<std::string>& words, int rows, int cols,
                                      std::uint64_t seed, const BoardGoal& goal = {}) noexcept;

} // namespace ContentLib
