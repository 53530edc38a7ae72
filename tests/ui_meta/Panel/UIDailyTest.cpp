// The daily calendar panel on the booted game scene (today is the machine's date).
#include "ui_meta/Panel/UIDaily.h"

#include "data/Helpers/TimeHelper.h"
#include "ui_meta/ItemEx/UI_DailyItem.h"
#include "ui_meta/MetaFixture.h"
#include "ui_meta/Panel/DailyCalendar.h"
#include "ui_shell/UIShopData.h"

using Framework::UI::EState;
using Game::Helpers::DateTime;
using Game::UI::ItemEx::UI_DailyItem;
using Game::UI::Meta::DailyCalendar;
using Game::UI::Panel::UIDaily;

class DailyFixture : public MetaFixture
{
protected:
    void SetUp() override
    {
        MetaFixture::SetUp();
        today = Container()->Resolve<Game::Helpers::TimeHelper>().LocalToday();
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
        const int index = DailyCalendar::FirstCellOffset(today) + day - 1;
        return dynamic_cast<UI_DailyItem*>(panel.m_Content->m_ListDaily->GetChildAt(index));
    }

    DateTime today;
    Game::Entity::DailyDataController* daily = nullptr;
    std::string shopReturn;

private:
    Di::Connection _shopWatch;
};

TEST_F(DailyFixture, GridHeaderAndTodayFollowTheCalendar)
{
    auto* panel = Open<UIDaily>("Daily");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_Content->m_DailyTop->m_YearMonth->GetText(), DailyCalendar::YearMonthText(today));
    EXPECT_EQ(panel->m_Content->m_DailyTop->m_DayIndex->GetText(), std::to_string(today.Day));
    Gui::List& cells = *panel->m_Content->m_ListDaily;
    ASSERT_EQ(cells.NumChildren(), 37);
    const int offset = DailyCalendar::FirstCellOffset(today);
    const int days = today.DaysInMonth();
    for (int i = 0; i < cells.NumChildren(); ++i)
    {
        EXPECT_EQ(cells.GetChildAt(i)->Visible(), i >= offset && i < offset + days) << i;
    }
    UI_DailyItem* now = Cell(*panel, today.Day);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->m_DayNum->GetText(), std::to_string(today.Day));
    EXPECT_EQ(now->m_Selected->SelectedIndex(), 0);
    EXPECT_EQ(now->m_TextStatus->SelectedIndex(), 1);
    EXPECT_EQ(panel->m_Content->m_BtnPlay->m_Text->SelectedIndex(), 0);
    EXPECT_EQ(panel->m_Content->m_Slider->m_Title->GetText(), "0/20");
    if (today.Day < days)
    {
        UI_DailyItem* tomorrow = Cell(*panel, today.Day + 1);
        EXPECT_EQ(tomorrow->m_Played->SelectedIndex(), 2);
        EXPECT_EQ(tomorrow->m_Selected->SelectedIndex(), 1);
        int picks = 0;
        auto watch = bus->Subscribe<Game::Signal::UIDailyItemSignal>([&picks](const auto&) { ++picks; });
        tomorrow->FireClick();
        EXPECT_EQ(picks, 0);
    }
}

TEST_F(DailyFixture, TodayPlaysFreeAndStartsWithItsDate)
{
    auto* panel = Open<UIDaily>("Daily");
    ASSERT_NE(panel, nullptr);
    panel->m_Content->m_BtnPlay->FireClick();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].StartDate, today.ToDateText());
    EXPECT_EQ(starts[0].Type, daily->GetTodayDailyInfo().GameType);
    EXPECT_GE(starts[0].Level, 1);
    EXPECT_FALSE(starts[0].Force);
    EXPECT_TRUE(Requested("Daily:2"));
}

TEST_F(DailyFixture, APastDayOpensForExactlyTwentyFiveCoins)
{
    if (today.Day == 1)
    {
        GTEST_SKIP() << "no past day on the 1st";
    }
    data->AddGold(25 - data->Coin(), "test", false);
    auto* panel = Open<UIDaily>("Daily");
    ASSERT_NE(panel, nullptr);
    Cell(*panel, 1)->FireClick();
    EXPECT_EQ(panel->SelectedDate().Day, 1);
    EXPECT_EQ(Cell(*panel, 1)->m_Selected->SelectedIndex(), 0);
    EXPECT_EQ(Cell(*panel, today.Day)->m_Selected->SelectedIndex(), 1);
    EXPECT_EQ(panel->m_Content->m_BtnPlay->m_Text->SelectedIndex(), 1);
    panel->m_Content->m_BtnPlay->FireClick();
    EXPECT_EQ(data->Coin(), 0);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].StartDate, (DateTime{today.Year, today.Month, 1}).ToDateText());
    EXPECT_TRUE(daily->HasGoldUnlock(1));
    EXPECT_EQ(daily->MonthDaily().CurrentDaily, 1);
    EXPECT_TRUE(shopReturn.empty());
}

TEST_F(DailyFixture, APastDayWithTwentyFourCoinsOpensTheShopInstead)
{
    if (today.Day == 1)
    {
        GTEST_SKIP() << "no past day on the 1st";
    }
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
    Game::Entity::DailyEntity done = daily->GetDailyEntityById(today.Day);
    done.Status = Game::Entity::DailyEntity::StatusCompleted;
    daily->UpdateDailyEntity(done);
    auto* panel = Open<UIDaily>("Daily");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Cell(*panel, today.Day)->m_Played->SelectedIndex(), 1);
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
