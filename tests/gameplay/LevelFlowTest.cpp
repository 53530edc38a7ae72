// The level's flow on its own: which starts it takes, what a start that cannot be built leaves,
// and the in-game offer of every third judged release of a level.
#include "gameplay/LevelFlow.h"

#include "GameplayFixture.h"
#include "gameplay/BoardSequence.h"
#include "gameplay/BoardTutorial.h"
#include "gameplay/Services/ILevelServices.h"

namespace
{
using Game::GameType;
using Game::Signal::GameStartSignal;
using GameplayTest::Board;

// Keeps the behaviour and the level number, as "in_game 2"; the prop id is dropped.
class Offers final : public Game::Services::IOfferRequests
{
public:
    std::vector<std::string> Asked;
    void RequestOffer(const std::string& behavior, int level, const std::string&) override
    {
        Asked.push_back(behavior + " " + std::to_string(level));
    }
    void OnPause() override {}
    void OnFocus() override {}
};

// Drives a LevelFlow built by hand over the container's real stage, level and player. The
// callbacks count calls, and the game manager serves as host for the entry routine.
class LevelFlowTest : public GameplayTest::GameplayFixture
{
protected:
    // The order matters: the flow takes the addresses of objects that exist only once Build has
    // made the container.
    void SetUp() override
    {
        GameplayFixture::SetUp();
        // The library numbers these boards 2 and 3; no other numbered level is given content here.
        Build({{"CAT,DOG", 3, 3, "000DOGCAT"}, {"EAR,DOG", 3, 3, "000EARDOG"}});
        Flow = Game::LevelFlow({&Stage(), &Cameras(), &Bus(), &Player(), &Level(), Audio.get(), &Touch(),
                                nullptr, nullptr, nullptr, nullptr, &Asked, &Tutorial, &Sequence,
                                [this](Engine::Routine routine)
                                {
                                    // Counted when the entry is handed over, not when it finishes;
                                    // the frames run later carry it on.
                                    ++Started;
                                    Manager().StartRoutine(std::move(routine));
                                },
                                [this] { ++Stops; }, [this](bool locked) { Locks.push_back(locked); },
                                [this] { ++Clears; }});
    }

    Offers Asked;
    Game::BoardTutorial Tutorial;
    Game::BoardSequence Sequence;
    // Points to the three objects declared above it, which are therefore destroyed after it.
    Game::LevelFlow Flow;
    int Started = 0;
    int Stops = 0;
    int Clears = 0;
    // True means held, false released: the opposite sense of the first argument of GameLockSignal.
    std::vector<bool> Locks;
};

TEST_F(LevelFlowTest, AStartWhileALevelRunsIsIgnoredUnlessForcedAndAStageThatCannotBeBuiltStartsNothing)
{
    Flow.OnStart(GameStartSignal(2, GameType::Common, false));
    EXPECT_TRUE(Flow.IsGameStart());
    EXPECT_EQ(Started, 1) << "the entry runs";
    EXPECT_EQ(Clears, 1) << "no command of another board reaches this one";
    EXPECT_EQ(Locks, (std::vector<bool>{true})) << "the board is held until the blocks have dropped in";
    // Enough frames for the entry to finish and release the board.
    Frames(120);
    EXPECT_EQ(Locks, (std::vector<bool>{true, false}));

    Flow.OnStart(GameStartSignal(3, GameType::Common, false));
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(Clears, 1);
    EXPECT_EQ(Level().Words(), (std::vector<std::string>{"CAT", "DOG"})) << "the level in play stays";

    Flow.OnStart(GameStartSignal(50, GameType::Common, true));
    EXPECT_EQ(Stops, 1) << "a forced start stops the running routines first";
    EXPECT_FALSE(Flow.IsGameStart()) << "level 50 has no content";
    EXPECT_EQ(Started, 1) << "and no entry runs";

    Flow.OnStart(GameStartSignal(3, GameType::Common, false));
    EXPECT_TRUE(Flow.IsGameStart()) << "after a start that built nothing, the next one is taken";
    EXPECT_EQ(Level().Words(), (std::vector<std::string>{"EAR", "DOG"}));
}

TEST_F(LevelFlowTest, EveryThirdJudgedReleaseOfALevelAsksForTheInGameOffer)
{
    // Two releases before the start: if the start kept them, the first release after it would
    // already ask for an offer.
    Flow.CheckInGameGift();
    Flow.CheckInGameGift();
    Flow.OnStart(GameStartSignal(2, GameType::Common, false));
    EXPECT_EQ(Flow.MoveCount(), 0) << "a start counts afresh";
    Flow.CheckInGameGift();
    Flow.CheckInGameGift();
    EXPECT_TRUE(Asked.Asked.empty());
    Flow.CheckInGameGift();
    EXPECT_EQ(Asked.Asked, (std::vector<std::string>{"in_game " + std::to_string(Player().CurrentLevel())}));
    EXPECT_EQ(Flow.MoveCount(), 0);
    // Counting from 0, the third of these five asks again and the last two stay pending, so the
    // total is two offers, not three.
    for (int i = 0; i < 5; ++i)
    {
        Flow.CheckInGameGift();
    }
    EXPECT_EQ(Asked.Asked.size(), 2u);
}

} // namespace
