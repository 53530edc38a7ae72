// The handling of queued commands on its own: the level succeeds, or the board is rebuilt, only
// once an answer's letters have landed, and a command without its arrays is dropped whole.
#include "gameplay/BoardSequence.h"

#include "GameplayFixture.h"
#include "gameplay/BoardTutorial.h"

namespace
{
using Game::CommandState;
using GameplayTest::Board;

// The fixture builds a BoardSequence by hand over the live stage, level and player, and puts three
// counters where the lock, success and flush callbacks go. Tests pass a command to Dispatch, run
// frames and read the counters, the letter signals and the recorded sounds and view calls.
class BoardSequenceTest : public GameplayTest::GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        Build({{"CAT,DOG", 3, 3, "000DOGCAT"}});
        StartLevel();
        // The sequence keeps the address of Tutorial and lambdas over this fixture. Its routines
        // run on the manager, so queued work moves on as frames are run.
        Sequence = Game::BoardSequence(
            {&Stage(), &Level(), &Player(), View.get(), Audio.get(), Services.get(), &Bus(), &Tutorial,
             [this](Engine::Routine routine) { Manager().StartRoutine(std::move(routine)); },
             [this] { ++Locks; }, [this] { ++Successes; }, [this] { ++Flushes; }});
        // Starting the level may already have left entries in these records. They are emptied so
        // that each test sees what its own Dispatch caused.
        Audio->Sounds.clear();
        Letters.clear();
        View->Calls.clear();
    }
    // Row 0 is the bottom one: "000DOGCAT" lists the rows from the top, so Row(0) is CAT and
    // Row(1) is DOG.
    std::vector<std::int32_t> Row(int y)
    {
        return {Level().GetNodeIdByVec({0, y}), Level().GetNodeIdByVec({1, y}),
                Level().GetNodeIdByVec({2, y})};
    }

    Game::BoardTutorial Tutorial;
    Game::BoardSequence Sequence;
    int Locks = 0;
    int Successes = 0;
    int Flushes = 0;
};

TEST_F(BoardSequenceTest, WhatFollowsAnAnswerWaitsForItsLettersToLand)
{
    const std::vector<std::int32_t> ids = Row(0);
    const std::vector<Engine::Vector2Int> cells = Level().GetVecByNodeIds(ids);
    // This command is made by hand to ask for a rebuild without success. The lock must be counted
    // inside Dispatch, the flush after the frames.
    Sequence.Dispatch(
        Game::Command(ids, Level().GetStrByNodeIds(ids), cells, 1, false, true, CommandState::Elimination1));
    EXPECT_EQ(Locks, 1) << "an answer that asks for a rebuild holds the board at once";
    EXPECT_EQ(Flushes, 0);
    Frames(20);
    EXPECT_EQ(Flushes, 1);
    EXPECT_EQ(Successes, 0);
    Locks = 0;
    Flushes = 0;
    Letters.clear();

    Sequence.Dispatch(Stage().DetectResult(Row(1)));
    Frames(2);
    EXPECT_EQ(Successes, 0) << "DOG leaves CAT to find";
    ASSERT_EQ(Letters.size(), 1u);
    EXPECT_EQ(Letters[0].Correct, Game::Signal::LetterChooseCode::Answer);
    Frames(20);
    // The counters only go up, so a sum of zero proves that each one is zero.
    EXPECT_EQ(Successes + Flushes + Locks, 0);

    // DOG is gone, so CAT is the last word and DetectResult marks the command as a success.
    const Game::Command last = Stage().DetectResult(Row(0));
    ASSERT_TRUE(last.Success);
    Sequence.Dispatch(last);
    Frames(2);
    EXPECT_EQ(Successes, 0) << "the letters are still flying";
    Frames(20);
    EXPECT_EQ(Successes, 1);
    EXPECT_FALSE(Sequence.IsBoardMoving());
}

TEST_F(BoardSequenceTest, AnAnswerOrBonusCommandWithoutItsCellsIsDroppedWhole)
{
    const std::vector<std::int32_t> ids = Row(0);
    // Null and 99, which goes in by a cast, stand beside the answer and bonus states. Both flags
    // are true, so a half-handled command would show in a counter.
    for (const CommandState state :
         {CommandState::Elimination1, CommandState::Elimination2, CommandState::Elimination3,
          CommandState::BonusWord1, CommandState::BonusWord2, CommandState::Null,
          static_cast<CommandState>(99)})
    {
        SCOPED_TRACE(static_cast<int>(state));
        Sequence.Dispatch(Game::Command(ids, Level().GetStrByNodeIds(ids), {}, 1, true, true, state));
        Frames(10);
        EXPECT_TRUE(Audio->Sounds.empty());
        EXPECT_TRUE(Letters.empty());
        EXPECT_TRUE(View->Calls.empty());
        EXPECT_EQ(Successes + Flushes + Locks, 0);
    }
}

} // namespace
