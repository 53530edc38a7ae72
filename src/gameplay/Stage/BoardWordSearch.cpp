// The straight-line word search on the letter grid.
#include "gameplay/Stage/BoardWordSearch.h"

#include <algorithm>

namespace Game
{
namespace
{
// Finds a word as a straight run of letters on a grid, keeping no state between calls. GetWordIds
// scans for the first letter and tries the four Check methods, which differ only in the step they
// hand to Matches; CheckWord and CheckWordGetId reduce its result to a yes or no, or to a node id.
// Matches starts at letter 1 because its caller has compared letter 0, so `len` is the index of
// the last letter, not the length of the word.
bool Matches(const Entity::BoardGrid<char>& cMatrix, const std::string& word, int len, int x, int y, int dx,
             int dy)
{
    for (int i = 1; i <= len; ++i)
    {
        const int cx = x + dx * i;
        const int cy = y + dy * i;
        if (!cMatrix.Contains(cy, cx) || cMatrix(cy, cx) != word[static_cast<std::size_t>(i)])
        {
            return false;
        }
    }
    return true;
}
} // namespace

bool BoardWordSearch::CheckRightward(int x, int y, const Entity::BoardGrid<char>& cMatrix,
                                     const std::string& word, int len)
{
    return Matches(cMatrix, word, len, x, y, 1, 0);
}

bool BoardWordSearch::CheckLeftward(int x, int y, const Entity::BoardGrid<char>& cMatrix,
                                    const std::string& word, int len)
{
    return Matches(cMatrix, word, len, x, y, -1, 0);
}

bool BoardWordSearch::CheckDownward(int x, int y, const Entity::BoardGrid<char>& cMatrix,
                                    const std::string& word, int len)
{
    // Row 0 is the bottom row, so reading downward lowers y.
    return Matches(cMatrix, word, len, x, y, 0, -1);
}

bool BoardWordSearch::CheckUpward(int x, int y, const Entity::BoardGrid<char>& cMatrix,
                                  const std::string& word, int len)
{
    return Matches(cMatrix, word, len, x, y, 0, 1);
}

WordPlace BoardWordSearch::GetWordIds(int column, int row, const Entity::BoardGrid<char>& cMatrix,
                                      const std::string& word)
{
    // Must come before front(), which is undefined on an empty string.
    if (word.empty())
    {
        return {};
    }
    // For "CAT" this is 2: on five columns a rightward reading can start at x 0 to 2, a leftward
    // one at x 2 to 4.
    const int len = static_cast<int>(word.size()) - 1;
    // A limit larger than the grid is cut to it; zero or less leaves the loops unrun.
    const int rows = std::min(row, cMatrix.Rows());
    const int columns = std::min(column, cMatrix.Columns());
    for (int y = 0; y < rows; ++y)
    {
        for (int x = 0; x < columns; ++x)
        {
            if (cMatrix(y, x) != word.front())
            {
                continue;
            }
            // Matches checks only the grid's edges, so this test is what keeps a run inside a
            // smaller `column`. A one-letter word has `len` 0 and succeeds here at once, with
            // direction 1.
            if (x + len < columns && CheckRightward(x, y, cMatrix, word, len))
            {
                return {x, y, 1};
            }
            if (x - len >= 0 && CheckLeftward(x, y, cMatrix, word, len))
            {
                return {x, y, 2};
            }
            if (y - len >= 0 && CheckDownward(x, y, cMatrix, word, len))
            {
                return {x, y, 3};
            }
            if (y + len < rows && CheckUpward(x, y, cMatrix, word, len))
            {
                return {x, y, 4};
            }
        }
    }
    return {};
}

bool BoardWordSearch::CheckWord(int column, int row, const Entity::BoardGrid<char>& cMatrix,
                                const std::string& word)
{
    return GetWordIds(column, row, cMatrix, word).Found();
}

std::int32_t BoardWordSearch::CheckWordGetId(int column, int row, const Entity::BoardGrid<char>& cMatrix,
                                             const Entity::BoardGrid<std::int32_t>& matrix,
                                             const std::string& word)
{
    const WordPlace place = GetWordIds(column, row, cMatrix, word);
    // The ids are in a separate grid, so the cell is checked against that grid too.
    if (!place.Found() || !matrix.Contains(place.y, place.x))
    {
        return -1;
    }
    return matrix(place.y, place.x);
}

} // namespace Game
