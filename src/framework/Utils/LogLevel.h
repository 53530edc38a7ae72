// The flag set that chooses which of the framework logger's levels write, and its helpers.
#pragma once

#include <cstdint>

namespace Framework::Utils
{

// Flags of the framework log; any combination is a level: 0 writes nothing, 15 everything.
enum class LogLevel : std::int32_t
{
    VERBOSE = 1,
    INFO = 2,
    WARN = 4,
    ERROR = 8,
};

constexpr LogLevel operator|(LogLevel a, LogLevel b)
{
    return static_cast<LogLevel>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr LogLevel operator&(LogLevel a, LogLevel b)
{
    return static_cast<LogLevel>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

constexpr LogLevel operator~(LogLevel a)
{
    return static_cast<LogLevel>(~static_cast<std::int32_t>(a));
}

// Operations on a LogLevel value.
class LogLevelExtend
{
public:
    // self becomes self OR other.
    static constexpr void Add(LogLevel& self, LogLevel other) { self = self | other; }

    // self becomes self AND NOT other.
    static constexpr void Remove(LogLevel& self, LogLevel other) { self = self & ~other; }

    // A subset test despite its name: true when every flag of other is also set in self, so it is
    // true for other = 0 and for any other contained in self, and Equal(INFO, INFO | WARN) is false.
    // Callers rely on this meaning.
    static constexpr bool Equal(LogLevel self, LogLevel other)
    {
        return static_cast<std::int32_t>(other & ~self) == 0;
    }
};

} // namespace Framework::Utils
