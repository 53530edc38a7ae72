// The board grids of the level in play: reading board strings, the fall, column closing, queries,
// rebuilt and shuffled boards.
#include "data/Entity/GlobalConst.h"
#include "data/Entity/LevelDataController.h"
#include "data/Net/ContentRules.h"
#include "engine/Debug.h"

#include <algorithm>
#include <cstdio>

namespace Game::Entity
{
namespace
{

constexpr char NullChar = GlobalConst::NullChar;
constexpr std::int32_t NullId = GlobalConst::NullId;
constexpr Engine::Vector2Int ErrorVec2Int = GlobalConst::ErrorVec2Int;

std::string BoardText(const BoardGrid<char>& letters)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(letters.Rows()) * static_cast<std::size_t>(letters.Columns()));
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

void LevelDataController::ResolveMatrix(const std::string& mtx)
{
    const LevelEntity& record = Current();
    const int rows = std::max(record.RawRow, 0);
    const int columns = std::max(record.RawColumn, 0);
    _cMatrix = BoardGrid<char>(rows, columns, NullChar);
    _matrix = BoardGrid<std::int32_t>(rows, columns, NullId);
    _combinePending = false;
    if (mtx.size() < static_cast<std::size_t>(_cMatrix.Rows()) * static_cast<std::size_t>(_cMatrix.Columns()))
    {
        Engine::Debug::LogError("ResolveMatrix: the board \"" + mtx + "\" is shorter than " +
                                std::to_string(rows) + " x " + std::to_string(columns) +
                                "; the missing cells stay empty");
    }
    for (int k = 0; k < _cMatrix.Rows(); ++k)
    {
        const int y = _cMatrix.Rows() - 1 - k;
        for (int x = 0; x < _cMatrix.Columns(); ++x)
        {
            const std::size_t index = static_cast<std::size_t>(k) * _cMatrix.Columns() + x;
            const char letter = index < mtx.size() ? mtx[index] : NullChar;
            if (letter != NullChar)
            {
                _cMatrix(y, x) = letter;
                _matrix(y, x) = y * _cMatrix.Columns() + x;
            }
        }
    }
}

std::string LevelDataController::GetRawMatrix() const
{
    return BoardText(_cMatrix);
}

void LevelDataController::CacheLastMatrix()
{
    Current().LastRawMTX = Current().RawMTX;
}

void LevelDataController::SaveMatrix()
{
    Current().RawMTX = GetRawMatrix();
}

void LevelDataController::ClearMatrix(const std::vector<std::int32_t>& ids)
{
    for (const std::int32_t id : ids)
    {
        const Engine::Vector2Int cell = GetVecByNodeId(id);
        if (cell == ErrorVec2Int)
        {
            continue;
        }
        _matrix(cell.y, cell.x) = NullId;
        _cMatrix(cell.y, cell.x) = NullChar;
    }
}

void LevelDataController::CutMatrix()
{
    CutAndCheckerMatrix();
}

bool LevelDataController::CutAndCheckerMatrix()
{
    std::vector<std::int32_t> rows(static_cast<std::size_t>(_matrix.Columns()), 0);
    int state = 0;
    bool innerGap = false;
    int tallest = 0;
    for (int x = 0; x < _matrix.Columns(); ++x)
    {
        int n = 0;
        for (int y = 0; y < _matrix.Rows(); ++y)
        {
            if (_matrix(y, x) == NullId)
            {
                continue;
            }
            if (y != n)
            {
                _matrix(n, x) = _matrix(y, x);
                _cMatrix(n, x) = _cMatrix(y, x);
            }
            ++n;
        }
        for (int y = n; y < _matrix.Rows(); ++y)
        {
            _matrix(y, x) = NullId;
            _cMatrix(y, x) = NullChar;
        }
        rows[static_cast<std::size_t>(x)] = n;
        tallest = std::max(tallest, n);
        if (n > 0)
        {
            if (state == 0)
            {
                state = 1;
            }
            else if (state == 2)
            {
                innerGap = true;
            }
        }
        else if (state == 1)
        {
            state = 2;
        }
    }
    _actualRows = std::move(rows);
    Current().Row = tallest;
    return innerGap;
}

std::vector<std::int32_t> LevelDataController::CombineMatrix()
{
    BoardGrid<char> letters = _cMatrix;
    BoardGrid<std::int32_t> ids = _matrix;
    std::vector<std::int32_t> moved;
    const int columns = letters.Columns();
    const int half = columns / 2;
    if (letters.Rows() > 0)
    {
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
    _combineRows.assign(static_cast<std::size_t>(columns), 0);
    for (int x = 0; x < columns; ++x)
    {
        _combineRows[static_cast<std::size_t>(x)] = letters.Rows() > 0 && ids(0, x) != NullId ? 1 : 0;
    }
    Current().RawMTX = BoardText(letters);
    _combineCMatrix = std::move(letters);
    _combineMatrix = std::move(ids);
    _combinePending = true;
    return moved;
}

void LevelDataController::ReplaceMatrix()
{
    if (!_combinePending)
    {
        return;
    }
    _cMatrix = std::move(_combineCMatrix);
    _matrix = std::move(_combineMatrix);
    _combineCMatrix = {};
    _combineMatrix = {};
    _combinePending = false;
}

void LevelDataController::ReplaceActualRows()
{
    _actualRows = _combineRows;
}

Engine::Vector2Int LevelDataController::GetVecByNodeId(std::int32_t id) const
{
    if (id < 0)
    {
        return ErrorVec2Int;
    }
    for (int y = 0; y < _matrix.Rows(); ++y)
    {
        for (int x = 0; x < _matrix.Columns(); ++x)
        {
            if (_matrix(y, x) == id)
            {
                return {x, y};
            }
        }
    }
    return ErrorVec2Int;
}

std::vector<Engine::Vector2Int>
LevelDataController::GetVecByNodeIds(const std::vector<std::int32_t>& ids) const
{
    std::vector<Engine::Vector2Int> cells;
    cells.reserve(ids.size());
    for (const std::int32_t id : ids)
    {
        cells.push_back(GetVecByNodeId(id));
    }
    return cells;
}

std::int32_t LevelDataController::GetNodeIdByVec(Engine::Vector2Int pos) const
{
    if (pos == ErrorVec2Int || pos.y < 0 || pos.y >= Row() || pos.x < 0 || pos.x >= Column() ||
        !_matrix.Contains(pos.y, pos.x))
    {
        return NullId;
    }
    return _matrix(pos.y, pos.x);
}

char LevelDataController::GetCharByNodeId(std::int32_t id) const
{
    const Engine::Vector2Int cell = GetVecByNodeId(id);
    return cell == ErrorVec2Int ? NullChar : _cMatrix(cell.y, cell.x);
}

std::vector<char> LevelDataController::GetStrByNodeIds(const std::vector<std::int32_t>& ids) const
{
    std::vector<char> letters(ids.size(), '\0');
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        const Engine::Vector2Int cell = GetVecByNodeId(ids[i]);
        if (cell != ErrorVec2Int)
        {
            letters[i] = _cMatrix(cell.y, cell.x);
        }
    }
    return letters;
}

std::int32_t LevelDataController::GetDirByNodeIds(const std::vector<std::int32_t>& ids) const
{
    if (ids.size() < 2)
    {
        return 0;
    }
    const Engine::Vector2Int first = GetVecByNodeId(ids[0]);
    const Engine::Vector2Int second = GetVecByNodeId(ids[1]);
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

Engine::Vector2Int LevelDataController::ConvertRawCrood(Engine::Vector2Int pos) const
{
    if (pos == ErrorVec2Int)
    {
        return pos;
    }
    return {pos.x + 1, RawRow() - pos.y};
}

std::pair<int, int> LevelDataController::GetRowAndColumn(const std::string& rc)
{
    return Net::ContentRules::ReadRowAndColumn(rc).value_or(std::pair<int, int>{0, 0});
}

RebuildEntityParams LevelDataController::GetRebuildEntityParams() const
{
    RebuildEntityParams params;
    if (_gameType == Game::GameType::Common && _netLevelEntity)
    {
        params.levelId = _netLevelEntity->level_id;
    }
    params.mtx = RawMtx();
    params.remainWords = RawReminderWords;
    params.rc = ContentRc();
    return params;
}

bool LevelDataController::IsBoardOfLevelSize(const std::string& mtx) const
{
    return static_cast<std::size_t>(std::max(RawRow(), 0)) *
               static_cast<std::size_t>(std::max(RawColumn(), 0)) ==
           mtx.size();
}

bool LevelDataController::NeedFlush()
{
    if (_gameType != Game::GameType::Common && _gameType != Game::GameType::Photo &&
        _gameType != Game::GameType::Quotes)
    {
        return false;
    }
    _rebuildEntity = Fresh<Net::RebuildEntity>();
    if (!_rebuildEntity)
    {
        Engine::Debug::Log("NeedRebuild null");
        return false;
    }
    Engine::Debug::Log(std::string("NeedRebuild ") + (_rebuildEntity->need_rebuild ? "True" : "False") +
                       ",mtx = " + _rebuildEntity->mtx);
    return _rebuildEntity->need_rebuild;
}

bool LevelDataController::GetFlushEntity()
{
    if (!_rebuildEntity)
    {
        return false;
    }
    if (!IsBoardOfLevelSize(_rebuildEntity->mtx))
    {
        Engine::Debug::LogError("GetFlushEntity: the rebuilt board \"" + _rebuildEntity->mtx +
                                "\" does not fit the level's size; the board stays");
        return false;
    }
    if (!HasTheBoardsLetters(_rebuildEntity->mtx))
    {
        Engine::Debug::LogError("GetFlushEntity: the rebuilt board \"" + _rebuildEntity->mtx +
                                "\" does not hold exactly the letters of the blocks on the board; the board stays");
        return false;
    }
    ResolveMatrix(_rebuildEntity->mtx);
    Current().RawMTX = _rebuildEntity->mtx;
    return true;
}

bool LevelDataController::GetShuffleEntity()
{
    const auto shuffle = Fresh<Net::ShuffleEntity>();
    if (!shuffle)
    {
        return false;
    }
    if (!IsBoardOfLevelSize(shuffle->mtx))
    {
        Engine::Debug::LogError("GetShuffleEntity: the shuffled board \"" + shuffle->mtx +
                                "\" does not fit the level's size; the board stays");
        return false;
    }
    if (!HasTheBoardsLetters(shuffle->mtx))
    {
        Engine::Debug::LogError("GetShuffleEntity: the shuffled board \"" + shuffle->mtx +
                                "\" does not hold exactly the letters of the blocks on the board; the board stays");
        return false;
    }
    ResolveMatrix(shuffle->mtx);
    Current().RawMTX = shuffle->mtx;
    return true;
}

bool LevelDataController::HasTheBoardsLetters(const std::string& mtx) const
{
    std::string onBoard;
    for (int y = 0; y < _cMatrix.Rows(); ++y)
    {
        for (int x = 0; x < _cMatrix.Columns(); ++x)
        {
            if (_cMatrix(y, x) != GlobalConst::NullChar)
            {
                onBoard += _cMatrix(y, x);
            }
        }
    }
    std::string offered;
    for (char letter : mtx)
    {
        if (letter != GlobalConst::NullChar)
        {
            offered += letter;
        }
    }
    std::sort(onBoard.begin(), onBoard.end());
    std::sort(offered.begin(), offered.end());
    return onBoard == offered;
}

void LevelDataController::PrintMtx(const BoardGrid<std::int32_t>& grid)
{
    std::string text = "----------------Start---------------\n";
    for (int y = 0; y < grid.Rows(); ++y)
    {
        for (int x = 0; x < grid.Columns(); ++x)
        {
            char cell[24];
            std::snprintf(cell, sizeof cell, "%04d,", grid(y, x));
            text += cell;
        }
        text += '\n';
    }
    text += "-----------------end----------------";
    static_cast<void>(text);
}

} // namespace Game::Entity
