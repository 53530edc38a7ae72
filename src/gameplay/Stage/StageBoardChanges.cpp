// The board changes: rebuild and shuffle, and the timed steps that animate an answer's removal,
// fall and column closing and a new board.
#include "data/Entity/LevelDataController.h"
#include "engine/Debug.h"
#include "gameplay/AnswerSlots.h"
#include "gameplay/Stage/StageController.h"
#include "gameplay/View/ICharacterController.h"
#include "gameplay/View/IFlutterController.h"
#include "tween/TweenHandle.h"

#include <algorithm>

namespace Game
{
namespace
{
// Puts a rebuilt or shuffled board in place and runs the timed steps that animate board changes.
// FlushStage and ShuffleStage renew the level data, and FlushNetData refills the characters from
// it and raises _layoutPending; ExchangeNode later takes that flag down, plays the move and saves.
// The other routines start their animation through the view controllers and suspend until it ends.
// Where they gather handles, AllDone decides, and it is true for an empty list, so a step with
// nothing to move does not wait.
template <class Handle> bool AllDone(const std::vector<Handle>& handles)
{
    return std::none_of(handles.begin(), handles.end(),
                        [](const Handle& handle) { return handle.IsActive(); });
}
} // namespace

bool StageController::FlushStage()
{
    _selection.Clear();
    _characterController->FlushReset();
    // On failure the matrix is not cut and the characters are not refilled, but the selection has
    // already been cleared.
    if (!_levelDataController->GetFlushEntity())
    {
        return false;
    }
    // Comes before FlushNetData so that the characters are made from the matrix as the cut leaves
    // it.
    _levelDataController->CutMatrix();
    FlushNetData();
    _levelDataController->StartSaveLevelData();
    return true;
}

// Takes the same steps in the same order as FlushStage; only the source of the new board differs.
bool StageController::ShuffleStage()
{
    _selection.Clear();
    _characterController->FlushReset();
    if (!_levelDataController->GetShuffleEntity())
    {
        return false;
    }
    _levelDataController->CutMatrix();
    FlushNetData();
    _levelDataController->StartSaveLevelData();
    return true;
}

void StageController::FlushNetData()
{
    _characterController->ClearCharacterData();
    const auto& matrix = _levelDataController->Matrix();
    const auto& letters = _levelDataController->CMatrix();
    for (int y = 0; y < matrix.Rows(); ++y)
    {
        for (int x = 0; x < matrix.Columns(); ++x)
        {
            // A negative id marks a cell without a letter. The grids are indexed row first, while
            // CreateCharacterData takes x before y.
            if (matrix(y, x) >= 0)
            {
                _characterController->CreateCharacterData(matrix(y, x), x, y, letters(y, x));
            }
        }
    }
    _layoutPending = true;
}

// The ids are taken by value because the routine's frame can outlive the caller's vector.
Engine::Routine StageController::ClearSelect(std::vector<std::int32_t> ids)
{
    Engine::Routine clear = _characterController->ClearSelect(std::move(ids));
    co_await clear;
}

Engine::Routine StageController::MoveNode(std::vector<std::int32_t> ids,
                                          std::vector<Engine::Vector2Int> cells)
{
    static_cast<void>(ids);
    std::vector<Tween::TweenHandle> falls;
    for (const Engine::Vector2Int& emptied : cells)
    {
        // Climbs from the emptied cell itself, so a node is found only if the level data already
        // places it there. With nodes now at (3, 2) and (3, 3) and none at (3, 4), emptied cell
        // (3, 2) starts two falls.
        for (Engine::Vector2Int cell = emptied;; ++cell.y)
        {
            const std::int32_t id = _levelDataController->GetNodeIdByVec(cell);
            if (id < 0)
            {
                break;
            }
            falls.push_back(_characterController->FallDownNode(id, cell, FallDuration));
        }
    }
    // The lambda refers to `falls`, which lives in the routine's frame and so lasts through the
    // wait.
    Engine::WaitUntil fallen{[&falls] { return AllDone(falls); }};
    co_await fallen;
}

Engine::Routine StageController::Combine(std::vector<std::int32_t> moveIds)
{
    // Must run before the lookups below, which take each node's target cell from the level data.
    _levelDataController->ReplaceMatrix();
    std::vector<Tween::TweenHandle> moves;
    for (std::int32_t id : moveIds)
    {
        const Engine::Vector2Int cell = _levelDataController->GetVecByNodeId(id);
        // A node without a cell reports a negative x and gets no move.
        if (cell.x >= 0)
        {
            moves.push_back(_characterController->Combine(id, cell, CombineDuration));
        }
    }
    Engine::WaitUntil closed{[&moves] { return AllDone(moves); }};
    co_await closed;
}

Engine::Routine StageController::FlyCharacter(std::vector<std::int32_t> ids,
                                              std::vector<Engine::Vector2Int> cells, int dir,
                                              std::string word, int slot)
{
    // Every slot's word, found or not, in the level's order: the copy number of `slot` keys its
    // own letter slots.
    const auto& words = _levelDataController->Words();
    const auto& found = _levelDataController->GainWords();
    std::vector<std::string> slots(words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        // Fills an empty entry from the found words: {"CAT", ""} with found {"", "SUN"} gives
        // {"CAT", "SUN"}. The size test keeps found[i] in range.
        slots[i] = !words[i].empty() || i >= found.size() ? words[i] : found[i];
    }
    std::string key = AnswerSlotKeyAt(slots, slot);
    // A slot that is out of range or holds another word falls back to the plain word as key. This
    // is settled before `word` is moved into the call below.
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size() ||
        slots[static_cast<std::size_t>(slot)] != word)
    {
        key = word;
    }
    Engine::Routine flight = _flutterController->FlyCharacter(std::move(ids), std::move(cells), dir,
                                                              std::move(word), std::move(key));
    co_await flight;
}

Engine::Routine StageController::CollectBonus(std::vector<std::int32_t> ids,
                                              std::vector<Engine::Vector2Int> cells, std::string word)
{
    Engine::Routine flight =
        _flutterController->CollectBonus(std::move(ids), std::move(cells), std::move(word));
    co_await flight;
}

Engine::Routine StageController::InitFallDownNode(float duration)
{
    // Both sequences are started before the wait, so they run side by side and the routine ends
    // with the longer one.
    std::vector<Tween::SequenceHandle> steps{
        _characterController->InitShadowNode(ShadowIntervalX, duration, _levelDataController->ActualRows()),
        _characterController->InitFallDown(DropInIntervalY, DropInIntervalX, duration)};
    Engine::WaitUntil landed{[&steps] { return AllDone(steps); }};
    co_await landed;
}

Engine::Routine StageController::ExchangeNode(float duration)
{
    if (!_layoutPending)
    {
        co_return;
    }
    // Lowered before the wait, so a second call during the animation returns at once instead of
    // starting another exchange.
    _layoutPending = false;
    _characterController->HideShadowNode(_levelDataController->ActualRows(), duration);
    Engine::Routine exchange = _characterController->ExchangeNode(duration);
    co_await exchange;
    // Reached only once the exchange has finished; a routine stopped earlier does not make this
    // save.
    _levelDataController->SaveLevelData();
}

} // namespace Game
