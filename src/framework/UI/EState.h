// The kind of a panel request.
#pragma once

#include <cstdint>

namespace Framework::UI
{

// Show (open or reopen), hide or close a panel.
enum class EState : std::int32_t
{
    EShow = 0,
    EHide = 1,
    EClose = 2,
};

} // namespace Framework::UI
