// Civil calendar arithmetic on the proleptic Gregorian calendar.
#include "data/Helpers/DateTime.h"

#include <cstdio>

namespace Game::Helpers
{

// Converts between calendar dates and seconds counted from 1970-01-01, applying no time zone.
// DaysFromCivil and FromSeconds are inverses: both start the year in March, so a leap day falls at
// its end, and group years into 400-year eras of 146097 days. AddDays goes through seconds and
// back, which carries months and years.
std::int64_t DaysFromCivil(int year, int month, int day)
{
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    // Subtracting 399 makes the division round down for negative years: -1 belongs to era -1, not
    // 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    // Gives the days before a month counted from March: April is month 1, (153 + 2) / 5 = 31.
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
    {
        return 0;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

DateTime DateTime::FromSeconds(std::int64_t seconds, int millisecond)
{
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Times before 1970 need a non-negative rest: -1 second becomes day -1 with 86399 seconds,
    // which is 23:59:59 on 1969-12-31.
    if (rest < 0)
    {
        rest += 86400;
        days -= 1;
    }
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. Day 1460 gives 1459 / 365 = 3, so the leap
    // day stays in year 3 instead of opening year 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    DateTime result;
    result.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    result.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February end the March-based year, so they belong to the next calendar year.
    result.Year = static_cast<int>(yoe + era * 400 + (result.Month <= 2 ? 1 : 0));
    result.Hour = static_cast<int>(rest / 3600);
    result.Minute = static_cast<int>(rest % 3600 / 60);
    result.Second = static_cast<int>(rest % 60);
    result.Millisecond = millisecond;
    return result;
}

std::int64_t DateTime::ToSeconds() const
{
    // Milliseconds are left out; AddDays passes them on separately.
    return DaysFromCivil(Year, Month, Day) * 86400 + Hour * 3600 + Minute * 60 + Second;
}

DateTime DateTime::Date() const
{
    DateTime d = *this;
    d.Hour = d.Minute = d.Second = d.Millisecond = 0;
    return d;
}

DateTime DateTime::AddDays(int days) const
{
    DateTime moved = FromSeconds(ToSeconds() + static_cast<std::int64_t>(days) * 86400, Millisecond);
    return moved;
}

int DateTime::DaysInMonth() const
{
    return Helpers::DaysInMonth(Year, Month);
}

std::string DateTime::MonthName() const
{
    static constexpr const char* Months[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                             "MAY",       "JUNE",     "JULY",     "AUGUST",
                                             "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
    // A month outside 1 to 12 gives JANUARY rather than reading past the table.
    return Months[Month >= 1 && Month <= 12 ? Month - 1 : 0];
}

std::string DateTime::ToDateText() const
{
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02d", Year, Month, Day);
    return buffer;
}

bool DateTime::TryParseDate(const std::string& text, DateTime& out)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
    {
        return false;
    }
    // Checking each digit first means stoi cannot throw or accept a sign or space.
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    {
        if (text[i] < '0' || text[i] > '9')
        {
            return false;
        }
    }
    DateTime d;
    d.Year = std::stoi(text.substr(0, 4));
    d.Month = std::stoi(text.substr(5, 2));
    d.Day = std::stoi(text.substr(8, 2));
    // The day limit depends on the year: 2024-02-29 passes and 2023-02-29 fails. On any failure
    // out keeps its old value.
    if (d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > Helpers::DaysInMonth(d.Year, d.Month))
    {
        return false;
    }
    out = d;
    return true;
}

} // namespace Game::Helpers
