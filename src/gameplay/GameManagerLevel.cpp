// The level's life cycle: start and entry, success and end, rebuild and shuffle, the return to
// the home screen, props and offers, the daily shortcut, pause, focus and quit.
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
constexpr const char* RefusedPropTip = "The board is busy right now. Your prop was given back.";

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
    _boardMoving = 0;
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
    ReleaseTutorialClaim();
    _propTutorialStarted = false;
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
    const GameType type = _levelDataController->GameType();
    if (_tutorialController != nullptr &&
        _tutorialController->HasPropTutorial(type, _globalDataController->CurrentLevel()))
    {
        // The prop tutorial holds the board until its Got it; the game manager's own claim goes.
        _lock.Set(_tutorialController->LockOwner(), true);
        _holdsTutorialClaim = true;
        StartOwnRoutine(PropTutorialWatch());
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
    if (signal.TutorialType == Signal::TutorialType::Prop && signal.TutorialNo % 100 == 1)
    {
        _propTutorialStarted = true;
    }
}

Engine::Routine GameManager::PropTutorialWatch()
{
    co_await Engine::WaitSeconds{PropTutorialStartSeconds};
    if (_holdsTutorialClaim && !_propTutorialStarted)
    {
        Engine::Debug::LogWarning("GameManager: the prop tutorial of level " +
                                  std::to_string(_globalDataController->CurrentLevel()) +
                                  " did not start; the board is playable");
        ReleaseTutorialClaim();
    }
}

void GameManager::ReleaseTutorialClaim()
{
    if (_holdsTutorialClaim && _tutorialController != nullptr)
    {
        _lock.Set(_tutorialController->LockOwner(), false);
    }
    _holdsTutorialClaim = false;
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
    ReleaseTutorialClaim();
    _isGameStart = false;
    _touchController->Stop();
}

void GameManager::Flush()
{
    _stageController->FlushStage();
    // A rebuilt board may stand taller than the one it replaces: touches reach its top row.
    _touchController->SetRow_Column(_levelDataController->Row(), _levelDataController->Column());
    _audioController->PlayAudio(StageFlushSound, false);
    LetterChoose(false, {}, Signal::LetterChooseCode::Rejected);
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

void GameManager::RefundProp(const Signal::GamePropSignal& signal)
{
    if (signal.UseCoin > 0)
    {
        _globalDataController->AddGold(signal.UseCoin, "Prop refund", true);
    }
    else
    {
        switch (signal.Type)
        {
        case Signal::GamePropType::Shuffle:
            _globalDataController->AddProp1(1);
            break;
        case Signal::GamePropType::Hint:
            _globalDataController->AddProp2(1);
            break;
        case Signal::GamePropType::Spyglass:
            _globalDataController->AddProp3(1);
            break;
        case Signal::GamePropType::Parrot:
            _globalDataController->AddProp4(1);
            break;
        default:
            return;
        }
    }
}

void GameManager::CheckPropGift(const std::string& prop)
{
    if (_limitGiftController != nullptr)
    {
        _limitGiftController->RequestOffer("use_prop", _globalDataController->CurrentLevel(), prop);
    }
}

void GameManager::OnGamePropHandler(const Signal::GamePropSignal& signal)
{
    if (IsLocked())
    {
        // The panel has already taken the prop: the player gets it back rather than paying for nothing.
        if (signal.Type >= Signal::GamePropType::Spyglass && signal.Type <= Signal::GamePropType::Parrot &&
            !(signal.Type == Signal::GamePropType::Spyglass && signal.TipWord.empty()))
        {
            RefundProp(signal);
            Signal::TipSignal tip;
            tip.Message = RefusedPropTip;
            tip.TipType = Signal::ETipType::EToast;
            _signalBus->Fire(tip);
        }
        return;
    }
    switch (signal.Type)
    {
    case Signal::GamePropType::Spyglass:
        if (signal.TipWord.empty())
        {
            return;
        }
        if (_infoController != nullptr)
        {
            _infoController->GameGetStartEventLog(signal.UseCoin, signal.TipWord);
        }
        CheckPropGift("get_start");
        return;
    case Signal::GamePropType::Hint:
        if (_infoController != nullptr)
        {
            _infoController->GameLightningEventLog(signal.UseCoin, _stageController->LightningWords());
        }
        CheckPropGift("lightning");
        return;
    case Signal::GamePropType::Shuffle:
        if (!Shuffle())
        {
            // The library gave no shuffled board: nothing changed, the prop goes back.
            RefundProp(signal);
            Signal::TipSignal tip;
            tip.Message = ShuffleRefundTip;
            tip.TipType = Signal::ETipType::EToast;
            _signalBus->Fire(tip);
            return;
        }
        if (_infoController != nullptr)
        {
            _infoController->GameShuffleEventLog(signal.UseCoin, "");
        }
        CheckPropGift("shuffle");
        return;
    case Signal::GamePropType::Parrot:
        if (_infoController != nullptr)
        {
            _infoController->GameParrotEventLog(signal.UseCoin, _levelDataController->ParrotWord());
        }
        return;
    default:
        return;
    }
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
    ReleaseTutorialClaim();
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

// ---- The first-level tutorial's board steps.

void GameManager::TutorialStep1()
{
    if (_tutorialController == nullptr || !_globalDataController->ShowGameTutorial() ||
        _levelDataController->GameType() != GameType::Common || _globalDataController->CurrentLevel() != 1)
    {
        return;
    }
    const std::vector<std::int32_t> ids = _stageController->GetNodeIdsByWord(TutorialWord1);
    if (ids.empty())
    {
        Engine::Debug::LogWarning(std::string("GameManager: the tutorial word ") + TutorialWord1 +
                                  " cannot be read on the board; its step is left out");
        return;
    }
    if (_globalUI != nullptr)
    {
        if (UI::IWidgetPanelTop* top = _globalUI->GetWidgetPanelTop())
        {
            top->SetTouch(false);
        }
    }
    _characterController->HighLightNodes(ids);
    _tutorialController->ShowGame1Tutorial({0.635f, 5.08f}, LanGameTip1);
}

void GameManager::TutorialStep2()
{
    if (_tutorialController == nullptr || !_globalDataController->ShowGameTutorial())
    {
        return;
    }
    if (_tutorialController->GameTutorialStep() == 1)
    {
        _tutorialController->ShowGame2Tutorial({0.0f, 0.0f});
    }
    else if (_tutorialController->GameTutorialStep() == 3)
    {
        TutorialStep4();
    }
}

Engine::Routine GameManager::TutorialStep3()
{
    if (_tutorialController == nullptr || !_globalDataController->ShowGameTutorial() ||
        _tutorialController->GameTutorialStep() != 2)
    {
        co_return;
    }
    // BLACK is read once the falls and the column closing of the answer are done, so that the
    // lit blocks are the ones that then spell it.
    while (_boardMoving > 0)
    {
        co_await Engine::NextFrame{};
    }
    if (!_globalDataController->ShowGameTutorial() || _tutorialController->GameTutorialStep() != 2)
    {
        co_return;
    }
    const std::vector<std::int32_t> ids = _stageController->GetNodeIdsByWord(TutorialWord2);
    if (ids.empty())
    {
        Engine::Debug::LogWarning(std::string("GameManager: the tutorial word ") + TutorialWord2 +
                                  " cannot be read on the board; its step is left out");
        _characterController->HighLightAllNodes();
        co_return;
    }
    _characterController->HighLightNodes(ids);
    _tutorialController->ShowGame3Tutorial({0.0f, 0.635f}, LanGameTip2);
}

void GameManager::TutorialStep4()
{
    _globalDataController->SetFirstTutorial();
    _characterController->HighLightAllNodes();
    _tutorialController->ShowGame4Tutorial({0.0f, 0.0f});
    if (_globalUI != nullptr)
    {
        if (UI::IWidgetPanelTop* top = _globalUI->GetWidgetPanelTop())
        {
            top->SetTouch(true);
        }
    }
}

} // namespace Game
