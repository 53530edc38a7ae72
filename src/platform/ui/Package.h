// A UI package: its id, name and items, read from a package description file.
#pragma once

#include "ui/Graphics.h"
#include "ui/Object.h"
#include "ui/PackageFiles.h"

#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Gui
{

// One item of a package: a picture or a component. Items are shared by the objects made from them, so
// an object outlives the removal of its package safely.
class PackageItem
{
public:
    enum class Type
    {
        Image,
        Component,
    };

    Type type = Type::Image;
    std::string id;
    std::string name;
    std::string file;
    std::string packageId;
    std::string packageName;
    // Pictures: the nine-slice grid (texture pixels) and the size (from the file when not given).
    std::optional<Rect> scale9;
    Vec2 size;
    // Components: the kind the component file declares.
    ObjectKind kind = ObjectKind::Component;
    // False for components that get no binding class.
    bool bind = true;

    // "ui://" + package id + item id.
    std::string URL() const { return "ui://" + packageId + id; }
    // The picture's texture, loaded on first use through `graphics`; null without graphics or on failure.
    TexturePtr GetTexture(IGraphics* graphics);
    // The component file's root element, parsed on first use; an empty node when it cannot be read.
    pugi::xml_node ComponentXml();
    // Frees the texture (the package was removed); objects still holding the item load it again.
    void Release();

    std::shared_ptr<IPackageFiles> files;

private:
    TexturePtr _texture;
    bool _textureFailed = false;
    std::shared_ptr<pugi::xml_document> _xml;
    bool _xmlFailed = false;
};

// The description of a package: "<Name>.pkg.xml" with the package id and the item table.
class Package
{
public:
    // The suffix of a package description file.
    static constexpr const char* DescriptionSuffix = ".pkg.xml";

    // Reads the description `descriptionName` from `files`; null (and a log line) when it is missing or
    // malformed. Item files are read later, when first used.
    static std::unique_ptr<Package> Load(std::shared_ptr<IPackageFiles> files,
                                         const std::string& descriptionName);

    const std::string& Id() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::vector<std::shared_ptr<PackageItem>>& Items() const { return _items; }
    std::shared_ptr<PackageItem> ItemById(const std::string& id) const;
    std::shared_ptr<PackageItem> ItemByName(const std::string& name) const;
    // Frees every item's texture.
    void ReleaseTextures();

private:
    std::string _id;
    std::string _name;
    std::vector<std::shared_ptr<PackageItem>> _items;
    std::map<std::string, std::shared_ptr<PackageItem>> _byId;
    std::map<std::string, std::shared_ptr<PackageItem>> _byName;
};

// The kind named by a component file's "kind" attribute ("button", "label", "progressBar", "list" or
// "component"); Component for anything else.
ObjectKind ParseComponentKind(const char* text);
// The size stored in a PNG file's header; nothing when `bytes` is no PNG.
std::optional<Vec2> PngSize(const std::vector<std::uint8_t>& bytes);

} // namespace Gui
