// Turns a raw WordNet gloss into a description the parrot can speak.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Tools::WordDb
{

// The longest description stored, in characters.
constexpr std::size_t kMaxDescriptionLength = 120;

// The spoken form of `gloss`: the quoted usage examples are dropped, the remaining definition
// parts kept whole and joined by "; ", white space collapsed, backquotes made plain quotes and
// the first letter capitalised. A text longer than `cap` is cut after its last whole definition
// part that fits, else at the last clause boundary that fits (a comma, semicolon or colon, or
// before a parenthesis; failing those, before a word such as "that", "which", "or" that opens a
// clause or phrase of its own), never inside parentheses, a word or a short opening, and never
// with "...". Nothing when no definition remains or no such boundary fits.
std::optional<std::string> CleanGloss(std::string_view gloss, std::size_t cap = kMaxDescriptionLength);

} // namespace Tools::WordDb
