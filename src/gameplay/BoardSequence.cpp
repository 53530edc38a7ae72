// The handler of each command state and the routines of answers and bonus words.
#include "gameplay/BoardSequence.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "gameplay/BoardTutorial.h"
#include "gameplay/Services/ITutorialSteps.h"
#include "gameplay/Stage/StageController.h"
#include "gameplay/View/IAudioController.h"
#include "gameplay/View/ICharacterController.h"

namespace Game
{
namespace
{
// Turns each command into board effects in two layers: the handler marks blocks, plays a sound and
// fires the letter signal, while whatever takes time goes into coroutines handed to startRoutine.
// An answer that removes blocks gets separate routines for removal, fall and letter flight, and
// none of them awaits another. The fall routines count themselves in _boardMoving, which
// IsBoardMoving reads. The flight settles the outcome: it calls the success or the flush callback
// after the letters have landed.
constexpr const char* SelectTrueSound = "Assets/AssetBundle/Audio/selecttrue.ogg";
constexpr const char* SelectFalseSound = "Assets/AssetBundle/Audio/selectfasle.ogg";
constexpr const char* NewBonusSound = "Assets/AssetBundle/Audio/selectNewBounds.ogg";
constexpr const char* RepeatBonusSound = "Assets/AssetBundle/Audio/selectBonus.ogg";
} // namespace

void BoardSequence::Dispatch(const Command& command)
{
    switch (command.State)
    {
    case CommandState::MarkNodes:
        MarkNodes(command);
        break;
    case CommandState::UnmarkNodes:
        UnmarkNodes(command);
        break;
    case CommandState::NonElimination:
        NonElimination(command);
        break;
    case CommandState::Elimination1:
        Eliminate(command, false);
        break;
    case CommandState::Elimination2:
        Elimination2(command);
        break;
    case CommandState::Elimination3:
        Eliminate(command, true);
        break;
    case CommandState::BonusWord1:
        BonusWord1(command);
        break;
    case CommandState::BonusWord2:
        BonusWord2(command);
        break;
    default:
        break;
    }
}

// Shared precondition of the answer and bonus handlers: with either array empty they return before
// any sound, signal or routine. The mark, unmark and reject handlers run without it, since a
// command can be built with ids but no cells.
bool BoardSequence::Guard(const Command& command)
{
    return !command.Ids.empty() && !command.Poss.empty();
}

void BoardSequence::LetterChoose(bool touchState, const std::string& letters, int correct)
{
    _parts.signalBus->Fire(Signal::UILetterChooseSignal(letters, touchState, correct));
}

void BoardSequence::MarkNodes(const Command& command)
{
    _parts.stage->MarkNodes(command.Ids);
    // The number of letters picks the sound: with three entries in Chars, AudioController plays
    // its node3.ogg.
    _parts.audio->PlaySelectCombo(static_cast<int>(command.Chars.size()));
    LetterChoose(true, command.Word, Signal::LetterChooseCode::Selecting);
}

void BoardSequence::UnmarkNodes(const Command& command)
{
    _parts.stage->UnmarkNodes(command.Ids);
    _parts.audio->PlayUnSelectedCombo(static_cast<int>(command.Chars.size()));
    LetterChoose(true, command.Word, Signal::LetterChooseCode::Selecting);
}

// Takes the command as it comes, even with no ids. The letter signal carries empty text, so the
// display gets the rejection without a word.
void BoardSequence::NonElimination(const Command& command)
{
    _parts.audio->PlayAudio(SelectFalseSound, false);
    _parts.stage->ResetSelect(command.Ids, command.Dir);
    LetterChoose(false, {}, Signal::LetterChooseCode::Rejected);
}

void BoardSequence::Eliminate(const Command& command, bool closesColumns)
{
    if (!Guard(command))
    {
        return;
    }
    // The hold is claimed before the routines are started, so it already stands while blocks fall
    // and letters fly. The flush callback follows at the end of the flight.
    if (command.Flush)
    {
        _parts.lockBoard();
    }
    // The routines take their arrays by value because they outlive this handler: a reference into
    // the command could dangle once a coroutine resumes in a later frame.
    _parts.startRoutine(EliminationEnumerator(command.Ids));
    if (closesColumns)
    {
        _parts.startRoutine(FallDownEnumerator2(command.Ids, command.Poss, command.Word, command.MoveIds));
    }
    else
    {
        _parts.startRoutine(FallDownEnumerator(command.Ids, command.Poss, command.Word));
    }
    _parts.startRoutine(FlyCharacterEnumerator(command.Ids, command.Dir, command.Success, command.Flush,
                                               command.Poss, command.Word, command.Slot));
    _parts.audio->PlayAudio(SelectTrueSound, false);
    LetterChoose(false, command.Word, Signal::LetterChooseCode::Answer);
}

// With the blocks staying there is no removal or fall routine, so _boardMoving is untouched and
// the tip check that otherwise ends a fall is made right here.
void BoardSequence::Elimination2(const Command& command)
{
    if (!Guard(command))
    {
        return;
    }
    _parts.audio->PlayAudio(SelectTrueSound, false);
    _parts.stage->UnmarkNodes(command.Ids);
    _parts.stage->MarkSelect(command.Ids);
    _parts.startRoutine(FlyCharacterEnumerator(command.Ids, command.Dir, command.Success, command.Flush,
                                               command.Poss, command.Word, command.Slot));
    _parts.stage->CheckAWordTip(command.Word);
    LetterChoose(false, command.Word, Signal::LetterChooseCode::Answer);
    _parts.signalBus->Fire(Signal::UICluesSignal(_parts.levelData->GetClues()));
}

void BoardSequence::BonusWord1(const Command& command)
{
    if (!Guard(command))
    {
        return;
    }
    if (_parts.globalData->ShowGainBonusTutorial())
    {
        // The flag is set before the optional tutorial is looked at, so it is used up by the first
        // new bonus word even where there are no tutorial steps to show.
        _parts.globalData->SetGainBonusTutorial();
        if (_parts.tutorial != nullptr)
        {
            _parts.tutorial->ShowGainBoundsTutorial();
        }
    }
    _parts.audio->PlayAudio(NewBonusSound, false);
    _parts.startRoutine(CollectBonusEnumerator(command.Ids, command.Poss, command.Word));
    LetterChoose(false, command.Word, Signal::LetterChooseCode::NewBonus);
}

// Needs no routine: the blocks shake in place and the collect signal goes out at once, without a
// word. For a new bonus word that signal carries the word and waits for the flight.
void BoardSequence::BonusWord2(const Command& command)
{
    if (!Guard(command))
    {
        return;
    }
    _parts.audio->PlayAudio(RepeatBonusSound, false);
    _parts.stage->CollectBonusShake(command.Ids);
    _parts.signalBus->Fire(Signal::UICollectBonusSignal());
    LetterChoose(false, command.Word, Signal::LetterChooseCode::RepeatBonus);
}

Engine::Routine BoardSequence::EliminationEnumerator(std::vector<std::int32_t> ids)
{
    _parts.boardTutorial->Step2();
    _parts.characters->HideShadowNode(_parts.levelData->ActualRows(), RemovalShadowDuration);
    Engine::Routine clear = _parts.stage->ClearSelect(std::move(ids));
    co_await clear;
}

// Raises _boardMoving until one frame after the fall has ended. It is a count and not a flag
// because answers can overlap: with two falls running it is 2, and the first to end leaves 1,
// still moving. A routine stopped midway never reaches its decrement, which is why Stopped() sets
// the count to zero.
Engine::Routine BoardSequence::FallDownEnumerator(std::vector<std::int32_t> ids,
                                                  std::vector<Engine::Vector2Int> cells, std::string word)
{
    ++_boardMoving;
    Engine::Routine fall = _parts.stage->MoveNode(std::move(ids), std::move(cells));
    co_await fall;
    co_await Engine::NextFrame{};
    --_boardMoving;
    _parts.stage->CheckAWordTip(word);
}

// Runs the fall and the column closing strictly in turn under a single count, so the board does
// not read as settled in the gap between them.
Engine::Routine BoardSequence::FallDownEnumerator2(std::vector<std::int32_t> ids,
                                                   std::vector<Engine::Vector2Int> cells, std::string word,
                                                   std::vector<std::int32_t> moveIds)
{
    ++_boardMoving;
    Engine::Routine fall = _parts.stage->MoveNode(std::move(ids), std::move(cells));
    co_await fall;
    co_await Engine::NextFrame{};
    // The rows are replaced before they are read again, so the shadows follow the board as it
    // stands for the closing and not as it stood for the fall.
    _parts.levelData->ReplaceActualRows();
    _parts.characters->HideShadowNode(_parts.levelData->ActualRows(), ClosingShadowDuration);
    Engine::Routine close = _parts.stage->Combine(std::move(moveIds));
    co_await close;
    co_await Engine::NextFrame{};
    --_boardMoving;
    _parts.stage->CheckAWordTip(word);
}

Engine::Routine BoardSequence::FlyCharacterEnumerator(std::vector<std::int32_t> ids, int dir, bool success,
                                                      bool flush, std::vector<Engine::Vector2Int> cells,
                                                      std::string word, int slot)
{
    // The check for an empty word keeps a command without letters from matching when no parrot
    // word is set.
    if (!word.empty() && word == _parts.levelData->ParrotWord())
    {
        _parts.levelData->SaveParrotWord({});
        Signal::ParrotSignal parrot;
        parrot.ShowStatus = Signal::ParrotShowStatus::Hide;
        _parts.signalBus->Fire(parrot);
    }
    // Started as a routine of its own and not awaited, because Step3 may wait many frames for the
    // falls while the letters should fly now.
    _parts.startRoutine(_parts.boardTutorial->Step3());
    _parts.stage->RefreshCorrectWords();
    _parts.signalBus->Fire(Signal::UICorrectWordMoveStartSignal(word));
    // The arrays are moved since this is their last use; the word is copied because the end signal
    // still needs it.
    Engine::Routine flight = _parts.stage->FlyCharacter(std::move(ids), std::move(cells), dir, word, slot);
    co_await flight;
    co_await Engine::NextFrame{};
    _parts.signalBus->Fire(Signal::UICorrectWordMoveEndSignal(word, false));
    // Success is tested first, so a command with both flags set ends the level and does not call
    // flush. The level data is closed before the callback runs.
    if (success)
    {
        _parts.levelData->EndSaveLevelData();
        _parts.success();
    }
    else if (flush)
    {
        _parts.flush();
    }
}

Engine::Routine BoardSequence::CollectBonusEnumerator(std::vector<std::int32_t> ids,
                                                      std::vector<Engine::Vector2Int> cells, std::string word)
{
    // Has to come before the next call, which moves the ids away and would leave nothing here to
    // reset.
    _parts.stage->CollectBonusResetSelect(ids);
    Engine::Routine flight = _parts.stage->CollectBonus(std::move(ids), std::move(cells), word);
    co_await flight;
    co_await Engine::NextFrame{};
    _parts.signalBus->Fire(Signal::UICollectBonusSignal(word));
}

} // namespace Game
