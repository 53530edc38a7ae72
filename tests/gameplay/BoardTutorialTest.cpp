// The tutorials' side of the board on its own: the prop tutorial's hold is one claim among others
// that a watch gives back only when the tutorial never started, and the first level's third step
// waits for the board to settle.
#include "gameplay/BoardTutorial.h"

#include "GameplayFixture.h"
#include "framework/Core/ClaimLock.h"

namespace
{
using GameplayTest::Board;

// The fixture gives the tutorial a real ClaimLock and a Moving flag that the test switches by
// hand. Settling and ownership can then be checked without any block falling.
class BoardTutorialTest : public GameplayTest::GameplayFixture
{
protected:
    // The tutorial takes the lock's address and reads Moving through a lambda, so later changes to
    // the flag reach a tutorial already made. Both tests call this after StartLevel.
    void Make()
    {
        Tutorial = Game::BoardTutorial({&Stage(), View.get(), Services.get(), &Player(), &Level(), nullptr,
                                        &Lock, [this] { return Moving; }});
    }
    bool HeldByTutorial() const { return Lock.IsHeldBy(Services->LockOwner()); }

    Framework::ClaimLock Lock;
    bool Moving = false;
    Game::BoardTutorial Tutorial;
};

TEST_F(BoardTutorialTest, AWatchGivesBackOnlyTheTutorialsHoldAndOnlyWhenTheTutorialNeverStarted)
{
    Build({{"CAT,DOG", 3, 3, "000DOGCAT"}});
    StartLevel();
    Make();
    // The lock knows an owner by its address. This local stands for a second owner, and its value
    // plays no part.
    const int panel = 0;
    Lock.Claim(&panel);
    EXPECT_FALSE(Tutorial.HoldForPropTutorial()) << "this level has no prop tutorial";
    EXPECT_FALSE(HeldByTutorial());

    // Naming the current level as a prop tutorial level is all that turns the refused hold above
    // into a granted one.
    Services->PropTutorialLevels = {Player().CurrentLevel()};
    ASSERT_TRUE(Tutorial.HoldForPropTutorial());
    EXPECT_TRUE(HeldByTutorial());
    Game::Signal::TutorialSignal started;
    started.TutorialType = Game::Signal::TutorialType::Prop;
    started.TutorialNo = 201;
    // The start signal arrives before the watch begins, so 240 frames of watching must leave the
    // claim alone. Release then takes back the tutorial's claim and not the panel's.
    Tutorial.OnTutorial(started);
    Manager().StartRoutine(Tutorial.Watch());
    Frames(240);
    EXPECT_TRUE(HeldByTutorial()) << "a tutorial that started keeps the board until it ends";
    Tutorial.Release();
    EXPECT_FALSE(HeldByTutorial());
    EXPECT_TRUE(Lock.IsHeldBy(&panel)) << "another owner's claim stays";

    // Restart forgets the start signal seen above, and this time none follows. The claim must
    // still stand after 90 frames and be gone after 240, so the watch's limit lies between the
    // two.
    Tutorial.Restart();
    ASSERT_TRUE(Tutorial.HoldForPropTutorial());
    Manager().StartRoutine(Tutorial.Watch());
    Frames(90);
    EXPECT_TRUE(HeldByTutorial()) << "the tutorial still has time to start";
    Frames(150);
    EXPECT_FALSE(HeldByTutorial()) << "a new level's tutorial that never started gives the board back";
    EXPECT_TRUE(Lock.IsHeldBy(&panel));
}

TEST_F(BoardTutorialTest, TheThirdStepLightsItsWordOnlyOnceTheBoardHasSettled)
{
    NewPlayer = true;
    Build({{"PINK,BLACK", 2, 5, "0PINKBLACK"}});
    StartLevel();
    Make();
    Services->Steps.clear();
    Services->GameStep = 2;
    View->Calls.clear();
    // While Moving is true the step may neither record itself nor light a block. Ten frames give a
    // step that ignores the flag time to show up.
    Moving = true;
    Manager().StartRoutine(Tutorial.Step3());
    Frames(10);
    EXPECT_TRUE(Services->Steps.empty()) << "the blocks are still falling";
    EXPECT_TRUE(View->Calls.empty());
    Moving = false;
    Frames(2);
    EXPECT_EQ(Services->Steps,
              (std::vector<std::string>{std::string("game 3 ") + Game::BoardTutorial::LanGameTip2}));
    std::string lit = "highlight";
    // The expected call is put together from the stage's own ids for BLACK, in the order the stage
    // returns them, so the test depends on no fixed id.
    for (const std::int32_t id : Stage().GetNodeIdsByWord("BLACK"))
    {
        lit += " " + std::to_string(id);
    }
    EXPECT_EQ(View->Calls, (std::vector<std::string>{lit}));
}

} // namespace
