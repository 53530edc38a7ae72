// Tolerant readers of package-file attributes: bad values fall back, never fail.
#include "ui/XmlValues.h"

#include <charconv>

namespace Gui::Xml
{

// Turns attribute text into numbers, pairs, flags, colours and strings, with a caller's fallback
// where the attribute is missing. Pair goes through Floats, which cuts its text with Split; the
// single-value readers leave the conversion to pugixml, and ColorOf leaves it to Color::Parse.
// Split keeps empty parts, so "a,,b" gives three, and empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
        {
            break;
        }
        start = end + 1;
    }
    return parts;
}

std::vector<float> Floats(std::string_view text)
{
    std::vector<float> values;
    // Split would return one empty part here, which would read as a single 0 instead of no
    // numbers.
    if (text.empty())
    {
        return values;
    }
    for (const std::string& part : Split(text, ','))
    {
        std::size_t b = 0;
        // from_chars does not skip leading spaces, so without this "1, 2" would read as 1 and 0.
        while (b < part.size() && part[b] == ' ')
        {
            ++b;
        }
        float v = 0.0f;
        // On failure `v` keeps its 0, and text after a number is ignored: "1, 2px,x" gives 1, 2,
        // 0. Each part yields one value, so positions are kept.
        std::from_chars(part.data() + b, part.data() + part.size(), v);
        values.push_back(v);
    }
    return values;
}

Vec2 Pair(const pugi::xml_node& node, const char* name, Vec2 fallback)
{
    const pugi::xml_attribute attr = node.attribute(name);
    if (!attr)
    {
        return fallback;
    }
    const std::vector<float> v = Floats(attr.value());
    if (v.size() == 1)
    {
        // A single number serves for both components: "3" gives (3, 3).
        return {v[0], v[0]};
    }
    // Only an empty attribute gets here, since any other text yields at least one number.
    if (v.size() < 2)
    {
        return fallback;
    }
    return {v[0], v[1]};
}

float Number(const pugi::xml_node& node, const char* name, float fallback)
{
    const pugi::xml_attribute attr = node.attribute(name);
    return attr ? attr.as_float(fallback) : fallback;
}

int Integer(const pugi::xml_node& node, const char* name, int fallback)
{
    const pugi::xml_attribute attr = node.attribute(name);
    return attr ? attr.as_int(fallback) : fallback;
}

bool Flag(const pugi::xml_node& node, const char* name, bool fallback)
{
    const pugi::xml_attribute attr = node.attribute(name);
    return attr ? attr.as_bool(fallback) : fallback;
}

Color ColorOf(const pugi::xml_node& node, const char* name, Color fallback)
{
    const pugi::xml_attribute attr = node.attribute(name);
    if (!attr)
    {
        return fallback;
    }
    // Both a missing attribute and text that Parse rejects end in the fallback.
    return Color::Parse(attr.value()).value_or(fallback);
}

std::string Text(const pugi::xml_node& node, const char* name)
{
    // A missing attribute reads as an empty string, so callers can't tell it from an empty one.
    return node.attribute(name).value();
}

} // namespace Gui::Xml
