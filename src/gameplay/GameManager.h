// The per-frame driver of a level: the command queue, the touch callbacks, the board lock and the
// level's life cycle.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "framework/Core/ClaimLock.h"
#include "gameplay/BoardSequence.h"
#include "gameplay/BoardTutorial.h"
#include "gameplay/Command.h"
#include "gameplay/Controllers/TouchController.h"
#include "gameplay/IGameManager.h"
#include "gameplay/LevelFlow.h"
#include "gameplay/PropActions.h"
#include "gameplay/TouchSelection.h"

#include <deque>
#include <string>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class RoutineHost;
class SpriteRenderer;
} // namespace Engine

namespace Tween
{
class TweenManager;
}

namespace Game::Entity
{
class DailyDataController;
class GlobalDataController;
class LevelDataController;
} // namespace Game::Entity

namespace Game::Helpers
{
class TimeHelper;
}

namespace Game::Services
{
class IAnalysisEvents;
class IDailyUnlockRule;
class IInterstitials;
class ILevelEventLog;
class IOfferRequests;
} // namespace Game::Services

namespace Game::UI
{
class IGlobalUI;
}

namespace TarnelSDK
{
class Word;
}

namespace Game::Signal
{
struct GameEndSignal;
struct GameLockSignal;
struct GamePropSignal;
struct GameReturnMainSignal;
struct GameStartSignal;
struct TutorialSignal;
struct UITargetSignal;
} // namespace Game::Signal

namespace Game::Controllers
{
class BackgroundController;
class CameraController;
class IAudioController;
class IBannerRequest;
class ICharacterController;
class IFlutterController;
class ITutorialSteps;
} // namespace Game::Controllers

namespace Game
{

class StageController;

// The one scene component among the game services: bound last, from the component on the game
// installer's object, and driven by the container (Initialize, Tick after every other service,
// Dispose first). Every board routine runs on its object's routine host, and other parts start
// theirs there too, so one stop ends them all.
//
// The queue: the touch callbacks ask the stage for commands and queue them; Tick empties the
// whole queue in the same frame, handling each by its State (Null and unknown states are
// dropped). Tick does not look at the lock: a queued command is handled even when the board was
// locked after it was queued. The queue is emptied whenever a level starts or ends, so no command
// of one board reaches the next.
//
// The board lock is held by owners (Framework::ClaimLock): the game manager's own claim (set at
// initialisation and every level start, by an answer that asks for a rebuild and during the
// rebuild animation) and one claim per GameLockSignal owner. The board takes touches and props
// only while no claim is held; a lock that arrives during a gesture ends it and unmarks its blocks.
//
// Five concerns are parts of their own, made at injection from the injected services and
// forwarded to: the touch callbacks (TouchSelection), the handling of each queued command with
// the routines of answers and bonus words (BoardSequence), the level's flow from its start to its
// end (LevelFlow), the paid props (PropActions) and the tutorials' side of the board
// (BoardTutorial). The game manager keeps the life cycle, the subscriptions, the queue, its own
// routines and the lock.
//
// Main thread only. Handlers and routines may fire signals that reach back into the game manager.
class GameManager : public Engine::Component,
                    public IGameManager,
                    public Di::IInitializable,
                    public Di::ITickable,
                    public Di::IDisposable
{
public:
    static constexpr int TargetFrameRate = 60;
    static constexpr int TweenCapacity = 512;
    static constexpr std::size_t InitialQueueCapacity = 16;
    // Seconds of the timed steps the game manager asks for.
    static constexpr float RemovalShadowDuration = BoardSequence::RemovalShadowDuration;
    static constexpr float ClosingShadowDuration = BoardSequence::ClosingShadowDuration;
    static constexpr float ExchangeDuration = LevelFlow::ExchangeDuration;
    static constexpr float DropInPause = LevelFlow::DropInPause;
    static constexpr float DropInDuration = LevelFlow::DropInDuration;
    static constexpr float PropTutorialStartSeconds = BoardTutorial::PropTutorialStartSeconds;
    // The first-level tutorial's two words and its messages (BoardTutorial's).
    static constexpr const char* TutorialWord1 = BoardTutorial::TutorialWord1;
    static constexpr const char* TutorialWord2 = BoardTutorial::TutorialWord2;
    static constexpr const char* LanGameTip1 = BoardTutorial::LanGameTip1;
    static constexpr const char* LanGameTip2 = BoardTutorial::LanGameTip2;

    GameManager() = default;

    void Inject(Di::Injector& in);
    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // ---- IGameManager.
    bool IsGameStart() const override { return _levelFlow.IsGameStart(); }
    Engine::RoutineHandle StartRoutine(Engine::Routine routine) override;
    void StopRoutine(Engine::RoutineHandle handle) override;
    void StopAllRoutines() override;

    // ---- Touch callbacks (registered with TouchController at initialisation).
    bool OnTouchBeginHandler(Controllers::TouchData data);
    bool OnTouchFindHandler(Controllers::TouchData data);
    bool OnTouchCorrectHandler(Controllers::TouchData data);
    void OnTouchMoveHandler(Controllers::TouchData data);
    void OnTouchEndHandler(Controllers::TouchData data);

    // ---- Signal handlers.
    void OnGetUIPosHandler(const Signal::UITargetSignal& signal);
    void OnGameLockHandler(const Signal::GameLockSignal& signal);
    void OnStartGameHandler(Signal::GameStartSignal signal);
    void OnEndGameHandler(const Signal::GameEndSignal& signal);
    void OnReturnMainHandler();
    // A prop the game panel has paid for (PropActions::OnProp): refused and given back while the
    // board is locked; a shuffle that the library cannot give changes nothing, gives the prop
    // back (its coins, or one from the stock) and tells the player.
    void OnGamePropHandler(const Signal::GamePropSignal& signal);
    static constexpr const char* ShuffleRefundTip = PropActions::ShuffleRefundTip;

    // The spyglass for the game panel: StageController::CheckFirstTip.
    std::string GetFirstTip();
    // The go button of the daily-unlock tip: today's challenge (or the calendar when it is done)
    // once daily challenges are unlocked, else the tip saying when they unlock.
    void DailyTipGoToDaily();
    // The board's offer moments: every third accepted release of a level asks for an "in_game" offer.
    int MoveCount() const { return _levelFlow.MoveCount(); }

    // ---- The board lock.
    bool IsLocked() const { return _lock.IsLocked(); }
    // A claim other than the game manager's own holds the board (a panel forced it).
    bool IsForceLock() const { return _lock.IsHeldByOtherThan(this); }
    const Framework::ClaimLock& BoardLock() const { return _lock; }

    // The commands waiting for the next Tick, and queuing one as the touch callbacks do.
    const std::deque<Command>& Commands() const { return _commands; }
    void Enqueue(Command command) { _commands.push_back(std::move(command)); }

    // The board side of the first-level tutorial (BoardTutorial's steps): step 1 after the
    // drop-in, step 2 from every answer's removal, step 3 from every letter flight, step 4 from
    // step 2.
    void TutorialStep1();
    void TutorialStep2();
    Engine::Routine TutorialStep3();
    void TutorialStep4();

protected:
    // Pause: the foreground seconds to analytics, the last active time, the event log. Resume: the
    // event log, the wake-up interstitial and the "resume" offer. Focus lost: the leave time.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void OnTutorialHandler(const Signal::TutorialSignal& signal);
    // Routines of the game manager itself (entry, board, rebuild): a forced start and the return
    // home stop these and nothing that other parts run on the same host.
    Engine::RoutineHandle StartOwnRoutine(Engine::Routine routine);
    void StopOwnRoutines();

    // Claims or releases the game manager's own hold on the board; a lock that starts ends the
    // gesture in progress.
    void SetLock(bool locked);
    void EndGestureIfLocked();
    void ClearCommands() { _commands.clear(); }
    Engine::RoutineHost& Routines();

    StageController* _stageController = nullptr;
    Controllers::CameraController* _cameraController = nullptr;
    Di::SignalBus* _signalBus = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Entity::LevelDataController* _levelDataController = nullptr;
    Controllers::IFlutterController* _flutterController = nullptr;
    Controllers::IAudioController* _audioController = nullptr;
    Controllers::ITutorialSteps* _tutorialController = nullptr;
    Controllers::ICharacterController* _characterController = nullptr;
    Controllers::TouchController* _touchController = nullptr;
    Controllers::IBannerRequest* _adController = nullptr;
    Tween::TweenManager* _tweens = nullptr;
    Controllers::BackgroundController* _backgroundController = nullptr;
    Entity::DailyDataController* _dailyDataController = nullptr;
    Services::ILevelEventLog* _infoController = nullptr;
    Services::IOfferRequests* _limitGiftController = nullptr;
    Services::IInterstitials* _interstitials = nullptr;
    Services::IDailyUnlockRule* _dailyUnlock = nullptr;
    Services::IAnalysisEvents* _analysisController = nullptr;
    UI::IGlobalUI* _globalUI = nullptr;
    TarnelSDK::Word* _word = nullptr;
    Helpers::TimeHelper* _timeHelper = nullptr;

    std::deque<Command> _commands;
    Framework::ClaimLock _lock;
    float _onFocusTime = 0;
    Engine::SpriteRenderer* TutorialMask = nullptr;
    Engine::RoutineHost* _routines = nullptr;
    std::vector<Controllers::TouchCallbackId> _touchCallbacks;
    std::vector<Engine::RoutineHandle> _ownRoutines;
    // The parts this class forwards to, made at injection: the touch callbacks, the handling of
    // the queued commands, the level's flow, the paid props, the tutorials' board steps and hold.
    TouchSelection _touchSelection;
    BoardSequence _boardSequence;
    LevelFlow _levelFlow;
    PropActions _propActions;
    BoardTutorial _boardTutorial;
    // Dispose ran: the injected services may be gone.
    bool _disposed = false;
};

} // namespace Game
