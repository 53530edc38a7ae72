// Readings and joined answers counted on a board's rows and columns.
#include "contentlib/BoardQuality.h"

#include <algorithm>

namespace ContentLib
{
namespace
{

// The first and last cell of a run, ordered, so that a word and its reverse on the same cells
// compare equal.
std::pair<int, int> CellSpan(const WordRun& run, int length, int cols)
{
    // The far end lies length - 1 steps along the run, and each cell becomes the single number y *
    // cols + x. On 5 columns, a run over x 1 to 3 of row 2 gives 11 and 13; the same cells read
    // backwards give 13 and 11, which min and max turn into the same pair.
    int endX = 0;
    int endY = 0;
    RunCell(run, length - 1, endX, endY);
    const int a = run.y * cols + run.x;
    const int b = endY * cols + endX;
    return {std::min(a, b), std::max(a, b)};
}

} // namespace

BoardQuality AssessBoard(const Board& board, const std::vector<std::string>& words)
{
    BoardQuality quality;
    for (const auto& word : words)
    {
        const auto runs = board.FindRuns(word);
        // An answer that does not read must leave here, since the subtraction at the end of the
        // loop would otherwise take one from extraReadings.
        if (runs.empty())
        {
            continue;
        }
        ++quality.readable;
        std::vector<std::pair<int, int>> spans;
        for (const auto& run : runs)
        {
            spans.push_back(CellSpan(run, static_cast<int>(word.size()), board.Cols()));
        }
        // std::unique drops only neighbouring equals, so the spans are sorted first. A palindrome
        // found in both directions on the same cells ends as one span and adds nothing extra.
        std::sort(spans.begin(), spans.end());
        spans.erase(std::unique(spans.begin(), spans.end()), spans.end());
        quality.extraReadings += static_cast<int>(spans.size()) - 1;
    }
    quality.joinedAnswers = HasJoinedAnswers(board, words);
    return quality;
}

int ReadableAnswers(const Board& board, const std::vector<std::string>& words)
{
    int readable = 0;
    for (const auto& word : words)
    {
        if (!board.FindRuns(word).empty())
        {
            ++readable;
        }
    }
    return readable;
}

bool HasJoinedAnswers(const Board& board, const std::vector<std::string>& words)
{
    struct Reading
    {
        std::size_t word;
        std::size_t begin;
        std::size_t end;
    };
    // Kept index for index with words, so that a reading of either form carries the same word
    // number.
    std::vector<std::string> reversed;
    reversed.reserve(words.size());
    for (const auto& word : words)
    {
        reversed.emplace_back(word.rbegin(), word.rend());
    }
    std::vector<Reading> readings;
    const std::string& text = board.Text();
    const auto rows = static_cast<std::size_t>(board.Rows());
    const auto cols = static_cast<std::size_t>(board.Cols());
    std::string line;
    // Rows left to right, then columns bottom to top (the text lists the top row first).
    for (std::size_t n = 0; n < rows + cols; ++n)
    {
        line.clear();
        if (n < rows)
        {
            // Row n is counted from the bottom: with 3 rows of 4, n = 0 copies from offset 8, the
            // last row of the text.
            line.assign(text, (rows - 1 - n) * cols, cols);
        }
        else
        {
            for (std::size_t y = 0; y < rows; ++y)
            {
                line += text[(rows - 1 - y) * cols + (n - rows)];
            }
        }
        readings.clear();
        for (std::size_t i = 0; i < words.size(); ++i)
        {
            const auto& word = words[i];
            // An empty word would be found at each position with begin equal to end, and would
            // then seem to join its neighbours.
            if (word.empty())
            {
                continue;
            }
            for (const std::string* form : {&word, static_cast<const std::string*>(&reversed[i])})
            {
                // The search resumes one cell after the last start, not after the last end, so
                // overlapping readings are found too: AA in AAA at 0 and at 1.
                for (auto at = line.find(*form); at != std::string::npos; at = line.find(*form, at + 1))
                {
                    readings.push_back({i, at, at + form->size()});
                }
            }
        }
        for (const auto& a : readings)
        {
            for (const auto& b : readings)
            {
                // The end is one past the last cell, so equality means no gap: in ELIFSAW, FILE
                // covers 0 to 4 and SAW 4 to 7. Words are compared by list index, so a word beside
                // its own second copy does not count. The two loops cover both orders of a pair.
                if (a.word != b.word && a.end == b.begin)
                {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace ContentLib
