// The device's clock.
#include "data/Helpers/Clock.h"

#include <chrono>
#include <ctime>

namespace Game::Helpers
{

// Reads the system's wall clock and its time-zone rules.
std::int64_t SystemClock::UtcNowMilliseconds() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::LocalOffsetSeconds(std::int64_t utcSeconds) const
{
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // The offset is positive east of UTC and includes daylight saving in force at that instant.
    return static_cast<std::int64_t>(local.tm_gmtoff);
}

} // namespace Game::Helpers
