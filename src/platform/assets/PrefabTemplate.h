// Templates ("prefabs"): an XML description of a scene-object tree and its components.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Assets
{

// One component of a template object: its type name and its properties as text, in file order.
struct PrefabComponent
{
    std::string type;
    std::vector<std::pair<std::string, std::string>> properties;

    // The property's text, or null when the component has none of that name.
    const std::string* Find(std::string_view name) const;
};

// One scene object of a template, with its children in file order.
struct PrefabNode
{
    std::string name;
    bool active = true;
    std::array<float, 3> position{0, 0, 0};
    std::array<float, 3> rotation{0, 0, 0};
    std::array<float, 3> scale{1, 1, 1};
    int layer = 0;
    std::vector<PrefabComponent> components;
    std::vector<PrefabNode> children;
};

// A parsed template. The format (docs/assets.md):
//   <prefab><object name="Block" active="true" position="0 0 0" rotation="0 0 0" scale="1 1 1"
//     layer="0"><component type="SpriteRenderer" sprite="Assets/..."/><object .../></object></prefab>
// The engine instantiates it; this type only holds the description.
class PrefabTemplate
{
public:
    // Parses the XML; none with a reason in `error` when it is not a template: not XML, no
    // single root object, an object without a name, an unknown element or object attribute,
    // a component without a type, or a vector that is not three numbers.
    static std::optional<PrefabTemplate> Parse(std::string_view xml, std::string* error = nullptr);

    const PrefabNode& Root() const { return _root; }

    // Every property value of the tree that is an asset key (begins "Assets/"), in tree order,
    // each once.
    std::vector<std::string> AssetKeys() const;

private:
    PrefabNode _root;
};

} // namespace Assets
