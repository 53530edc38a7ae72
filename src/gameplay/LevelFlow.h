// The level's flow: its start and entry, success and end, rebuild and shuffle, and the return to
// the home screen.
#pragma once

#include "engine/Routine.h"

#include <functional>

namespace Di
{
class SignalBus;
}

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

namespace Game::Services
{
class ILevelEventLog;
class IOfferRequests;
} // namespace Game::Services

namespace Game::Controllers
{
class BackgroundController;
class CameraController;
class IAudioController;
class TouchController;
} // namespace Game::Controllers

namespace Game::Signal
{
struct GameEndSignal;
struct GameStartSignal;
} // namespace Game::Signal

namespace Game
{

class BoardSequence;
class BoardTutorial;
class StageController;

// A start (GameStartSignal) builds the stage of its level or challenge while no level is started,
// or always when it is forced (the running entry and board routines stop and the tweens end
// first); the entry shows the game panel, lets the blocks drop in and then gives the board to the
// player (the first-level tutorial's first step and a prop tutorial's hold come at that point). A
// stage that cannot be built starts nothing. The level ends (GameEndSignal, fired by Success) by
// clearing the stage and the queue and asking for the "level_pass" offer after a win; the return
// home ends it without a verdict. A rebuild and a shuffle hand the view the new board and hold
// the board while it moves. Every third judged release of a level asks for an "in_game" offer.
// The routines run among the game manager's own; the lock is the game manager's own claim. The
// daily data, the background, the tweens, the event log and the offers are optional. Main thread
// only; handlers fire signals that may reach back here.
class LevelFlow
{
public:
    // Seconds of the timed steps.
    static constexpr float ExchangeDuration = 0.4f;
    static constexpr float DropInPause = 0.5f;
    static constexpr float DropInDuration = 1.0f;
    // Tween ids a forced start completes (coin flights, the plates' fades) before it kills the rest.
    static constexpr const char* CompletedOnForcedStart[] = {"RewardAnim", "bottomShow", "bottomHide"};

    // What it works with.
    struct Parts
    {
        StageController* stage = nullptr;
        Controllers::CameraController* cameras = nullptr;
        Di::SignalBus* signalBus = nullptr;
        Entity::GlobalDataController* globalData = nullptr;
        Entity::LevelDataController* levelData = nullptr;
        Controllers::IAudioController* audio = nullptr;
        Controllers::TouchController* touch = nullptr;
        Tween::TweenManager* tweens = nullptr;
        Controllers::BackgroundController* background = nullptr;
        Entity::DailyDataController* daily = nullptr;
        Services::ILevelEventLog* eventLog = nullptr;
        Services::IOfferRequests* offers = nullptr;
        BoardTutorial* boardTutorial = nullptr;
        BoardSequence* boardSequence = nullptr;
        // Runs a routine among the game manager's own, and stops them all.
        std::function<void(Engine::Routine)> startRoutine;
        std::function<void()> stopRoutines;
        // Claims (true) or releases the game manager's own hold on the board.
        std::function<void(bool)> setLock;
        // Empties the command queue.
        std::function<void()> clearCommands;
    };

    LevelFlow() = default;
    explicit LevelFlow(Parts parts) : _parts(std::move(parts)) {}

    void OnStart(Signal::GameStartSignal signal);
    void OnEnd(const Signal::GameEndSignal& signal);
    void OnReturnMain();
    // The last answer's letters have landed: the win is recorded and GameEndSignal(true) fired.
    void Success();
    // An answer asked for a rebuild: the rebuilt board moves in.
    void Flush();
    // False when the library gave no shuffled board (nothing changed).
    bool Shuffle();
    // A release was judged; every third of a level asks for the "in_game" offer.
    void CheckInGameGift();

    bool IsGameStart() const { return _isGameStart; }
    int MoveCount() const { return _moveCount; }

private:
    Engine::Routine CreateStageAnimator();
    Engine::Routine FlushStageAnimator();
    void KillTweensForStart();

    Parts _parts;
    bool _isGameStart = false;
    int _moveCount = 0;
};

} // namespace Game
