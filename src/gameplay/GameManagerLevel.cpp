// The level's life cycle: start and entry, success and end, rebuild and shuffle, the return to
// the home screen. The first form: the steps whose services exist in the game so far.
#include "gameplay/GameManager.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Debug.h"
#include "gameplay/Controllers/CameraController.h"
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

void GameManager::OnStartGameHandler(Signal::GameStartSignal signal)
{
    if (signal.Force)
    {
        _isGameStart = false;
        StopAllRoutines();
        if (_tweens != nullptr)
        {
            _tweens->KillAll(false);
        }
    }
    if (_isGameStart)
    {
        return;
    }
    _isGameStart = true;
    ClearCommands();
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
    StartRoutine(CreateStageAnimator());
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
    _cameraController->FocusStage();
    co_await Engine::NextFrame{};
    _stageController->CreateCharacterNode(_cameraController->GetTop());
    co_await Engine::WaitSeconds{DropInPause};
    Engine::Routine dropIn = _stageController->InitFallDownNode(DropInDuration);
    co_await dropIn;
    co_await Engine::NextFrame{};
    _stageController->RefreshCorrectWords();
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

void GameManager::Success()
{
    if (_levelDataController->GameType() == GameType::Common)
    {
        _globalDataController->CheckIncrementLevel();
        _levelDataController->PreloadLevelData();
        _levelDataController->ClearTipMap();
    }
    _signalBus->Fire(Signal::GameEndSignal(true));
}

void GameManager::OnEndGameHandler(const Signal::GameEndSignal& /*signal*/)
{
    _stageController->ClearStage(true);
    ClearCommands();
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
    StartRoutine(FlushStageAnimator());
}

bool GameManager::Shuffle()
{
    if (!_stageController->ShuffleStage())
    {
        return false;
    }
    _touchController->SetRow_Column(_levelDataController->Row(), _levelDataController->Column());
    _audioController->PlayAudio(StageFlushSound, false);
    StartRoutine(FlushStageAnimator());
    return true;
}

void GameManager::OnGamePropHandler(const Signal::GamePropSignal& signal)
{
    if (IsLocked() || signal.Type != Signal::GamePropType::Shuffle)
    {
        return;
    }
    if (Shuffle())
    {
        return;
    }
    if (signal.UseCoin > 0)
    {
        _globalDataController->AddGold(signal.UseCoin, "Shuffle refund", true);
    }
    else
    {
        _globalDataController->AddProp1(1);
    }
    Signal::TipSignal tip;
    tip.Message = ShuffleRefundTip;
    tip.TipType = Signal::ETipType::EToast;
    _signalBus->Fire(tip);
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
    SetLock(false);
    _signalBus->Fire(Signal::UILockSignal(true));
}

void GameManager::OnReturnMainHandler()
{
    StopAllRoutines();
    if (_tweens != nullptr)
    {
        _tweens->KillAllExcept("RewardAnim", false);
    }
    _stageController->ClearStage(true);
    ClearCommands();
    _isGameStart = false;
    _touchController->CancelGesture();
}

std::string GameManager::GetFirstTip()
{
    return _stageController->CheckFirstTip();
}

} // namespace Game
