// Backward construction of boards: each word is inserted where finding it would undo the insertion.
//
// While the columns of a board stay side by side (as every board built here does), what can be
// read depends only on the sequence of filled columns, each a stack of letters from the bottom:
// finding a word removes its cells, the letters above fall and emptied columns drop out of the
// sequence. Inserting a word is the exact inverse: a horizontal word at row y goes into L
// neighbouring columns at height y (at the bottom row, some of them may be new one-letter
// columns), a vertical word into one column (or a new one) at any height. Inserting the words in
// the reverse of a solving order therefore gives a board on which that order works.
#include "contentlib/BoardBuilder.h"

#include "contentlib/Board.h"
#include "contentlib/Random.h"
#include "contentlib/Solver.h"

#include <algorithm>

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

int MaxHeight(const Columns& columns)
{
    std::size_t height = 0;
    for (const auto& column : columns)
    {
        height = std::max(height, column.size());
    }
    return static_cast<int>(height);
}

int MinHeight(const Columns& columns)
{
    if (columns.empty())
    {
        return 0;
    }
    std::size_t height = columns.front().size();
    for (const auto& column : columns)
    {
        height = std::min(height, column.size());
    }
    return static_cast<int>(height);
}

// Every placement of `letters` (already in left-to-right or bottom-to-top order) into `columns`.
void Candidates(const Columns& columns, const std::string& letters, bool horizontal, const Shape& shape,
                Random& random, std::vector<Columns>& out, std::vector<int>& bonus)
{
    const int n = static_cast<int>(columns.size());
    const int len = static_cast<int>(letters.size());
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
                    const int h = static_cast<int>(columns[static_cast<std::size_t>(a + i)].size());
                    fits = h >= y && h < shape.rows;
                }
                if (!fits)
                {
                    continue;
                }
                Columns next = columns;
                for (int i = 0; i < len; ++i)
                {
                    auto& column = next[static_cast<std::size_t>(a + i)];
                    column.insert(column.begin() + y, letters[static_cast<std::size_t>(i)]);
                }
                out.push_back(std::move(next));
                bonus.push_back(2);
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
                    fits = static_cast<int>(columns[static_cast<std::size_t>(a + i)].size()) < shape.rows;
                }
                if (!fits)
                {
                    continue;
                }
                // Which of the len slots are existing columns: a random choice of k of them.
                std::vector<char> existing(static_cast<std::size_t>(len), 0);
                for (int i = 0; i < k; ++i)
                {
                    existing[static_cast<std::size_t>(i)] = 1;
                }
                random.Shuffle(existing);
                Columns next(columns.begin(), columns.begin() + a);
                int used = 0;
                for (int i = 0; i < len; ++i)
                {
                    const char letter = letters[static_cast<std::size_t>(i)];
                    if (existing[static_cast<std::size_t>(i)] != 0)
                    {
                        std::string column = columns[static_cast<std::size_t>(a + used)];
                        column.insert(column.begin(), letter);
                        next.push_back(std::move(column));
                        ++used;
                    }
                    else
                    {
                        next.emplace_back(1, letter);
                    }
                }
                next.insert(next.end(), columns.begin() + a + k, columns.end());
                out.push_back(std::move(next));
                bonus.push_back(k > 0 ? 1 : 0);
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
        const auto& column = columns[static_cast<std::size_t>(i)];
        const int h = static_cast<int>(column.size());
        if (h + len > shape.rows)
        {
            continue;
        }
        for (int y = 0; y <= h; ++y)
        {
            Columns next = columns;
            next[static_cast<std::size_t>(i)].insert(static_cast<std::size_t>(y), letters);
            out.push_back(std::move(next));
            bonus.push_back(y > 0 && y < h ? 2 : 1);
        }
    }
    if (n + 1 <= shape.cols)
    {
        for (int p = 0; p <= n; ++p)
        {
            Columns next = columns;
            next.insert(next.begin() + p, letters);
            out.push_back(std::move(next));
            bonus.push_back(0);
        }
    }
}

// Lower is better: an even, not too tall block growing toward the target width.
int Penalty(const Columns& columns, const Shape& shape, int placed, int total, bool last)
{
    const int width = static_cast<int>(columns.size());
    const int maxH = MaxHeight(columns);
    const int minH = MinHeight(columns);
    int penalty = 3 * (maxH - minH);
    if (maxH > shape.targetHeight)
    {
        penalty += 4 * (maxH - shape.targetHeight);
    }
    // Width expected at this point of the build, rounded up.
    const int expected = (shape.targetWidth * placed + total - 1) / total;
    if (width < expected)
    {
        penalty += 2 * (expected - width);
    }
    if (last && width < shape.targetWidth)
    {
        penalty += 6 * (shape.targetWidth - width);
    }
    return penalty;
}

std::optional<Columns> Attempt(std::vector<std::string> words, const Shape& shape, int total, Random& random)
{
    random.Shuffle(words);
    Columns columns;
    int placed = 0;
    std::vector<Columns> candidates;
    std::vector<int> bonus;
    for (std::size_t w = 0; w < words.size(); ++w)
    {
        const auto& word = words[w];
        placed += static_cast<int>(word.size());
        candidates.clear();
        bonus.clear();
        std::string reversed(word.rbegin(), word.rend());
        for (const bool horizontal : {true, false})
        {
            Candidates(columns, word, horizontal, shape, random, candidates, bonus);
            if (reversed != word)
            {
                Candidates(columns, reversed, horizontal, shape, random, candidates, bonus);
            }
        }
        if (candidates.empty())
        {
            return std::nullopt;
        }
        const bool last = w + 1 == words.size();
        std::size_t best = 0;
        long bestScore = 0;
        for (std::size_t i = 0; i < candidates.size(); ++i)
        {
            const long score = 4L * Penalty(candidates[i], shape, placed, total, last) - 2L * bonus[i] +
                               static_cast<long>(random.Below(9));
            if (i == 0 || score < bestScore)
            {
                best = i;
                bestScore = score;
            }
        }
        columns = std::move(candidates[best]);
    }
    return columns;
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

std::optional<std::string> Build(const std::vector<std::string>& words, int rows, int cols,
                                 std::uint64_t seed)
{
    int total = 0;
    if (rows < 1 || cols < 1 || rows > Board::MaxSide || cols > Board::MaxSide ||
        !ValidWords(words, rows, cols, total))
    {
        return std::nullopt;
    }
    Shape shape;
    shape.rows = rows;
    shape.cols = cols;
    shape.targetWidth = std::min(cols, total);
    shape.targetHeight = std::min(rows, (total + shape.targetWidth - 1) / shape.targetWidth);
    Random random(MixSeed(seed, 0xB0A4Dull));
    Solver solver(200'000);
    constexpr int Attempts = 96;
    for (int attempt = 0; attempt < Attempts; ++attempt)
    {
        // Later attempts accept taller blocks.
        Shape tried = shape;
        tried.targetHeight = std::min(rows, shape.targetHeight + attempt / 8);
        const auto columns = Attempt(words, tried, total, random);
        if (!columns)
        {
            continue;
        }
        auto board = Board::Make(rows, cols);
        const int offset = (cols - static_cast<int>(columns->size())) / 2;
        for (std::size_t x = 0; x < columns->size(); ++x)
        {
            const auto& column = (*columns)[x];
            for (std::size_t y = 0; y < column.size(); ++y)
            {
                board->Set(offset + static_cast<int>(x), static_cast<int>(y), column[y]);
            }
        }
        if (board->IsSettled() && board->LetterCounts() == CountLetters(words) &&
            solver.Solve(*board, words) == Verdict::Solvable)
        {
            return board->Text();
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> BuildBoard(const std::vector<std::string>& words, int rows, int cols,
                                      std::uint64_t seed) noexcept
{
    try
    {
        return Build(words, rows, cols, seed);
    }
    catch (...)
    {
        return std::nullopt;
    }
}

} // namespace ContentLib
