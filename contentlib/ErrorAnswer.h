// The answer of a call the library refuses: {"error":"<reason>"}.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ContentLib
{

// The JSON object {"error": reason}; the game reads it as no answer, the command-line tool as a
// failure.
inline std::string ErrorAnswer(std::string_view reason)
{
    nlohmann::ordered_json answer;
    answer["error"] = reason;
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// True when `answer` is such a refusal.
inline bool IsErrorAnswer(std::string_view answer)
{
    return answer.starts_with("{\"error\":");
}

} // namespace ContentLib
