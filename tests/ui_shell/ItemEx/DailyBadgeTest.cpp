// The day badge of the daily calendar.
#include "data/Entity/DailyDataController.h"
#include "ui/Controller.h"
#include "ui/TextField.h"
#include "ui_shell/ItemEx/UI_CommonDailyItem.h"
#include "ui_shell/ShellFixture.h"

using Game::Entity::DailyDataController;
using Game::UI::ItemEx::UI_CommonDailyItem;

TEST_F(ShellFixture, BadgeShowsTodayAndPlayShowsWithoutAnEarlierShow)
{
    // The calendar controller is resolved from the booted scene, so the frames must run before
    // Container() is asked for it.
    Steps(110);
    auto& daily = Container()->Resolve<DailyDataController>();
    const Game::Entity::DailyInfo info = daily.GetTodayDailyInfo();
    {
        // ShowPlay before any Show reads today itself.
        auto* badge =
            Game::UI::ItemEx::AsCommonDailyItem(toolkit.CreateObjectFromURL(UI_CommonDailyItem::URL));
        ASSERT_NE(badge, nullptr);
        Container()->Inject(*badge);
        Game::Entity::DailyEntity done;
        // The entity's id is today's day number, so ShowPlay finds it equal to the today it is
        // given and moves the today controller to 1.
        done.Id = info.Today.Day;
        done.Status = 1;
        badge->ShowPlay(done, info.Today);
        EXPECT_EQ(badge->m_CToday->SelectedIndex(), 1);
        EXPECT_EQ(badge->m_CBg->SelectedIndex(), 2);
        EXPECT_EQ(badge->m_CState->SelectedIndex(), 1);
        EXPECT_FALSE(badge->Touchable());
        badge->Dispose();
    }
    auto* badge = Game::UI::ItemEx::AsCommonDailyItem(toolkit.CreateObjectFromURL(UI_CommonDailyItem::URL));
    Container()->Inject(*badge);
    // This is a copy, so the new status has to go back through UpdateDailyEntity. Show takes only
    // the star flag and has no other way to learn of it.
    Game::Entity::DailyEntity today = daily.GetDailyEntityById(info.DailyDate.Day);
    today.Status = 1;
    daily.UpdateDailyEntity(today);
    for (bool hideStar : {false, true})
    {
        badge->Show(hideStar);
        EXPECT_EQ(badge->m_Title->GetText(), std::to_string(info.DailyDate.Day));
        // The background page is the game type's number minus 2, so type 2 picks page 0 and type 3
        // picks page 1.
        EXPECT_EQ(badge->m_CBg->SelectedIndex(), static_cast<int>(info.GameType) - 2);
        EXPECT_EQ(badge->m_CToday->SelectedIndex(), info.DailyDate.Day == info.Today.Day ? 1 : 0);
        // The stored status is 1 in both rounds, so only the flag decides: false gives state 1,
        // true gives 0. The same badge is used again, so the second Show must also replace the
        // state left by the first.
        EXPECT_EQ(badge->m_CState->SelectedIndex(), hideStar ? 0 : 1) << hideStar;
    }
}
