// The game manager's own routines, the level's flow (LevelFlow's), the paid props, the daily
// shortcut, pause, focus and quit.
#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalConst.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Helpers/TimeHelper.h"
#include "data/SDK/Word.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Application.h"
#include "gameplay/GameManager.h"
#include "gameplay/Services/IAnalysisEvents.h"
#include "gameplay/Services/ILevelServices.h"
#include "gameplay/Services/ITutorialSteps.h"
#include "gameplay/Stage/StageController.h"

#include <cmath>

namespace Game
{
namespace
{
// Replaces only the first "{0}" in the text: "Level {0}" with "12" finds it at 6 and gives "Level
// 12". Later placeholders stay, and a text without one comes back unchanged. The text is taken by
// value, so the caller's constant is not touched.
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

// Starts the routine like any other, but also records its handle so that StopOwnRoutines can end
// it later. Handles of routines that have finished stay in the list until that next stop.
Engine::RoutineHandle GameManager::StartOwnRoutine(Engine::Routine routine)
{
    Engine::RoutineHandle handle = StartRoutine(std::move(routine));
    _ownRoutines.push_back(handle);
    return handle;
}

void GameManager::StopOwnRoutines()
{
    // The list is swapped out before the first stop, so a routine that gets recorded while the
    // loop runs lands in the emptied member and cannot invalidate the loop's iterators.
    std::vector<Engine::RoutineHandle> own;
    own.swap(_ownRoutines);
    for (Engine::RoutineHandle handle : own)
    {
        StopRoutine(handle);
    }
    // The board sequence is told last, once each recorded handle has been stopped.
    _boardSequence.Stopped();
}

void GameManager::OnStartGameHandler(Signal::GameStartSignal signal)
{
    _levelFlow.OnStart(std::move(signal));
}

void GameManager::OnEndGameHandler(const Signal::GameEndSignal& signal)
{
    _levelFlow.OnEnd(signal);
}

void GameManager::OnReturnMainHandler()
{
    _levelFlow.OnReturnMain();
}

void GameManager::OnTutorialHandler(const Signal::TutorialSignal& signal)
{
    _boardTutorial.OnTutorial(signal);
}

void GameManager::OnGamePropHandler(const Signal::GamePropSignal& signal)
{
    // The lock is read at the moment the signal arrives and passed on as a plain value, so the
    // decision to refuse rests on the board's state at that moment.
    _propActions.OnProp(signal, IsLocked());
}

std::string GameManager::GetFirstTip()
{
    return _stageController->CheckFirstTip();
}

void GameManager::DailyTipGoToDaily()
{
    // Both the unlock rule and the daily data are needed; if either is null, the player gets the
    // tip at the end instead of a level.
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
        // A status of 1 opens the "Daily" panel and starts no level.
        if (info.DailyStatus == 1)
        {
            _signalBus->Fire(Signal::UISignal("Daily", Framework::UI::EState::EShow));
            return;
        }
        int level = info.LevelNo;
        // A level number of 0 or less is not used: the number is then looked up from the game type
        // and the day. A stored 7 goes through as it is.
        if (level <= 0)
        {
            level = _dailyDataController->GetLevelNo(info.GameType, info.DayNo);
        }
        Signal::GameStartSignal start(level, info.GameType, false);
        // LevelFlow::OnStart builds a Daily stage from this date and not from the level number, so
        // the date has to be set before the signal is fired.
        start.StartDate = info.DailyDate.ToDateText();
        _signalBus->Fire(start);
        return;
    }
    Signal::TipSignal tip;
    tip.TipType = Signal::ETipType::EGotIt;
    // The tip names the level after the minimum: a minimum of 9 shows 10. Without an unlock rule
    // the minimum counts as 0 and the tip shows 1.
    const int minLevel = _dailyUnlock != nullptr ? _dailyUnlock->DailyUnlockMinLevel() : 0;
    tip.Message = FormatFirst(GlobalConst::UnlockDailyTip, std::to_string(minLevel + 1));
    _signalBus->Fire(tip);
}

void GameManager::OnApplicationPause(bool paused)
{
    // The bus is not used below; its null check keeps a pause that comes before injection from
    // going further.
    if (_disposed || _signalBus == nullptr)
    {
        return;
    }
    Engine::Application& app = GetApplication();
    if (paused)
    {
        if (_analysisController != nullptr)
        {
            // Whole seconds since the last resume, on the unscaled clock: 130.7 - 100.2 = 30.5 is
            // reported as 30. The start time is kept as a float, so rounding can put it slightly
            // past the clock; the max keeps the result from going below 0.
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
    // Starts the next foreground stretch, which the following pause measures. It is set before the
    // interstitial is requested.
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
    // Only losing the focus stores a time; gaining it changes nothing here.
    if (!focused && _globalDataController != nullptr && _timeHelper != nullptr)
    {
        _globalDataController->SetLastLeaveGameTime(_timeHelper->GetTimeStamp());
    }
}

void GameManager::OnApplicationQuit()
{
    // The bus is asked first whether the quit signal is declared, so quitting never fires an
    // undeclared one.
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

// Hands the routine back for the caller to run, as FlyCharacterEnumerator does through
// StartOwnRoutine.
Engine::Routine GameManager::TutorialStep3()
{
    return _boardTutorial.Step3();
}

void GameManager::TutorialStep4()
{
    _boardTutorial.Step4();
}

} // namespace Game
