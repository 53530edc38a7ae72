// Backward construction of boards: each word is inserted where finding it would undo the insertion.
//
// While the columns of a board stay side by side (as every board built here does), what can be
// read depends only on the sequence of filled columns, each a stack of letters from the bottom:
// finding a word removes its cells, the letters above fall and emptied columns drop out of the
// sequence. Inserting a word is the exact inverse: a horizontal word at row y goes into L
// neighbouring columns at height y (at the bottom row, some of them may be new one-letter
// columns), a vertical word into one column (or a new one) at any height. Inserting the words in
// the reverse of a solving order therefore gives a board on which that order works.
//
// The state after each insertion is the board a player faces after finding the words not yet
// inserted, so the builder follows every inserted word's cells: a word whose cells still lie in
// one straight run can be read there. An insertion that cuts through such words (a letter pushed
// under part of a row word, a column opened inside it, letters put inside a column word) hides
// them until the new word is found and the blocks fall back. Each insertion is chosen for an even
// block, for cutting through enough words to keep few answers open, and for a mix of words across
// and down in both reading directions; several boards are built this way and the best puzzle
// among them is kept.
#include "contentlib/BoardBuilder.h"

#include "contentlib/Board.h"
#include "contentlib/BoardQuality.h"
#include "contentlib/Random.h"
#include "contentlib/Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <iterator>

namespace ContentLib
{
namespace
{

using Columns = std::vector<std::string>; // filled columns, left to right; each bottom to top

struct Shape
{
    int rows = 0;
    int cols = 0;
    int targetWidth = 0;
    int targetHeight = 0;
};

// A letter's place in the column model: which filled column, how high from the bottom.
struct Cell
{
    int col = 0;
    int height = 0;
};

enum class MoveKind
{
    IntoColumn, // vertical, into an existing column at `height`
    NewColumn, // vertical, as a new column at position `at`
    Row, // horizontal at row `height` > 0 over existing columns from `at`
    BottomRow, // horizontal at the bottom row from `at`, partly under existing columns
};

// One way to insert a word; the letters are the word or, when `reversed`, the word backwards
// (left to right for horizontal moves, bottom to top for vertical ones).
struct Move
{
    MoveKind kind = MoveKind::NewColumn;
    int at = 0;
    int height = 0;
    // BottomRow: bit i set when letter i goes under the next existing column.
    std::uint32_t existing = 0;
    bool reversed = false;
    int bonus = 0;

    bool Vertical() const { return kind == MoveKind::IntoColumn || kind == MoveKind::NewColumn; }
};

// Where a placed word's letters lie: in one straight run across (one height, columns `low` to
// `high`) or down (one column, heights `low` to `high`), or not (cut by a later insertion).
struct Line
{
    bool straight = false;
    bool across = false;
    // The height of a word across, the column of one down.
    int fixed = 0;
    int low = 0;
    int high = 0;
};

// Where the letters already on the board go when a move of a word of `length` letters is made.
class Transform
{
public:
    Transform(const Move& move, int length) : _move(move), _length(length)
    {
        if (move.kind != MoveKind::BottomRow)
        {
            return;
        }
        for (int i = 0; i < length; ++i)
        {
            if ((move.existing >> i & 1u) != 0)
            {
                _slot[static_cast<std::size_t>(_existing++)] = i;
            }
        }
    }

    // True when the letters of a straight word, laid out as `line` says, still lie in one
    // straight run after the move: the same answer as StaysStraight below, worked out from the
    // word's ends instead of from each of its cells.
    bool KeepsStraight(const struct Line& line) const;

    Cell Map(Cell cell) const
    {
        switch (_move.kind)
        {
        case MoveKind::IntoColumn:
            if (cell.col == _move.at && cell.height >= _move.height)
            {
                cell.height += _length;
            }
            break;
        case MoveKind::NewColumn:
            if (cell.col >= _move.at)
            {
                ++cell.col;
            }
            break;
        case MoveKind::Row:
            if (cell.col >= _move.at && cell.col < _move.at + _length && cell.height >= _move.height)
            {
                ++cell.height;
            }
            break;
        case MoveKind::BottomRow:
            if (cell.col >= _move.at + _existing)
            {
                cell.col += _length - _existing;
            }
            else if (cell.col >= _move.at)
            {
                cell.col = _move.at + _slot[static_cast<std::size_t>(cell.col - _move.at)];
                ++cell.height;
            }
            break;
        }
        return cell;
    }

private:
    const Move& _move;
    int _length;
    int _existing = 0;
    std::array<int, Board::MaxSide> _slot{};
};

bool Transform::KeepsStraight(const Line& line) const
{
    const int at = _move.at;
    switch (_move.kind)
    {
    case MoveKind::IntoColumn:
        // Letters of column `at` from `height` up rise by the word's length.
        if (line.across)
        {
            return !(line.fixed >= _move.height && line.low <= at && at <= line.high);
        }
        return line.fixed != at || line.low >= _move.height || line.high < _move.height;
    case MoveKind::NewColumn:
        // Columns from `at` on move one to the right.
        return !line.across || line.low >= at || line.high < at;
    case MoveKind::Row:
        // Letters of the spanned columns from `height` up rise by one.
        if (line.across)
        {
            return line.fixed < _move.height || line.high < at || line.low >= at + _length ||
                   (line.low >= at && line.high < at + _length);
        }
        return line.fixed < at || line.fixed >= at + _length || line.low >= _move.height ||
               line.high < _move.height;
    case MoveKind::BottomRow:
        // Whole columns rise or move aside: a word down stays as it was.
        if (!line.across || line.high < at || line.low >= at + _existing)
        {
            return true;
        }
        if (line.low < at || line.high >= at + _existing)
        {
            return false;
        }
        for (int c = line.low; c < line.high; ++c)
        {
            if (_slot[static_cast<std::size_t>(c + 1 - at)] != _slot[static_cast<std::size_t>(c - at)] + 1)
            {
                return false;
            }
        }
        return true;
    }
    return false;
}

// How `cells` (a word's letters, in letter order) lie.
Line LineOf(const std::vector<Cell>& cells)
{
    Line line;
    if (cells.size() < 2)
    {
        return line;
    }
    const int dx = cells[1].col - cells[0].col;
    const int dy = cells[1].height - cells[0].height;
    if (std::abs(dx) + std::abs(dy) != 1)
    {
        return line;
    }
    for (std::size_t i = 2; i < cells.size(); ++i)
    {
        const int k = static_cast<int>(i);
        if (cells[i].col != cells[0].col + k * dx || cells[i].height != cells[0].height + k * dy)
        {
            return line;
        }
    }
    const Cell& last = cells.back();
    line.straight = true;
    line.across = dy == 0;
    line.fixed = line.across ? cells[0].height : cells[0].col;
    line.low = line.across ? std::min(cells[0].col, last.col) : std::min(cells[0].height, last.height);
    line.high = line.across ? std::max(cells[0].col, last.col) : std::max(cells[0].height, last.height);
    return line;
}

// The cells of the inserted word's letters, in letter order.
std::vector<Cell> WordCells(const Move& move, int length)
{
    std::vector<Cell> cells(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
    {
        auto& cell = cells[static_cast<std::size_t>(i)];
        switch (move.kind)
        {
        case MoveKind::IntoColumn:
            cell = {move.at, move.height + i};
            break;
        case MoveKind::NewColumn:
            cell = {move.at, i};
            break;
        case MoveKind::Row:
            cell = {move.at + i, move.height};
            break;
        case MoveKind::BottomRow:
            cell = {move.at + i, 0};
            break;
        }
    }
    return cells;
}

// True when the cells, moved by `t`, still lie in one straight run in letter order.
bool StaysStraight(const std::vector<Cell>& cells, const Transform& t)
{
    if (cells.size() < 2)
    {
        return true;
    }
    const Cell first = t.Map(cells[0]);
    const Cell second = t.Map(cells[1]);
    const int dx = second.col - first.col;
    const int dy = second.height - first.height;
    if (std::abs(dx) + std::abs(dy) != 1)
    {
        return false;
    }
    for (std::size_t i = 2; i < cells.size(); ++i)
    {
        const Cell cell = t.Map(cells[i]);
        const int k = static_cast<int>(i);
        if (cell.col != first.col + k * dx || cell.height != first.height + k * dy)
        {
            return false;
        }
    }
    return true;
}

// Makes the move on `columns`.
void Apply(Columns& columns, const Move& move, const std::string& letters)
{
    const int len = static_cast<int>(letters.size());
    switch (move.kind)
    {
    case MoveKind::IntoColumn:
        columns[static_cast<std::size_t>(move.at)].insert(static_cast<std::size_t>(move.height), letters);
        break;
    case MoveKind::NewColumn:
        columns.insert(columns.begin() + move.at, letters);
        break;
    case MoveKind::Row:
        for (int i = 0; i < len; ++i)
        {
            auto& column = columns[static_cast<std::size_t>(move.at + i)];
            column.insert(column.begin() + move.height, letters[static_cast<std::size_t>(i)]);
        }
        break;
    case MoveKind::BottomRow:
    {
        Columns next(columns.begin(), columns.begin() + move.at);
        int old = move.at;
        for (int i = 0; i < len; ++i)
        {
            const char letter = letters[static_cast<std::size_t>(i)];
            if ((move.existing >> i & 1u) != 0)
            {
                std::string column = std::move(columns[static_cast<std::size_t>(old)]);
                column.insert(column.begin(), letter);
                next.push_back(std::move(column));
                ++old;
            }
            else
            {
                next.emplace_back(1, letter);
            }
        }
        next.insert(next.end(), std::make_move_iterator(columns.begin() + old),
                    std::make_move_iterator(columns.end()));
        columns = std::move(next);
        break;
    }
    }
}

// Every insertion of a word of `len` letters into columns of the given heights.
void Candidates(const std::vector<int>& heights, int len, bool horizontal, bool reversed, const Shape& shape,
                Random& random, std::vector<Move>& out)
{
    const int n = static_cast<int>(heights.size());
    if (horizontal)
    {
        // Row y > 0: every column of the span already reaches row y.
        for (int y = 1; y < shape.rows; ++y)
        {
            for (int a = 0; a + len <= n; ++a)
            {
                bool fits = true;
                for (int i = 0; i < len && fits; ++i)
                {
                    const int h = heights[static_cast<std::size_t>(a + i)];
                    fits = h >= y && h < shape.rows;
                }
                if (fits)
                {
                    out.push_back({MoveKind::Row, a, y, 0, reversed, 2});
                }
            }
        }
        // Bottom row: k existing columns from a, the other letters in new columns among them.
        for (int k = 0; k <= std::min(len, n); ++k)
        {
            if (n + (len - k) > shape.cols)
            {
                continue;
            }
            const int lastStart = k == 0 ? n : n - k;
            for (int a = 0; a <= lastStart; ++a)
            {
                bool fits = true;
                for (int i = 0; i < k && fits; ++i)
                {
                    fits = heights[static_cast<std::size_t>(a + i)] < shape.rows;
                }
                if (!fits)
                {
                    continue;
                }
                // Which of the len slots are existing columns: a random choice of k of them.
                std::uint32_t mask = 0;
                for (int i = 0, left = k; i < len; ++i)
                {
                    if (random.Below(static_cast<std::uint64_t>(len - i)) < static_cast<std::uint64_t>(left))
                    {
                        mask |= 1u << i;
                        --left;
                    }
                }
                out.push_back({MoveKind::BottomRow, a, 0, mask, reversed, k > 0 ? 1 : 0});
            }
        }
        return;
    }
    if (len > shape.rows)
    {
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        const int h = heights[static_cast<std::size_t>(i)];
        if (h + len > shape.rows)
        {
            continue;
        }
        for (int y = 0; y <= h; ++y)
        {
            out.push_back({MoveKind::IntoColumn, i, y, 0, reversed, y > 0 && y < h ? 2 : 1});
        }
    }
    if (n + 1 <= shape.cols)
    {
        for (int p = 0; p <= n; ++p)
        {
            out.push_back({MoveKind::NewColumn, p, 0, 0, reversed, 0});
        }
    }
}

// Column heights after a move.
std::vector<int> HeightsAfter(const std::vector<int>& heights, const Move& move, int len)
{
    std::vector<int> next;
    switch (move.kind)
    {
    case MoveKind::IntoColumn:
        next = heights;
        next[static_cast<std::size_t>(move.at)] += len;
        break;
    case MoveKind::NewColumn:
        next = heights;
        next.insert(next.begin() + move.at, len);
        break;
    case MoveKind::Row:
        next = heights;
        for (int i = 0; i < len; ++i)
        {
            ++next[static_cast<std::size_t>(move.at + i)];
        }
        break;
    case MoveKind::BottomRow:
    {
        next.assign(heights.begin(), heights.begin() + move.at);
        int old = move.at;
        for (int i = 0; i < len; ++i)
        {
            if ((move.existing >> i & 1u) != 0)
            {
                next.push_back(heights[static_cast<std::size_t>(old)] + 1);
                ++old;
            }
            else
            {
                next.push_back(1);
            }
        }
        next.insert(next.end(), heights.begin() + old, heights.end());
        break;
    }
    }
    return next;
}

// Width and lowest and highest column of a block.
struct Spread
{
    int width = 0;
    int low = 0;
    int high = 0;
};

// The lowest and highest column of every stretch of a block's columns, found once per word so
// that each of its moves is judged without a pass over the columns.
class HeightRanges
{
public:
    explicit HeightRanges(const std::vector<int>& heights) : _n(static_cast<int>(heights.size()))
    {
        for (int a = 0; a <= _n; ++a)
        {
            int low = NoLow;
            int high = 0;
            Store(a, a, low, high);
            for (int b = a; b < _n; ++b)
            {
                const int h = heights[static_cast<std::size_t>(b)];
                low = std::min(low, h);
                high = std::max(high, h);
                Store(a, b + 1, low, high);
            }
        }
    }

    int Count() const { return _n; }
    // Columns [a, b): their lowest (NoLow when none) and highest (0 when none) height.
    int Low(int a, int b) const { return _low[Slot(a, b)]; }
    int High(int a, int b) const { return _high[Slot(a, b)]; }

    static constexpr int NoLow = 1 << 20;

private:
    static std::size_t Slot(int a, int b) { return static_cast<std::size_t>(a * (Board::MaxSide + 1) + b); }
    void Store(int a, int b, int low, int high)
    {
        _low[Slot(a, b)] = low;
        _high[Slot(a, b)] = high;
    }

    int _n;
    std::array<int, (Board::MaxSide + 1) * (Board::MaxSide + 1)> _low{};
    std::array<int, (Board::MaxSide + 1) * (Board::MaxSide + 1)> _high{};
};

// The spread of the block after a move, without making it.
Spread SpreadAfter(const HeightRanges& ranges, const Move& move, int len)
{
    const int n = ranges.Count();
    Spread spread;
    spread.width = n;
    spread.low = HeightRanges::NoLow;
    const auto add = [&spread](int low, int high)
    {
        spread.low = std::min(spread.low, low);
        spread.high = std::max(spread.high, high);
    };
    // The columns [from, to) rise by `rise`; the others keep their height.
    int from = 0;
    int to = 0;
    int rise = 0;
    switch (move.kind)
    {
    case MoveKind::IntoColumn:
        from = move.at;
        to = move.at + 1;
        rise = len;
        break;
    case MoveKind::NewColumn:
        ++spread.width;
        add(len, len);
        break;
    case MoveKind::Row:
        from = move.at;
        to = move.at + len;
        rise = 1;
        break;
    case MoveKind::BottomRow:
    {
        // The existing columns under the word rise by one; the others are new one-letter columns.
        const int lifted = std::popcount(move.existing & ((1u << len) - 1u));
        spread.width += len - lifted;
        if (len > lifted)
        {
            add(1, 1);
        }
        from = move.at;
        to = move.at + lifted;
        rise = 1;
        break;
    }
    }
    add(ranges.Low(0, from), ranges.High(0, from));
    add(ranges.Low(to, n), ranges.High(to, n));
    if (to > from)
    {
        add(ranges.Low(from, to) + rise, ranges.High(from, to) + rise);
    }
    if (spread.width == 0)
    {
        spread.low = 0;
    }
    return spread;
}

// Lower is better: an even, not too tall block growing toward the target width.
int Penalty(const Spread& spread, const Shape& shape, int placed, int total, bool last)
{
    int penalty = 3 * (spread.high - spread.low);
    if (spread.high > shape.targetHeight)
    {
        penalty += 4 * (spread.high - shape.targetHeight);
    }
    // Width expected at this point of the build, rounded up.
    const int expected = (shape.targetWidth * placed + total - 1) / total;
    if (spread.width < expected)
    {
        penalty += 2 * (expected - spread.width);
    }
    if (last && spread.width < shape.targetWidth)
    {
        penalty += 6 * (shape.targetWidth - spread.width);
    }
    return penalty;
}

// One built block of columns and what the build saw of it on the way.
struct Built
{
    Columns columns;
    // Words inserted across and down.
    int horizontal = 0;
    int vertical = 0;
    // Over the boards met after each find but the last: inserted words readable beyond the goal.
    int openExcess = 0;
};

// Counts of the reading directions so far, for a mix of all four.
struct DirectionCounts
{
    std::array<int, 4> count{}; // rightward, leftward, upward, downward

    static std::size_t Of(const Move& move)
    {
        return (move.Vertical() ? 2u : 0u) + (move.reversed ? 1u : 0u);
    }
    // Lower is better: orientations and, within one, reading directions kept level.
    int Imbalance(const Move& move) const
    {
        auto next = count;
        ++next[Of(move)];
        const int across = next[0] + next[1];
        const int down = next[2] + next[3];
        const int pair = move.Vertical() ? std::abs(next[2] - next[3]) : std::abs(next[0] - next[1]);
        return 3 * std::max(0, std::abs(across - down) - 1) + std::max(0, pair - 1);
    }
};

// Weights of a move's score beside the block's shape: each open word beyond the goal, and the
// direction imbalance.
constexpr long OpenWeight = 14;
constexpr long ImbalanceWeight = 6;
// Score taken off a last word's move that gives a board of one-way words its first word the other way.
constexpr long LastTurnBonus = 60;

// Inserts the words, in a random order, each by its best-scoring move; nothing when a word finds
// no place. `open` is the goal's number of open answers.
std::optional<Built> Attempt(std::vector<std::string> words, const Shape& shape, int total, int open,
                             Random& random)
{
    random.Shuffle(words);
    Built built;
    std::vector<int> heights;
    std::vector<std::vector<Cell>> placedCells;
    std::vector<Line> lines; // how each placed word's cells lie
    DirectionCounts directions;
    int placed = 0;
    std::vector<Move> candidates;
    candidates.reserve(512);
    for (std::size_t w = 0; w < words.size(); ++w)
    {
        const auto& word = words[w];
        const int len = static_cast<int>(word.size());
        placed += len;
        candidates.clear();
        const bool palindrome = std::equal(word.begin(), word.end(), word.rbegin());
        for (const bool horizontal : {true, false})
        {
            Candidates(heights, len, horizontal, false, shape, random, candidates);
            if (!palindrome)
            {
                Candidates(heights, len, horizontal, true, shape, random, candidates);
            }
        }
        if (candidates.empty())
        {
            return std::nullopt;
        }
        const bool last = w + 1 == words.size();
        const HeightRanges ranges(heights);
        const int across = directions.count[0] + directions.count[1];
        const int down = directions.count[2] + directions.count[3];
        std::size_t best = 0;
        long bestScore = 0;
        int bestIntact = 0;
        for (std::size_t i = 0; i < candidates.size(); ++i)
        {
            const Move& move = candidates[i];
            // The last word of three or more that all lie one way is pressed to lie the other way.
            const bool turns = last && words.size() >= 3 && (move.Vertical() ? down == 0 : across == 0) &&
                               (across == 0 || down == 0);
            const long base = 4L * Penalty(SpreadAfter(ranges, move, len), shape, placed, total, last) -
                              2L * move.bonus + ImbalanceWeight * directions.Imbalance(move) +
                              static_cast<long>(random.Below(9)) - (turns ? LastTurnBonus : 0);
            // The open words only add to the score: a move already no better is passed over.
            if (i > 0 && base >= bestScore)
            {
                continue;
            }
            const Transform t(move, len);
            int stillOpen = 0;
            for (std::size_t p = 0; p < placedCells.size(); ++p)
            {
                const auto& cells = placedCells[p];
                const bool straight = cells.size() < 2    ? true
                                      : lines[p].straight ? t.KeepsStraight(lines[p])
                                                          : StaysStraight(cells, t);
                stillOpen += straight ? 1 : 0;
            }
            const long score = base + OpenWeight * std::max(0, stillOpen + 1 - open) + 2L * stillOpen;
            if (i == 0 || score < bestScore)
            {
                best = i;
                bestScore = score;
                bestIntact = stillOpen;
            }
        }
        const Move& move = candidates[best];
        const std::string letters = move.reversed ? std::string(word.rbegin(), word.rend()) : word;
        const Transform t(move, len);
        for (std::size_t p = 0; p < placedCells.size(); ++p)
        {
            for (auto& cell : placedCells[p])
            {
                cell = t.Map(cell);
            }
            lines[p] = LineOf(placedCells[p]);
        }
        placedCells.push_back(WordCells(move, len));
        lines.push_back(LineOf(placedCells.back()));
        Apply(built.columns, move, letters);
        heights = HeightsAfter(heights, move, len);
        ++directions.count[DirectionCounts::Of(move)];
        (move.Vertical() ? built.vertical : built.horizontal) += 1;
        if (!last)
        {
            built.openExcess += std::max(0, bestIntact + 1 - open);
        }
    }
    return built;
}

bool ValidWords(const std::vector<std::string>& words, int rows, int cols, int& total)
{
    total = 0;
    if (words.empty() || words.size() > Solver::MaxWords)
    {
        return false;
    }
    for (const auto& word : words)
    {
        if (word.empty() || static_cast<int>(word.size()) > std::max(rows, cols))
        {
            return false;
        }
        for (const char c : word)
        {
            if (c < 'A' || c > 'Z')
            {
                return false;
            }
        }
        total += static_cast<int>(word.size());
    }
    return total <= rows * cols;
}

// Lower is better: how far a board judged `quality` is from a good puzzle for the goal.
long PuzzleScore(const BoardQuality& quality, const std::vector<std::string>& words, const Built& built,
                 int open)
{
    const int n = static_cast<int>(words.size());
    long score = 30L * std::max(0, quality.readable - open) + 10L * std::max(0, open - quality.readable) +
                 10L * quality.extraReadings + 4L * built.openExcess;
    if (quality.joinedAnswers)
    {
        score += 60;
    }
    if (n >= 3 && (built.horizontal == 0 || built.vertical == 0))
    {
        score += 80;
    }
    score += 4L * std::max(0, std::abs(built.horizontal - built.vertical) - 2);
    if (n >= 2 && quality.readable == n)
    {
        score += 200;
    }
    return score;
}

std::optional<std::string> Build(const std::vector<std::string>& words, int rows, int cols,
                                 std::uint64_t seed, const BoardGoal& goal)
{
    int total = 0;
    if (rows < 1 || cols < 1 || rows > Board::MaxSide || cols > Board::MaxSide ||
        !ValidWords(words, rows, cols, total))
    {
        return std::nullopt;
    }
    const int open = std::max(1, goal.openWords);
    Shape shape;
    shape.rows = rows;
    shape.cols = cols;
    shape.targetWidth = std::min(cols, total);
    shape.targetHeight = std::min(rows, (total + shape.targetWidth - 1) / shape.targetWidth);
    Random random(MixSeed(seed, 0xB0A4Dull));
    constexpr int Attempts = 96;
    constexpr std::size_t Kept = 12;
    struct Scored
    {
        long score;
        std::string text;
        int readable;
        bool bothWays;
    };
    std::vector<Scored> boards;
    const auto letters = CountLetters(words);
    Solver solver(200'000);
    // Boards are made a few at a time and the best kept one that the checks pass is given; a round
    // whose boards all fail (unsolvable, or a blocked word on a reachable board) makes more.
    constexpr int Rounds = 3;
    // DeadEnds::Avoided: no round after these is made only to find a board without a dead end.
    constexpr int AvoidingRounds = 2;
    // Boards seen by the screen at most: beyond, a board counts as failing it.
    constexpr std::size_t ScreenBudget = 20'000;
    static const Blocklist none = Blocklist::Parse("");
    const Blocklist& list = goal.blocklist != nullptr ? *goal.blocklist : none;
    // The round's boards that pass the solver but have a dead end, for DeadEnds::Avoided.
    std::vector<std::string> withDeadEnd;
    int fewestShown = 0;
    bool mixedWithDeadEnd = false;
    bool everBuilt = false;
    // DeadEnds::Forbidden: the first board without a dead end that shows every answer.
    std::optional<std::string> allInSight;
    int attempt = 0;
    for (int round = 0;
         round < Rounds && attempt < Attempts &&
         !(goal.deadEnds == DeadEnds::Avoided && round >= AvoidingRounds && !withDeadEnd.empty());
         ++round)
    {
        boards.clear();
        // A round made only to find a board without a dead end makes fewer boards.
        for (; attempt < Attempts && boards.size() < (withDeadEnd.empty() ? Kept : Kept / 2); ++attempt)
        {
            // Later attempts accept taller blocks.
            Shape tried = shape;
            tried.targetHeight = std::min(rows, shape.targetHeight + attempt / 8);
            // Aiming at more answers in sight can leave a word no place on a well-filled board
            // (six six-letter words on 7 x 7 never fit so): after a quarter of the attempts
            // without a board, the insertions aim at one open answer, which packs the block.
            const int aim = !everBuilt && attempt >= Attempts / 4 ? 1 : open;
            const auto built = Attempt(words, tried, total, aim, random);
            if (!built)
            {
                continue;
            }
            auto board = Board::Make(rows, cols);
            const int offset = (cols - static_cast<int>(built->columns.size())) / 2;
            for (std::size_t x = 0; x < built->columns.size(); ++x)
            {
                const auto& column = built->columns[x];
                for (std::size_t y = 0; y < column.size(); ++y)
                {
                    board->Set(offset + static_cast<int>(x), static_cast<int>(y), column[y]);
                }
            }
            if (!board->IsSettled() || board->LetterCounts() != letters)
            {
                continue;
            }
            everBuilt = true;
            const auto quality = AssessBoard(*board, words);
            const long score = PuzzleScore(quality, words, *built, open);
            boards.push_back(
                {score, board->Text(), quality.readable, built->horizontal > 0 && built->vertical > 0});
            if (score == 0)
            {
                ++attempt;
                break;
            }
        }
        std::stable_sort(boards.begin(), boards.end(),
                         [](const Scored& a, const Scored& b) { return a.score < b.score; });
        for (const auto& scored : boards)
        {
            const auto board = Board::Parse(scored.text, rows, cols);
            if (!board)
            {
                continue;
            }
            if (goal.blocklist == nullptr && goal.deadEnds == DeadEnds::Allowed)
            {
                if (solver.Solve(*board, words) != Verdict::Solvable)
                {
                    continue;
                }
                return scored.text;
            }
            // The screen stops at the first dead end: such a board is screened in full only when
            // it is needed after all.
            bool deadEnd = false;
            const Screening screening = ScreenReachableBoards(*board, words, list, ScreenBudget, nullptr,
                                                              &deadEnd, goal.deadEnds != DeadEnds::Allowed);
            if (screening == Screening::Blocked || (screening == Screening::Undecided && !deadEnd))
            {
                continue;
            }
            // A screen that followed every order of finds and met no dead end has proved the board
            // solvable (every board it met leaves a find, and each find leaves fewer answers): only
            // a board with a dead end still needs the solver.
            if (deadEnd && solver.Solve(*board, words) != Verdict::Solvable)
            {
                continue;
            }
            // Avoiding a dead end never costs the goal of answers in sight nor the mix of words
            // across and down: a board without one that comes after one with a dead end is taken
            // when it shows no more than the goal or that board, and lies both ways if that did.
            // A board that shows every answer at once is given only when no other is found.
            const bool allShown = words.size() >= 2 && scored.readable == static_cast<int>(words.size());
            if (!deadEnd && allShown && goal.deadEnds == DeadEnds::Forbidden)
            {
                if (!allInSight)
                {
                    allInSight = scored.text;
                }
                continue;
            }
            if (goal.deadEnds == DeadEnds::Allowed ||
                (!deadEnd && (goal.deadEnds == DeadEnds::Forbidden || withDeadEnd.empty() ||
                              (scored.readable <= std::max(open, fewestShown) &&
                               (scored.bothWays || !mixedWithDeadEnd)))))
            {
                return scored.text;
            }
            if (deadEnd)
            {
                if (withDeadEnd.empty())
                {
                    fewestShown = scored.readable;
                    mixedWithDeadEnd = scored.bothWays;
                }
                withDeadEnd.push_back(scored.text);
            }
        }
    }
    // Avoided: no board of any round is without a dead end; the first with one that shows no
    // blocked word in any order of finds.
    if (goal.deadEnds == DeadEnds::Avoided)
    {
        for (const auto& text : withDeadEnd)
        {
            if (ScreenReachableBoards(*Board::Parse(text, rows, cols), words, list, ScreenBudget) ==
                Screening::Clean)
            {
                return text;
            }
        }
        return std::nullopt;
    }
    return allInSight;
}

} // namespace

std::optional<std::string> BuildBoard(const std::vector<std::string>& words, int rows, int cols,
                                      std::uint64_t seed, const BoardGoal& goal) noexcept
{
    try
    {
        return Build(words, rows, cols, seed, goal);
    }
    catch (...)
    {
        return std::nullopt;
    }
}

} // namespace ContentLib
