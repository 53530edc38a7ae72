// The arithmetic of the calendar grid: where a month's days sit and the header's text.
#pragma once

#include "data/Helpers/DateTime.h"

#include <string>

namespace Game::UI::Meta
{

// Pure functions of the calendar panel; no state.
class DailyCalendar
{
public:
    // The coins that open a past day.
    static constexpr int UnlockCost = 25;
    // The reason the coins are taken with.
    static constexpr const char* UnlockReason = "Daily解锁";

    // The weekday of the 1st of `date`'s month, Sunday 0 to Saturday 6: the number of hidden cells
    // before it.
    static int FirstCellOffset(const Helpers::DateTime& date);
    // The date a grid cell shows: false for a cell before the 1st or after the month's last day.
    static bool CellDate(int cellIndex, const Helpers::DateTime& anyDayOfMonth, Helpers::DateTime& out);
    // "yyyy\nMONTH": the year above the month's English name in capitals.
    static std::string YearMonthText(const Helpers::DateTime& date);
};

} // namespace Game::UI::Meta
