// A rows x columns grid of board cells, indexed [y, x] with row 0 at the bottom.
#pragma once

#include <cstddef>
#include <vector>

namespace Game::Entity
{

template <class T> class BoardGrid
{
public:
    BoardGrid() = default;
    BoardGrid(int rows, int columns, T fill)
        : _rows(rows > 0 && columns > 0 ? rows : 0), _columns(rows > 0 && columns > 0 ? columns : 0),
          _cells(static_cast<std::size_t>(_rows) * static_cast<std::size_t>(_columns), fill)
    {
    }

    int Rows() const { return _rows; }
    int Columns() const { return _columns; }
    // Whether (x, y) is a cell of the grid.
    bool Contains(int y, int x) const { return y >= 0 && y < _rows && x >= 0 && x < _columns; }
    // The cell at row y, column x; (x, y) must be a cell of the grid.
    T& operator()(int y, int x) { return _cells[Index(y, x)]; }
    const T& operator()(int y, int x) const { return _cells[Index(y, x)]; }

    friend bool operator==(const BoardGrid&, const BoardGrid&) = default;

private:
    std::size_t Index(int y, int x) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(x);
    }

    int _rows = 0;
    int _columns = 0;
    std::vector<T> _cells;
};

} // namespace Game::Entity
