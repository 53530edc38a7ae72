// The text the definition popup shows for a dictionary reply.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Game::UI::ItemEx
{

// The most characters of a reply the popup shows; a longer reply is cut and ends with "...".
constexpr std::size_t DefinitionMaxChars = 1200;

// `reply` as plain text for the popup's rich-text field: bytes that are not valid UTF-8 and control
// characters other than line breaks and tabs become U+FFFD, carriage returns are dropped, the text is
// cut after DefinitionMaxChars code points (then "..." is added), and every markup bracket is escaped,
// so nothing in a reply can style, colour or break the popup's text. Never throws.
std::string DefinitionText(std::string_view reply);

} // namespace Game::UI::ItemEx
