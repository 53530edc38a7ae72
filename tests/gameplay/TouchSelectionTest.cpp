// The touch callbacks on their own, over a real stage: what a locked board refuses, and the order
// of the commands a gesture queues with the release's verdict queued before the release is told.
#include "gameplay/TouchSelection.h"

#include "GameplayFixture.h"

namespace
{
using Game::CommandState;
using Game::Controllers::TouchPhase;
using GameplayTest::Board;

// Drives the touch callbacks by hand over a started three-by-three level, with lambdas recording
// what comes out. Touches puts its commands into Queued, and its release callback notes how long
// Queued is at that moment, so the order of verdict and release can be read off afterwards. Locked
// is read through a lambda at each query, so a test can flip it between two calls. The bottom row
// spells CAT, from {0, 0} to {2, 0}, and the top row is empty.
class TouchSelectionTest : public GameplayTest::GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        Build({{"CAT,DOG", 3, 3, "000DOGCAT"}});
        StartLevel();
        // Assigned only after StartLevel, since it takes the stage, level and view that the base
        // fixture has set up by then. The lambdas capture this, so they fill the members below
        // directly.
        Touches =
            Game::TouchSelection({&Stage(), &Level(), View.get(), &Bus(), [this] { return Locked; },
                                  [this](Game::Command command) { Queued.push_back(std::move(command)); },
                                  [this] { QueuedAtRelease.push_back(Queued.size()); }});
        _parrots = Bus().Subscribe<Game::Signal::ParrotSignal>([this] { ++Parrots; });
    }
    Game::Controllers::TouchData Touch(TouchPhase phase, Engine::Vector2Int start, Engine::Vector2Int end)
    {
        Game::Controllers::TouchData data;
        data.Phase = phase;
        data.StartPosition = start;
        data.RawStartPosition = {start.x * 1.0f, start.y * 1.0f};
        data.EndPosition = end;
        data.RawEndPosition = {end.x * 1.0f, end.y * 1.0f};
        return data;
    }
    std::vector<CommandState> States() const
    {
        std::vector<CommandState> states;
        for (const Game::Command& command : Queued)
        {
            states.push_back(command.State);
        }
        return states;
    }

    bool Locked = false;
    std::vector<Game::Command> Queued;
    std::vector<std::size_t> QueuedAtRelease;
    int Parrots = 0;
    Game::TouchSelection Touches;

private:
    Di::Connection _parrots;
};

TEST_F(TouchSelectionTest, ALockedBoardAWrongPhaseAnEmptyCellOrALockedBlockTakeNothing)
{
    // Press, move and end are each tried under the lock, so a refused press cannot hide a move or
    // end that gets through by itself.
    Locked = true;
    EXPECT_FALSE(Touches.OnPress(Touch(TouchPhase::Began, {0, 0}, {0, 0})));
    Touches.OnMove(Touch(TouchPhase::Moved, {0, 0}, {2, 0}));
    Touches.OnEnd(Touch(TouchPhase::Ended, {0, 0}, {2, 0}));
    Locked = false;
    EXPECT_FALSE(Touches.OnPress(Touch(TouchPhase::Moved, {0, 0}, {0, 0})));
    EXPECT_FALSE(Touches.OnPress(Touch(TouchPhase::Began, {0, 2}, {0, 2}))) << "an empty cell";
    // This Locked is the view's set of held node ids, not the fixture's flag, which is false again
    // here.
    View->Locked.insert(Level().GetNodeIdByVec({1, 0}));
    EXPECT_FALSE(Touches.OnPress(Touch(TouchPhase::Began, {1, 0}, {1, 0}))) << "a block the view holds";
    Touches.OnEnd(Touch(TouchPhase::Moved, {0, 0}, {2, 0}));
    EXPECT_TRUE(Queued.empty());
    EXPECT_TRUE(QueuedAtRelease.empty());
    EXPECT_EQ(Parrots, 0);
    EXPECT_TRUE(Stage().SelectNodeIds().empty());
}

TEST_F(TouchSelectionTest, AGestureQueuesItsStepsInOrderAndTheVerdictBeforeTheReleaseIsTold)
{
    ASSERT_TRUE(Touches.OnPress(Touch(TouchPhase::Began, {0, 0}, {0, 0})));
    EXPECT_EQ(Parrots, 1);
    Touches.OnMove(Touch(TouchPhase::Moved, {0, 0}, {2, 0}));
    Touches.OnMove(Touch(TouchPhase::Moved, {0, 0}, {2, 0}));
    Touches.OnMove(Touch(TouchPhase::Moved, {0, 0}, {1, 0}));
    Touches.OnMove(Touch(TouchPhase::Moved, {0, 0}, {2, 0}));
    // The press and the first move account for the two leading marks, the repeated move for
    // nothing, the step back to {1, 0} for the unmark and the return to {2, 0} for the last mark.
    EXPECT_EQ(States(), (std::vector<CommandState>{CommandState::MarkNodes, CommandState::MarkNodes,
                                                   CommandState::UnmarkNodes, CommandState::MarkNodes}))
        << "a move that changes nothing queues nothing";
    Touches.OnEnd(Touch(TouchPhase::Ended, {0, 0}, {2, 0}));
    ASSERT_EQ(Queued.size(), 5u);
    EXPECT_EQ(Queued.back().Word, "CAT");
    // One entry of 5 shows that the release was told once, with the four steps and the verdict
    // already queued; a release told first would have recorded 4.
    EXPECT_EQ(QueuedAtRelease, (std::vector<std::size_t>{5u}));
    EXPECT_TRUE(Stage().SelectNodeIds().empty());
}

} // namespace
