// The level's life cycle: start and entry, success and end, rebuild and shuffle, the return to
// the home screen, offers, the daily shortcut, pause, focus and quit.
#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalConst.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Helpers/TimeHelper.h"
#include "data/SDK/Word.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "gameplay/Controllers/BackgroundController.h"
#include "gameplay/Controllers/CameraController.h"
#include "gameplay/GameManager.h"
#include "gameplay/Services/IAnalysisEvents.h"
#include "gameplay/Services/ILevelServices.h"
#include "gameplay/Services/ITutorialSteps.h"
#include "gameplay/Stage/StageController.h"
#include "gameplay/UI/IGlobalUI.h"
#include "gameplay/UI/UIGameData.h"
#include "gameplay/View/IAudioController.h"
#include "gameplay/View/ICharacterController.h"
#include "tween/TweenManager.h"

#include <climits>
#include <cmath>

namespace Game
{
namespace
{
constexpr const char* StageFlushSound = "Assets/AssetBundle/Audio/stageflush.ogg";

std::string FormatFirst(std::string text, const std::string& value)
{
    const auto at = text.find("{0}");
    if (at != std::string::npos)
    {
        text.replace(at, 3, value);
    }
    return text;
}
} // namespace

Engine::RoutineHandle GameManager::StartOwnRoutine(Engine::Routine routine)
{
    Engine::RoutineHandle handle = StartRoutine(std::move(routine));
    _ownRoutines.push_back(handle);
    return handle;
}

void GameManager::StopOwnRoutines()
{
    std::vector<Engine::RoutineHandle> own;
    own.swap(_ownRoutines);
    for (Engine::RoutineHandle handle : own)
    {
        StopRoutine(handle);
    }
    _boardSequence.Stopped();
}

void GameManager::KillTweensForStart()
{
    if (_tweens == nullptr)
    {
        return;
    }
    // What a kill would leave half-done is finished first: coins in flight land, the plates'
    // fades reach their end.
    for (const char* id : CompletedOnForcedStart)
    {
        _tweens->Kill(id, true);
    }
    _tweens->KillAll(false);
}

void GameManager::OnStartGameHandler(Signal::GameStartSignal signal)
{
    if (signal.Force)
    {
        _isGameStart = false;
        StopOwnRoutines();
        KillTweensForStart();
    }
    if (_isGameStart)
    {
        return;
    }
    _isGameStart = true;
    ClearCommands();
    _boardTutorial.Restart();
    SetLock(true);
    if (signal.Level == INT_MIN)
    {
        signal.Level = _globalDataController->CurrentLevel();
    }
    bool built = false;
    switch (signal.Type)
    {
    case GameType::Photo:
        built = _stageController->CreatePhotoDailyStage(signal.Level);
        break;
    case GameType::Daily:
        Engine::Debug::Log("OnStartGameHandler startDate : " + signal.StartDate);
        built = _stageController->CreateDailyStage(signal.StartDate);
        break;
    case GameType::Quotes:
        built = _stageController->CreateQuotesDailyStage(signal.Level);
        break;
    case GameType::Parrot:
        // A clue day is its own challenge: as a numbered level it would move the player's level.
        built = _stageController->CreateCluesDailyStage(signal.Level);
        break;
    default:
        _globalDataController->EntryLevel(signal.Level);
        built = _stageController->CreateStage();
        break;
    }
    if (!built)
    {
        Engine::Debug::LogError("OnStartGameHandler: level " + std::to_string(signal.Level) +
                                " could not be built; no level starts");
        _isGameStart = false;
        return;
    }
    if (signal.Type != GameType::Common && _dailyDataController != nullptr)
    {
        _dailyDataController->SetDailyTicks();
    }
    StartOwnRoutine(CreateStageAnimator());
    if (_infoController != nullptr)
    {
        _infoController->GameStartLog();
    }
    _moveCount = 0;
}

Engine::Routine GameManager::CreateStageAnimator()
{
    auto data = std::make_shared<UI::UIGameData>();
    data->NetTheme = _levelDataController->NetTheme();
    data->Words = _levelDataController->Words();
    data->GainWords = _levelDataController->GainWords();
    data->EGameMode = _levelDataController->GameType();
    data->Coords = _levelDataController->Coords();
    data->Sentence = _levelDataController->Sentence();
    _signalBus->Fire(Signal::UISignal("Game", Framework::UI::EState::EShow, data));
    _signalBus->Fire(Signal::UILockSignal(false));
    if (_backgroundController != nullptr)
    {
        _backgroundController->ResizeBottom();
    }
    _cameraController->FocusStage();
    if (_backgroundController != nullptr)
    {
        Engine::Routine fade = _backgroundController->BottomFade();
        co_await fade;
    }
    else
    {
        co_await Engine::NextFrame{};
    }
    _stageController->CreateCharacterNode(_cameraController->GetTop());
    co_await Engine::WaitSeconds{DropInPause};
    Engine::Routine dropIn = _stageController->InitFallDownNode(DropInDuration);
    co_await dropIn;
    co_await Engine::NextFrame{};
    TutorialStep1();
    _stageController->RefreshCorrectWords();
    if (_boardTutorial.HoldForPropTutorial())
    {
        StartOwnRoutine(_boardTutorial.Watch());
    }
    // Releases only the game manager's own claim: a panel that locked the board keeps it locked.
    SetLock(false);
    _signalBus->Fire(Signal::UILockSignal(true));
    _signalBus->Fire(Signal::UIStartSignal{});
    if (!_stageController->HasNoParrotWord())
    {
        Signal::ParrotSignal parrot;
        parrot.ShowStatus = Signal::ParrotShowStatus::ShowClue;
        _signalBus->Fire(parrot);
    }
    _touchController->SetRow_Column(_levelDataController->Row(), _levelDataController->Column());
}

void GameManager::OnTutorialHandler(const Signal::TutorialSignal& signal)
{
    _boardTutorial.OnTutorial(signal);
}

void GameManager::Success()
{
    if (_infoController != nullptr)
    {
        _infoController->GameEndLog(true);
    }
    if (_levelDataController->GameType() == GameType::Common)
    {
        _globalDataController->CheckIncrementLevel();
        _levelDataController->PreloadLevelData();
        _levelDataController->ClearTipMap();
    }
    _signalBus->Fire(Signal::GameEndSignal(true));
}

void GameManager::OnEndGameHandler(const Signal::GameEndSignal& signal)
{
    const GameType type = _levelDataController->GameType();
    _stageController->ClearStage(true);
    ClearCommands();
    if (signal.Success && type != GameType::Common && _dailyDataController != nullptr)
    {
        _dailyDataController->SetDailyLevelCompleted(true);
    }
    if (signal.Success && _limitGiftController != nullptr)
    {
        // A numbered level's offer carries the level that follows the one just won.
        _limitGiftController->RequestOffer(
            "level_pass", type == GameType::Common ? _globalDataController->CurrentLevel() : 0, "");
    }
    _boardTutorial.Release();
    _isGameStart = false;
    _touchController->Stop();
}

void GameManager::Flush()
{
    _stageController->FlushStage();
    // A rebuilt board may stand taller than the one it replaces: touches reach its top row.
    _touchController->SetRow_Column(_levelDataController->Row(), _levelDataController->Column());
    _audioController->PlayAudio(StageFlushSound, false);
    _boardSequence.LetterChoose(false, {}, Signal::LetterChooseCode::Rejected);
    StartOwnRoutine(FlushStageAnimator());
}

bool GameManager::Shuffle()
{
    if (!_stageController->ShuffleStage())
    {
        return false;
    }
    _touchController->SetRow_Column(_levelDataController->Row(), _levelDataController->Column());
    _audioController->PlayAudio(StageFlushSound, false);
    StartOwnRoutine(FlushStageAnimator());
    return true;
}

void GameManager::OnGamePropHandler(const Signal::GamePropSignal& signal)
{
    _propActions.OnProp(signal, IsLocked());
}

Engine::Routine GameManager::FlushStageAnimator()
{
    SetLock(true);
    _signalBus->Fire(Signal::UILockSignal(false));
    Engine::Routine exchange = _stageController->ExchangeNode(ExchangeDuration);
    co_await exchange;
    co_await Engine::NextFrame{};
    _stageController->RefreshCorrectWords();
    _stageController->CheckFlushTip();
    if (_stageController->CheckParrotWord())
    {
        Signal::ParrotSignal parrot;
        parrot.ShowStatus = Signal::ParrotShowStatus::Hide;
        _signalBus->Fire(parrot);
    }
    // Only the game manager's claim goes: a panel's claim (an offer opened on this release) stays.
    SetLock(false);
    _signalBus->Fire(Signal::UILockSignal(true));
}

void GameManager::OnReturnMainHandler()
{
    StopOwnRoutines();
    if (_tweens != nullptr)
    {
        _tweens->KillAllExcept("RewardAnim", false);
    }
    if (_backgroundController != nullptr)
    {
        _backgroundController->HideBottom(false);
    }
    _stageController->ClearStage(true);
    ClearCommands();
    if (_infoController != nullptr && _isGameStart)
    {
        _infoController->GameEndLog(false);
    }
    _boardTutorial.Release();
    _isGameStart = false;
    _touchController->CancelGesture();
}

std::string GameManager::GetFirstTip()
{
    return _stageController->CheckFirstTip();
}

void GameManager::CheckInGameGift()
{
    ++_moveCount;
    if (_moveCount % 3 == 0)
    {
        _moveCount = 0;
        if (_limitGiftController != nullptr)
        {
            _limitGiftController->RequestOffer("in_game", _globalDataController->CurrentLevel(), "");
        }
    }
}

void GameManager::DailyTipGoToDaily()
{
    if (_dailyUnlock != nullptr && _dailyUnlock->IsUnlockDaily() && _dailyDataController != nullptr)
    {
        _dailyDataController->SetFristDailyInfo();
        if (_tutorialController != nullptr)
        {
            _tutorialController->DailyTutorial2();
        }
        if (_analysisController != nullptr)
        {
            _analysisController->T06("Daily");
        }
        const Entity::DailyInfo& info = _dailyDataController->GetTodayDailyInfo();
        if (info.DailyStatus == 1)
        {
            _signalBus->Fire(Signal::UISignal("Daily", Framework::UI::EState::EShow));
            return;
        }
        int level = info.LevelNo;
        if (level <= 0)
        {
            level = _dailyDataController->GetLevelNo(info.GameType, info.DayNo);
        }
        Signal::GameStartSignal start(level, info.GameType, false);
        start.StartDate = info.DailyDate.ToDateText();
        _signalBus->Fire(start);
        return;
    }
    Signal::TipSignal tip;
    tip.TipType = Signal::ETipType::EGotIt;
    const int minLevel = _dailyUnlock != nullptr ? _dailyUnlock->DailyUnlockMinLevel() : 0;
    tip.Message = FormatFirst(GlobalConst::UnlockDailyTip, std::to_string(minLevel + 1));
    _signalBus->Fire(tip);
}

void GameManager::OnApplicationPause(bool paused)
{
    if (_disposed || _signalBus == nullptr)
    {
        return;
    }
    Engine::Application& app = GetApplication();
    if (paused)
    {
        if (_analysisController != nullptr)
        {
            const double foreground = app.GetTime().UnscaledTime() - _onFocusTime;
            _analysisController->T02(static_cast<std::int64_t>(std::floor(std::max(0.0, foreground))));
        }
        if (_globalDataController != nullptr)
        {
            _globalDataController->SetLastActiveTime();
        }
        if (_limitGiftController != nullptr)
        {
            _limitGiftController->OnPause();
        }
        if (_word != nullptr)
        {
            _word->LogGamePause();
        }
        return;
    }
    if (_word != nullptr)
    {
        _word->LogGameResume();
    }
    _onFocusTime = static_cast<float>(app.GetTime().UnscaledTime());
    if (_interstitials != nullptr)
    {
        _interstitials->ShowInterstitial(0, {});
    }
    if (_limitGiftController != nullptr)
    {
        _limitGiftController->OnFocus();
    }
}

void GameManager::OnApplicationFocus(bool focused)
{
    if (_disposed)
    {
        return;
    }
    if (!focused && _globalDataController != nullptr && _timeHelper != nullptr)
    {
        _globalDataController->SetLastLeaveGameTime(_timeHelper->GetTimeStamp());
    }
}

void GameManager::OnApplicationQuit()
{
    if (!_disposed && _signalBus != nullptr && _signalBus->IsDeclared<Signal::GameQuitSignal>())
    {
        _signalBus->Fire(Signal::GameQuitSignal{});
    }
}

// ---- The first-level tutorial's board steps (BoardTutorial's).

void GameManager::TutorialStep1()
{
    _boardTutorial.Step1();
}

void GameManager::TutorialStep2()
{
    _boardTutorial.Step2();
}

Engine::Routine GameManager::TutorialStep3()
{
    return _boardTutorial.Step3();
}

void GameManager::TutorialStep4()
{
    _boardTutorial.Step4();
}

} // namespace Game
