// The result widget on the booted game scene: the numbered sliders and their rewards, the level-pass
// video, the next level, and the daily layout's star tiers.
#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "data/Entity/DailyDataController.h"
#include "ui/Button.h"
#include "ui/Controller.h"
#include "ui/ProgressBar.h"
#include "ui_game/ItemEx/UI_WidgetResult.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/ShellFixture.h"

using Game::GameType;
using Game::UI::ItemEx::UI_WidgetResult;

namespace
{
// Drives the result widget on the booted scene and checks what it pays, shows and asks for. A test
// first sets the level or daily progress, then makes the widget and calls OnShow, which picks the
// sliders and pays the coins, so progress changed later would come too late. Stored coins and
// flown coins are followed apart: the balance is read from the player data, while a recorder on
// the signal bus adds up the flights and keeps level starts and panel requests. The fake panel
// only counts how often it is told to hide.
struct FakePanel : Game::UI::ItemEx::IResultPanel
{
    int hides = 0;
    void HideResultAfter() override { ++hides; }
};

struct Recorder
{
    // The handlers capture this, so a recorder must stay where it was built; a copy or move would
    // leave them writing to the old object. It hears only what is fired after its construction.
    explicit Recorder(Di::SignalBus& bus)
        : coins(bus.Subscribe<Game::Signal::UICoinSignal>(
              [this](const Game::Signal::UICoinSignal& s)
              {
                  // Other coin signals are left out, so `flown` holds only the amounts sent with
                  // the tween flag.
                  if (s.IsTweenValue)
                  {
                      flown += s.AddNum;
                  }
              })),
          starts(bus.Subscribe<Game::Signal::GameStartSignal>([this](const Game::Signal::GameStartSignal& s)
                                                              { started.push_back(s); })),
          ui(bus.Subscribe<Game::Signal::UISignal>(
              [this](const Game::Signal::UISignal& s) {
                  // Every state but EClose is written as ":show", an EHide too.
                  requests.push_back(s.Name +
                                     (s.eState == Framework::UI::EState::EClose ? ":close" : ":show"));
              }))
    {
    }
    // The results are declared before the connections, so they exist before a handler can run and
    // are destroyed after the connections.
    long long flown = 0;
    std::vector<Game::Signal::GameStartSignal> started;
    std::vector<std::string> requests;
    Di::Connection coins;
    Di::Connection starts;
    Di::Connection ui;
};
} // namespace

class ResultFixture : public ShellFixture
{
protected:
    // Stops short of OnShow, because coins are paid there and the tests read the balance or the
    // layout before it.
    UI_WidgetResult* Make(GameType mode)
    {
        auto* result = UI_WidgetResult::CreateInstance(toolkit);
        EXPECT_NE(result, nullptr);
        toolkit.GetRoot().AddChild(result);
        result->MakeFullScreen();
        Container()->Inject(*result);
        result->OnCreate(&panel, mode);
        return result;
    }
    // Plays the front up to `current` (the levels before it passed).
    void ReachLevel(int current)
    {
        // Moves only forward. The result then belongs to the level before: ReachLevel(11) sets up
        // the result of level 10.
        while (data->CurrentLevel() < current)
        {
            data->CheckIncrementLevel();
        }
    }
    FakePanel panel;
};

TEST_F(ResultFixture, CoinSliderFillsOneStepAndItsRewardComesOnce)
{
    Steps(110);
    Recorder rec(*bus);
    ReachLevel(11); // level 10 passed: the coin reward of every 10 levels
    const std::int64_t before = data->Coin();
    UI_WidgetResult* result = Make(GameType::Common);
    result->OnShow();
    EXPECT_EQ(data->Coin(), before + 30); // the base reward is paid when the result opens
    auto* content = result->m_WidgetContent;
    EXPECT_EQ(content->m_CSliderShow->SelectedIndex(), 0); // both sliders: the next theme is on its way
    EXPECT_EQ(content->m_SliderGold->Max(), 10.0);
    // Opens one step behind, at 9 of 10, so that the step just won can be seen filling.
    EXPECT_EQ(content->m_SliderGold->Value(), 9.0);
    EXPECT_FALSE(global->GetWidgetPanelTop()->m_BtnShop->Touchable() &&
                 global->GetWidgetPanelTop()->Touchable());
    UiTime(1.0f);
    EXPECT_EQ(content->m_SliderGold->Value(), 10.0);
    ASSERT_TRUE(result->IsShowingReward());
    auto* gain = result->GainReward();
    ASSERT_NE(gain, nullptr);
    EXPECT_TRUE(gain->Visible());
    EXPECT_EQ(gain->m_Content->m_CShow->SelectedIndex(), 1); // collect or watch for more
    EXPECT_FALSE(result->WayOnOffered());
    // The video: 30 more coins and one flight of 60, however often the reward is reported.
    for (int i = 0; i < 2; ++i)
    {
        bus->Fire(Game::Signal::RewardADSignal{"game_levelpass_coin", Game::ADStatus::REWARD});
    }
    // The balance is 30 from the opening plus 30 from the video, 60 in all. The click itself adds
    // nothing; it sends the one flight that shows the whole 60.
    gain->m_Content->m_BtnClaim->FireClick();
    EXPECT_EQ(data->Coin(), before + 60);
    Steps(200);
    UiTime(0.5f);
    EXPECT_EQ(rec.flown, 60);
    EXPECT_FALSE(result->IsShowingReward());
    EXPECT_TRUE(result->WayOnOffered());
    UiTime(0.6f);
    EXPECT_EQ(content->m_BtnLevel->ScaleX(), 1.0f);
    EXPECT_TRUE(global->GetWidgetPanelTop()->Touchable());
    content->m_BtnLevel->FireClick();
    ASSERT_EQ(rec.started.size(), 1u);
    EXPECT_EQ(rec.started[0].Level, data->CurrentLevel());
    EXPECT_EQ(rec.started[0].Type, GameType::Common);
    EXPECT_EQ(panel.hides, 1);
    result->Dispose();
    // Level 11 passed: the slider starts again at 0 and fills to 1 with no reward.
    ReachLevel(12);
    UI_WidgetResult* next = Make(GameType::Common);
    next->OnShow();
    EXPECT_EQ(next->m_WidgetContent->m_SliderGold->Value(), 0.0);
    UiTime(1.6f); // scale-in, coin fill, theme fill
    EXPECT_EQ(next->m_WidgetContent->m_SliderGold->Value(), 1.0);
    EXPECT_FALSE(next->IsShowingReward());
    EXPECT_TRUE(next->WayOnOffered());
    // Unchanged since level 10, so passing level 11 paid nothing.
    EXPECT_EQ(data->Coin(), before + 60);
}

TEST_F(ResultFixture, CollectingTheLevelPassCoinsFliesThirtyOnce)
{
    Steps(110);
    Recorder rec(*bus);
    ReachLevel(11);
    UI_WidgetResult* result = Make(GameType::Common);
    result->OnShow();
    UiTime(1.0f);
    auto* gain = result->GainReward();
    ASSERT_TRUE(result->IsShowingReward());
    // Read after the opening has already paid, so collecting may only fly the 30 coins and must
    // leave this balance alone.
    const std::int64_t coins = data->Coin();
    gain->m_Content->m_BtnClaim->FireClick();
    // The second click must not start a second flight.
    gain->m_Content->m_BtnClaim->FireClick();
    // A video reward arriving after the collect grants nothing.
    bus->Fire(Game::Signal::RewardADSignal{"game_levelpass_coin", Game::ADStatus::REWARD});
    Steps(200);
    EXPECT_EQ(rec.flown, 30);
    EXPECT_EQ(data->Coin(), coins);
}

TEST_F(ResultFixture, ReplayedLevelShowsNoSliderAndTheButtonAtOnce)
{
    Steps(110);
    ReachLevel(12);
    // Level 5 was passed on the way to 12, so entering it again makes this the result of a replay,
    // with no progress to show.
    data->EntryLevel(5);
    UI_WidgetResult* result = Make(GameType::Common);
    result->OnShow();
    EXPECT_FALSE(result->m_WidgetContent->m_GroupSlider_tweener->Visible());
    EXPECT_TRUE(result->WayOnOffered());
}

TEST_F(ResultFixture, ReturnLeavesForHomeWithTheTopBarTouchable)
{
    Steps(110);
    Recorder rec(*bus);
    ReachLevel(3);
    UI_WidgetResult* result = Make(GameType::Common);
    result->OnShow();
    result->onClickClose();
    // The whole list is compared, so the order counts and an extra request would fail.
    EXPECT_EQ(rec.requests, (std::vector<std::string>{"Game:close", "Main:show"}));
    EXPECT_TRUE(global->GetWidgetPanelTop()->Touchable());
}

TEST_F(ResultFixture, DailyStarTiers)
{
    Steps(110);
    auto& daily = Container()->Resolve<Game::Entity::DailyDataController>();
    struct Row
    {
        int stars;
        bool slider;
        double from, to;
        int reward; // coins added at once, 0 when the tier is not full
    };
    // A tier spans five stars and pays 25 coins more than the one before. At 10 stars the slider
    // again runs from 4 to 5, and the reward is 50. At 21 stars the fourth tier is passed, so the
    // slider is hidden and nothing is paid.
    const Row rows[] = {
        {1, true, 0, 1, 0},   {3, true, 2, 3, 0},    {5, true, 4, 5, 25},  {10, true, 4, 5, 50},
        {15, true, 4, 5, 75}, {20, true, 4, 5, 100}, {21, false, 0, 0, 0},
    };
    // Counts across the rows because the daily data keeps its completions; the row for 3 stars
    // adds two to the one already there. The rows must therefore stay in rising order.
    int stars = 0;
    for (const Row& row : rows)
    {
        while (stars < row.stars)
        {
            daily.SetDailyLevelCompleted(true);
            ++stars;
        }
        // A fresh recorder for each row starts `flown` at 0, and the balance is read before OnShow
        // pays.
        Recorder rec(*bus);
        const std::int64_t before = data->Coin();
        UI_WidgetResult* result = Make(GameType::Photo);
        EXPECT_EQ(result->m_CState->SelectedIndex(), 1);
        result->OnShow();
        auto* layout = result->m_WidgetReseultDaily;
        EXPECT_EQ(layout->m_GroupSlider->Visible(), row.slider) << row.stars;
        EXPECT_EQ(data->Coin(), before + row.reward) << row.stars;
        if (row.slider)
        {
            EXPECT_EQ(layout->m_SliderGold->Value(), row.from) << row.stars;
            UiTime(0.35f);
            EXPECT_EQ(layout->m_SliderGold->Value(), row.to) << row.stars;
        }
        if (row.reward > 0)
        {
            ASSERT_TRUE(result->IsShowingReward()) << row.stars;
            EXPECT_FALSE(result->WayOnOffered()) << row.stars;
            UiTime(0.8f);
            auto* gain = result->DailyGainReward();
            EXPECT_EQ(gain->Alpha(), 1.0f);
            gain->m_Content->m_BtnCollection->FireClick();
            // A second collect must neither fly nor pay again; both sums below still equal one
            // reward.
            gain->m_Content->m_BtnCollection->FireClick();
            UiTime(0.25f);
            Steps(200);
            EXPECT_EQ(rec.flown, row.reward) << row.stars;
            EXPECT_EQ(data->Coin(), before + row.reward) << row.stars;
        }
        EXPECT_TRUE(result->WayOnOffered()) << row.stars;
        EXPECT_TRUE(global->GetWidgetPanelTop()->Touchable()) << row.stars;
        // Clears the widget away before the next row puts its own on the root.
        result->Dispose();
        Steps(1);
    }
}

TEST_F(ResultFixture, DailyButtonsCloseTheGameAndStartTheNext)
{
    Steps(110);
    Recorder rec(*bus);
    ReachLevel(4);
    UI_WidgetResult* result = Make(GameType::Quotes);
    result->OnShow();
    result->OnDailyBtnLevelClick();
    ASSERT_GE(rec.requests.size(), 1u);
    EXPECT_EQ(rec.requests[0], "Game:close"); // then the started level asks for its panel
    ASSERT_EQ(rec.started.size(), 1u);
    // The result was of a Quotes game, yet the button goes on with the highest unlocked numbered
    // level.
    EXPECT_EQ(rec.started[0].Level, data->UnlockMaxLevel());
    EXPECT_EQ(rec.started[0].Type, GameType::Common);
    // A day that still costs coins with too few coins opens the shop and starts nothing.
    data->AddGold(-data->Coin(), "test", false);
    UI_WidgetResult* other = Make(GameType::Quotes);
    other->OnShow();
    other->NextDailyClick(1, true);
    EXPECT_EQ(rec.requests.back(), "Shop:show");
    // Still the one start from before, so the refused day did not begin.
    EXPECT_EQ(rec.started.size(), 1u);
    // Exactly the price of the day: the balance going back to 0 shows that the coins were taken.
    data->AddGold(25, "test", false);
    other->NextDailyClick(1, true);
    EXPECT_EQ(data->Coin(), 0);
    ASSERT_EQ(rec.started.size(), 2u);
    // A start date sets this start apart as a daily game.
    EXPECT_FALSE(rec.started[1].StartDate.empty());
}
