// Time stamps of stored times and the countdown texts of offers and ad-free time.
#pragma once

#include "data/Helpers/Clock.h"
#include "data/Helpers/DateTime.h"

#include <cstdint>
#include <string>

namespace Game::Helpers
{

// Reads its clock on every call; one instance is bound in the game container.
// `tenBits` true asks for whole seconds, false for milliseconds, as in the stored records.
class TimeHelper
{
public:
    static constexpr std::int64_t SEC_DAY = 86400;
    static constexpr std::int64_t SEC_H = 3600;
    static constexpr std::int64_t SEC_M = 60;

    explicit TimeHelper(const IClock& clock) : _clock(&clock) {}

    // Seconds (or ms) since 1970-01-01 00:00:00 UTC, rounded to nearest, halves to even.
    std::int64_t GetTimeStamp(bool tenBits = true) const { return GetUtcTimeStamp(tenBits); }
    std::int64_t GetUtcTimeStamp(bool tenBits = true) const;
    // The local wall clock read as if it were UTC.
    std::int64_t GetLocalTimeStamp(bool tenBits = true) const;
    // The stamp of 00:00 UTC of the current UTC day.
    std::int64_t GetUtcDayZero(bool tenBits = true) const;
    // 1970-01-01 00:00 UTC as a local date and time.
    DateTime GetStartTimeStamp() const;
    // The local date and time now, and today's local date at 00:00.
    DateTime LocalNow() const;
    DateTime LocalToday() const { return LocalNow().Date(); }

    // dateTime minus the epoch with no zone conversion.
    static std::int64_t DateToTimeStamp(const DateTime& dateTime, bool tenBits = true);

    // Short countdown: "{0}d", "{0}d {1}h {2}m", "{0}h", "{0}h {1}m {2}s", "{0}m {1}s".
    // Times of one second or less read "0m 0s".
    static std::string FormatSec(std::int64_t sec);
    // Long duration: "{0} MINUTES", "{0} HOURS", "{0:0.0} HOURS".
    static std::string FormatSecFull(std::int32_t sec);

private:
    const IClock* _clock;
};

} // namespace Game::Helpers
