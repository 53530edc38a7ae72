// The board grids of the level in play: letters and node ids, the fall, column closing, queries.
#pragma once

#include "data/Entity/BoardGrid.h"
#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game::Entity
{

// Two grids of the same size: the letter of each cell ('0' empty) and the node id of the block
// in it (-1 empty). x is the column from the left, y the row from the bottom. Reading a board
// string gives the block in cell (x, y) the node id y * C + x; the id then stays with its block
// when it falls or moves sideways with a closing column.
//
// A column closing is computed first and committed later (Combine, then Replace), so queries in
// between still see the fallen layout. Knows nothing of records or the library; main thread only.
class LevelBoard
{
public:
    // Builds both grids of rows x columns from a board string (top row first) with fresh node ids;
    // a pending closing is dropped. Missing characters of a short string read as empty cells;
    // returns false when the string was short.
    bool Resolve(int rows, int columns, const std::string& mtx);
    // The letter grid as a board string (top row first).
    std::string Text() const;
    // Empties the cell of each id on the board; other ids are skipped.
    void Clear(const std::vector<std::int32_t>& ids);

    struct FallResult
    {
        // An empty column lies between filled columns.
        bool innerGap = false;
        // Filled cells of the fullest column.
        int tallest = 0;
    };
    // Letters fall to the bottom of their columns; ActualRows becomes the filled cells per column.
    FallResult Fall();
    // Closes empty columns toward the centre (a gap in the left half, column < C / 2, is filled
    // from the left, otherwise from the right) into a pending layout; `closedText` gets its board
    // string. Returns the ids that move, each once, in the order they first moved.
    std::vector<std::int32_t> Combine(std::string& closedText);
    // Commits the pending closing to both grids; nothing when none is pending.
    void Replace();
    // ActualRows := the filled-column marks of the last closing (1 filled, 0 empty).
    void ReplaceActualRows();

    const BoardGrid<char>& Letters() const { return _letters; }
    const BoardGrid<std::int32_t>& Ids() const { return _ids; }
    const std::vector<std::int32_t>& ActualRows() const { return _actualRows; }
    // Filled cells of the fullest column.
    int Tallest() const;

    // The cell of an id; GlobalConst::ErrorVec2Int when not on the board.
    Engine::Vector2Int CellOf(std::int32_t id) const;
    // The id at a cell, -1 when empty or outside the grid.
    std::int32_t IdAt(Engine::Vector2Int cell) const;
    // The letter of an id; '0' when not on the board.
    char LetterOf(std::int32_t id) const;
    // The letters of the ids in order; '\0' for an id not on the board.
    std::vector<char> LettersOf(const std::vector<std::int32_t>& ids) const;
    // Direction of a selection from its first two cells: 1 rightward, 2 leftward, 3 downward,
    // 4 upward; 0 for fewer than two ids, an id not on the board, or the same cell.
    std::int32_t Direction(const std::vector<std::int32_t>& ids) const;
    // The letters of `mtx` are exactly (as a multiset) the letters now on the board.
    bool HoldsTheLettersOf(const std::string& mtx) const;

private:
    BoardGrid<char> _letters;
    BoardGrid<std::int32_t> _ids;
    BoardGrid<char> _closedLetters;
    BoardGrid<std::int32_t> _closedIds;
    bool _closingPending = false;
    std::vector<std::int32_t> _closedRows;
    std::vector<std::int32_t> _actualRows;
};

} // namespace Game::Entity
