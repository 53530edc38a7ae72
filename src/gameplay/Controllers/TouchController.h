// The primary pointer turned into board cells for the game manager's touch callbacks.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "engine/Math.h"
#include "gameplay/Controllers/TouchData.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine
{
class Input;
class Scene;
} // namespace Engine

namespace Game
{
class IGameManager;
}

namespace Game::Controllers
{

class CameraController;

// Names one registered callback; 0 is none.
using TouchCallbackId = std::uint64_t;

// Polls the primary (left) mouse button, which the engine also drives from the first touch,
// once per frame before the game manager ticks, converts screen pixels to board cells through
// the main camera and keeps one TouchData for the gesture in progress. A gesture is a press (or
// a find, while the finger is held) that a callback accepts, any number of moves and one release.
// When a press misses, the neighbouring column on the side of the press is tried once. Only the
// primary button counts: other buttons are ignored. Knows nothing of blocks or words. Bound as a
// single instance with its interfaces. Main thread only; callbacks run synchronously inside
// Tick and may add or remove callbacks.
class TouchController : public Di::IInitializable, public Di::ITickable, public Di::IDisposable
{
public:
    using PressCallback = std::function<bool(TouchData)>;
    using MoveCallback = std::function<void(TouchData)>;

    static constexpr float HalfWidth = 0.635f;

    void Inject(Di::Injector& in);
    void Initialize() override {}
    // Polls the application's input (see Poll).
    void Tick() override;
    void Dispose() override {}

    // The per-frame step on `input`: nothing unless a level runs and polling is on; then the first
    // that applies: the press is claimed by an overlay above the game (Input::ClaimPrimary: a
    // gesture in progress ends where it was last seen, none begins), the button went down with no
    // gesture (begin), went up during a gesture (end), is held during a gesture (move), is held
    // without one (find).
    void Poll(const Engine::Input& input);

    // Callback lists; for press callbacks the answer of the last one registered counts.
    TouchCallbackId AddTouchBegin(PressCallback callback);
    TouchCallbackId AddTouchFind(PressCallback callback);
    TouchCallbackId AddTouchCorrect(PressCallback callback);
    TouchCallbackId AddTouchMove(MoveCallback callback);
    TouchCallbackId AddTouchEnd(MoveCallback callback);
    void RemoveTouchBegin(TouchCallbackId id);
    void RemoveTouchFind(TouchCallbackId id);
    void RemoveTouchCorrect(TouchCallbackId id);
    void RemoveTouchMove(TouchCallbackId id);
    void RemoveTouchEnd(TouchCallbackId id);

    // Polling on for a board of `row` rows and `column` columns.
    void SetRow_Column(int row, int column);
    // Polling off and the gesture forgotten (a held finger starts nothing until it is released
    // and pressed again, or found again once polling is back on).
    void Stop();
    // Forgets the gesture in progress without a release (the board locked under the finger);
    // polling stays as it is, so a finger still held is tried again by find.
    void CancelGesture();
    // Cell of a board point: the error cell when `end` is false and y lies below the board or
    // above its top row; otherwise column (x + 0.635) / 1.27 and row y / 1.27, truncated and
    // clamped into the board.
    Engine::Vector2Int ConvertStagePos(Engine::Vector2 point, bool end) const;

    const TouchData& CurrentTouch() const { return _touchData; }
    bool IsTouchOnNode() const { return _touchOnNode; }
    bool IsPolling() const { return _start; }

private:
    template <class F> struct Entry
    {
        TouchCallbackId id;
        F call;
    };

    void Begin(Engine::Vector3 screenPoint, bool find);
    void Move(Engine::Vector3 screenPoint, TouchPhase phase);
    bool Ask(const std::vector<Entry<PressCallback>>& list, const TouchData& data) const;
    template <class F> TouchCallbackId Add(std::vector<Entry<F>>& list, F callback);
    template <class F> static void Remove(std::vector<Entry<F>>& list, TouchCallbackId id);

    CameraController* _cameraController = nullptr;
    Game::IGameManager* _gameManager = nullptr;
    Engine::Scene* _scene = nullptr;

    TouchData _touchData;
    std::vector<Entry<PressCallback>> _touchBegin;
    std::vector<Entry<PressCallback>> _touchFind;
    std::vector<Entry<PressCallback>> _touchCorrect;
    std::vector<Entry<MoveCallback>> _touchMove;
    std::vector<Entry<MoveCallback>> _touchEnd;
    TouchCallbackId _nextId = 1;
    bool _touchOnNode = false;
    int _row = 0;
    int _column = 0;
    bool _start = false;
};

} // namespace Game::Controllers
