// Whether and where a word can be read in a straight line on a board's letter grid.
#pragma once

#include "data/Entity/BoardGrid.h"

#include <cstdint>
#include <string>

namespace Game
{

// Where a reading of a word starts and in which direction it reads (a SwipeDir code).
struct WordPlace
{
    int x = -1;
    int y = -1;
    int dir = -1;
    bool Found() const { return dir > 0; }
    friend bool operator==(WordPlace, WordPlace) = default;
};

// Reads words on a letter grid (row 0 at the bottom). Cells are visited row by row from the
// bottom, each row from the left; at a cell holding the first letter the directions are tried
// rightward, leftward, downward, upward, each only when the whole word fits on the board. The
// first reading found wins. Letters are compared exactly. A word of one letter is found at the
// first cell holding it; the empty word nowhere. Only columns 0 to `column` - 1 and rows 0 to
// `row` - 1 that are cells of the grid are read. Pure functions; nothing fails.
class BoardWordSearch
{
public:
    // Letters 1 to `len` of `word` stand in (x + 1, y) ... (x + len, y): the word reads rightward
    // from (x, y). The caller has checked the first letter and that the run fits.
    static bool CheckRightward(int x, int y, const Entity::BoardGrid<char>& cMatrix, const std::string& word,
                               int len);
    // The same for (x - 1, y) ... (x - len, y).
    static bool CheckLeftward(int x, int y, const Entity::BoardGrid<char>& cMatrix, const std::string& word,
                              int len);
    // The same for (x, y - 1) ... (x, y - len).
    static bool CheckDownward(int x, int y, const Entity::BoardGrid<char>& cMatrix, const std::string& word,
                              int len);
    // The same for (x, y + 1) ... (x, y + len).
    static bool CheckUpward(int x, int y, const Entity::BoardGrid<char>& cMatrix, const std::string& word,
                            int len);

    static bool CheckWord(int column, int row, const Entity::BoardGrid<char>& cMatrix,
                          const std::string& word);
    // Node id of the first reading's first cell; -1 when none.
    static std::int32_t CheckWordGetId(int column, int row, const Entity::BoardGrid<char>& cMatrix,
                                       const Entity::BoardGrid<std::int32_t>& matrix,
                                       const std::string& word);
    // The first reading; (-1, -1, -1) when none.
    static WordPlace GetWordIds(int column, int row, const Entity::BoardGrid<char>& cMatrix,
                                const std::string& word);
};

} // namespace Game
