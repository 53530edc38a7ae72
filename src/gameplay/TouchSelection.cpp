// The board's touch callbacks and the commands they queue.
#include "gameplay/TouchSelection.h"

#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "gameplay/Stage/StageController.h"
#include "gameplay/View/ICharacterController.h"

namespace Game
{

// Turns touch callbacks into commands for `enqueue`, while the stage keeps the selection between
// calls. A press starts it, each move compares the new run with it, and the release has it judged.
// This helper drops Null commands, which mean that nothing changed.
void TouchSelection::Queue(Command command)
{
    if (command.State != CommandState::Null)
    {
        _parts.enqueue(std::move(command));
    }
}

bool TouchSelection::OnPress(const Controllers::TouchData& data)
{
    if (_parts.isLocked() || data.Phase != Controllers::TouchPhase::Began)
    {
        return false;
    }
    const std::int32_t id = _parts.levelData->GetNodeIdByVec(data.StartPosition);
    if (id == -1 || _parts.characters->IsLock(id))
    {
        return false;
    }
    _parts.enqueue(_parts.stage->PressNode(id));
    Signal::ParrotSignal parrot;
    parrot.ShowStatus = Signal::ParrotShowStatus::TouchBegan;
    _parts.signalBus->Fire(parrot);
    return true;
}

void TouchSelection::OnMove(const Controllers::TouchData& data)
{
    if (_parts.isLocked() || data.Phase != Controllers::TouchPhase::Moved)
    {
        return;
    }
    const Engine::Vector3 rawStart{data.RawStartPosition.x, data.RawStartPosition.y, 0};
    std::vector<std::int32_t> run =
        _parts.stage->CollectNode(data.StartPosition, data.EndPosition, rawStart, data.RawEndPosition);
    // An empty run cancels everything, and the stage has then emptied its selection already, so
    // there is nothing left to compare or cache.
    Command allCancel = _parts.stage->MoveAllCancel(run);
    if (allCancel.State != CommandState::Null)
    {
        _parts.enqueue(std::move(allCancel));
        return;
    }
    const std::vector<char> chars = _parts.levelData->GetStrByNodeIds(run);
    Queue(_parts.stage->MoveCancel(run, chars));
    Queue(_parts.stage->MoveSelect(run, chars));
    // Must come last: MoveCancel and MoveSelect compare the run with the previous selection. From
    // [1,2,3] to [1,2,5] they unmark 3 and mark 5; caching first would make both find no
    // difference.
    _parts.stage->CacheSelectNode(std::move(run));
}

void TouchSelection::OnEnd(const Controllers::TouchData& data)
{
    if (_parts.isLocked() || data.Phase != Controllers::TouchPhase::Ended)
    {
        return;
    }
    // The release is judged before the in-game offer is asked for: the offer's panel shows at
    // once and locks the board, which would drop the selection of this release.
    _parts.enqueue(_parts.stage->EndNode());
    if (_parts.released)
    {
        _parts.released();
    }
}

} // namespace Game
