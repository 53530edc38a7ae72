// Reading package descriptions and loading their items' files on demand.
#include "ui/Package.h"

#include "engine/Debug.h"
#include "ui/XmlValues.h"

#include <cctype>
#include <cstring>

namespace Gui
{

namespace
{

// Turns a package description into shared items that fetch their own data through the package's
// file source. Load accepts ids made of lowercase letters and digits only, and parses component
// files at once to learn their kind and size, while textures wait for the first GetTexture. Both
// getters keep their result in the item, and also the fact that they failed, so a failed load is
// not repeated on every call. Release undoes only the texture side of this.
bool IsIdText(const std::string& text)
{
    if (text.empty())
    {
        return false;
    }
    for (char ch : text)
    {
        if (!std::islower(static_cast<unsigned char>(ch)) && !std::isdigit(static_cast<unsigned char>(ch)))
        {
            return false;
        }
    }
    return true;
}

} // namespace

// The match is exact and case-sensitive; pugixml gives an empty string for an absent attribute,
// which leads to Component.
ObjectKind ParseComponentKind(const char* text)
{
    if (std::strcmp(text, "button") == 0)
    {
        return ObjectKind::Button;
    }
    if (std::strcmp(text, "label") == 0)
    {
        return ObjectKind::Label;
    }
    if (std::strcmp(text, "progressBar") == 0)
    {
        return ObjectKind::ProgressBar;
    }
    return ObjectKind::Component;
}

std::optional<Vec2> PngSize(const std::vector<std::uint8_t>& bytes)
{
    static const std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // The height, the last field read, fills bytes 20 to 23, hence the minimum of 24. The length
    // test comes first so that memcmp never runs past a short buffer.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), Signature, 8) != 0)
    {
        return std::nullopt;
    }
    // PNG stores the high byte first: 00 00 01 2C gives 256 + 44 = 300. Each byte is widened to 32
    // unsigned bits, since shifting a high byte by 24 could overflow a signed int.
    auto be32 = [&](std::size_t at)
    {
        return static_cast<float>((std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
                                  (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]));
    };
    return Vec2{be32(16), be32(20)};
}

TexturePtr PackageItem::GetTexture(IGraphics* graphics)
{
    // Missing graphics does not count as a failure, so a later call that has graphics can still
    // load the picture.
    if (_texture || _textureFailed || graphics == nullptr || type != Type::Image || !files)
    {
        return _texture;
    }
    const auto bytes = files->Read(file);
    if (bytes)
    {
        _texture = graphics->LoadPicture(*bytes, files->SourceOf(file));
    }
    if (!_texture)
    {
        // Stops later calls from reading the file and logging again, until Release clears the
        // flag.
        _textureFailed = true;
        Engine::Debug::LogWarning("UI: picture \"" + file + "\" of package " + packageName +
                                  " cannot be loaded");
    }
    return _texture;
}

pugi::xml_node PackageItem::ComponentXml()
{
    if (_xml)
    {
        return _xml->document_element();
    }
    if (_xmlFailed || type != Type::Component || !files)
    {
        return {};
    }
    const auto bytes = files->Read(file);
    auto doc = std::make_shared<pugi::xml_document>();
    if (!bytes || !doc->load_buffer(bytes->data(), bytes->size()))
    {
        _xmlFailed = true;
        Engine::Debug::LogError("UI: component file \"" + file + "\" of package " + packageName +
                                " is missing or malformed");
        return {};
    }
    // The returned node is only a handle into the document, so the item has to keep the document
    // alive.
    _xml = std::move(doc);
    return _xml->document_element();
}

// The parsed component document stays, so nodes taken from it remain valid. Clearing the flag
// gives a failed picture another try.
void PackageItem::Release()
{
    _texture.reset();
    _textureFailed = false;
}

std::unique_ptr<Package> Package::Load(std::shared_ptr<IPackageFiles> files,
                                       const std::string& descriptionName)
{
    const auto bytes = files ? files->Read(descriptionName) : std::nullopt;
    if (!bytes)
    {
        Engine::Debug::LogError("UI: package description \"" + descriptionName + "\" not found");
        return nullptr;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes->data(), bytes->size()))
    {
        Engine::Debug::LogError("UI: package description \"" + descriptionName + "\" is malformed");
        return nullptr;
    }
    const pugi::xml_node root = doc.child("package");
    auto package = std::make_unique<Package>();
    package->_id = Xml::Text(root, "id");
    package->_name = Xml::Text(root, "name");
    if (!IsIdText(package->_id) || package->_name.empty())
    {
        Engine::Debug::LogError("UI: package description \"" + descriptionName +
                                "\" lacks a valid id or name");
        return nullptr;
    }
    // Item files are named relative to the description's folder.
    const std::size_t slash = descriptionName.rfind('/');
    // The slash is kept: "ui/Main.pkg.xml" gives "ui/", so an item file "a.png" becomes
    // "ui/a.png"; without a slash the folder is empty.
    const std::string folder = slash == std::string::npos ? "" : descriptionName.substr(0, slash + 1);
    for (const pugi::xml_node node : root.children())
    {
        const std::string tag = node.name();
        if (tag != "image" && tag != "component")
        {
            continue;
        }
        auto item = std::make_shared<PackageItem>();
        item->type = tag == "image" ? PackageItem::Type::Image : PackageItem::Type::Component;
        item->id = Xml::Text(node, "id");
        item->name = Xml::Text(node, "name");
        item->file = folder + Xml::Text(node, "file");
        item->packageId = package->_id;
        item->packageName = package->_name;
        item->files = files;
        item->bind = Xml::Flag(node, "bind", true);
        // Ids and names are keys of the two maps, where a repeat would replace the earlier item,
        // so one bad entry rejects the whole package.
        if (!IsIdText(item->id) || item->name.empty() || package->_byId.count(item->id) != 0 ||
            package->_byName.count(item->name) != 0)
        {
            Engine::Debug::LogError("UI: package " + package->_name + " has a bad or repeated item \"" +
                                    item->name + "\" (" + item->id + ")");
            return nullptr;
        }
        if (item->type == PackageItem::Type::Image)
        {
            if (node.attribute("scale9"))
            {
                const auto v = Xml::Floats(node.attribute("scale9").value());
                if (v.size() == 4)
                {
                    item->scale9 = Rect{v[0], v[1], v[2], v[3]};
                }
            }
            item->size = Xml::Pair(node, "size", {});
            // One side that is not positive is enough to replace both by the size in the file's
            // header.
            if (item->size.x <= 0 || item->size.y <= 0)
            {
                if (const auto png = files->Read(item->file))
                {
                    item->size = PngSize(*png).value_or(Vec2{});
                }
            }
        }
        else
        {
            // Kind and size stand on the component file's root element, so it is parsed here, and
            // one unreadable file fails the whole package. ComponentXml reuses the document later.
            const pugi::xml_node xml = item->ComponentXml();
            if (!xml)
            {
                return nullptr;
            }
            item->kind = ParseComponentKind(xml.attribute("kind").value());
            item->size = Xml::Pair(xml, "size", {});
        }
        package->_byId[item->id] = item;
        package->_byName[item->name] = item;
        package->_items.push_back(std::move(item));
    }
    return package;
}

std::shared_ptr<PackageItem> Package::ItemById(const std::string& id) const
{
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

std::shared_ptr<PackageItem> Package::ItemByName(const std::string& name) const
{
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

void Package::ReleaseTextures()
{
    for (const auto& item : _items)
    {
        item->Release();
    }
}

} // namespace Gui
