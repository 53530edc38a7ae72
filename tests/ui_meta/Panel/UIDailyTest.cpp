// The daily calendar panel on the booted game scene, on fixed dates of the game's clock; every
// expected grid place and text is written out by hand.
#include "ui_meta/Panel/UIDaily.h"

#include "data/Helpers/Clock.h"
#include "ui_meta/ItemEx/UI_DailyItem.h"
#include "ui_meta/MetaFixture.h"
#include "ui_shell/UIShopData.h"

#include <cstdint>
#include <memory>
#include <string>

using Framework::UI::EState;
using Game::UI::ItemEx::UI_DailyItem;
using Game::UI::Panel::UIDaily;

namespace
{
// One day of the calendar as the player lives it: the date, then what the grid must show.
struct CalendarDay
{
    int day;
    // The UTC stamp of 12:00 on that day, worked out by hand.
    std::int64_t noonUtcSeconds;
    const char* header;
    // The day's and its month's 1st's dates as a started daily names them.
    const char* dateText;
    const char* firstText;
    // Hidden cells before the 1st (the 1st's weekday, Sunday 0) and the month's length.
    int offset;
    int days;
};

// 2026-04-30, a Thursday at the end of a month that starts on a Wednesday.
constexpr CalendarDay MonthEnd{30, 1777550400, "2026\nAPRIL", "2026-04-30", "2026-04-01", 3, 30};
// 2028-02-29, a Tuesday, the last day of a leap February that starts on a Tuesday.
constexpr CalendarDay LeapDay{29, 1835438400, "2028\nFEBRUARY", "2028-02-29", "2028-02-01", 2, 29};
} // namespace

class DailyFixture : public MetaFixture
{
protected:
    explicit DailyFixture(const CalendarDay& day = MonthEnd) : on(day)
    {
        // The zone offset is 0: the local date is the UTC date.
        clock = std::make_shared<Game::Helpers::ManualClock>(day.noonUtcSeconds * 1000, 0);
    }

    void SetUp() override
    {
        MetaFixture::SetUp();
        daily = &Container()->Resolve<Game::Entity::DailyDataController>();
        _shopWatch = bus->Subscribe<Game::Signal::UISignal>(
            [this](const Game::Signal::UISignal& s)
            {
                if (s.Name == "Shop" && s.eState == EState::EShow)
                {
                    auto shop = std::dynamic_pointer_cast<Game::UI::UIShopData>(s.data);
                    shopReturn = shop ? shop->PreUI : "none";
                }
            });
    }
    UI_DailyItem* Cell(UIDaily& panel, int day)
    {
        return dynamic_cast<UI_DailyItem*>(panel.m_Content->m_ListDaily->GetChildAt(on.offset + day - 1));
    }

    CalendarDay on;
    Game::Entity::DailyDataController* daily = nullptr;
    std::string shopReturn;

private:
    Di::Connection _shopWatch;
};

class DailyOnADay : public DailyFixture, public ::testing::WithParamInterface<CalendarDay>
{
protected:
    DailyOnADay() : DailyFixture(GetParam()) {}
};

// The first of a month (no past day), a month's end (no future day) and a leap day.
INSTANTIATE_TEST_SUITE_P(Days, DailyOnADay,
                         ::testing::Values(CalendarDay{1, 1772366400, "2026\nMARCH", "2026-03-01",
                                                       "2026-03-01", 0, 31},
                                           MonthEnd, LeapDay));

// Days with days before them in their month.
class DailyWithPastDays : public DailyOnADay
{
};
INSTANTIATE_TEST_SUITE_P(Days, DailyWithPastDays, ::testing::Values(MonthEnd, LeapDay));

TEST_P(DailyOnADay, GridHeaderAndTodayFollowTheCalendar)
{
    auto* panel = Open<UIDaily>("Daily");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_Content->m_DailyTop->m_YearMonth->GetText(), on.header);
    EXPECT_EQ(panel->m_Content->m_DailyTop->m_DayIndex->GetText(), std::to_string(on.day));
    Gui::List& cells = *panel->m_Content->m_ListDaily;
    ASSERT_EQ(cells.NumChildren(), 37);
    for (int i = 0; i < cells.NumChildren(); ++i)
    {
        EXPECT_EQ(cells.GetChildAt(i)->Visible(), i >= on.offset && i < on.offset + on.days) << i;
    }
    for (int day = 1; day <= on.days; ++day)
    {
        UI_DailyItem* cell = Cell(*panel, day);
        ASSERT_NE(cell, nullptr) << day;
        EXPECT_EQ(cell->m_DayNum->GetText(), std::to_string(day));
        if (day == on.day)
        {
            // Today: picked, marked as today, open.
            EXPECT_EQ(cell->m_Selected->SelectedIndex(), 0);
            EXPECT_EQ(cell->m_TextStatus->SelectedIndex(), 1);
            EXPECT_EQ(cell->m_Played->SelectedIndex(), 0);
        }
        else if (day < on.day)
        {
            // A past day: open, not picked, not today.
            EXPECT_EQ(cell->m_Played->SelectedIndex(), 0) << day;
            EXPECT_EQ(cell->m_Selected->SelectedIndex(), 1) << day;
            EXPECT_EQ(cell->m_TextStatus->SelectedIndex(), 0) << day;
        }
        else
        {
            // A day still to come: its own looks, not picked.
            EXPECT_EQ(cell->m_Played->SelectedIndex(), 2) << day;
            EXPECT_EQ(cell->m_BgState->SelectedIndex(), 4) << day;
            EXPECT_EQ(cell->m_Selected->SelectedIndex(), 1) << day;
        }
    }
    EXPECT_EQ(panel->m_Content->m_BtnPlay->m_Text->SelectedIndex(), 0);
    EXPECT_EQ(panel->m_Content->m_Slider->m_Title->GetText(), "0/20");
    // A tap on a day to come picks nothing; the last day of the month is one unless it is today.
    if (on.day < on.days)
    {
        int picks = 0;
        auto watch = bus->Subscribe<Game::Signal::UIDailyItemSignal>([&picks](const auto&) { ++picks; });
        Cell(*panel, on.days)->FireClick();
        EXPECT_EQ(picks, 0);
        EXPECT_EQ(Cell(*panel, on.day)->m_Selected->SelectedIndex(), 0);
    }
}

TEST_P(DailyOnADay, TodayPlaysFreeAndStartsWithItsDate)
{
    auto* panel = Open<UIDaily>("Daily");
    ASSERT_NE(panel, nullptr);
    panel->m_Content->m_BtnPlay->FireClick();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].StartDate, on.dateText);
    // A new player's first daily is a picture challenge.
    EXPECT_EQ(starts[0].Type, Game::GameType::Photo);
    EXPECT_GE(starts[0].Level, 1);
    EXPECT_FALSE(starts[0].Force);
    EXPECT_TRUE(Requested("Daily:2"));
}

TEST_P(DailyWithPastDays, APastDayOpensForExactlyTwentyFiveCoins)
{
    data->AddGold(25 - data->Coin(), "test", false);
    auto* panel = Open<UIDaily>("Daily");
    ASSERT_NE(panel, nullptr);
    Cell(*panel, 1)->FireClick();
    EXPECT_EQ(panel->SelectedDate().Day, 1);
    EXPECT_EQ(Cell(*panel, 1)->m_Selected->SelectedIndex(), 0);
    EXPECT_EQ(Cell(*panel, on.day)->m_Selected->SelectedIndex(), 1);
    EXPECT_EQ(panel->m_Content->m_BtnPlay->m_Text->SelectedIndex(), 1);
    panel->m_Content->m_BtnPlay->FireClick();
    EXPECT_EQ(data->Coin(), 0);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].StartDate, on.firstText);
    // The paid day takes the month's next picture challenge (today's holds the first).
    EXPECT_NE(std::find(log.begin(), log.end(), "-----> _dailyInfo.GameType : Photo, LevelNo : 2"),
              log.end());
    EXPECT_TRUE(daily->HasGoldUnlock(1));
    EXPECT_EQ(daily->MonthDaily().CurrentDaily, 1);
    EXPECT_TRUE(shopReturn.empty());
}

TEST_P(DailyWithPastDays, APastDayWithTwentyFourCoinsOpensTheShopInstead)
{
    data->AddGold(24 - data->Coin(), "test", false);
    auto* panel = Open<UIDaily>("Daily");
    ASSERT_NE(panel, nullptr);
    Cell(*panel, 1)->FireClick();
    panel->m_Content->m_BtnPlay->FireClick();
    EXPECT_EQ(data->Coin(), 24);
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(daily->HasGoldUnlock(1));
    EXPECT_EQ(shopReturn, "Daily");
    UiTime(0.5f);
    EXPECT_TRUE(Requested("Daily:2"));
}

TEST_F(DailyFixture, ACompletedDayOnlyShowsTheTip)
{
    Game::Entity::DailyEntity done = daily->GetDailyEntityById(30);
    done.Status = Game::Entity::DailyEntity::StatusCompleted;
    daily->UpdateDailyEntity(done);
    auto* panel = Open<UIDaily>("Daily");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Cell(*panel, 30)->m_Played->SelectedIndex(), 1);
    panel->m_Content->m_BtnPlay->FireClick();
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(global->GetTipPanelIsShow());
    EXPECT_FALSE(Requested("Daily:2"));
}

TEST_F(DailyFixture, ReturnShowsHomeAndClosesTheCalendar)
{
    auto* panel = Open<UIDaily>("Daily");
    ASSERT_NE(panel, nullptr);
    panel->OnBackClick();
    panel->OnBackClick();
    UiTime(0.5f);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "Daily:2"), 1);
    EXPECT_TRUE(Requested("Main:0"));
}
