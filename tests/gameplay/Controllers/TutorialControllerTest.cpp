// The tutorial queries, the step signals, the order of the parrot steps and the saved flags.
#include "gameplay/Controllers/TutorialController.h"

#include "../../data/Entity/PlayerFixture.h"
#include "gameplay/Services/IAnalysisEvents.h"

#include <gtest/gtest.h>

namespace
{
using Game::GameType;
using Game::Controllers::TutorialController;
using Game::Signal::GameLockSignal;
using Game::Signal::TutorialSignal;

// Counts the T0A_F calls and ignores the other two events. The count is never set back, so
// expectations against it are running totals.
class CountingAnalysis : public Game::Services::IAnalysisEvents
{
public:
    void T02(std::int64_t) override {}
    void T06(const std::string&) override {}
    void T0A_F() override { ++t0af; }
    int t0af = 0;
};

// Every signal the controller fires, in order, as "type/number" or "lock/0|1".
class Tutorials : public PlayerTest::PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        StartTutorials();
    }
    // The connections go first because their callbacks write into this fixture. The controller
    // follows before the container that injected it, and the base fixture comes last, since the
    // child container hangs from its container.
    void TearDown() override
    {
        _connections.clear();
        _tutorial.reset();
        _child.reset();
        PlayerFixture::TearDown();
    }
    // Shared by SetUp and Restart. Both signals are declared before anything subscribes to them,
    // and the listeners are connected before Initialize, so a signal fired during initialisation
    // would be recorded as well.
    void StartTutorials()
    {
        Start();
        auto& bus = Live<Di::SignalBus>();
        bus.DeclareSignal<TutorialSignal>();
        bus.DeclareSignal<GameLockSignal>();
        _child = GameContainer().CreateChild();
        // The pointer handed over shares ownership with _analysis, so the test can go on reading
        // t0af through the concrete type while the controller sees only the interface.
        _child->Bind<Game::Services::IAnalysisEvents>().FromInstance(
            std::shared_ptr<Game::Services::IAnalysisEvents>(_analysis, _analysis.get()));
        _connections.push_back(bus.Subscribe<TutorialSignal>(
            [this](const TutorialSignal& s)
            {
                // A signal of type 1 with number 101 is recorded as "1/101". Lock signals go into
                // Fired alone, so the two lists can differ in length, and Signals.back() is still
                // the last tutorial signal after a lock.
                Fired.push_back(std::to_string(static_cast<int>(s.TutorialType)) + "/" +
                                std::to_string(s.TutorialNo));
                Signals.push_back(s);
            }));
        _connections.push_back(bus.Subscribe<GameLockSignal>(
            [this](const GameLockSignal& s)
            { Fired.push_back(std::string("lock/") + (s.Touchable ? "1" : "0")); }));
        // The controller is built outside the container, so Inject has to fill its dependencies
        // before Initialize uses them.
        _tutorial = std::make_unique<TutorialController>();
        _child->Inject(*_tutorial);
        _tutorial->Initialize();
    }
    // Acts as a new launch of the game: a new controller and empty records, with the player data
    // started again through Stop and Start. The analysis counter is kept, so its total runs on
    // across the restart.
    void Restart()
    {
        _connections.clear();
        _tutorial.reset();
        _child.reset();
        Stop();
        Fired.clear();
        Signals.clear();
        StartTutorials();
    }

    std::unique_ptr<Di::Container> _child;
    std::unique_ptr<TutorialController> _tutorial;
    std::shared_ptr<CountingAnalysis> _analysis = std::make_shared<CountingAnalysis>();
    std::vector<Di::Connection> _connections;
    std::vector<std::string> Fired;
    std::vector<TutorialSignal> Signals;
};

TEST_F(Tutorials, LevelsThatOpenATutorialFollowTheSavedFlags)
{
    struct Row
    {
        std::int64_t level;
        GameType type;
        bool tutorial;
        bool propTutorial;
    };
    // On a fresh player only the Common levels 1, 3, 6 and 25 open a tutorial, and level 1 is the
    // one that is not a prop tutorial. The last four rows use the same level numbers with other
    // game types, which open none.
    const Row fresh[] = {{1, GameType::Common, true, false}, {2, GameType::Common, false, false},
                         {3, GameType::Common, true, true},  {6, GameType::Common, true, true},
                         {25, GameType::Common, true, true}, {26, GameType::Common, false, false},
                         {1, GameType::Photo, false, false}, {3, GameType::Quotes, false, false},
                         {6, GameType::Daily, false, false}, {25, GameType::Parrot, false, false}};
    for (const Row& row : fresh)
    {
        EXPECT_EQ(_tutorial->HasTutorial(row.level, row.type), row.tutorial) << row.level;
        // The two queries take level and type in opposite order.
        EXPECT_EQ(_tutorial->HasPropTutorial(row.type, row.level), row.propTutorial) << row.level;
    }
    // Four calls settle the four levels. The step 2 methods are called without their step 1 here,
    // so saving the flag does not depend on the tutorial having been shown.
    Gdc->SetFirstTutorial();
    _tutorial->ResetTutorialStep2(true);
    _tutorial->SearchTutorialStep2(true);
    _tutorial->TipTutorialStep2(true);
    for (std::int64_t level : {1, 3, 6, 25})
    {
        EXPECT_FALSE(_tutorial->HasTutorial(level, GameType::Common)) << level;
        EXPECT_FALSE(_tutorial->HasPropTutorial(GameType::Common, level)) << level;
    }
}

TEST_F(Tutorials, PropTutorialsSaveTheirFlagAtGotItAndUnlockTheBoard)
{
    // Member pointers let one loop run all three prop flows. The field t0af is the total expected
    // after the step, not the calls made by it: it stays 0 for the first two and reaches 1 with
    // the tip flow, so moving the rows would change the numbers.
    struct Step
    {
        void (TutorialController::*first)(Engine::Vector2, Engine::Vector3);
        void (TutorialController::*second)(bool);
        std::int32_t prop;
        std::string shown;
        std::string done;
        int t0af;
    };
    const Step steps[] = {{&TutorialController::ResetTutorialStep1, &TutorialController::ResetTutorialStep2,
                           1, "1/101", "1/102", 0},
                          {&TutorialController::SearchTutorialStep1, &TutorialController::SearchTutorialStep2,
                           3, "1/301", "1/302", 0},
                          {&TutorialController::TipTutorialStep1, &TutorialController::TipTutorialStep2, 2,
                           "1/201", "1/202", 1}};
    for (const Step& step : steps)
    {
        // Cleared on each turn so that the whole list can be compared, which also catches extra
        // signals. Signals is left to grow, as only its last entry is read.
        Fired.clear();
        ((*_tutorial).*step.first)({10, 20}, {30, 40, 0});
        EXPECT_EQ(Fired, (std::vector<std::string>{step.shown}));
        EXPECT_FALSE(Gdc->GetPropUnlock(step.prop)) << "step 1 saves nothing";
        EXPECT_EQ(Signals.back().MsgPosition, (Engine::Vector2{10, 20}));
        EXPECT_FALSE(Signals.back().Message.empty());
        ((*_tutorial).*step.second)(true);
        // The unlock must come after the "done" signal; the comparison fails if the two are
        // swapped.
        EXPECT_EQ(Fired, (std::vector<std::string>{step.shown, step.done, "lock/1"}));
        EXPECT_TRUE(Signals.back().IsGotIt);
        EXPECT_TRUE(Stored<Game::Entity::NewerGuideEntity>().has_value());
        EXPECT_EQ(_analysis->t0af, step.t0af);
    }
    const auto stored = Stored<Game::Entity::NewerGuideEntity>();
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->HasShowProp1 && stored->HasShowProp2 && stored->HasShowProp3);
    // The fourth flag belongs to the parrot flow, so finishing the three prop tutorials must leave
    // it unset.
    EXPECT_FALSE(stored->HasShowProp4);
}

TEST_F(Tutorials, ParrotStepsOutOfOrderDoNothing)
{
    // With no step 1 before them, steps 4, 2 and 5 have nothing to continue and must not fire.
    _tutorial->ParrotTutorialStep4();
    _tutorial->ParrotTutorialStep2({1, 1});
    _tutorial->ParrotTutorialStep5();
    EXPECT_TRUE(Fired.empty());
    _tutorial->ParrotTutorialStep1({5, 6}, {7, 8, 0});
    _tutorial->ParrotTutorialStep4(); // before step 3: nothing
    _tutorial->ParrotTutorialStep2({1, 2});
    _tutorial->ParrotTutorialStep3({11, 12}, {13, 14});
    _tutorial->ParrotTutorialStep3({21, 22}, {23, 24}); // keeps the positions, shows once
    _tutorial->ParrotTutorialStep4();
    // Step 4 points at the positions from the second step 3 call, (21, 22) and (23, 24), although
    // that call fired no second "1/403". The flat arrow position arrives with z = 0.
    EXPECT_EQ(Signals.back().MsgPosition, (Engine::Vector2{21, 22}));
    EXPECT_EQ(Signals.back().ArrowPosition, (Engine::Vector3{23, 24, 0}));
    // The flag is saved by step 5 alone, so a player who leaves after step 4 still has the
    // tutorial open. Step 5 also puts the step number back to 0.
    EXPECT_FALSE(Gdc->GetPropUnlock(4));
    _tutorial->ParrotTutorialStep5();
    EXPECT_EQ(Fired, (std::vector<std::string>{"1/401", "1/402", "1/403", "1/404", "1/405", "lock/1"}));
    EXPECT_EQ(_tutorial->ParrotTutorialNo, 0);
    EXPECT_TRUE(Stored<Game::Entity::NewerGuideEntity>()->HasShowProp4);
}

TEST_F(Tutorials, BonusTutorialLocksTheBoardBeforeItShows)
{
    _tutorial->ShowGainBoundsTutorial();
    _tutorial->DailyTutorial2();
    _tutorial->ShowInstADTutorial();
    // "lock/0" means not touchable. Only the bonus tutorial sends it, and it has to come before
    // its own "3/1"; the other two fire their signal without a lock.
    EXPECT_EQ(Fired, (std::vector<std::string>{"lock/0", "3/1", "2/2", "4/1"}));
}

TEST_F(Tutorials, StepCountersLiveInMemoryAndTheFlagsAcrossARestart)
{
    // Of these three calls only the last saves anything. After the restart level 3 is settled,
    // while level 1 still opens its tutorial because showing it does not set its flag.
    _tutorial->ShowGame1Tutorial({0.635f, 5.08f}, "Swipe");
    _tutorial->ParrotTutorialStep1({}, {});
    _tutorial->ResetTutorialStep2(true);
    Restart();
    EXPECT_EQ(_tutorial->GameTutorialNo, 0);
    EXPECT_EQ(_tutorial->ParrotTutorialNo, 0);
    EXPECT_FALSE(_tutorial->HasTutorial(3, GameType::Common));
    EXPECT_TRUE(_tutorial->HasTutorial(1, GameType::Common));
}

} // namespace
