// Pointer polling, the board-cell conversion and the neighbour correction of a missed press.
#include "gameplay/Controllers/TouchController.h"

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "gameplay/Controllers/CameraController.h"
#include "gameplay/IGameManager.h"

#include <algorithm>

namespace Game::Controllers
{

// Runs a small state machine on one pointer: Tick hands the input to Poll, which uses _touchOnNode
// to choose between starting a gesture in Begin and following it in Move. Only a press accepted by
// a listener sets _touchOnNode, and the shared _touchData then carries its start through the moves
// to the end. SetRow_Column has to run first, since it turns polling on and supplies the bounds
// for ConvertStagePos. Listener lists are copied before they are called, so a change made inside a
// callback counts from the next time that list is used.
void TouchController::Inject(Di::Injector& in)
{
    in(_cameraController);
    in(_gameManager);
    in(_scene, Di::Optional);
}

void TouchController::Tick()
{
    if (_scene != nullptr)
    {
        Poll(_scene->GetApplication().GetInput());
    }
}

void TouchController::Poll(const Engine::Input& input)
{
    // Returning here leaves _touchOnNode untouched, so an unfinished gesture resumes on the next
    // polled frame unless Stop or CancelGesture cleared it.
    if (!_start || _gameManager == nullptr || !_gameManager->IsGameStart())
    {
        return;
    }
    const Engine::Vector3 pointer = input.MousePosition();
    const bool claimed = input.IsPrimaryClaimed();
    if (claimed && _touchOnNode)
    {
        // Cleared before the callbacks run, so they already see IsTouchOnNode as false.
        _touchOnNode = false;
        // Move is bypassed on purpose of position: EndPosition keeps the last cell reached, or the
        // error cell if the gesture never moved.
        _touchData.Phase = TouchPhase::Ended;
        const auto callbacks = _touchEnd;
        for (const auto& entry : callbacks)
        {
            entry.call(_touchData);
        }
    }
    else if (claimed)
    {
        return;
    }
    else if (input.GetMouseButtonDown(0) && !_touchOnNode)
    {
        // The press is tested before the hold, so a frame reporting both goes to the begin
        // listeners and not to find.
        Begin(pointer, false);
    }
    else if (input.GetMouseButtonUp(0) && _touchOnNode)
    {
        _touchOnNode = false;
        Move(pointer, TouchPhase::Ended);
    }
    else if (input.GetMouseButton(0) && _touchOnNode)
    {
        Move(pointer, TouchPhase::Moved);
    }
    else if (input.GetMouseButton(0) && !_touchOnNode)
    {
        // Repeats on each held frame until a listener accepts, which lets a finger that went down
        // elsewhere slide into a gesture.
        Begin(pointer, true);
    }
}

void TouchController::Begin(Engine::Vector3 screenPoint, bool find)
{
    const Engine::Vector3 world = _cameraController->ScreenToGamePoint(screenPoint);
    const Engine::Vector2 point{world.x, world.y};
    _touchData.StartPosition = ConvertStagePos(point, false);
    _touchData.RawStartPosition = point;
    // Wipes the end of the previous gesture, so listeners can't mistake it for a move in this one.
    _touchData.EndPosition = GlobalConst::ErrorVec2Int;
    _touchData.RawEndPosition = GlobalConst::ErrorVec2;
    _touchData.Phase = TouchPhase::Began;
    if (Ask(find ? _touchFind : _touchBegin, _touchData))
    {
        _touchOnNode = true;
        return;
    }
    if (_touchData.StartPosition == GlobalConst::ErrorVec2Int)
    {
        return;
    }
    TouchData corrected = _touchData;
    // Column 2 has its centre at 2.54: a press at 2.9 tries column 3 and one at 2.2 tries column
    // 1. The shifted column is not clamped, so a press left of centre in column 0 offers -1 to the
    // correct listeners.
    const float centre = static_cast<float>(_touchData.StartPosition.x) * GlobalConst::NodeWidth;
    if (point.x > centre)
    {
        corrected.StartPosition.x += 1;
    }
    else if (point.x < centre)
    {
        corrected.StartPosition.x -= 1;
    }
    // A press exactly on the centre has no nearer side, so there is no neighbour to try.
    if (corrected.StartPosition == _touchData.StartPosition)
    {
        return;
    }
    if (Ask(_touchCorrect, corrected))
    {
        _touchOnNode = true;
        // Stored only once accepted; RawStartPosition still holds the real point of the press, not
        // the neighbour's.
        _touchData = corrected;
    }
}

void TouchController::Move(Engine::Vector3 screenPoint, TouchPhase phase)
{
    const Engine::Vector3 world = _cameraController->ScreenToGamePoint(screenPoint);
    const Engine::Vector2 point{world.x, world.y};
    // Passing true skips the height check, so a finger dragged off the board maps to the nearest
    // edge cell.
    _touchData.EndPosition = ConvertStagePos(point, true);
    _touchData.RawEndPosition = point;
    _touchData.Phase = phase;
    const auto& list = phase == TouchPhase::Ended ? _touchEnd : _touchMove;
    // Iterating over a copy matters because adding or removing an entry would invalidate iterators
    // into the live list.
    const auto callbacks = list;
    for (const auto& entry : callbacks)
    {
        entry.call(_touchData);
    }
}

bool TouchController::Ask(const std::vector<Entry<PressCallback>>& list, const TouchData& data) const
{
    const auto callbacks = list;
    // With no listeners the answer stays false and the press is refused.
    bool answer = false;
    for (const auto& entry : callbacks)
    {
        answer = entry.call(data);
    }
    return answer;
}

Engine::Vector2Int TouchController::ConvertStagePos(Engine::Vector2 point, bool end) const
{
    // _row is the highest index, so 8 rows give 8 * 1.27 = 10.16.
    const float top = static_cast<float>(_row + 1) * GlobalConst::NodeWidth;
    if (!end && (point.y < 0 || point.y > top))
    {
        return GlobalConst::ErrorVec2Int;
    }
    // Columns are centred on multiples of the cell width, hence the half-cell shift: x 1.5 gives
    // 2.135 / 1.27 = 1.68, column 1. Rows start at their lower edge and need no shift.
    const int column = static_cast<int>((point.x + HalfWidth) / GlobalConst::NodeWidth);
    const int row = static_cast<int>(point.y / GlobalConst::NodeWidth);
    // The inner max keeps the upper bound from falling to -1 for an empty board, as std::clamp is
    // undefined when the bounds cross. The outer clamp also brings y equal to top back to the last
    // row.
    return {std::clamp(column, 0, std::max(_column, 0)), std::clamp(row, 0, std::max(_row, 0))};
}

void TouchController::SetRow_Column(int row, int column)
{
    _start = true;
    // Both are kept as highest indices, not counts, as ConvertStagePos expects.
    _row = row - 1;
    _column = column - 1;
}

void TouchController::Stop()
{
    _start = false;
    CancelGesture();
}

void TouchController::CancelGesture()
{
    _touchOnNode = false;
    _touchData = TouchData{};
}

template <class F> TouchCallbackId TouchController::Add(std::vector<Entry<F>>& list, F callback)
{
    // One counter serves all five lists, so an id handed to the wrong Remove method matches
    // nothing.
    const TouchCallbackId id = _nextId++;
    list.push_back({id, std::move(callback)});
    return id;
}

template <class F> void TouchController::Remove(std::vector<Entry<F>>& list, TouchCallbackId id)
{
    std::erase_if(list, [id](const Entry<F>& entry) { return entry.id == id; });
}

TouchCallbackId TouchController::AddTouchBegin(PressCallback callback)
{
    return Add(_touchBegin, std::move(callback));
}
TouchCallbackId TouchController::AddTouchFind(PressCallback callback)
{
    return Add(_touchFind, std::move(callback));
}
TouchCallbackId TouchController::AddTouchCorrect(PressCallback callback)
{
    return Add(_touchCorrect, std::move(callback));
}
TouchCallbackId TouchController::AddTouchMove(MoveCallback callback)
{
    return Add(_touchMove, std::move(callback));
}
TouchCallbackId TouchController::AddTouchEnd(MoveCallback callback)
{
    return Add(_touchEnd, std::move(callback));
}
void TouchController::RemoveTouchBegin(TouchCallbackId id)
{
    Remove(_touchBegin, id);
}
void TouchController::RemoveTouchFind(TouchCallbackId id)
{
    Remove(_touchFind, id);
}
void TouchController::RemoveTouchCorrect(TouchCallbackId id)
{
    Remove(_touchCorrect, id);
}
void TouchController::RemoveTouchMove(TouchCallbackId id)
{
    Remove(_touchMove, id);
}
void TouchController::RemoveTouchEnd(TouchCallbackId id)
{
    Remove(_touchEnd, id);
}

} // namespace Game::Controllers
