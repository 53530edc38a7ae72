// The game manager's life-cycle calls, its command queue, the touch callbacks and the board lock.
#include "gameplay/GameManager.h"

#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Helpers/TimeHelper.h"
#include "data/SDK/Word.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/RoutineHost.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "gameplay/Controllers/BackgroundController.h"
#include "gameplay/Controllers/CameraController.h"
#include "gameplay/Services/IAnalysisEvents.h"
#include "gameplay/Services/IBannerRequest.h"
#include "gameplay/Services/ILevelServices.h"
#include "gameplay/Services/ITutorialSteps.h"
#include "gameplay/Stage/StageController.h"
#include "gameplay/UI/IGlobalUI.h"
#include "gameplay/View/IAudioController.h"
#include "gameplay/View/ICharacterController.h"
#include "gameplay/View/IFlutterController.h"
#include "tween/TweenManager.h"

namespace Game
{
void GameManager::Inject(Di::Injector& in)
{
    in(_stageController);
    in(_cameraController);
    in(_signalBus);
    in(_globalDataController);
    in(_levelDataController);
    in(_flutterController);
    in(_audioController);
    // Optional services may stay null, so code that uses them has to check first, as Initialize
    // does for `_tweens`.
    in(_tutorialController, Di::Optional);
    in(_characterController);
    in(_touchController);
    in(_adController, Di::Optional);
    in(_tweens, Di::Optional);
    in(_backgroundController, Di::Optional);
    in(_dailyDataController, Di::Optional);
    in(_infoController, Di::Optional);
    in(_limitGiftController, Di::Optional);
    in(_interstitials, Di::Optional);
    in(_dailyUnlock, Di::Optional);
    in(_analysisController, Di::Optional);
    in(_globalUI, Di::Optional);
    in(_word, Di::Optional);
    in(_timeHelper, Di::Optional);

    // The helpers are built after the injections above because the member pointers are read right
    // here; built earlier, they would receive nulls. The lambdas capture `this` and look up their
    // members only when called, so this one may name `_levelFlow` before it is assigned below.
    _touchSelection = TouchSelection({_stageController, _levelDataController, _characterController,
                                      _signalBus, [this] { return IsLocked(); },
                                      [this](Command command) { _commands.push_back(std::move(command)); },
                                      [this] { _levelFlow.CheckInGameGift(); }});
    // `&_boardTutorial` is handed out before that member gets its real value further down. This
    // works because the assignment fills the same object and leaves its address unchanged, so the
    // helpers must stay direct members of the manager.
    _boardSequence = BoardSequence(
        {_stageController, _levelDataController, _globalDataController, _characterController,
         _audioController, _tutorialController, _signalBus, &_boardTutorial,
         [this](Engine::Routine routine) { StartOwnRoutine(std::move(routine)); }, [this] { SetLock(true); },
         [this] { _levelFlow.Success(); }, [this] { _levelFlow.Flush(); }});
    _levelFlow =
        LevelFlow({_stageController, _cameraController, _signalBus, _globalDataController,
                   _levelDataController, _audioController, _touchController, _tweens, _backgroundController,
                   _dailyDataController, _infoController, _limitGiftController, &_boardTutorial,
                   &_boardSequence, [this](Engine::Routine routine) { StartOwnRoutine(std::move(routine)); },
                   [this] { StopOwnRoutines(); }, [this](bool locked) { SetLock(locked); },
                   [this] { ClearCommands(); }});
    _propActions =
        PropActions({_signalBus, _globalDataController, _levelDataController, _stageController,
                     _infoController, _limitGiftController, [this] { return _levelFlow.Shuffle(); }});
    // Assigned last, although the sequence and the flow already point to it. None of the helpers
    // may be put to work before Inject has finished.
    _boardTutorial = BoardTutorial({_stageController, _characterController, _tutorialController,
                                    _globalDataController, _levelDataController, _globalUI, &_lock,
                                    [this] { return _boardSequence.IsBoardMoving(); }});
}

void GameManager::Initialize()
{
    GetApplication().GetTime().SetTargetFrameRate(TargetFrameRate);
    if (_tweens != nullptr)
    {
        _tweens->SetCapacity(TweenCapacity, TweenCapacity);
    }
    // Starts with an empty queue, so that no command left from before reaches the board on the
    // first Tick.
    _commands.clear();
    _signalBus->Subscribe<Signal::GameStartSignal>(this, &GameManager::OnStartGameHandler);
    _signalBus->Subscribe<Signal::GameEndSignal>(this, &GameManager::OnEndGameHandler);
    _signalBus->Subscribe<Signal::GamePropSignal>(this, &GameManager::OnGamePropHandler);
    _signalBus->Subscribe<Signal::UITargetSignal>(this, &GameManager::OnGetUIPosHandler);
    _signalBus->Subscribe<Signal::GameLockSignal>(this, &GameManager::OnGameLockHandler);
    _signalBus->Subscribe<Signal::GameReturnMainSignal>(this, &GameManager::OnReturnMainHandler);
    _signalBus->Subscribe<Signal::TutorialSignal>(this, &GameManager::OnTutorialHandler);
    // Dispose removes these by position: begin, move, end, find, correct. A callback added or
    // moved here needs the same change there, including the expected count.
    _touchCallbacks = {
        _touchController->AddTouchBegin([this](Controllers::TouchData data)
                                        { return OnTouchBeginHandler(data); }),
        _touchController->AddTouchMove([this](Controllers::TouchData data) { OnTouchMoveHandler(data); }),
        _touchController->AddTouchEnd([this](Controllers::TouchData data) { OnTouchEndHandler(data); }),
        _touchController->AddTouchFind([this](Controllers::TouchData data)
                                       { return OnTouchFindHandler(data); }),
        _touchController->AddTouchCorrect([this](Controllers::TouchData data)
                                          { return OnTouchCorrectHandler(data); })};
    // Fired after the subscriptions and touch callbacks are in place, so signals sent in response
    // already find their handlers.
    _signalBus->Fire(Signal::UISignal("Loading", Framework::UI::EState::EShow));
    // A scene without this object is accepted; `TutorialMask` then keeps its previous value.
    if (Engine::GameObject* mask = Object().GetScene().Find("TutorialMask"))
    {
        TutorialMask = mask->GetComponent<Engine::SpriteRenderer>();
    }
    // The board starts out locked, with the manager as owner. The level flow was given SetLock as
    // a callback in Inject and can open it through that.
    SetLock(true);
    _levelDataController->PreloadLevelData();
}

void GameManager::Dispose()
{
    // Mirrors the subscriptions in Initialize one by one; a signal added there needs its
    // counterpart here, or the bus would keep a handler into a manager that is gone.
    _signalBus->TryUnsubscribe<Signal::GameStartSignal>(this, &GameManager::OnStartGameHandler);
    _signalBus->TryUnsubscribe<Signal::GameEndSignal>(this, &GameManager::OnEndGameHandler);
    _signalBus->TryUnsubscribe<Signal::GamePropSignal>(this, &GameManager::OnGamePropHandler);
    _signalBus->TryUnsubscribe<Signal::UITargetSignal>(this, &GameManager::OnGetUIPosHandler);
    _signalBus->TryUnsubscribe<Signal::GameLockSignal>(this, &GameManager::OnGameLockHandler);
    _signalBus->TryUnsubscribe<Signal::GameReturnMainSignal>(this, &GameManager::OnReturnMainHandler);
    _signalBus->TryUnsubscribe<Signal::TutorialSignal>(this, &GameManager::OnTutorialHandler);
    // Holds only after Initialize has registered all five. On a Dispose without it, or on a second
    // one, the list is empty and nothing is removed twice.
    if (_touchCallbacks.size() == 5)
    {
        _touchController->RemoveTouchBegin(_touchCallbacks[0]);
        _touchController->RemoveTouchMove(_touchCallbacks[1]);
        _touchController->RemoveTouchEnd(_touchCallbacks[2]);
        _touchController->RemoveTouchFind(_touchCallbacks[3]);
        _touchController->RemoveTouchCorrect(_touchCallbacks[4]);
    }
    _touchCallbacks.clear();
    // The services go with the container; the application's last events find none.
    _disposed = true;
}

void GameManager::Tick()
{
    // Empties the queue in the order of arrival. Commands queued while one is being dispatched are
    // handled in this same Tick, not in the next frame.
    while (!_commands.empty())
    {
        // The command is moved out and popped before it is dispatched, because Dispatch can lead
        // back to callbacks that change the queue; a reference to the front element could then be
        // left dangling.
        const Command command = std::move(_commands.front());
        _commands.pop_front();
        _boardSequence.Dispatch(command);
    }
}

Engine::RoutineHost& GameManager::Routines()
{
    // Looked up on first use and kept. A host already on the object is shared, otherwise one is
    // added, so routines can be started without any set-up in Initialize.
    if (_routines == nullptr)
    {
        _routines = Object().GetComponent<Engine::RoutineHost>();
        if (_routines == nullptr)
        {
            _routines = &Object().AddComponent<Engine::RoutineHost>();
        }
    }
    return *_routines;
}

Engine::RoutineHandle GameManager::StartRoutine(Engine::Routine routine)
{
    return Routines().StartRoutine(std::move(routine));
}

void GameManager::StopRoutine(Engine::RoutineHandle handle)
{
    Routines().StopRoutine(handle);
}

void GameManager::StopAllRoutines()
{
    // Reaches the whole host, which may have been on the object before the manager first used it,
    // so routines started there by others can be affected too.
    Routines().StopAllRoutines();
}

// ---- Touch callbacks (TouchSelection's).

bool GameManager::OnTouchBeginHandler(Controllers::TouchData data)
{
    // Begin, find and correct all end in the same OnPress. Its result goes back to the touch
    // controller, so a change to OnPress affects all three kinds of touch.
    return _touchSelection.OnPress(data);
}

bool GameManager::OnTouchFindHandler(Controllers::TouchData data)
{
    return _touchSelection.OnPress(data);
}

bool GameManager::OnTouchCorrectHandler(Controllers::TouchData data)
{
    return _touchSelection.OnPress(data);
}

void GameManager::OnTouchMoveHandler(Controllers::TouchData data)
{
    _touchSelection.OnMove(data);
}

void GameManager::OnTouchEndHandler(Controllers::TouchData data)
{
    _touchSelection.OnEnd(data);
}

// ---- Signal handlers.

void GameManager::OnGetUIPosHandler(const Signal::UITargetSignal& signal)
{
    Controllers::FlyTargetMap targets;
    for (const auto& [word, points] : signal.FlyTargets)
    {
        std::vector<Engine::Vector3> converted;
        converted.reserve(points.size());
        for (const Engine::Vector3& point : points)
        {
            // The signal brings screen points, while the flutter controller is given UI points.
            // Each word keeps its points in their original order, since the list is filled one by
            // one.
            converted.push_back(_cameraController->ScreenToUIPoint(point));
        }
        targets.emplace(word, std::move(converted));
    }
    _cameraController->SetTopPos(signal.AnswerBgBottom.y);
    // The map is moved, so `targets` must not be read after this line. The collect target gets the
    // same conversion as the points of the words.
    _flutterController->SetFlyTarget(std::move(targets), signal.Scale,
                                     _cameraController->ScreenToUIPoint(signal.CollectTarget));
    // The banner is requested only after the positions have been passed on, and not at all when no
    // ad controller was injected.
    if (_adController != nullptr)
    {
        _adController->RequestBanner();
    }
}

void GameManager::OnGameLockHandler(const Signal::GameLockSignal& signal)
{
    // The signal says whether the board may be touched, the lock wants to know whether it is
    // closed, hence the negation: `Touchable` false sets the lock for that owner.
    _lock.Set(signal.Owner, !signal.Touchable);
    EndGestureIfLocked();
}

// ---- The board lock.

void GameManager::SetLock(bool locked)
{
    // The manager uses itself as the owner, while locks coming in by signal are set under the
    // owner the signal names.
    _lock.Set(this, locked);
    EndGestureIfLocked();
}

void GameManager::EndGestureIfLocked()
{
    // Both callers come here after opening the lock as well as after closing it; an open board
    // leaves the player's gesture alone.
    if (!IsLocked())
    {
        return;
    }
    // A drag that was under way when the lock closed must not go on selecting letters, so the
    // gesture and the selection are both ended.
    _touchController->CancelGesture();
    Command cancel = _stageController->CancelSelect();
    // A Null state means that there was nothing to cancel. Otherwise the command joins the queue
    // instead of being dispatched here, so it runs in Tick after the commands already waiting.
    if (cancel.State != CommandState::Null)
    {
        _commands.push_back(std::move(cancel));
    }
}

} // namespace Game
