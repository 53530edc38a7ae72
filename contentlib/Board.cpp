// The game's board rules on a plain letter grid.
#include "contentlib/Board.h"

#include <algorithm>

namespace ContentLib
{

// Keeps the grid as one string, top row first, while y counts up from the bottom row. Make and
// Parse check sizes and letters before handing out a board. A find goes through FindRuns and then
// Remove or RemoveFromSettled, which empty the cells, let letters fall and finally close empty
// columns between filled ones. That order matters, because closing columns judges a column by its
// bottom cell alone.
Board::Board(int rows, int cols)
    : _rows(rows), _cols(cols), _cells(static_cast<std::size_t>(rows * cols), Empty)
{
}

std::optional<Board> Board::Make(int rows, int cols)
{
    if (rows < 1 || cols < 1 || rows > MaxSide || cols > MaxSide)
    {
        return std::nullopt;
    }
    return Board(rows, cols);
}

std::optional<Board> Board::Parse(std::string_view mtx, int rows, int cols)
{
    auto board = Make(rows, cols);
    // The failed board is tested first, so the product is only formed from sizes that Make
    // accepted.
    if (!board || mtx.size() != static_cast<std::size_t>(rows * cols))
    {
        return std::nullopt;
    }
    for (const char c : mtx)
    {
        if (c != Empty && (c < 'A' || c > 'Z'))
        {
            return std::nullopt;
        }
    }
    board->_cells.assign(mtx);
    return board;
}

// Any position off the board reads as Empty, and Set ignores such positions, so callers need no
// bounds checks of their own.
char Board::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _cols || y >= _rows)
    {
        return Empty;
    }
    return _cells[static_cast<std::size_t>(Index(x, y))];
}

void Board::Set(int x, int y, char letter)
{
    if (x < 0 || y < 0 || x >= _cols || y >= _rows)
    {
        return;
    }
    _cells[static_cast<std::size_t>(Index(x, y))] = letter;
}

// False as soon as a letter lies above an empty cell in its column: A, Empty, B from the bottom up
// is not settled.
bool Board::IsSettled() const
{
    for (int x = 0; x < _cols; ++x)
    {
        bool gap = false;
        for (int y = 0; y < _rows; ++y)
        {
            if (At(x, y) == Empty)
            {
                gap = true;
            }
            else if (gap)
            {
                return false;
            }
        }
    }
    return true;
}

bool Board::HasInnerGap() const
{
    // 0 before the first filled column, 1 within filled ones, 2 after an empty one has followed.
    // Columns filled as 0 1 1 0 end in state 2 without a gap; one more filled column makes it
    // true.
    int state = 0;
    for (int x = 0; x < _cols; ++x)
    {
        const bool filled = ColumnFilled(x);
        if (state == 0 && filled)
        {
            state = 1;
        }
        else if (state == 1 && !filled)
        {
            state = 2;
        }
        else if (state == 2 && filled)
        {
            return true;
        }
    }
    return false;
}

void Board::Settle()
{
    for (int x = 0; x < _cols; ++x)
    {
        SettleColumn(x);
    }
}

void Board::SettleColumn(int x)
{
    // Walked from the bottom row up: row y sits at (rows - 1 - y) * cols + x in the text.
    char* bottom = _cells.data() + (_rows - 1) * _cols + x;
    // Counts the letters kept so far and so names the next row to fill. It never exceeds y, so no
    // unread letter is overwritten.
    int n = 0;
    for (int y = 0; y < _rows; ++y)
    {
        const char c = bottom[-y * _cols];
        if (c != Empty)
        {
            bottom[-n * _cols] = c;
            ++n;
        }
    }
    // Rows above the kept letters may still show letters that have moved down, so they are
    // cleared.
    for (int y = n; y < _rows; ++y)
    {
        bottom[-y * _cols] = Empty;
    }
}

// Closes gaps toward the middle: filled columns 1 0 1 1 0 1 become 0 1 1 1 1 0. Needs a settled
// board. Callers check HasInnerGap first, since this would also shift a block that merely has
// empty columns beside it.
void Board::CloseColumns()
{
    const int half = _cols / 2;
    // Must go from the edge inward: 1 0 0 in the left half becomes 0 1 0, then 0 0 1. Going
    // outward would stop at 0 1 0 and leave a gap.
    for (int c = 0; c < half; ++c)
    {
        if (At(c, 0) != Empty)
        {
            continue;
        }
        for (int y = 0; y < _rows; ++y)
        {
            // Runs from c back to the edge, so each cell is read before it is overwritten.
            for (int x = c; x >= 1; --x)
            {
                Set(x, y, At(x - 1, y));
                Set(x - 1, y, Empty);
            }
        }
    }
    // The mirror image for the right half, which includes the middle column when the count is odd.
    for (int c = _cols - 1; c >= half; --c)
    {
        if (At(c, 0) != Empty)
        {
            continue;
        }
        for (int y = 0; y < _rows; ++y)
        {
            for (int x = c + 1; x <= _cols - 1; ++x)
            {
                Set(x - 1, y, At(x, y));
                Set(x, y, Empty);
            }
        }
    }
}

std::vector<WordRun> Board::FindRuns(std::string_view word) const
{
    std::vector<WordRun> runs;
    FindRuns(word, runs);
    return runs;
}

void Board::FindRuns(std::string_view word, std::vector<WordRun>& runs) const
{
    runs.clear();
    // The number of steps after the first letter: -1 for an empty word, which has no runs, and 0
    // for a single letter.
    const int len = static_cast<int>(word.size()) - 1;
    if (len < 0)
    {
        return;
    }
    const char* cells = _cells.data();
    // The step through the text of one letter in each direction, in the game's search order:
    // rightward, leftward, downward (toward the bottom row, later in the text) and upward.
    const int steps[] = {1, -1, _cols, -_cols};
    static constexpr Direction Order[] = {Direction::Rightward, Direction::Leftward, Direction::Downward,
                                          Direction::Upward};
    for (int y = 0; y < _rows; ++y)
    {
        const int rowStart = Index(0, y);
        // Which directions leave room for the whole word from a cell of this row.
        const bool down = y - len >= 0;
        const bool up = y + len < _rows;
        for (int x = 0; x < _cols; ++x)
        {
            const int at = rowStart + x;
            if (cells[at] != word[0])
            {
                continue;
            }
            // Without a second letter all four directions would match, so the cell is reported
            // once.
            if (len == 0)
            {
                runs.push_back({x, y, Direction::Rightward});
                continue;
            }
            // Keeps the raw indexing below inside the row or column; a rightward run would
            // otherwise carry on into the next row of the text. With 5 columns and 3 letters,
            // rightward fits from x = 0 to 2 and leftward from 2 to 4.
            const bool fits[] = {x + len < _cols, x - len >= 0, down, up};
            for (int d = 0; d < 4; ++d)
            {
                if (!fits[d])
                {
                    continue;
                }
                const int step = steps[d];
                bool match = true;
                for (int i = 1; i <= len && match; ++i)
                {
                    match = cells[at + i * step] == word[static_cast<std::size_t>(i)];
                }
                if (match)
                {
                    runs.push_back({x, y, Order[d]});
                }
            }
        }
    }
}

void Board::Remove(const WordRun& run, int length)
{
    for (int i = 0; i < length; ++i)
    {
        int x = 0;
        int y = 0;
        RunCell(run, i, x, y);
        Set(x, y, Empty);
    }
    // Letters must have fallen before the column checks, since CloseColumns looks only at bottom
    // cells.
    Settle();
    if (HasInnerGap())
    {
        CloseColumns();
    }
}

// Gives the same board as Remove but settles fewer columns. The board must be settled beforehand,
// because gaps in other columns are left alone.
void Board::RemoveFromSettled(const WordRun& run, int length)
{
    // Starting values that leave the settling loop empty when no cell of the run lies on the
    // board.
    int firstX = _cols;
    int lastX = -1;
    for (int i = 0; i < length; ++i)
    {
        int x = 0;
        int y = 0;
        RunCell(run, i, x, y);
        if (x >= 0 && y >= 0 && x < _cols && y < _rows)
        {
            Set(x, y, Empty);
            firstX = std::min(firstX, x);
            lastX = std::max(lastX, x);
        }
    }
    // Only the columns the run crosses can hold a gap.
    for (int x = firstX; x <= lastX; ++x)
    {
        SettleColumn(x);
    }
    if (HasInnerGap())
    {
        CloseColumns();
    }
}

std::vector<int> Board::LetterCounts() const
{
    std::vector<int> counts(26, 0);
    for (const char c : _cells)
    {
        if (c >= 'A' && c <= 'Z')
        {
            ++counts[static_cast<std::size_t>(c - 'A')];
        }
    }
    return counts;
}

// Uses the same layout as LetterCounts, with A at index 0, so the two can be compared entry by
// entry. Anything but upper-case letters is passed over.
std::vector<int> CountLetters(const std::vector<std::string>& words)
{
    std::vector<int> counts(26, 0);
    for (const auto& word : words)
    {
        for (const char c : word)
        {
            if (c >= 'A' && c <= 'Z')
            {
                ++counts[static_cast<std::size_t>(c - 'A')];
            }
        }
    }
    return counts;
}

} // namespace ContentLib
