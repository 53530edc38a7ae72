// The time source of the library, injectable for tests.
#pragma once

#include <cstdint>
#include <functional>

namespace ContentLib
{

// Returns the current Unix time in whole seconds.
using Clock = std::function<std::int64_t()>;

// The system clock.
Clock SystemClock();

} // namespace ContentLib
