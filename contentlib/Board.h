// A letter board played by the game's rules: straight-run words, gravity and column closing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ContentLib
{

// Reading directions of a word, with the game's direction codes.
enum class Direction
{
    Rightward = 1,
    Leftward = 2,
    Downward = 3,
    Upward = 4,
};

// Where a word reads on a board: its first letter's cell (x from the left, y from the bottom)
// and the direction in which the following letters lie.
struct WordRun
{
    int x = 0;
    int y = 0;
    Direction direction = Direction::Rightward;
};

// A rows x cols grid of letters ('0' for an empty cell). Cells are addressed with x counted from
// the left and y from the bottom; the text form lists the top row first, as the level content does.
class Board
{
public:
    static constexpr char Empty = '0';
    // The largest side a board may have; larger sizes are refused by Parse and Make.
    static constexpr int MaxSide = 16;

    // An empty board; sides outside 1..MaxSide give no board.
    static std::optional<Board> Make(int rows, int cols);
    // Reads a board text of exactly rows * cols characters, each '0' or an upper-case letter A-Z.
    // Anything else (wrong length, other characters, sides outside 1..MaxSide) gives no board.
    static std::optional<Board> Parse(std::string_view mtx, int rows, int cols);

    int Rows() const { return _rows; }
    int Cols() const { return _cols; }
    // The board text, top row first.
    const std::string& Text() const { return _cells; }

    // The letter at (x, y); Empty outside the board.
    char At(int x, int y) const;
    // Sets the letter at (x, y); ignored outside the board.
    void Set(int x, int y, char letter);

    // True when no letter stands above an empty cell.
    bool IsSettled() const;
    // True when some empty column has filled columns on both its sides.
    bool HasInnerGap() const;
    // Letters fall to the bottom of their columns, keeping their order.
    void Settle();
    // Closes empty columns toward the centre: a gap in the left half (column < cols / 2) is filled
    // by moving everything left of it one column right, a gap in the right half (the middle column
    // of an odd count included) by moving everything right of it one column left.
    void CloseColumns();

    // Every run on which `word` reads, in the game's search order (rows from the bottom, cells from
    // the left; rightward, leftward, downward, upward). A one-letter word gives one run per cell.
    std::vector<WordRun> FindRuns(std::string_view word) const;
    // The same runs into `runs` (cleared first), for searches that reuse one list per depth.
    void FindRuns(std::string_view word, std::vector<WordRun>& runs) const;
    // Finds a word at `run` as the game does: its cells empty, the letters above fall, and when an
    // emptied column now lies between filled columns the columns close toward the centre.
    // `length` is the word's length; cells outside the board are skipped.
    void Remove(const WordRun& run, int length);
    // The same as Remove on a settled board (IsSettled), the letters falling only in the columns
    // the run crosses, where alone a gap can open: for searches that start from a settled board.
    void RemoveFromSettled(const WordRun& run, int length);

    // Number of each letter A-Z on the board.
    std::vector<int> LetterCounts() const;

private:
    Board(int rows, int cols);
    int Index(int x, int y) const { return (_rows - 1 - y) * _cols + x; }
    bool ColumnFilled(int x) const { return At(x, 0) != Empty; }
    // Letters of column x fall to its bottom, keeping their order.
    void SettleColumn(int x);

    int _rows = 0;
    int _cols = 0;
    std::string _cells;
};

// The cell of letter `index` of a run.
inline void RunCell(const WordRun& run, int index, int& x, int& y)
{
    x = run.x;
    y = run.y;
    switch (run.direction)
    {
    case Direction::Rightward:
        x += index;
        break;
    case Direction::Leftward:
        x -= index;
        break;
    case Direction::Downward:
        y -= index;
        break;
    case Direction::Upward:
        y += index;
        break;
    }
}

// Letters A-Z counted over a list of words; characters outside A-Z are ignored.
std::vector<int> CountLetters(const std::vector<std::string>& words);

} // namespace ContentLib
