// The definition popup's text made from a dictionary reply.
#include "ui_game/PkgGame/DefinitionText.h"

#include "ui/TextLayout.h"

#include <cstdint>

namespace Game::UI::ItemEx
{

namespace
{

constexpr const char* Replacement = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at `i`, or 0 when the bytes there are not one.
std::size_t SequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (b0 < 0x80)
    {
        return 1;
    }
    // C0 and C1 could only begin overlong forms, and bytes above F4 only codes past U+10FFFF, so
    // neither range is accepted as a first byte.
    if (b0 >= 0xC2 && b0 <= 0xDF)
    {
        length = 2;
        code = b0 & 0x1F;
    }
    else if (b0 >= 0xE0 && b0 <= 0xEF)
    {
        length = 3;
        code = b0 & 0x0F;
    }
    else if (b0 >= 0xF0 && b0 <= 0xF4)
    {
        length = 4;
        code = b0 & 0x07;
    }
    else
    {
        return 0;
    }
    // Tested before the following bytes are read, so a sequence cut off at the end of the text is
    // refused without reading past it.
    if (i + length > text.size())
    {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k)
    {
        if ((byte(i + k) & 0xC0) != 0x80)
        {
            return 0;
        }
        // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // A code that fits a shorter form is refused: E0 80 AF decodes to 0x2F, below 0x800.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF)
    {
        return 0;
    }
    return length;
}

} // namespace

std::string DefinitionText(std::string_view reply)
{
    std::string clean;
    // A code point takes at most four bytes, so a huge reply reserves no more than 4800.
    clean.reserve(reply.size() < DefinitionMaxChars * 4 ? reply.size() : DefinitionMaxChars * 4);
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < reply.size())
    {
        // Tested only while input remains, so a reply that ends exactly at the limit gets no dots.
        if (chars == DefinitionMaxChars)
        {
            clean += "...";
            break;
        }
        const std::size_t length = SequenceLength(reply, i);
        if (length == 0)
        {
            clean += Replacement;
            // Moves one byte only, so a valid character right after a bad byte is kept.
            ++i;
        }
        else if (length == 1)
        {
            const char c = reply[i];
            const auto u = static_cast<unsigned char>(c);
            if (c == '\r')
            {
                // Skips the count below: a dropped character uses none of the limit.
                ++i;
                continue;
            }
            if ((u < 0x20 && c != '\n' && c != '\t') || u == 0x7F)
            {
                clean += Replacement;
            }
            else
            {
                clean += c;
            }
            ++i;
        }
        else
        {
            clean.append(reply.substr(i, length));
            i += length;
        }
        ++chars;
    }
    // Escaping comes last, so the cut cannot split an escape and escapes do not count as
    // characters.
    return Gui::EscapeMarkup(clean);
}

} // namespace Game::UI::ItemEx
