// A calendar date and time without a time zone (the local wall clock or UTC, as the caller says).
#pragma once

#include <cstdint>
#include <string>

namespace Game::Helpers
{

struct DateTime
{
    int Year = 1970;
    int Month = 1; // 1..12
    int Day = 1; // 1..31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;

    // The date and time `seconds` after 1970-01-01 00:00:00 (no zone conversion).
    static DateTime FromSeconds(std::int64_t seconds, int millisecond = 0);
    // Whole seconds from 1970-01-01 00:00:00 to this date and time, read without a zone.
    std::int64_t ToSeconds() const;
    // The same day at 00:00:00.
    DateTime Date() const;
    // A new date `days` days later (earlier when negative), same time of day.
    DateTime AddDays(int days) const;
    // Days in this date's month.
    int DaysInMonth() const;
    // "yyyy-MM-dd".
    std::string ToDateText() const;
    // The month's English name in capitals, "JANUARY" to "DECEMBER" (January for a month out of range).
    std::string MonthName() const;
    // Parses "yyyy-MM-dd"; false for any other text or an impossible date.
    static bool TryParseDate(const std::string& text, DateTime& out);

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Days from 1970-01-01 to the given civil date (negative before it).
std::int64_t DaysFromCivil(int year, int month, int day);
int DaysInMonth(int year, int month);

} // namespace Game::Helpers
