// The board grids of the level in play: reading board strings, the fall, column closing, queries.
#include "data/Entity/LevelBoard.h"

#include "data/Entity/GlobalConst.h"

#include <algorithm>

namespace Game::Entity
{
namespace
{

// Holds the board as two grids of equal size, one of letters and one of block ids, with row 0 at
// the bottom. Resolve fills them from a string, Clear empties blocks, Fall packs the columns
// downwards, and Combine prepares a copy with the empty columns closed, which Replace makes
// current. An id moves together with its letter, so the queries first find a block's cell by its
// id.
constexpr char NullChar = GlobalConst::NullChar;
constexpr std::int32_t NullId = GlobalConst::NullId;
constexpr Engine::Vector2Int ErrorVec2Int = GlobalConst::ErrorVec2Int;

std::string BoardText(const BoardGrid<char>& letters)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(letters.Rows()) * static_cast<std::size_t>(letters.Columns()));
    // Rows are written from the top down, the order Resolve reads. Empty cells are written too,
    // which keeps later letters at their right index.
    for (int y = letters.Rows() - 1; y >= 0; --y)
    {
        for (int x = 0; x < letters.Columns(); ++x)
        {
            text += letters(y, x);
        }
    }
    return text;
}

// Moves the cell (fromX, y) to (toX, y) in both grids; the source becomes empty. A moved block's
// id joins `moved` the first time it moves.
void MoveCell(BoardGrid<char>& letters, BoardGrid<std::int32_t>& ids, int y, int fromX, int toX,
              std::vector<std::int32_t>& moved)
{
    const std::int32_t id = ids(y, fromX);
    // The target is overwritten without a look, so callers must shift starting at the empty
    // column.
    ids(y, toX) = id;
    letters(y, toX) = letters(y, fromX);
    ids(y, fromX) = NullId;
    letters(y, fromX) = NullChar;
    if (id != NullId && std::find(moved.begin(), moved.end(), id) == moved.end())
    {
        moved.push_back(id);
    }
}

} // namespace

// The string starts with the top row, while ids count from the bottom. With 3 rows and 4 columns,
// index 0 is column 0 of row 2 and gets id 2 * 4 + 0 = 8. A short string leaves the remaining
// cells empty and returns false, though the old board is already gone; surplus characters are
// ignored.
bool LevelBoard::Resolve(int rows, int columns, const std::string& mtx)
{
    _letters = BoardGrid<char>(std::max(rows, 0), std::max(columns, 0), NullChar);
    _ids = BoardGrid<std::int32_t>(std::max(rows, 0), std::max(columns, 0), NullId);
    // Drops a closing prepared for the previous board, which Replace would otherwise put over the
    // new one.
    _closingPending = false;
    for (int k = 0; k < _letters.Rows(); ++k)
    {
        const int y = _letters.Rows() - 1 - k;
        for (int x = 0; x < _letters.Columns(); ++x)
        {
            const std::size_t index = static_cast<std::size_t>(k) * _letters.Columns() + x;
            const char letter = index < mtx.size() ? mtx[index] : NullChar;
            if (letter != NullChar)
            {
                _letters(y, x) = letter;
                _ids(y, x) = y * _letters.Columns() + x;
            }
        }
    }
    return mtx.size() >=
           static_cast<std::size_t>(_letters.Rows()) * static_cast<std::size_t>(_letters.Columns());
}

std::string LevelBoard::Text() const
{
    return BoardText(_letters);
}

void LevelBoard::Clear(const std::vector<std::int32_t>& ids)
{
    for (const std::int32_t id : ids)
    {
        const Engine::Vector2Int cell = CellOf(id);
        // Ids not on the board are skipped, so a repeated id does no harm.
        if (cell == ErrorVec2Int)
        {
            continue;
        }
        _ids(cell.y, cell.x) = NullId;
        _letters(cell.y, cell.x) = NullChar;
    }
}

// Here n is the next free row of the column. It never passes y, so no unread block is overwritten.
// A column holding A, empty, C from the bottom becomes A, C, empty, with a count of 2.
LevelBoard::FallResult LevelBoard::Fall()
{
    std::vector<std::int32_t> rows(static_cast<std::size_t>(_ids.Columns()), 0);
    FallResult result;
    int state = 0;
    for (int x = 0; x < _ids.Columns(); ++x)
    {
        int n = 0;
        for (int y = 0; y < _ids.Rows(); ++y)
        {
            if (_ids(y, x) == NullId)
            {
                continue;
            }
            if (y != n)
            {
                _ids(n, x) = _ids(y, x);
                _letters(n, x) = _letters(y, x);
            }
            ++n;
        }
        // The rows above the packed blocks may still hold old copies, which would leave the same
        // id in two cells.
        for (int y = n; y < _ids.Rows(); ++y)
        {
            _ids(y, x) = NullId;
            _letters(y, x) = NullChar;
        }
        rows[static_cast<std::size_t>(x)] = n;
        result.tallest = std::max(result.tallest, n);
        if (n > 0)
        {
            // State 0 means no filled column yet, 1 a filled one seen, 2 an empty one after it.
            // Counts 2, 0, 1 report an inner gap; 0, 2, 1, 0 do not, as the empty columns lie
            // outside.
            if (state == 0)
            {
                state = 1;
            }
            else if (state == 2)
            {
                result.innerGap = true;
            }
        }
        else if (state == 1)
        {
            state = 2;
        }
    }
    _actualRows = std::move(rows);
    return result;
}

// Run Fall first: an empty bottom cell is taken to mean an empty column. The work is done on
// copies, so the current board stays readable until Replace. Clearing blocks in between would be
// lost, because Replace overwrites both grids.
std::vector<std::int32_t> LevelBoard::Combine(std::string& closedText)
{
    BoardGrid<char> letters = _letters;
    BoardGrid<std::int32_t> ids = _ids;
    std::vector<std::int32_t> moved;
    const int columns = letters.Columns();
    const int half = columns / 2;
    if (letters.Rows() > 0)
    {
        // Closes the left half towards the middle. Columns A, empty, C, empty, E become empty, A,
        // C, E, empty once both halves are done. Going from the edge inwards matters: with two
        // empty columns side by side, the reverse order would pull one into the other and leave a
        // gap.
        for (int c = 0; c < half; ++c)
        {
            if (letters(0, c) != NullChar)
            {
                continue;
            }
            for (int y = 0; y < letters.Rows(); ++y)
            {
                for (int x = c; x >= 1; --x)
                {
                    MoveCell(letters, ids, y, x - 1, x, moved);
                }
            }
        }
        // The mirror image for the right half, which includes the middle column when the count is
        // odd.
        for (int c = columns - 1; c >= half; --c)
        {
            if (letters(0, c) != NullChar)
            {
                continue;
            }
            for (int y = 0; y < letters.Rows(); ++y)
            {
                for (int x = c + 1; x < columns; ++x)
                {
                    MoveCell(letters, ids, y, x, x - 1, moved);
                }
            }
        }
    }
    _closedRows.assign(static_cast<std::size_t>(columns), 0);
    for (int x = 0; x < columns; ++x)
    {
        // Holds 1 or 0 for filled or empty, not the block counts that Fall stores in _actualRows.
        _closedRows[static_cast<std::size_t>(x)] = letters.Rows() > 0 && ids(0, x) != NullId ? 1 : 0;
    }
    closedText = BoardText(letters);
    _closedLetters = std::move(letters);
    _closedIds = std::move(ids);
    _closingPending = true;
    return moved;
}

void LevelBoard::Replace()
{
    // Makes a second call harmless; without it the emptied closed grids would replace the board.
    if (!_closingPending)
    {
        return;
    }
    _letters = std::move(_closedLetters);
    _ids = std::move(_closedIds);
    _closedLetters = {};
    _closedIds = {};
    _closingPending = false;
}

void LevelBoard::ReplaceActualRows()
{
    // Separate from Replace and independent of the pending flag, so the caller decides when the
    // row figures change.
    _actualRows = _closedRows;
}

int LevelBoard::Tallest() const
{
    int tallest = 0;
    for (int x = 0; x < _ids.Columns(); ++x)
    {
        int filled = 0;
        for (int y = 0; y < _ids.Rows(); ++y)
        {
            // Counts blocks instead of taking the highest filled row, so the result is the same
            // before and after Fall.
            filled += _ids(y, x) != NullId ? 1 : 0;
        }
        tallest = std::max(tallest, filled);
    }
    return tallest;
}

// Returns x as column and y as row, whereas the grids are indexed (y, x). An id that is not found
// gives ErrorVec2Int, which must be tested before indexing.
Engine::Vector2Int LevelBoard::CellOf(std::int32_t id) const
{
    if (id < 0)
    {
        return ErrorVec2Int;
    }
    for (int y = 0; y < _ids.Rows(); ++y)
    {
        for (int x = 0; x < _ids.Columns(); ++x)
        {
            if (_ids(y, x) == id)
            {
                return {x, y};
            }
        }
    }
    return ErrorVec2Int;
}

std::int32_t LevelBoard::IdAt(Engine::Vector2Int cell) const
{
    if (cell == ErrorVec2Int || !_ids.Contains(cell.y, cell.x))
    {
        return NullId;
    }
    return _ids(cell.y, cell.x);
}

char LevelBoard::LetterOf(std::int32_t id) const
{
    const Engine::Vector2Int cell = CellOf(id);
    return cell == ErrorVec2Int ? NullChar : _letters(cell.y, cell.x);
}

std::vector<char> LevelBoard::LettersOf(const std::vector<std::int32_t>& ids) const
{
    // Keeps one place per id, so a missing block leaves '\0' there and the other letters stay
    // aligned with their ids.
    std::vector<char> letters(ids.size(), '\0');
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        const Engine::Vector2Int cell = CellOf(ids[i]);
        if (cell != ErrorVec2Int)
        {
            letters[i] = _letters(cell.y, cell.x);
        }
    }
    return letters;
}

// Judges by the first two ids alone: 1 is right, 2 left, 3 down, 4 up, and 0 undecided. Columns
// are compared first, so a step from (1, 2) to (2, 0) counts as right.
std::int32_t LevelBoard::Direction(const std::vector<std::int32_t>& ids) const
{
    if (ids.size() < 2)
    {
        return 0;
    }
    const Engine::Vector2Int first = CellOf(ids[0]);
    const Engine::Vector2Int second = CellOf(ids[1]);
    if (first == ErrorVec2Int || second == ErrorVec2Int)
    {
        return 0;
    }
    if (first.x < second.x)
    {
        return 1;
    }
    if (second.x < first.x)
    {
        return 2;
    }
    if (second.y < first.y)
    {
        return 3;
    }
    if (first.y < second.y)
    {
        return 4;
    }
    return 0;
}

bool LevelBoard::HoldsTheLettersOf(const std::string& mtx) const
{
    std::string onBoard;
    for (int y = 0; y < _letters.Rows(); ++y)
    {
        for (int x = 0; x < _letters.Columns(); ++x)
        {
            if (_letters(y, x) != NullChar)
            {
                onBoard += _letters(y, x);
            }
        }
    }
    std::string offered;
    for (char letter : mtx)
    {
        if (letter != NullChar)
        {
            offered += letter;
        }
    }
    // Sorting makes the comparison ignore position but not number: "CAB" matches "ABC", while
    // "AAB" does not match "ABB".
    std::sort(onBoard.begin(), onBoard.end());
    std::sort(offered.begin(), offered.end());
    return onBoard == offered;
}

} // namespace Game::Entity
