// Parsing of template XML with pugixml.
#include "assets/PrefabTemplate.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <pugixml.hpp>
#include <set>

namespace Assets
{
namespace
{
// Turns template XML into a tree of plain nodes and collects the asset keys found in it. Parse
// loads the document, insists on one root object and gives it to ReadObject, which calls itself
// for nested objects and reads triples through ParseVector. The first problem ends the whole
// parse: its reason travels up in `problem`, and no half-read tree is returned. Component types
// and property values are stored as text and not checked against anything.
bool ParseVector(std::string_view text, std::array<float, 3>& out)
{
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i)
    {
        // std::from_chars does not skip leading blanks itself. For "1 -2 0.5", `at` goes from 0 to
        // 1 after the first number, to 2 past the blank, to 4 after -2, to 5, and ends at 8, the
        // size.
        while (at < text.size() && text[at] == ' ')
        {
            ++at;
        }
        float value = 0;
        const auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + text.size(), value);
        // from_chars accepts "inf" and "nan", so finiteness needs its own test. On failure, `out`
        // may already hold the numbers read before.
        if (ec != std::errc() || !std::isfinite(value))
        {
            return false;
        }
        out[static_cast<std::size_t>(i)] = value;
        at = static_cast<std::size_t>(ptr - text.data());
    }
    while (at < text.size() && text[at] == ' ')
    {
        ++at;
    }
    // Trailing blanks are fine, but anything else left over, such as a fourth number, makes the
    // text invalid.
    return at == text.size();
}

// Fills `node` from its attributes first and its child elements second, so messages about children
// can quote the object's name. On false, `problem` is set and `node` may be partly filled.
bool ReadObject(const pugi::xml_node& element, PrefabNode& node, std::string& problem)
{
    for (const pugi::xml_attribute& attribute : element.attributes())
    {
        const std::string_view name = attribute.name();
        const std::string_view value = attribute.value();
        if (name == "name")
        {
            node.name = value;
        }
        else if (name == "active")
        {
            if (value != "true" && value != "false")
            {
                problem = "active is true or false";
                return false;
            }
            node.active = value == "true";
        }
        else if (name == "position" || name == "rotation" || name == "scale")
        {
            // A reference to the chosen field, so ParseVector writes straight into the node. An
            // attribute that is absent leaves the default, which is 1 1 1 for scale.
            auto& target = name == "position"   ? node.position
                           : name == "rotation" ? node.rotation
                                                : node.scale;
            if (!ParseVector(value, target))
            {
                problem = std::string(name) + " is three numbers: '" + std::string(value) + "'";
                return false;
            }
        }
        else if (name == "layer")
        {
            int layer = -1;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), layer);
            // The `ptr` test rejects text with a number at its start only: "7a" stops at the "a".
            // "31" passes, while "32", "-1" and an empty value fail.
            if (ec != std::errc() || ptr != value.data() + value.size() || layer < 0 || layer > 31)
            {
                problem = "layer is a number from 0 to 31: '" + std::string(value) + "'";
                return false;
            }
            node.layer = layer;
        }
        else
        {
            problem = "unknown object attribute '" + std::string(name) + "'";
            return false;
        }
    }
    // Tested after the loop because attributes may come in any order; it catches both a missing
    // name and an empty one.
    if (node.name.empty())
    {
        problem = "an object without a name";
        return false;
    }
    for (const pugi::xml_node& child : element.children())
    {
        // Comments and text between elements are passed over; only elements can be unknown.
        if (child.type() != pugi::node_element)
        {
            continue;
        }
        if (std::strcmp(child.name(), "component") == 0)
        {
            PrefabComponent component;
            for (const pugi::xml_attribute& attribute : child.attributes())
            {
                if (std::strcmp(attribute.name(), "type") == 0)
                {
                    component.type = attribute.value();
                }
                else
                {
                    // A repeated property name is stored again, and Find then returns the first
                    // one.
                    component.properties.emplace_back(attribute.name(), attribute.value());
                }
            }
            if (component.type.empty())
            {
                problem = "a component of '" + node.name + "' without a type";
                return false;
            }
            node.components.push_back(std::move(component));
        }
        else if (std::strcmp(child.name(), "object") == 0)
        {
            PrefabNode childNode;
            // When the nested call fails it has already set `problem`, so the reason passes up
            // unchanged through every level.
            if (!ReadObject(child, childNode, problem))
            {
                return false;
            }
            node.children.push_back(std::move(childNode));
        }
        else
        {
            problem = "unknown element <" + std::string(child.name()) + "> in '" + node.name + "'";
            return false;
        }
    }
    return true;
}
} // namespace

// The pointer refers into `properties`, so it is good only until that vector changes or the
// component is moved or destroyed.
const std::string* PrefabComponent::Find(std::string_view name) const
{
    for (const auto& [key, value] : properties)
    {
        if (key == name)
        {
            return &value;
        }
    }
    return nullptr;
}

std::optional<PrefabTemplate> PrefabTemplate::Parse(std::string_view xml, std::string* error)
{
    // Writes the reason only on failure; after a successful parse the caller's `error` text is as
    // it was.
    auto fail = [&](const std::string& text) -> std::optional<PrefabTemplate>
    {
        if (error != nullptr)
        {
            *error = text;
        }
        return std::nullopt;
    };
    pugi::xml_document document;
    // load_buffer parses its own copy, so `xml` needs no terminating zero. The nodes below are
    // handles into `document`, which must live until ReadObject has copied their text.
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed)
    {
        return fail(std::string("not XML: ") + parsed.description());
    }
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "prefab") != 0)
    {
        return fail("the root element is not <prefab>");
    }
    pugi::xml_node object;
    int objects = 0;
    for (const pugi::xml_node& child : root.children())
    {
        if (child.type() != pugi::node_element)
        {
            continue;
        }
        if (std::strcmp(child.name(), "object") != 0)
        {
            return fail("unknown element <" + std::string(child.name()) + "> in <prefab>");
        }
        object = child;
        ++objects;
    }
    // The loop keeps the last object and counts them all, so zero objects and two objects both end
    // here.
    if (objects != 1)
    {
        return fail("<prefab> holds exactly one root <object>");
    }
    PrefabTemplate result;
    std::string problem;
    if (!ReadObject(object, result._root, problem))
    {
        return fail(problem);
    }
    return result;
}

std::vector<std::string> PrefabTemplate::AssetKeys() const
{
    std::vector<std::string> keys;
    std::set<std::string> seen;
    // A std::function rather than a plain lambda variable, because the body has to call itself by
    // name. A node's own components come before those of its children.
    std::function<void(const PrefabNode&)> visit = [&](const PrefabNode& node)
    {
        for (const PrefabComponent& component : node.components)
        {
            for (const auto& [name, value] : component.properties)
            {
                // rfind with position 0 tests only the start of the text. `seen` filters repeats
                // while `keys` keeps the order: a key used by two components is listed once, at
                // its first place.
                if (value.rfind("Assets/", 0) == 0 && seen.insert(value).second)
                {
                    keys.push_back(value);
                }
            }
        }
        for (const PrefabNode& child : node.children)
        {
            visit(child);
        }
    };
    visit(_root);
    return keys;
}

} // namespace Assets
