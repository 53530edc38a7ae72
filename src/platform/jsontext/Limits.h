// Limits on JSON text that comes from outside a program, checked before it is parsed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace JsonText
{

// How large and how deeply nested an outside JSON text may be. Parsing itself keeps no recursion,
// but merging, copying, comparing and writing a parsed value recurse once per level, so a text
// nested beyond any real document would overflow the stack there.
struct Limits
{
    // Bytes of text at most.
    std::size_t maxBytes = 4 * 1024 * 1024;
    // Open arrays and objects at most at any point.
    std::size_t maxDepth = 64;
};

// Empty when `text` keeps within `limits`, else a one-line reason ("nested deeper than 64 levels",
// "larger than N bytes"). Brackets inside strings are not counted. The text is not checked for
// being valid JSON (the parser does that). Never throws. Header-only and free of any other layer,
// so the engine, the level-content library and the format libraries the build tools share all
// use this one scan.
inline std::string CheckLimits(std::string_view text, const Limits& limits = {})
{
    if (text.size() > limits.maxBytes)
    {
        return "larger than " + std::to_string(limits.maxBytes) + " bytes";
    }
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text)
    {
        if (inString)
        {
            if (escaped)
            {
                escaped = false;
            }
            else if (c == '\\')
            {
                escaped = true;
            }
            else if (c == '"')
            {
                inString = false;
            }
            continue;
        }
        switch (c)
        {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > limits.maxDepth)
            {
                return "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
            }
            break;
        case ']':
        case '}':
            if (depth > 0)
            {
                --depth;
            }
            break;
        default:
            break;
        }
    }
    return {};
}

} // namespace JsonText
