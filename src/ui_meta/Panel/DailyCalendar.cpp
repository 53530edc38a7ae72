// The calendar grid's arithmetic: days to cells and the header's text.
#include "ui_meta/Panel/DailyCalendar.h"

namespace Game::UI::Meta
{

// Maps the cells of a grid with Sunday first to the days of a month, using only the year and month
// of the given date.
int DailyCalendar::FirstCellOffset(const Helpers::DateTime& date)
{
    // 1970-01-01 was a Thursday (4).
    const std::int64_t days = Helpers::DaysFromCivil(date.Year, date.Month, 1);
    // The second +7 matters before 1970, where % gives a negative remainder: December 1969 starts
    // at day -31, giving -6 and then 1, a Monday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

bool DailyCalendar::CellDate(int cellIndex, const Helpers::DateTime& anyDayOfMonth, Helpers::DateTime& out)
{
    const int offset = FirstCellOffset(anyDayOfMonth);
    // With offset 4, cell 4 is day 1 and cell 3 gives 0, which is refused with out untouched.
    const int day = cellIndex - offset + 1;
    if (day < 1 || day > Helpers::DaysInMonth(anyDayOfMonth.Year, anyDayOfMonth.Month))
    {
        return false;
    }
    out = Helpers::DateTime{anyDayOfMonth.Year, anyDayOfMonth.Month, day};
    return true;
}

std::string DailyCalendar::YearMonthText(const Helpers::DateTime& date)
{
    return std::to_string(date.Year) + "\n" + date.MonthName();
}

} // namespace Game::UI::Meta
