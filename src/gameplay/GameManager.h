// The per-frame driver of a level: the command queue, its dispatch, the board routines, the
// touch callbacks, the board lock and the level's life cycle.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "framework/Core/ClaimLock.h"
#include "gameplay/Command.h"
#include "gameplay/Controllers/TouchController.h"
#include "gameplay/IGameManager.h"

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
class GlobalDataController;
class LevelDataController;
} // namespace Game::Entity

namespace Game::Signal
{
struct GameEndSignal;
struct GameLockSignal;
struct GamePropSignal;
struct GameReturnMainSignal;
struct GameStartSignal;
struct UITargetSignal;
} // namespace Game::Signal

namespace Game::Controllers
{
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
    static constexpr float RemovalShadowDuration = 0.2f;
    static constexpr float ClosingShadowDuration = 0.1f;
    static constexpr float ExchangeDuration = 0.4f;
    static constexpr float DropInPause = 0.5f;
    static constexpr float DropInDuration = 1.0f;

    GameManager() = default;

    void Inject(Di::Injector& in);
    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // ---- IGameManager.
    bool IsGameStart() const override { return _isGameStart; }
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
    // A prop the game panel has paid for (ignored while the board is locked). A shuffle that the
    // library cannot give changes nothing, gives the prop back (its coins, or one from the stock)
    // and tells the player.
    void OnGamePropHandler(const Signal::GamePropSignal& signal);
    static constexpr const char* ShuffleRefundTip = "The board cannot be shuffled right now. Your shuffle was given back.";

    // The spyglass for the game panel: StageController::CheckFirstTip.
    std::string GetFirstTip();

    // ---- The board lock.
    bool IsLocked() const { return _lock.IsLocked(); }
    // A claim other than the game manager's own holds the board (a panel forced it).
    bool IsForceLock() const { return _lock.IsHeldByOtherThan(this); }
    const Framework::ClaimLock& BoardLock() const { return _lock; }

    // The commands waiting for the next Tick, and queuing one as the touch callbacks do.
    const std::deque<Command>& Commands() const { return _commands; }
    void Enqueue(Command command) { _commands.push_back(std::move(command)); }

    // The first-level tutorial's steps 2 and 3, called by the removal and flight routines; the
    // tutorial fills them in, and they do nothing until then.
    void TutorialStep2() {}
    void TutorialStep3() {}

private:
    // Dispatch, one handler per state.
    void Dispatch(const Command& command);
    void MarkNodes(const Command& command);
    void UnmarkNodes(const Command& command);
    void NonElimination(const Command& command);
    void Elimination1(const Command& command);
    void Elimination2(const Command& command);
    void Elimination3(const Command& command);
    void BonusWord1(const Command& command);
    void BonusWord2(const Command& command);
    void CollectBonusShake(const std::vector<std::int32_t>& ids);
    void LetterChoose(bool touchState, const std::string& letters, int correct);
    static bool Guard(const Command& command);

    // The board routines; each gets its own copy of the command's arrays.
    Engine::Routine EliminationEnumerator(std::vector<std::int32_t> ids);
    Engine::Routine FallDownEnumerator(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int> cells,
                                       std::string word);
    Engine::Routine FallDownEnumerator2(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int> cells,
                                        std::string word, std::vector<std::int32_t> moveIds);
    Engine::Routine FlyCharacterEnumerator(std::vector<std::int32_t> ids, int dir, bool success, bool flush,
                                           std::vector<Engine::Vector2Int> cells, std::string word, int slot);
    Engine::Routine CollectBonusEnumerator(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int> cells,
                                           std::string word);
    void CheckSuccessAndFlush(bool success, bool flush);

    // The level's life cycle.
    Engine::Routine CreateStageAnimator();
    Engine::Routine FlushStageAnimator();
    void Success();
    void Flush();
    // False when the library gave no shuffled board (nothing changed).
    bool Shuffle();
    bool OnTouchPress(const Controllers::TouchData& data);
    void CheckInGameGift();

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

    std::deque<Command> _commands;
    Framework::ClaimLock _lock;
    bool _isGameStart = false;
    float _onFocusTime = 0;
    int _moveCount = 0;
    Engine::SpriteRenderer* TutorialMask = nullptr;
    Engine::RoutineHost* _routines = nullptr;
    std::vector<Controllers::TouchCallbackId> _touchCallbacks;
};

} // namespace Game
