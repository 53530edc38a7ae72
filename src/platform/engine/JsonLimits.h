// Limits on JSON text that comes from outside the program, checked before it is parsed.
#pragma once

#include "jsontext/Limits.h"

namespace Engine
{

// See jsontext/Limits.h.
using JsonLimits = JsonText::Limits;

inline std::string CheckJsonLimits(std::string_view text, const JsonLimits& limits = {})
{
    return JsonText::CheckLimits(text, limits);
}

} // namespace Engine
