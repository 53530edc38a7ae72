// Pictures of the game panel and of the board: each is drawn and checked where its parts stand,
// against an earlier frame (kept for the eye when PLINDOR_SCREENS_DIR names a folder; docs/screens/
// of the source tree holds the committed ones).
#include "GameFixture.h"
#include "ScreenPicture.h"
#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "data/Entity/DailyDataController.h"
#include "gameplay/Controllers/BackgroundController.h"
#include "ui_game/ItemEx/UI_WidgetGetIt.h"
#include "ui_game/ItemEx/UI_WidgetResult.h"
#include "ui_shell/GlobalUIController.h"

namespace
{
using TestScreens::Picture;
using TestScreens::RectOf;

template <class Base> class Screens : public Base
{
protected:
    Picture Shot(const std::string& name)
    {
        Picture picture = TestScreens::Shoot(*this->app, name, [this] { this->Steps(1); });
        EXPECT_FALSE(picture.Empty()) << name;
        return picture;
    }
    // Starts a level as the home panel's start button does, with the band under the board that
    // the level entry sets up.
    void Start(int number)
    {
        this->ReachLevel(number);
        this->player->EntryLevel(number);
        this->template Get<Game::Controllers::BackgroundController>().ResizeBottom();
        this->template Get<Game::Controllers::CameraController>().SetBottomPos(
            this->player->ShowBanner() ? 350.0f : 240.0f);
        this->StartLevel(number);
        this->Seconds(0.6f);
    }
    void Leave()
    {
        this->bus->Fire(Game::Signal::GameReturnMainSignal{});
        this->bus->Fire(Game::Signal::UISignal("Game", Framework::UI::EState::EClose));
        this->Steps(2);
    }
    // Swipes the next answer and waits `seconds` after the finger lifts.
    void SwipeAnswer(float seconds)
    {
        const std::vector<Engine::Vector2Int> cells = this->NextAnswer();
        ASSERT_FALSE(cells.empty());
        this->Swipe(cells.front(), cells.back());
        this->Seconds(seconds);
    }
};

using DrawnFixture = GameFixture;

class WideFixture : public GameFixture
{
protected:
    int ScreenWidth() const override { return 720; }
    int ScreenHeight() const override { return 960; }
};

using GameScreens = Screens<DrawnFixture>;
using WideScreens = Screens<WideFixture>;
} // namespace

TEST_F(GameScreens, GamePanelForTheEye)
{
    Start(1);
    const Picture level1 = Shot("game-level1.png");
    EXPECT_GT(level1.ColoursInside(RectOf(*List())), 8) << "the answer list's slots";
    SwipeAnswer(0.35f);
    const Picture flight = Shot("game-flight.png");
    EXPECT_GT(flight.ChangedInside(level1, flight.Whole()), 0.005) << "letters on their way";
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    Seconds(0.4f);
    const Picture found = Shot("game-found-word.png");
    ASSERT_FALSE(List()->GainWords().empty());
    const auto* strip = List()->Strip(List()->GainWords().front());
    ASSERT_NE(strip, nullptr);
    EXPECT_GT(found.ChangedInside(level1, RectOf(*strip)), 0.05) << "the found word in its strip";
    // The rest of the level, then its banner.
    for (int i = 0; i < 10 && !NextAnswer().empty(); ++i)
    {
        FindOneAnswer();
    }
    Seconds(1.2f);
    const Picture banner = Shot("game-banner.png");
    EXPECT_GT(banner.ChangedInside(found, RectOf(*Panel()->m_WidgetCustom_Txt)), 0.05) << "the banner";
    Leave();

    Start(30);
    const Picture level30 = Shot("game-level30.png");
    EXPECT_GT(level30.ColoursInside(RectOf(*Panel()->m_BtnTip)), 8) << "the hint button";
    // A confirmed prop bursts in its button.
    Game::Signal::TutorialSignal gotIt;
    gotIt.TutorialType = Game::Signal::TutorialType::Prop;
    gotIt.TutorialNo = 102;
    gotIt.IsGotIt = true;
    bus->Fire(gotIt);
    Seconds(0.15f);
    const Picture burst = Shot("game-prop-burst.png");
    EXPECT_EQ(Panel()->GainEffectsPlaying(), 1u);
    EXPECT_GT(burst.ChangedInside(level30, RectOf(*Panel()->m_BtnReset)), 0.02)
        << "the burst over the shuffle";
    Seconds(1.0f);
    player->AddProp2(1);
    Panel()->onBtnTip();
    Seconds(1.8f);
    const Picture hint = Shot("game-hint.png");
    EXPECT_GT(hint.ChangedInside(level30, RectOf(*List())), 0.002) << "a hint letter in the list";
    player->AddProp3(1);
    Panel()->onBtnSearch();
    Seconds(0.5f);
    Panel()->onBtnSearch();
    Seconds(0.5f);
    const Picture bubble = Shot("game-tip-bubble.png");
    EXPECT_GT(bubble.ChangedInside(hint, RectOf(*Panel()->TipBubble())), 0.1) << "the prop tip bubble";
    Panel()->TipBubble()->OnCloseHandler();
    Seconds(0.5f);
    const Picture calm = Shot("game-calm.png");
    bus->Fire(Game::Signal::UICorrectWordMoveStartSignal("WORD"));
    Seconds(0.3f);
    const Picture praise = Shot("game-praise.png");
    EXPECT_GT(praise.ChangedInside(calm, RectOf(*Panel()->m_WidgetPraiseTip)), 0.05) << "the praise word";
    bus->Fire(Game::Signal::UICorrectWordMoveEndSignal("WORD"));
    // The 25th bonus word: the bonus button glows as its reward comes.
    for (int i = 0; i < 25; ++i)
    {
        bus->Fire(Game::Signal::UICollectBonusSignal("BONUS" + std::to_string(i)));
    }
    Steps(3);
    const Picture glow = Shot("game-bonus-glow.png");
    EXPECT_TRUE(Panel()->BonusRewardGlow().Playing());
    EXPECT_GT(glow.ChangedInside(calm, RectOf(*Panel()->m_BtnWordLib)), 0.05)
        << "the glow on the bonus button";
}

TEST_F(GameScreens, BoardForTheEye)
{
    Start(1);
    const Picture level1 = Shot("board-level1.png");
    const std::vector<Engine::Vector2Int> cells = NextAnswer();
    ASSERT_FALSE(cells.empty());
    const Engine::Vector2 first = Pixel(cells.front());
    // A block of the board: a square around its centre (script pixels, y up, as the swipes use).
    const auto block = [&](Engine::Vector2 at)
    { return TestScreens::Around(static_cast<int>(at.x), level1.height - static_cast<int>(at.y), 40); };
    EXPECT_GT(level1.ColoursInside(block(first)), 4) << "a letter block";
    Swipe(cells.front(), cells.back(), false);
    Seconds(0.1f);
    const Picture marked = Shot("board-marked.png");
    EXPECT_GT(marked.ChangedInside(level1, block(first)), 0.1) << "the pressed block is marked";
    const Engine::Vector2 end = Pixel(cells.back());
    const std::int64_t next = app->GetTime().FrameCount() + 1;
    std::string error;
    auto lift = Engine::InputScript::Parse(
        std::to_string(next) + " up " + std::to_string(end.x) + " " + std::to_string(end.y) + "\n", error);
    ASSERT_TRUE(lift) << error;
    app->SetInputScript(std::move(*lift));
    Steps(1);
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    SwipeAnswer(0.3f);
    const Picture flight = Shot("board-flight.png");
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    Seconds(0.3f);
    const Picture fallen = Shot("board-after-fall.png");
    EXPECT_GT(fallen.ChangedInside(level1, block(first)), 0.1) << "the found word's blocks left the board";
    EXPECT_GT(flight.ChangedInside(fallen, flight.Whole()), 0.002);
    Leave();

    player->SetThemeId(7, true);
    Seconds(1.0f);
    Start(2);
    const Picture theme7 = Shot("board-theme7.png");
    EXPECT_GT(theme7.ChangedInside(level1, {0, 0, theme7.width, theme7.height / 6}), 0.2)
        << "another theme's sky";
}

// A board-only daily challenge with its coin marks on the answer slots.
TEST_F(GameScreens, CoinMarksForTheEye)
{
    auto& days = Get<Game::Entity::DailyDataController>();
    days.SetFristDailyInfo();
    LeaveHome();
    Game::Signal::GameStartSignal daily(1, Game::GameType::Daily, false);
    daily.StartDate = days.GetTodayDailyInfo().DailyDate.ToDateText();
    bus->Fire(daily);
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    Seconds(0.6f);
    const Picture marked = Shot("daily-coin-marks.png");
    int marks = 0;
    for (const std::string& word : List()->FullWords())
    {
        for (const auto& [index, mark] : List()->PointGolds(word))
        {
            ++marks;
            EXPECT_GT(marked.ColoursInside(RectOf(*mark)), 4)
                << word << " " << index << ": the coin is drawn";
        }
    }
    EXPECT_GT(marks, 0);
}

TEST_F(WideScreens, BoardOnAWiderWindow)
{
    Start(1);
    const Picture wide = Shot("board-wide.png");
    EXPECT_EQ(wide.width, 720);
    // The board stands in the middle of the wider window, with its blocks drawn there.
    EXPECT_GT(wide.ColoursInside(TestScreens::Around(wide.width / 2, wide.height / 2, 200)), 8);
}

// The result as the won level brings it onto the game panel: the answer list inside the result with
// its sliders (and the fireworks' burst over it), the level-pass reward of the tenth passed level, and a
// daily challenge's result.
TEST_F(GameScreens, ResultThroughThePanelForTheEye)
{
    auto win = [this]
    {
        for (int i = 0; i < 20 && !NextAnswer().empty(); ++i)
        {
            FindOneAnswer();
        }
    };
    Start(5);
    const Picture playing = Shot("result-before.png");
    win();
    ASSERT_TRUE(StepUntil([this] { return Panel() != nullptr && Panel()->Result() != nullptr; }, 600));
    Seconds(0.5f);
    const Picture fireworks = Shot("result-fireworks.png");
    EXPECT_TRUE(Panel()->FireworksBurst().Playing());
    EXPECT_GT(fireworks.ChangedInside(playing, RectOf(*Panel()->m_GpBoom->Parent())), 0.1);
    Seconds(1.5f);
    const Picture numbered = Shot("result-numbered.png");
    EXPECT_GT(numbered.ChangedInside(playing, RectOf(*Panel()->Result())), 0.2) << "the result stands";
    Leave();

    Start(11);
    win();
    ASSERT_TRUE(StepUntil([this] { return Panel() != nullptr && Panel()->Result() != nullptr; }, 600));
    Seconds(2.5f);
    const Picture reward = Shot("result-level-reward.png");
    EXPECT_TRUE(Panel()->Result()->IsShowingReward()) << "the tenth passed level brings its reward";
    EXPECT_GT(reward.ChangedInside(numbered, RectOf(*Panel()->Result()->GainReward())), 0.1);
    Leave();

    LeaveHome();
    auto& days = Get<Game::Entity::DailyDataController>();
    days.SetFristDailyInfo();
    Game::Entity::DailyInfo info = days.GetTodayDailyInfo();
    const int number = info.LevelNo > 0 ? info.LevelNo : days.GetLevelNo(info.GameType, info.DayNo);
    Game::Signal::GameStartSignal daily(number, info.GameType, false);
    daily.StartDate = info.DailyDate.ToDateText();
    bus->Fire(daily);
    auto& global = Get<Game::UI::GlobalUIController>();
    ASSERT_TRUE(StepUntil([&] { return Settled() || global.GetTipPanelIsShow(); }, 900));
    if (global.GetTipPanelIsShow())
    {
        // The first picture or quotation challenge explains itself first.
        Seconds(0.5f);
        global.TipPanel()->m_WidgetTipBot->m_BtnGotIt->FireClick();
        ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    }
    Seconds(0.6f);
    win();
    ASSERT_TRUE(StepUntil([this] { return Panel() != nullptr && Panel()->Result() != nullptr; }, 600));
    Seconds(2.5f);
    const Picture day = Shot("result-daily.png");
    EXPECT_GT(day.ChangedInside(numbered, RectOf(*Panel()->Result())), 0.1) << "the daily layout";
}
