// The level's life cycle against the outside services: offers at their moments, prop logs and
// refunds, the prop tutorial's hold on the board, forced starts, the return home, pause, resume and
// focus, the daily shortcut and the first level's tutorial on the board.
#include "GameplayFixture.h"
#include "data/Entity/DailyDataController.h"
#include "gameplay/Services/IAnalysisEvents.h"
#include "gameplay/Services/ILevelServices.h"
#include "gameplay/UI/IGlobalUI.h"
#include "tween/TweenManager.h"

namespace
{
using GameplayTest::Board;
using Strings = std::vector<std::string>;

const Board CatDog{"CAT,DOG", 3, 3, "000DOGCAT"};

// Every outside service the life cycle talks to, writing one line per call.
class FakeOutside final : public Game::Services::ILevelEventLog,
                          public Game::Services::IOfferRequests,
                          public Game::Services::IInterstitials,
                          public Game::Services::IDailyUnlockRule,
                          public Game::Services::IAnalysisEvents
{
public:
    Strings Calls;
    bool DailyUnlocked = false;
    // Runs on each offer request, as the offer's panel would when it opens at once.
    std::function<void()> OnOffer;

    void GameStartLog() override { Calls.push_back("start log"); }
    void GameEndLog(bool success) override { Calls.push_back(success ? "end log won" : "end log left"); }
    void GameGetStartEventLog(int coin, const std::string& word) override { Log("get_start", coin, word); }
    void GameLightningEventLog(int coin, const std::vector<std::string>& words) override
    {
        Log("lightning", coin, std::to_string(words.size()) + " words");
    }
    void GameShuffleEventLog(int coin, const std::string& word) override { Log("shuffle", coin, word); }
    void GameParrotEventLog(int coin, const std::string& word) override { Log("parrot", coin, word); }
    void RequestOffer(const std::string& behavior, int levelId, const std::string& propId) override
    {
        Calls.push_back("offer " + behavior + " " + std::to_string(levelId) +
                        (propId.empty() ? "" : " " + propId));
        if (OnOffer)
        {
            OnOffer();
        }
    }
    void OnPause() override { Calls.push_back("offer pause"); }
    void OnFocus() override { Calls.push_back("offer resume"); }
    void ShowInterstitial(int type, std::function<void()>) override
    {
        Calls.push_back("interstitial " + std::to_string(type));
    }
    bool IsUnlockDaily() const override { return DailyUnlocked; }
    int DailyUnlockMinLevel() const override { return 7; }
    void T02(std::int64_t seconds) override { Calls.push_back("T02 " + std::to_string(seconds)); }
    void T06(const std::string& item) override { Calls.push_back("T06 " + item); }
    void T0A_F() override {}

    Strings Taken(const std::string& prefix)
    {
        Strings found;
        for (const std::string& call : Calls)
        {
            if (call.rfind(prefix, 0) == 0)
            {
                found.push_back(call);
            }
        }
        return found;
    }

private:
    void Log(const std::string& key, int coin, const std::string& value)
    {
        Calls.push_back(key + " log " + std::to_string(coin) + " " + value);
    }
};

// The global UI's top bar as the gameplay locks it: every SetTouch, in order.
class FakeTopBar final : public Game::UI::IGlobalUI, public Game::UI::IWidgetPanelTop
{
public:
    std::vector<bool> Touches;
    Game::UI::IWidgetPanelTop* GetWidgetPanelTop() override { return this; }
    void SetTouch(bool istouch) override { Touches.push_back(istouch); }
};

class LevelLifeCycle : public GameplayTest::GameplayFixture
{
protected:
    void BuildWithOutside(const std::vector<Board>& boards)
    {
        ExtraBindings = [this](Di::Container& c)
        {
            using namespace Game::Services;
            c.Bind<Game::UI::IGlobalUI>().FromInstance(
                std::shared_ptr<Game::UI::IGlobalUI>(TopBar, TopBar.get()));
            c.Bind<ILevelEventLog>().FromInstance(std::shared_ptr<ILevelEventLog>(Outside, Outside.get()));
            c.Bind<IOfferRequests>().FromInstance(std::shared_ptr<IOfferRequests>(Outside, Outside.get()));
            c.Bind<IInterstitials>().FromInstance(std::shared_ptr<IInterstitials>(Outside, Outside.get()));
            c.Bind<IDailyUnlockRule>().FromInstance(
                std::shared_ptr<IDailyUnlockRule>(Outside, Outside.get()));
            c.Bind<IAnalysisEvents>().FromInstance(std::shared_ptr<IAnalysisEvents>(Outside, Outside.get()));
            c.Bind<Tween::TweenManager>().FromInstance(Tweens);
        };
        Build(boards);
    }

    Engine::Vector2Int CellOf(std::int32_t id)
    {
        for (int x = 0; x < Level().Column(); ++x)
        {
            for (int y = 0; y < Level().Row(); ++y)
            {
                if (Level().GetNodeIdByVec({x, y}) == id)
                {
                    return {x, y};
                }
            }
        }
        return {-1, -1};
    }

    // A release the board accepts but that spells nothing ("CA" on the bottom row).
    void WrongSwipe()
    {
        Swipe({0, 0}, {1, 0});
        Frames(12);
    }

    std::shared_ptr<FakeOutside> Outside = std::make_shared<FakeOutside>();
    std::shared_ptr<FakeTopBar> TopBar = std::make_shared<FakeTopBar>();
    std::shared_ptr<Tween::TweenManager> Tweens = std::make_shared<Tween::TweenManager>();
};

TEST_F(LevelLifeCycle, EveryThirdAcceptedReleaseAsksForAnInGameOfferAndLockedReleasesDoNotCount)
{
    BuildWithOutside({CatDog});
    StartLevel();
    Outside->Calls.clear();
    for (int release = 1; release <= 7; ++release)
    {
        WrongSwipe();
        EXPECT_EQ(Outside->Taken("offer in_game").size(), static_cast<std::size_t>(release / 3)) << release;
    }
    const int owner = 0;
    Bus().Fire(Game::Signal::GameLockSignal(false, &owner));
    WrongSwipe();
    WrongSwipe();
    EXPECT_EQ(Outside->Taken("offer in_game").size(), 2u) << "the locked board took no release";
    Bus().Fire(Game::Signal::GameLockSignal(true, &owner));
    WrongSwipe();
    EXPECT_EQ(Outside->Taken("offer in_game").size(), 2u);
    WrongSwipe();
    EXPECT_EQ(Outside->Taken("offer in_game"),
              (Strings{"offer in_game 2", "offer in_game 2", "offer in_game 2"}))
        << "the ninth accepted release makes the third";
}

// The third release spells CAT while its in-game offer opens a panel that locks the board at once:
// the word is still found.
TEST_F(LevelLifeCycle, TheReleaseThatBringsAnInGameOfferIsStillJudged)
{
    BuildWithOutside({CatDog});
    StartLevel();
    const int panel = 0;
    Outside->OnOffer = [this, &panel] { Bus().Fire(Game::Signal::GameLockSignal(false, &panel)); };
    WrongSwipe();
    WrongSwipe();
    const int remaining = Level().Remainder();
    Swipe({0, 0}, {2, 0});
    EXPECT_EQ(Outside->Taken("offer in_game").size(), 1u);
    Bus().Fire(Game::Signal::GameLockSignal(true, &panel));
    Frames(30);
    EXPECT_EQ(Level().Remainder(), remaining - 1) << "CAT was dropped by the offer's lock";
}

TEST_F(LevelLifeCycle, AWonLevelIsLoggedAndItsOfferCarriesTheNextLevel)
{
    BuildWithOutside({CatDog, CatDog});
    StartLevel();
    EXPECT_EQ(Outside->Taken("start log").size(), 1u);
    Swipe({0, 0}, {2, 0});
    Frames(30);
    // DOG has fallen to the bottom row.
    Swipe({0, 0}, {2, 0});
    Frames(60);
    ASSERT_EQ(Ends, std::vector<bool>{true});
    EXPECT_EQ(Outside->Taken("end log"), Strings{"end log won"});
    EXPECT_EQ(Outside->Taken("offer level_pass"), Strings{"offer level_pass 3"});
}

// Each prop on a live board logs and asks for its offer; on a locked board the player gets back
// what the panel took (coins, or one from the stock) and nothing is logged.
TEST_F(LevelLifeCycle, PropsLogAndAskForOffersAndALockedBoardGivesThemBack)
{
    BuildWithOutside({CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog});
    struct Case
    {
        int type;
        int coins;
        std::string word;
        Strings calls;
    };
    using Type = Game::Signal::GamePropType;
    const Case cases[] = {
        {Type::Spyglass, 100, "CAT", {"get_start log 100 CAT", "offer use_prop 2 get_start"}},
        {Type::Spyglass, 0, "", {}},
        {Type::Hint, 200, "", {"lightning log 200 0 words", "offer use_prop 2 lightning"}},
        {Type::Parrot, 0, "", {"parrot log 0 "}},
    };
    int level = 2;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        Player().EntryLevel(2);
        StartLevel(2);
        ++level;
        Outside->Calls.clear();
        Game::Signal::GamePropSignal prop(c.type);
        prop.UseCoin = c.coins;
        prop.TipWord = c.word;
        Bus().Fire(prop);
        EXPECT_EQ(Outside->Calls, c.calls);
        Bus().Fire(Game::Signal::GameEndSignal(false));
    }

    StartLevel(2);
    const int owner = 0;
    Bus().Fire(Game::Signal::GameLockSignal(false, &owner));
    Outside->Calls.clear();
    const std::int64_t coins = Player().Coin();
    const std::int32_t shuffles = Player().Prop1(), hints = Player().Prop2();
    Game::Signal::GamePropSignal paid(Type::Hint);
    paid.UseCoin = 200;
    Bus().Fire(paid);
    Bus().Fire(Game::Signal::GamePropSignal(Type::Shuffle));
    EXPECT_EQ(Player().Coin(), coins + 200);
    EXPECT_EQ(Player().Prop1(), shuffles + 1);
    EXPECT_EQ(Player().Prop2(), hints);
    EXPECT_TRUE(Outside->Calls.empty());
}

TEST_F(LevelLifeCycle, APropTutorialHoldsTheBoardUntilItEndsOrGivesItBackWhenItNeverStarts)
{
    BuildWithOutside({CatDog, CatDog});
    Services->PropTutorialLevels = {2, 3};
    Game::Signal::GameStartSignal start(2, Game::GameType::Common, false);
    Bus().Fire(start);
    Frames(150);
    ASSERT_TRUE(Touch().IsPolling()) << "the drop-in is over";
    EXPECT_TRUE(Manager().IsLocked()) << "the tutorial holds the board";
    Game::Signal::TutorialSignal first;
    first.TutorialType = Game::Signal::TutorialType::Prop;
    first.TutorialNo = 101;
    Bus().Fire(first);
    Frames(300);
    EXPECT_TRUE(Manager().IsLocked()) << "a tutorial that started holds the board until its Got it";
    Bus().Fire(Game::Signal::GameLockSignal(true, Services->LockOwner()));
    EXPECT_FALSE(Manager().IsLocked());

    Bus().Fire(Game::Signal::GameEndSignal(false));
    Bus().Fire(Game::Signal::GameStartSignal(3, Game::GameType::Common, false));
    Frames(150);
    EXPECT_TRUE(Manager().IsLocked());
    Frames(200);
    EXPECT_FALSE(Manager().IsLocked()) << "the panel never showed the tutorial: the board is playable";
}

// A forced start lets coin flights and plate fades finish, kills the rest, and stops only the
// game manager's own routines; the return home logs the level as left.
TEST_F(LevelLifeCycle, AForcedStartFinishesCoinsAndPlatesAndStopsOnlyItsOwnRoutines)
{
    BuildWithOutside({CatDog, CatDog, CatDog});
    StartLevel();
    Strings done;
    Tweens->DelayedCall(10, [&done] { done.push_back("coin"); }).SetId("RewardAnim");
    Tweens->DelayedCall(10, [&done] { done.push_back("plate"); }).SetId("bottomShow");
    Tweens->DelayedCall(10, [&done] { done.push_back("other"); }).SetId("someone");
    int foreignSteps = 0;
    Manager().StartRoutine(
        [](int& steps) -> Engine::Routine
        {
            while (true)
            {
                ++steps;
                co_await Engine::NextFrame{};
            }
        }(foreignSteps));
    Swipe({0, 0}, {2, 0});
    Frame();
    Bus().Fire(Game::Signal::GameStartSignal(3, Game::GameType::Common, true));
    EXPECT_EQ(done, (Strings{"coin", "plate"}));
    EXPECT_EQ(Tweens->ActiveCount(), 0);
    const int before = foreignSteps;
    Frames(150);
    EXPECT_GT(foreignSteps, before) << "a routine another part runs on the host goes on";
    EXPECT_TRUE(Ends.empty()) << "the stopped flight ended nothing";
    EXPECT_FALSE(Manager().IsLocked());

    Outside->Calls.clear();
    Bus().Fire(Game::Signal::GameReturnMainSignal{});
    EXPECT_EQ(Outside->Taken("end log"), Strings{"end log left"});
    Frames(5);
    EXPECT_GT(foreignSteps, before + 150);
}

// The return home stops the level's tweens but lets the coin flights on their way reach the coin
// label.
TEST_F(LevelLifeCycle, TheReturnHomeLetsCoinFlightsFinish)
{
    BuildWithOutside({CatDog, CatDog, CatDog});
    StartLevel();
    Strings done;
    Tweens->DelayedCall(0.5f, [&done] { done.push_back("coin"); }).SetId("RewardAnim");
    Tweens->DelayedCall(0.5f, [&done] { done.push_back("level"); }).SetId("someone");
    Bus().Fire(Game::Signal::GameReturnMainSignal{});
    EXPECT_TRUE(done.empty()) << "nothing completes early";
    EXPECT_EQ(Tweens->ActiveCount(), 1);
    Tweens->Update(1.0f, 1.0f);
    EXPECT_EQ(done, Strings{"coin"}) << "the coin flight lands, the level's tween was stopped";
}

TEST_F(LevelLifeCycle, PauseResumeAndFocusReachTheirServices)
{
    BuildWithOutside({CatDog});
    Outside->Calls.clear();
    std::string script = "1 unfocus\n2 pause\n3 resume\n";
    std::string error;
    auto parsed = Engine::InputScript::Parse(script, error);
    ASSERT_TRUE(parsed) << error;
    App().SetInputScript(std::move(*parsed));
    Frames(4);
    EXPECT_EQ(Outside->Calls, (Strings{"T02 0", "offer pause", "interstitial 0", "offer resume"}));
}

TEST_F(LevelLifeCycle, TheDailyShortcutTellsWhenDailiesUnlock)
{
    BuildWithOutside({CatDog});
    std::vector<Game::Signal::TipSignal> tips;
    Di::Connection connection = Bus().Subscribe<Game::Signal::TipSignal>(
        [&tips](const Game::Signal::TipSignal& tip) { tips.push_back(tip); });
    Manager().DailyTipGoToDaily();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].TipType, Game::Signal::ETipType::EGotIt);
    EXPECT_NE(tips[0].Message.find("level 8"), std::string::npos) << tips[0].Message;
}

// Level 1 for a new player: PINK lights first, then BLACK once the board has settled; the flag is
// saved only at the last step.
TEST_F(LevelLifeCycle, TheFirstLevelTutorialLightsPinkThenBlackAndSavesAtTheEnd)
{
    NewPlayer = true;
    // Level 1 as the game ships it: PINK down the second column, BLACK along the bottom once the
    // column has fallen.
    Library().levels[1] = LevelTest::LevelJson(1, "c1", "PINK,BLACK,RED", "5,5", "0C0000P0000I0000NREDKKALB");
    BuildWithOutside({});
    ASSERT_TRUE(Player().ShowGameTutorial());
    StartLevel(1);
    ASSERT_EQ(Services->Steps.size(), 1u);
    EXPECT_EQ(Services->Steps[0], std::string("game 1 ") + Game::GameManager::LanGameTip1);
    const std::vector<std::int32_t> pink = Stage().GetNodeIdsByWord("PINK");
    ASSERT_EQ(pink.size(), 4u);
    std::string lit = "highlight";
    for (std::int32_t id : pink)
    {
        lit += " " + std::to_string(id);
    }
    EXPECT_NE(std::find(View->Calls.begin(), View->Calls.end(), lit), View->Calls.end());

    const auto swipeWord = [this](const std::string& word)
    {
        const std::vector<std::int32_t> ids = Stage().GetNodeIdsByWord(word);
        ASSERT_EQ(ids.size(), word.size()) << word;
        Swipe(CellOf(ids.front()), CellOf(ids.back()));
        Frames(90);
    };
    swipeWord("PINK");
    ASSERT_GE(Services->Steps.size(), 3u);
    EXPECT_EQ(Services->Steps[1], "game 2");
    EXPECT_EQ(Services->Steps[2], std::string("game 3 ") + Game::GameManager::LanGameTip2);
    EXPECT_TRUE(Player().ShowGameTutorial()) << "not saved before the last step";
    const std::vector<std::int32_t> black = Stage().GetNodeIdsByWord("BLACK");
    std::string litBlack = "highlight";
    for (std::int32_t id : black)
    {
        litBlack += " " + std::to_string(id);
    }
    EXPECT_NE(std::find(View->Calls.begin(), View->Calls.end(), litBlack), View->Calls.end())
        << "the blocks that spell BLACK after the fall are the lit ones";
    swipeWord("BLACK");
    EXPECT_EQ(Services->Steps.back(), "game 4");
    EXPECT_FALSE(Player().ShowGameTutorial());
    EXPECT_NE(std::find(View->Calls.begin(), View->Calls.end(), "highlight all"), View->Calls.end());
    // The top bar takes no touch from PINK's step until the last step.
    EXPECT_EQ(TopBar->Touches, (std::vector<bool>{false, true}));
}

// Level 1 for a new player who answers RED before PINK: BLACK cannot be read until PINK has
// fallen, so its step is left out after RED (every block lit again, the top bar still held) and
// comes after PINK; BLACK then ends the tutorial. A step 1 that finds no PINK is left out too.
TEST_F(LevelLifeCycle, BlackThatCannotBeReadYetLeavesItsStepForLater)
{
    NewPlayer = true;
    Library().levels[1] = LevelTest::LevelJson(1, "c1", "PINK,BLACK,RED", "5,5", "0C0000P0000I0000NREDKKALB");
    BuildWithOutside({});
    ASSERT_TRUE(Player().ShowGameTutorial());
    StartLevel(1);
    EXPECT_EQ(TopBar->Touches, (std::vector<bool>{false}));
    const auto swipeWord = [this](const std::string& word)
    {
        const std::vector<std::int32_t> ids = Stage().GetNodeIdsByWord(word);
        ASSERT_EQ(ids.size(), word.size()) << word;
        Swipe(CellOf(ids.front()), CellOf(ids.back()));
        Frames(90);
    };
    const std::string tip1 = std::string("game 1 ") + Game::GameManager::LanGameTip1;
    swipeWord("RED");
    EXPECT_TRUE(Stage().GetNodeIdsByWord("BLACK").empty());
    EXPECT_EQ(Services->Steps, (Strings{tip1, "game 2"}));
    EXPECT_EQ(View->Calls.back(), "highlight all");
    EXPECT_EQ(TopBar->Touches, (std::vector<bool>{false}));
    EXPECT_TRUE(Player().ShowGameTutorial());

    swipeWord("PINK");
    EXPECT_EQ(Services->Steps,
              (Strings{tip1, "game 2", std::string("game 3 ") + Game::GameManager::LanGameTip2}));
    std::string litBlack = "highlight";
    for (std::int32_t id : Stage().GetNodeIdsByWord("BLACK"))
    {
        litBlack += " " + std::to_string(id);
    }
    EXPECT_EQ(View->Calls.back(), litBlack);
    // Step 1 again now (as a board that drops in anew would call it), with PINK gone: it lights,
    // shows and locks nothing.
    const std::size_t calls = View->Calls.size();
    Manager().TutorialStep1();
    EXPECT_EQ(View->Calls.size(), calls);
    EXPECT_EQ(Services->Steps.size(), 3u);
    EXPECT_EQ(TopBar->Touches, (std::vector<bool>{false}));

    swipeWord("BLACK");
    EXPECT_EQ(Services->Steps.back(), "game 4");
    EXPECT_EQ(TopBar->Touches, (std::vector<bool>{false, true}));
    EXPECT_FALSE(Player().ShowGameTutorial());
}

} // namespace
