// The level's start and entry, success and end, rebuild and shuffle, and the return home.
#include "gameplay/LevelFlow.h"

#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Debug.h"
#include "gameplay/BoardSequence.h"
#include "gameplay/BoardTutorial.h"
#include "gameplay/Controllers/BackgroundController.h"
#include "gameplay/Controllers/CameraController.h"
#include "gameplay/Controllers/TouchController.h"
#include "gameplay/Services/ILevelServices.h"
#include "gameplay/Stage/StageController.h"
#include "gameplay/UI/UIGameData.h"
#include "gameplay/View/IAudioController.h"
#include "tween/TweenManager.h"

#include <climits>

namespace Game
{
namespace
{
constexpr const char* StageFlushSound = "Assets/AssetBundle/Audio/stageflush.ogg";
} // namespace

void LevelFlow::KillTweensForStart()
{
    if (_parts.tweens == nullptr)
    {
        return;
    }
    // What a kill would leave half-done is finished first: coins in flight land, the plates'
    // fades reach their end.
    for (const char* id : CompletedOnForcedStart)
    {
        _parts.tweens->Kill(id, true);
    }
    // Has to follow the loop: run first, it would end the listed tweens without completing them.
    _parts.tweens->KillAll(false);
}

// Starts a level in one pass: guard, reset, lock, build by type, then the entry animation. The
// signal is taken by value because its level may be filled in below.
void LevelFlow::OnStart(Signal::GameStartSignal signal)
{
    // A forced start clears the running flag so that the guard below lets it through, and ends the
    // routines and tweens of the old level before the new board is built.
    if (signal.Force)
    {
        _isGameStart = false;
        _parts.stopRoutines();
        KillTweensForStart();
    }
    // Without Force, a start that arrives while a level runs is ignored.
    if (_isGameStart)
    {
        return;
    }
    _isGameStart = true;
    _parts.clearCommands();
    _parts.boardTutorial->Restart();
    // The lock is taken before the build and held through the entry animation; CreateStageAnimator
    // releases it once the letters have dropped in.
    _parts.setLock(true);
    // INT_MIN stands for "no level given" and is replaced by the player's current level; other
    // values, 0 included, are used as they come.
    if (signal.Level == INT_MIN)
    {
        signal.Level = _parts.globalData->CurrentLevel();
    }
    bool built = false;
    switch (signal.Type)
    {
    case GameType::Photo:
        built = _parts.stage->CreatePhotoDailyStage(signal.Level);
        break;
    case GameType::Daily:
        Engine::Debug::Log("OnStartGameHandler startDate : " + signal.StartDate);
        built = _parts.stage->CreateDailyStage(signal.StartDate);
        break;
    case GameType::Quotes:
        built = _parts.stage->CreateQuotesDailyStage(signal.Level);
        break;
    case GameType::Parrot:
        // A clue day is its own challenge: as a numbered level it would move the player's level.
        built = _parts.stage->CreateCluesDailyStage(signal.Level);
        break;
    default:
        // CreateStage takes no level number, so the level has to be entered first.
        _parts.globalData->EntryLevel(signal.Level);
        built = _parts.stage->CreateStage();
        break;
    }
    if (!built)
    {
        Engine::Debug::LogError("OnStartGameHandler: level " + std::to_string(signal.Level) +
                                " could not be built; no level starts");
        // Cleared again so that the next start is not turned away by the guard above.
        _isGameStart = false;
        return;
    }
    if (signal.Type != GameType::Common && _parts.daily != nullptr)
    {
        _parts.daily->SetDailyTicks();
    }
    _parts.startRoutine(CreateStageAnimator());
    if (_parts.eventLog != nullptr)
    {
        _parts.eventLog->GameStartLog();
    }
    _moveCount = 0;
}

// Entry of a freshly built level: opens the game panel, focuses the camera, waits for the
// background, drops the letters in, and only then opens the board to touches.
Engine::Routine LevelFlow::CreateStageAnimator()
{
    auto data = std::make_shared<UI::UIGameData>();
    data->NetTheme = _parts.levelData->NetTheme();
    data->Words = _parts.levelData->Words();
    data->GainWords = _parts.levelData->GainWords();
    data->EGameMode = _parts.levelData->GameType();
    data->Coords = _parts.levelData->Coords();
    data->Sentence = _parts.levelData->Sentence();
    _parts.signalBus->Fire(Signal::UISignal("Game", Framework::UI::EState::EShow, data));
    // Paired with UILockSignal(true) near the end of this routine; FlushStageAnimator frames its
    // animation with the same pair.
    _parts.signalBus->Fire(Signal::UILockSignal(false));
    if (_parts.background != nullptr)
    {
        _parts.background->ResizeBottom();
    }
    _parts.cameras->FocusStage();
    if (_parts.background != nullptr)
    {
        Engine::Routine fade = _parts.background->BottomFade();
        co_await fade;
    }
    else
    {
        // Without a background there is no fade to wait for; one frame still passes between
        // focusing the camera and creating the letters.
        co_await Engine::NextFrame{};
    }
    // The top is read after FocusStage, so it belongs to the camera as set for this stage.
    _parts.stage->CreateCharacterNode(_parts.cameras->GetTop());
    co_await Engine::WaitSeconds{DropInPause};
    Engine::Routine dropIn = _parts.stage->InitFallDownNode(DropInDuration);
    co_await dropIn;
    co_await Engine::NextFrame{};
    _parts.boardTutorial->Step1();
    _parts.stage->RefreshCorrectWords();
    // Settled before the lock is released below, so the tutorial's decision is made while the
    // board is still closed to touches.
    if (_parts.boardTutorial->HoldForPropTutorial())
    {
        _parts.startRoutine(_parts.boardTutorial->Watch());
    }
    // Releases only the game manager's own claim: a panel that locked the board keeps it locked.
    _parts.setLock(false);
    _parts.signalBus->Fire(Signal::UILockSignal(true));
    _parts.signalBus->Fire(Signal::UIStartSignal{});
    if (!_parts.stage->HasNoParrotWord())
    {
        Signal::ParrotSignal parrot;
        parrot.ShowStatus = Signal::ParrotShowStatus::ShowClue;
        _parts.signalBus->Fire(parrot);
    }
    // Touches need the new board's size. No wait lies between the release of the lock and this
    // line, so both happen in the same step of the routine.
    _parts.touch->SetRow_Column(_parts.levelData->Row(), _parts.levelData->Column());
}

// Records the win and then fires the end signal; clearing the board is left to OnEnd. Only a
// Common level touches the player's progress, so winning a daily type leaves the current level
// alone.
void LevelFlow::Success()
{
    if (_parts.eventLog != nullptr)
    {
        _parts.eventLog->GameEndLog(true);
    }
    if (_parts.levelData->GameType() == GameType::Common)
    {
        // The increment comes before the preload and the end signal, because OnEnd reads
        // CurrentLevel() for its offer and expects the level after the one won.
        _parts.globalData->CheckIncrementLevel();
        _parts.levelData->PreloadLevelData();
        _parts.levelData->ClearTipMap();
    }
    _parts.signalBus->Fire(Signal::GameEndSignal(true));
}

void LevelFlow::OnEnd(const Signal::GameEndSignal& signal)
{
    // Read before the stage is cleared, so the checks below do not depend on what clearing does to
    // the level data.
    const GameType type = _parts.levelData->GameType();
    _parts.stage->ClearStage(true);
    _parts.clearCommands();
    if (signal.Success && type != GameType::Common && _parts.daily != nullptr)
    {
        _parts.daily->SetDailyLevelCompleted(true);
    }
    if (signal.Success && _parts.offers != nullptr)
    {
        // A numbered level's offer carries the level that follows the one just won.
        _parts.offers->RequestOffer("level_pass",
                                    type == GameType::Common ? _parts.globalData->CurrentLevel() : 0, "");
    }
    _parts.boardTutorial->Release();
    _isGameStart = false;
    _parts.touch->Stop();
}

// Rebuilds the board at once and leaves only the animation to the routine. Unlike Shuffle, it
// cannot report a refusal, and it also resets the letter choice with an empty, rejected one.
void LevelFlow::Flush()
{
    _parts.stage->FlushStage();
    // A rebuilt board may stand taller than the one it replaces: touches reach its top row.
    _parts.touch->SetRow_Column(_parts.levelData->Row(), _parts.levelData->Column());
    _parts.audio->PlayAudio(StageFlushSound, false);
    _parts.boardSequence->LetterChoose(false, {}, Signal::LetterChooseCode::Rejected);
    _parts.startRoutine(FlushStageAnimator());
}

// False means that no new arrangement was made: no sound plays, no animation starts and the lock
// is not touched, so the caller can give the prop back.
bool LevelFlow::Shuffle()
{
    if (!_parts.stage->ShuffleStage())
    {
        return false;
    }
    _parts.touch->SetRow_Column(_parts.levelData->Row(), _parts.levelData->Column());
    _parts.audio->PlayAudio(StageFlushSound, false);
    _parts.startRoutine(FlushStageAnimator());
    return true;
}

// Shared by Flush and Shuffle, which have already changed the stage; this routine animates the
// exchange and refreshes the words and tips afterwards.
Engine::Routine LevelFlow::FlushStageAnimator()
{
    // The claim taken at level start was released after the entry, so it is taken anew to keep
    // touches off while the letters change places.
    _parts.setLock(true);
    _parts.signalBus->Fire(Signal::UILockSignal(false));
    Engine::Routine exchange = _parts.stage->ExchangeNode(ExchangeDuration);
    co_await exchange;
    co_await Engine::NextFrame{};
    _parts.stage->RefreshCorrectWords();
    _parts.stage->CheckFlushTip();
    if (_parts.stage->CheckParrotWord())
    {
        Signal::ParrotSignal parrot;
        parrot.ShowStatus = Signal::ParrotShowStatus::Hide;
        _parts.signalBus->Fire(parrot);
    }
    // Only the game manager's claim goes: a panel's claim (an offer opened on this release) stays.
    _parts.setLock(false);
    _parts.signalBus->Fire(Signal::UILockSignal(true));
}

// Leaves the level without a result. The routines are stopped first, so that none goes on working
// on a stage that has been cleared.
void LevelFlow::OnReturnMain()
{
    _parts.stopRoutines();
    if (_parts.tweens != nullptr)
    {
        // Tweens under "RewardAnim" go on running; the others end where they are, without being
        // completed.
        _parts.tweens->KillAllExcept("RewardAnim", false);
    }
    if (_parts.background != nullptr)
    {
        _parts.background->HideBottom(false);
    }
    _parts.stage->ClearStage(true);
    _parts.clearCommands();
    // Logs a lost level only if one was running, so this has to come before the flag is cleared
    // below. A return after OnEnd logs nothing more.
    if (_parts.eventLog != nullptr && _isGameStart)
    {
        _parts.eventLog->GameEndLog(false);
    }
    _parts.boardTutorial->Release();
    _isGameStart = false;
    _parts.touch->CancelGesture();
}

// Counts accepted releases and asks for an offer on the third: the count goes 1, 2, then 3, which
// is reset to 0. The reset happens even when there is no offer service.
void LevelFlow::CheckInGameGift()
{
    ++_moveCount;
    if (_moveCount % 3 == 0)
    {
        _moveCount = 0;
        if (_parts.offers != nullptr)
        {
            _parts.offers->RequestOffer("in_game", _parts.globalData->CurrentLevel(), "");
        }
    }
}

} // namespace Game
