// The game's rule for the texts of its stored records.
#include "framework/Persist/StoredText.h"

#include <array>

namespace Framework::Persist
{
namespace
{

// The UTF-8 forms of the Unicode white-space characters beyond ASCII.
constexpr std::array<std::string_view, 19> UnicodeSpaces = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

bool IsAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Length of the white-space character at the start of `text`, 0 when there is none.
std::size_t SpaceAtFront(std::string_view text)
{
    if (text.empty())
    {
        return 0;
    }
    if (IsAsciiSpace(text.front()))
    {
        return 1;
    }
    for (auto space : UnicodeSpaces)
    {
        if (text.starts_with(space))
        {
            return space.size();
        }
    }
    return 0;
}

std::size_t SpaceAtBack(std::string_view text)
{
    if (text.empty())
    {
        return 0;
    }
    if (IsAsciiSpace(text.back()))
    {
        return 1;
    }
    for (auto space : UnicodeSpaces)
    {
        if (text.ends_with(space))
        {
            return space.size();
        }
    }
    return 0;
}

} // namespace

std::string TrimText(std::string_view text)
{
    while (std::size_t n = SpaceAtFront(text))
    {
        text.remove_prefix(n);
    }
    while (std::size_t n = SpaceAtBack(text))
    {
        text.remove_suffix(n);
    }
    return std::string(text);
}

DocDb::Document StoredText::Write(const std::string& text)
{
    std::string trimmed = TrimText(text);
    return trimmed.empty() ? DocDb::Document(nullptr) : DocDb::Document(std::move(trimmed));
}

} // namespace Framework::Persist
