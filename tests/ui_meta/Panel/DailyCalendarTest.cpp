// Where the calendar grid puts a month's days, and its header text.
#include "ui_meta/Panel/DailyCalendar.h"

#include <gtest/gtest.h>

using Game::Helpers::DateTime;
using Game::UI::Meta::DailyCalendar;

TEST(DailyCalendar, TheFirstSitsAfterOneHiddenCellPerWeekday)
{
    struct Case
    {
        DateTime month;
        int offset;
        int days;
    };
    const Case cases[] = {
        {DateTime{2026, 2, 14}, 0, 28}, // starts on a Sunday
        {DateTime{2026, 8, 31}, 6, 31}, // starts on a Saturday
        {DateTime{2024, 2, 10}, 4, 29}, // a leap February starting on a Thursday
        {DateTime{1969, 12, 5}, 1, 31}, // before 1970: a Monday
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DailyCalendar::FirstCellOffset(c.month), c.offset) << c.month.ToDateText();
        DateTime date;
        for (int cell = 0; cell < c.offset; ++cell)
        {
            EXPECT_FALSE(DailyCalendar::CellDate(cell, c.month, date)) << cell;
        }
        ASSERT_TRUE(DailyCalendar::CellDate(c.offset, c.month, date));
        EXPECT_EQ(date.Day, 1);
        EXPECT_EQ(date.Month, c.month.Month);
        ASSERT_TRUE(DailyCalendar::CellDate(c.offset + c.days - 1, c.month, date));
        EXPECT_EQ(date.Day, c.days);
        EXPECT_FALSE(DailyCalendar::CellDate(c.offset + c.days, c.month, date));
    }
    // Six hidden cells and 31 days: the 37 cells of the grid are enough.
    DateTime last;
    EXPECT_TRUE(DailyCalendar::CellDate(36, DateTime{2026, 8, 1}, last));
    EXPECT_EQ(last.Day, 31);
}

TEST(DailyCalendar, HeaderPutsTheYearAboveTheMonthInCapitals)
{
    EXPECT_EQ(DailyCalendar::YearMonthText(DateTime{2026, 12, 27}), "2026\nDECEMBER");
    EXPECT_EQ(DailyCalendar::YearMonthText(DateTime{2027, 1, 1}), "2027\nJANUARY");
}
