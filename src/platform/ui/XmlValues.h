// Reading the attribute values of package files: numbers, pairs, flags and colours.
#pragma once

#include "ui/Types.h"

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Gui::Xml
{

// The comma-separated numbers of `text`; malformed parts read as 0.
std::vector<float> Floats(std::string_view text);
// The first two numbers of an attribute ("x,y"); `fallback` when the attribute is missing.
Vec2 Pair(const pugi::xml_node& node, const char* name, Vec2 fallback);
float Number(const pugi::xml_node& node, const char* name, float fallback);
int Integer(const pugi::xml_node& node, const char* name, int fallback);
bool Flag(const pugi::xml_node& node, const char* name, bool fallback);
Color ColorOf(const pugi::xml_node& node, const char* name, Color fallback);
std::string Text(const pugi::xml_node& node, const char* name);
// `text` cut at every `separator`.
std::vector<std::string> Split(std::string_view text, char separator);

} // namespace Gui::Xml
