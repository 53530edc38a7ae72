// The kinds of database service.
#pragma once

#include <cstdint>

namespace Framework::Persist
{

// Only ReadOnly (the word database) and Writeable (the player database) are served; asking for
// another kind gives nothing.
enum class ServiceType : std::int32_t
{
    Editor = 0,
    Memory = 1,
    ReadOnly = 2,
    Writeable = 3,
};

} // namespace Framework::Persist
