// The clock the game reads the time from: the system's, or a fixed one in tests.
#pragma once

#include <cstdint>

namespace Game::Helpers
{

// Source of the current time. Bound once in the game container; tests bind a ManualClock.
class IClock
{
public:
    virtual ~IClock() = default;
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t UtcNowMilliseconds() const = 0;
    // Offset of the local wall clock from UTC, in seconds, at the given UTC instant.
    virtual std::int64_t LocalOffsetSeconds(std::int64_t utcSeconds) const = 0;
};

// The device's clock and time zone.
class SystemClock final : public IClock
{
public:
    std::int64_t UtcNowMilliseconds() const override;
    std::int64_t LocalOffsetSeconds(std::int64_t utcSeconds) const override;
};

// A clock that stands still until told otherwise, with a fixed time-zone offset.
class ManualClock final : public IClock
{
public:
    explicit ManualClock(std::int64_t utcMilliseconds = 0, std::int64_t offsetSeconds = 0)
        : _utcMilliseconds(utcMilliseconds), _offsetSeconds(offsetSeconds)
    {
    }

    std::int64_t UtcNowMilliseconds() const override { return _utcMilliseconds; }
    std::int64_t LocalOffsetSeconds(std::int64_t) const override { return _offsetSeconds; }

    void SetUtcMilliseconds(std::int64_t value) { _utcMilliseconds = value; }
    void AdvanceSeconds(std::int64_t seconds) { _utcMilliseconds += seconds * 1000; }
    void SetOffsetSeconds(std::int64_t value) { _offsetSeconds = value; }

private:
    std::int64_t _utcMilliseconds;
    std::int64_t _offsetSeconds;
};

} // namespace Game::Helpers
