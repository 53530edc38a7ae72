// Parsing of number lists.
#include "data/Helpers/Ex.h"

#include "engine/Debug.h"

#include <charconv>
#include <vector>

namespace
{
// Turns separated number text into vectors: the text is cut at the separator, each piece is
// trimmed and parsed as a float, and the public converters log a failure and still return a
// vector. Both share one parser and differ in how many parts they ask for. Values land in the
// caller's zeroed array, so whatever follows a failed part stays 0.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : text)
    {
        if (c == separator)
        {
            parts.push_back(current);
            current.clear();
        }
        else
        {
            current.push_back(c);
        }
    }
    // The last piece has no separator after it, so it is added here; empty text therefore gives
    // one empty part, not none.
    parts.push_back(current);
    return parts;
}

// Parses up to `wanted` parts into `out`; returns the reason of the first failure, or "".
std::string ParseParts(const std::string& text, char separator, float* out, int wanted, int required)
{
    const std::vector<std::string> parts = Split(text, separator);
    for (int i = 0; i < wanted; ++i)
    {
        if (i >= static_cast<int>(parts.size()))
        {
            // With 3 wanted and 2 required, "1,2" stops here at i = 2 without an error and z keeps
            // its 0, while "1" fails at i = 1.
            return i < required ? "Index was outside the bounds of the array." : "";
        }
        std::string part = parts[static_cast<std::size_t>(i)];
        const auto first = part.find_first_not_of(" \t");
        const auto last = part.find_last_not_of(" \t");
        part = first == std::string::npos ? std::string() : part.substr(first, last - first + 1);
        float value = 0;
        const char* begin = part.data();
        const char* end = part.data() + part.size();
        // from_chars takes a minus sign but refuses a leading plus, so the plus is stepped over.
        if (!part.empty() && *begin == '+')
        {
            ++begin;
        }
        const auto result = std::from_chars(begin, end, value);
        // The end test refuses trailing text: "1.5x" parses as 1.5 but stops before the x.
        if (part.empty() || result.ec != std::errc() || result.ptr != end)
        {
            return "Input string was not in a correct format: '" + part + "'";
        }
        out[i] = value;
    }
    return "";
}
} // namespace

Engine::Vector2 Ex::ToVector2(const std::string& veStr, char splitChar)
{
    float values[2] = {0, 0};
    const std::string error = ParseParts(veStr, splitChar, values, 2, 2);
    if (!error.empty())
    {
        Engine::Debug::LogError("Ex.ToVector2  error: " + error);
    }
    return {values[0], values[1]};
}

Engine::Vector3 Ex::ToVector3(const std::string& veStr, char splitChar)
{
    float values[3] = {0, 0, 0};
    const std::string error = ParseParts(veStr, splitChar, values, 3, 2);
    if (!error.empty())
    {
        Engine::Debug::LogError("Ex.ToVector2  error: " + error);
    }
    return {values[0], values[1], values[2]};
}
