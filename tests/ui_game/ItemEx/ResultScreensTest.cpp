// Pictures of the result screen: each is drawn and checked where its parts stand (kept for the eye
// when PLINDOR_SCREENS_DIR names a folder; docs/screens/ holds the committed ones).
#include "ScreenPicture.h"
#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "data/Entity/DailyDataController.h"
#include "ui_game/ItemEx/UI_WidgetResult.h"
#include "ui_shell/ItemEx/UI_CommonDailyItem.h"
#include "ui_shell/ShellFixture.h"

namespace
{
// Draws the result widget in three states (a numbered level, a level reward, a daily game) and
// compares each picture with an earlier one inside the rectangles of the expected parts. The
// widget sits straight on the toolkit root and gets a panel that ignores the hide request. Order
// matters: the bare picture comes first as the base, each widget is disposed before the next is
// made, and the level and daily progress carry over from state to state.
struct NoPanel : Game::UI::ItemEx::IResultPanel
{
    void HideResultAfter() override {}
};
} // namespace

TEST_F(ShellFixture, ResultScreensForTheEye)
{
    using TestScreens::RectOf;
    auto shot = [&](const std::string& name, int frames)
    {
        Steps(frames);
        return TestScreens::Shoot(*app, name, [&] { Steps(1); });
    };
    NoPanel panel;
    Steps(120);
    const TestScreens::Picture bare = shot("result-bare.png", 1);
    ASSERT_FALSE(bare.Empty());
    while (data->CurrentLevel() < 9)
    {
        data->CheckIncrementLevel();
    }
    // The caller must dispose the widget before making the next, or both would stand in the next
    // picture.
    auto make = [&](Game::GameType mode)
    {
        auto* result = Game::UI::ItemEx::UI_WidgetResult::CreateInstance(toolkit);
        toolkit.GetRoot().AddChild(result);
        result->MakeFullScreen();
        Container()->Inject(*result);
        result->OnCreate(&panel, mode);
        result->OnShow();
        return result;
    };
    auto* numbered = make(Game::GameType::Common);
    Steps(90);
    // A reward reached on the way is collected first; then the next-level button comes in.
    if (numbered->IsShowingReward())
    {
        numbered->GainReward()->m_Content->m_BtnCollection->FireClick();
    }
    // Waits 300 frames at most, so a button that never comes fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 300 && !numbered->WayOnOffered(); ++i)
    {
        Steps(1);
    }
    ASSERT_TRUE(numbered->WayOnOffered());
    const TestScreens::Picture level = shot("result-numbered.png", 40);
    Gui::Object* next = numbered->m_WidgetContent->m_BtnLevel;
    EXPECT_GT(level.ChangedInside(bare, RectOf(*next)), 0.3) << "the next-level button came in";
    EXPECT_GT(level.ColoursInside(RectOf(*next)), 8) << "its title";
    // The ring and the stars of its entrance, in its particle holder.
    EXPECT_EQ(numbered->Stars().Holder(),
              dynamic_cast<Game::UI::PkgCommon::UI_Btn2_Fixsize*>(next)->m_GpParticle);
    EXPECT_TRUE(numbered->Stars().Playing());
    numbered->Dispose();
    EXPECT_EQ(numbered->Stars().Object(), nullptr) << "the stars go with the widget";
    // Two more levels passed take the current one from 9 to 11, so this result is for level 10,
    // which brings a reward.
    data->CheckIncrementLevel();
    data->CheckIncrementLevel();
    auto* reward = make(Game::GameType::Common);
    const TestScreens::Picture rewarded = shot("result-level-reward.png", 150);
    EXPECT_TRUE(reward->IsShowingReward());
    // Compared with the plain result, not the bare picture, so that the result's own background
    // does not count as the reward panel.
    EXPECT_GT(rewarded.ChangedInside(level, RectOf(*reward->GainReward())), 0.2) << "the reward panel stands";
    reward->Dispose();
    auto& daily = Container()->Resolve<Game::Entity::DailyDataController>();
    // Three completions stay below five, the first count that brings a reward, so the badge is
    // drawn without a reward due.
    for (int i = 0; i < 3; ++i)
    {
        daily.SetDailyLevelCompleted(true);
    }
    auto* dailyResult = make(Game::GameType::Photo);
    const TestScreens::Picture day = shot("result-daily.png", 150);
    auto* badge = Game::UI::ItemEx::AsCommonDailyItem(dailyResult->m_WidgetReseultDaily->m_ItemDaily);
    ASSERT_NE(badge, nullptr);
    EXPECT_GT(day.ChangedInside(bare, RectOf(*badge)), 0.3) << "the day badge";
    EXPECT_EQ(dailyResult->Stars().Holder(), badge->m_GpStar) << "the star effect sits in the badge";
    dailyResult->Dispose();
}
