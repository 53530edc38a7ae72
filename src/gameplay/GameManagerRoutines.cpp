// The routines an answer or a bonus word starts, and what follows the last letter's arrival.
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "gameplay/GameManager.h"
#include "gameplay/Services/ITutorialSteps.h"
#include "gameplay/Stage/StageController.h"
#include "gameplay/View/ICharacterController.h"

namespace Game
{

// Runs tutorial step 2, then waits until the stage has cleared the chosen letters. The ids are
// taken by value, as in the other routines here, because a coroutine outlives the call that made
// it and a reference could dangle after the first wait.
Engine::Routine GameManager::EliminationEnumerator(std::vector<std::int32_t> ids)
{
    TutorialStep2();
    // Not awaited, so the shadow's duration does not delay the clearing that follows.
    _characterController->HideShadowNode(_levelDataController->ActualRows(), RemovalShadowDuration);
    Engine::Routine clear = _stageController->ClearSelect(std::move(ids));
    co_await clear;
}

Engine::Routine GameManager::FallDownEnumerator(std::vector<std::int32_t> ids,
                                                std::vector<Engine::Vector2Int> cells, std::string word)
{
    // A count and not a flag, since falls may overlap: two of them take it from 0 to 2, and it is
    // back at 0 only when both have finished.
    ++_boardMoving;
    Engine::Routine fall = _stageController->MoveNode(std::move(ids), std::move(cells));
    co_await fall;
    // The word tip is checked one frame after the move has ended, not in the frame in which it
    // ends.
    co_await Engine::NextFrame{};
    --_boardMoving;
    _stageController->CheckAWordTip(word);
}

// A fall in two stages: the letters in ids move to their cells, then those in moveIds close up.
// The moving count stays raised across both, so the pause between them does not look like a board
// at rest.
Engine::Routine GameManager::FallDownEnumerator2(std::vector<std::int32_t> ids,
                                                 std::vector<Engine::Vector2Int> cells, std::string word,
                                                 std::vector<std::int32_t> moveIds)
{
    ++_boardMoving;
    Engine::Routine fall = _stageController->MoveNode(std::move(ids), std::move(cells));
    co_await fall;
    co_await Engine::NextFrame{};
    // Has to come before the next line, which reads ActualRows() and would otherwise pass on the
    // rows from before the replacement.
    _levelDataController->ReplaceActualRows();
    _characterController->HideShadowNode(_levelDataController->ActualRows(), ClosingShadowDuration);
    Engine::Routine close = _stageController->Combine(std::move(moveIds));
    co_await close;
    co_await Engine::NextFrame{};
    --_boardMoving;
    _stageController->CheckAWordTip(word);
}

Engine::Routine GameManager::FlyCharacterEnumerator(std::vector<std::int32_t> ids, int dir, bool success,
                                                    bool flush, std::vector<Engine::Vector2Int> cells,
                                                    std::string word, int slot)
{
    // The empty word is ruled out first, because it would equal an empty parrot word and hide a
    // clue that was never answered.
    if (!word.empty() && word == _levelDataController->ParrotWord())
    {
        _levelDataController->SaveParrotWord({});
        Signal::ParrotSignal parrot;
        parrot.ShowStatus = Signal::ParrotShowStatus::Hide;
        _signalBus->Fire(parrot);
    }
    // Runs beside the flight and is not awaited. Started as an own routine, it is also ended by
    // StopOwnRoutines.
    StartOwnRoutine(TutorialStep3());
    _stageController->RefreshCorrectWords();
    _signalBus->Fire(Signal::UICorrectWordMoveStartSignal(word));
    // The ids and cells are moved because this is their last use; the word is passed without a
    // move because the end signal still needs it.
    Engine::Routine flight =
        _stageController->FlyCharacter(std::move(ids), std::move(cells), dir, word, slot);
    co_await flight;
    co_await Engine::NextFrame{};
    _signalBus->Fire(Signal::UICorrectWordMoveEndSignal(word, false));
    // Comes last, so a win or a rebuild waits until the letters have landed and the end signal has
    // gone out.
    CheckSuccessAndFlush(success, flush);
}

Engine::Routine GameManager::CollectBonusEnumerator(std::vector<std::int32_t> ids,
                                                    std::vector<Engine::Vector2Int> cells, std::string word)
{
    // Has to precede the next call, which moves the ids away.
    _stageController->CollectBonusResetSelect(ids);
    Engine::Routine flight = _stageController->CollectBonus(std::move(ids), std::move(cells), word);
    co_await flight;
    co_await Engine::NextFrame{};
    _signalBus->Fire(Signal::UICollectBonusSignal(word));
}

// Success wins over flush: when both are set, the level ends and the board is not rebuilt. With
// neither set, nothing happens.
void GameManager::CheckSuccessAndFlush(bool success, bool flush)
{
    if (success)
    {
        // The saved level data is closed before Success() runs, so whatever that sets off finds
        // this done.
        _levelDataController->EndSaveLevelData();
        Success();
    }
    else if (flush)
    {
        Flush();
    }
}

} // namespace Game
