// Time stamps and countdown texts.
#include "data/Helpers/TimeHelper.h"

#include <cmath>
#include <cstdio>

namespace Game::Helpers
{
namespace
{
// Milliseconds to whole seconds, rounded to nearest with halves to the even neighbour.
std::int64_t RoundToSeconds(std::int64_t milliseconds)
{
    // Division truncates toward zero, so -1500 first gives -1 and a rest of -500; the correction
    // below makes that -2 and 500, keeping the rest in 0..999.
    std::int64_t seconds = milliseconds / 1000;
    std::int64_t rest = milliseconds % 1000;
    if (rest < 0)
    {
        rest += 1000;
        seconds -= 1;
    }
    // 1500 and 2500 both give 2. The odd test compares with 0 because the remainder of a negative
    // odd number is -1.
    if (rest > 500 || (rest == 500 && seconds % 2 != 0))
    {
        seconds += 1;
    }
    return seconds;
}

std::int64_t Stamp(std::int64_t milliseconds, bool tenBits)
{
    return tenBits ? RoundToSeconds(milliseconds) : milliseconds;
}
} // namespace

std::int64_t TimeHelper::GetUtcTimeStamp(bool tenBits) const
{
    return Stamp(_clock->UtcNowMilliseconds(), tenBits);
}

std::int64_t TimeHelper::GetLocalTimeStamp(bool tenBits) const
{
    // One clock reading serves both the offset lookup and the sum, so the offset belongs to the
    // instant being shifted.
    const std::int64_t utcMs = _clock->UtcNowMilliseconds();
    const std::int64_t offset = _clock->LocalOffsetSeconds(utcMs / 1000);
    return Stamp(utcMs + offset * 1000, tenBits);
}

std::int64_t TimeHelper::GetUtcDayZero(bool tenBits) const
{
    // Cut to whole seconds, not rounded as in Stamp: rounding up in the day's last half second
    // would give the next day's zero.
    std::int64_t seconds = _clock->UtcNowMilliseconds() / 1000;
    // The double remainder keeps the amount taken off in 0..86399 before 1970 too: second -1 loses
    // 86399 and becomes -86400.
    seconds -= ((seconds % SEC_DAY) + SEC_DAY) % SEC_DAY;
    return tenBits ? seconds : seconds * 1000;
}

DateTime TimeHelper::GetStartTimeStamp() const
{
    // The offset in force at second 0 is itself the local time then: an offset of 3600 gives 01:00
    // on 1970-01-01.
    return DateTime::FromSeconds(_clock->LocalOffsetSeconds(0));
}

DateTime TimeHelper::LocalNow() const
{
    const std::int64_t utcMs = _clock->UtcNowMilliseconds();
    const std::int64_t localMs = utcMs + _clock->LocalOffsetSeconds(utcMs / 1000) * 1000;
    std::int64_t seconds = localMs / 1000;
    std::int64_t ms = localMs % 1000;
    if (ms < 0)
    {
        // Borrows a second so the millisecond part stays in 0..999: -1 ms becomes second -1 and
        // 999 ms.
        ms += 1000;
        seconds -= 1;
    }
    return DateTime::FromSeconds(seconds, static_cast<int>(ms));
}

std::int64_t TimeHelper::DateToTimeStamp(const DateTime& dateTime, bool tenBits)
{
    // ToSeconds drops the milliseconds, so they are added back before Stamp rounds: 10 s and 600
    // ms gives 11.
    const std::int64_t ms = dateTime.ToSeconds() * 1000 + dateTime.Millisecond;
    return Stamp(ms, tenBits);
}

std::string TimeHelper::FormatSec(std::int64_t sec)
{
    // The text runs one second behind the input: 61 reads "1m 0s".
    std::int64_t s = sec - 1;
    if (s < 0)
    {
        s = 0;
    }
    char buffer[64];
    // Strictly greater, so s = 86400 falls to the hours branch and reads "24h"; s = 90060 reads
    // "1d 1h 1m".
    if (s > SEC_DAY)
    {
        const std::int64_t days = s / SEC_DAY;
        const std::int64_t hours = s % SEC_DAY / SEC_H;
        const std::int64_t minutes = s % SEC_H / SEC_M;
        if (hours == 0 && minutes == 0)
        {
            std::snprintf(buffer, sizeof(buffer), "%lldd", static_cast<long long>(days));
        }
        else
        {
            std::snprintf(buffer, sizeof(buffer), "%lldd %lldh %lldm", static_cast<long long>(days),
                          static_cast<long long>(hours), static_cast<long long>(minutes));
        }
    }
    else if (s > SEC_H)
    {
        const std::int64_t hours = s / SEC_H;
        const std::int64_t minutes = s % SEC_H / SEC_M;
        const std::int64_t seconds = s % SEC_M;
        // Seconds are dropped along with zero minutes: s = 7205 reads "2h".
        if (minutes == 0)
        {
            std::snprintf(buffer, sizeof(buffer), "%lldh", static_cast<long long>(hours));
        }
        else
        {
            std::snprintf(buffer, sizeof(buffer), "%lldh %lldm %llds", static_cast<long long>(hours),
                          static_cast<long long>(minutes), static_cast<long long>(seconds));
        }
    }
    else
    {
        std::snprintf(buffer, sizeof(buffer), "%lldm %llds", static_cast<long long>(s / SEC_M),
                      static_cast<long long>(s % SEC_M));
    }
    return buffer;
}

std::string TimeHelper::FormatSecFull(std::int32_t sec)
{
    char buffer[64];
    if (sec < 3600)
    {
        // Part minutes count as whole ones: 61 seconds reads "2 MINUTES".
        const float minutes = std::ceil(static_cast<float>(sec) / 60.0f);
        std::snprintf(buffer, sizeof(buffer), "%d MINUTES", static_cast<int>(minutes));
    }
    else if (sec % 3600 == 0)
    {
        std::snprintf(buffer, sizeof(buffer), "%d HOURS", sec / 3600);
    }
    else
    {
        std::snprintf(buffer, sizeof(buffer), "%.1f HOURS",
                      static_cast<double>(static_cast<float>(sec) / 3600.0f));
    }
    return buffer;
}

} // namespace Game::Helpers
