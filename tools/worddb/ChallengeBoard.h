// Chooses the size of a challenge board and builds it with the level-content board builder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tools::WordDb
{

// A built board: its size and its text (top row first, '0' for an empty cell).
struct ChallengeBoard
{
    int Rows = 0;
    int Cols = 0;
    std::string Mtx;

    // The "rc" text of the board: rows and columns joined by ",".
    std::string Rc() const { return std::to_string(Rows) + "," + std::to_string(Cols); }
};

// The smallest board of the sizes 5x5, 5x6, 6x6, 6x7, 7x7, 7x8 and 8x8 on which the builder
// places exactly the letters of `words`, settled and proved solvable by the solver, with no two
// answers end to end in a row or column and, for two or more words, at least one answer that
// cannot be read at the start, and preferably no dead end (see ContentLib::DeadEnds). When a size gives only
// boards that fall short, larger sizes up to 7 x 7 are tried; failing those, the first playable board found
// is given. Sizes beyond 7 x 7 serve only words that fit no smaller board. `seed` makes it deterministic.
// Throws BuildError naming `where` when no size gives a board.
ChallengeBoard BuildChallengeBoard(const std::vector<std::string>& words, std::uint64_t seed,
                                   const std::string& where);

} // namespace Tools::WordDb
