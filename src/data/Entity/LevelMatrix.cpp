// The level in play's board: the grids' operations (held by LevelBoard), rebuilt and shuffled boards.
#include "data/Entity/GlobalConst.h"
#include "data/Entity/LevelDataController.h"
#include "data/Net/ContentRules.h"
#include "engine/Debug.h"

#include <algorithm>
#include <cstdio>

namespace Game::Entity
{
// Takes the size from the level record, so RawRow and RawColumn must be set before the call.
// RawMTX and Row stay as they were; a caller that brings in a new board, as TakeNewBoard does,
// sets them itself.
void LevelDataController::ResolveMatrix(const std::string& mtx)
{
    const LevelEntity& record = Current();
    if (!_board.Resolve(record.RawRow, record.RawColumn, mtx))
    {
        Engine::Debug::LogError("ResolveMatrix: the board \"" + mtx + "\" is shorter than " +
                                std::to_string(std::max(record.RawRow, 0)) + " x " +
                                std::to_string(std::max(record.RawColumn, 0)) +
                                "; the missing cells stay empty");
    }
}

std::string LevelDataController::GetRawMatrix() const
{
    return _board.Text();
}

// Must run before SaveMatrix or CombineMatrix writes RawMTX, or the board before the move is lost.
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
    _board.Clear(ids);
}

void LevelDataController::CutMatrix()
{
    CutAndCheckerMatrix();
}

bool LevelDataController::CutAndCheckerMatrix()
{
    const LevelBoard::FallResult fall = _board.Fall();
    // GetNodeIdByVec takes Row as its upper limit, so it has to follow each fall.
    Current().Row = fall.tallest;
    return fall.innerGap;
}

std::vector<std::int32_t> LevelDataController::CombineMatrix()
{
    // The board writes the closed layout straight into RawMTX while the live letters still show
    // the fallen one. A SaveMatrix between this call and ReplaceMatrix would put the fallen layout
    // back into RawMTX.
    return _board.Combine(Current().RawMTX);
}

void LevelDataController::ReplaceMatrix()
{
    _board.Replace();
}

void LevelDataController::ReplaceActualRows()
{
    _board.ReplaceActualRows();
}

Engine::Vector2Int LevelDataController::GetVecByNodeId(std::int32_t id) const
{
    return _board.CellOf(id);
}

std::vector<Engine::Vector2Int>
LevelDataController::GetVecByNodeIds(const std::vector<std::int32_t>& ids) const
{
    std::vector<Engine::Vector2Int> cells;
    cells.reserve(ids.size());
    for (const std::int32_t id : ids)
    {
        // An id not on the board still adds an entry, so cells[i] belongs to ids[i].
        cells.push_back(_board.CellOf(id));
    }
    return cells;
}

std::int32_t LevelDataController::GetNodeIdByVec(Engine::Vector2Int pos) const
{
    // The limit is the current Row, not RawRow: with RawRow 6 and Row 4, y = 4 is refused although
    // the grid has that row.
    if (pos.y < 0 || pos.y >= Row() || pos.x < 0 || pos.x >= Column())
    {
        return GlobalConst::NullId;
    }
    return _board.IdAt(pos);
}

char LevelDataController::GetCharByNodeId(std::int32_t id) const
{
    return _board.LetterOf(id);
}

std::vector<char> LevelDataController::GetStrByNodeIds(const std::vector<std::int32_t>& ids) const
{
    return _board.LettersOf(ids);
}

std::int32_t LevelDataController::GetDirByNodeIds(const std::vector<std::int32_t>& ids) const
{
    return _board.Direction(ids);
}

Engine::Vector2Int LevelDataController::ConvertRawCrood(Engine::Vector2Int pos) const
{
    // Without this check the error marker would be converted into ordinary-looking coordinates.
    if (pos == GlobalConst::ErrorVec2Int)
    {
        return pos;
    }
    // With RawRow 5, the top left cell (0, 4) becomes (1, 1) and the bottom left cell (0, 0)
    // becomes (1, 5).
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
    // This is the stored board string, not the live grid, so a fall must have reached RawMTX
    // through SaveMatrix or CombineMatrix first.
    params.mtx = RawMtx();
    params.remainWords = RawReminderWords;
    params.rc = ContentRc();
    return params;
}

bool LevelDataController::IsBoardOfLevelSize(const std::string& mtx) const
{
    // Negative counts are raised to 0 before the cast; otherwise -2 and -3 would wrap round to a
    // product of 6 and match a six-character board.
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
    // Assigned before the null check, so a request without an answer also drops the previous
    // verdict and GetFlushEntity then returns false.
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

bool LevelDataController::TakeNewBoard(const std::string& mtx, const std::string& what)
{
    // Both checks come before the first write, which is what leaves the board untouched on
    // refusal. An exact size also means ResolveMatrix finds no missing cells.
    if (!IsBoardOfLevelSize(mtx))
    {
        Engine::Debug::LogError(what + " \"" + mtx + "\" does not fit the level's size; the board stays");
        return false;
    }
    if (!HasTheBoardsLetters(mtx))
    {
        Engine::Debug::LogError(
            what + " \"" + mtx +
            "\" does not hold exactly the letters of the blocks on the board; the board stays");
        return false;
    }
    // Node ids are dealt out anew here, so ids a caller held from before may now name other
    // blocks.
    ResolveMatrix(mtx);
    Current().RawMTX = mtx;
    // The rows in play follow the new board, which may stand taller than the fallen one.
    Current().Row = _board.Tallest();
    return true;
}

bool LevelDataController::GetFlushEntity()
{
    return _rebuildEntity && TakeNewBoard(_rebuildEntity->mtx, "GetFlushEntity: the rebuilt board");
}

bool LevelDataController::GetShuffleEntity()
{
    // Unlike the rebuild verdict, the answer is held only for this call, so each shuffle asks
    // again.
    const auto shuffle = Fresh<Net::ShuffleEntity>();
    return shuffle && TakeNewBoard(shuffle->mtx, "GetShuffleEntity: the shuffled board");
}

bool LevelDataController::HasTheBoardsLetters(const std::string& mtx) const
{
    return _board.HoldsTheLettersOf(mtx);
}

void LevelDataController::PrintMtx(const BoardGrid<std::int32_t>& grid)
{
    std::string text = "----------------Start---------------\n";
    // Row 0 is the bottom of the board, so the text runs from the bottom row up.
    for (int y = 0; y < grid.Rows(); ++y)
    {
        for (int x = 0; x < grid.Columns(); ++x)
        {
            char cell[24];
            // The longest int takes 11 characters, which with the comma and the terminator fits
            // the 24 bytes; an empty cell's -1 becomes "-001,".
            std::snprintf(cell, sizeof cell, "%04d,", grid(y, x));
            text += cell;
        }
        text += '\n';
    }
    text += "-----------------end----------------";
    static_cast<void>(text);
}

} // namespace Game::Entity
