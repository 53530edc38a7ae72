// The board's touch callbacks: a press, a swipe and a release turned into the commands of the
// next frame.
#pragma once

#include "gameplay/Command.h"
#include "gameplay/Controllers/TouchData.h"

#include <functional>

namespace Di
{
class SignalBus;
}

namespace Game::Entity
{
class LevelDataController;
}

namespace Game::Controllers
{
class ICharacterController;
}

namespace Game
{

class StageController;

// Asks the stage what each touch step does to the selection and queues the commands that come
// back; handles nothing itself (the game manager's Tick does). Touches are ignored while the board
// is locked and when their phase does not match the callback. A press on an empty cell or on a
// locked block takes nothing. A press fires ParrotSignal (TouchBegan) before it returns. Main
// thread only.
class TouchSelection
{
public:
    // What it works with.
    struct Parts
    {
        StageController* stage = nullptr;
        const Entity::LevelDataController* levelData = nullptr;
        const Controllers::ICharacterController* characters = nullptr;
        Di::SignalBus* signalBus = nullptr;
        // The board takes no touch now.
        std::function<bool()> isLocked;
        // Queues a command for the next Tick.
        std::function<void(Command)> enqueue;
        // A release was judged (its verdict is queued).
        std::function<void()> released;
    };

    TouchSelection() = default;
    explicit TouchSelection(Parts parts) : _parts(std::move(parts)) {}

    // A press (phase Began): true when it took a block.
    bool OnPress(const Controllers::TouchData& data);
    // A swipe (phase Moved): the blocks that leave and join the selection.
    void OnMove(const Controllers::TouchData& data);
    // The release (phase Ended): the verdict on the selection.
    void OnEnd(const Controllers::TouchData& data);

private:
    void Queue(Command command);

    Parts _parts;
};

} // namespace Game
