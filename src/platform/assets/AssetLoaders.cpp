// The loader table and the standard loaders.
#include "assets/AssetLoaders.h"

#include "assets/AssetTypes.h"
#include "assets/AudioClip.h"
#include "assets/PrefabTemplate.h"
#include "engine/Debug.h"
#include "engine/Font.h"
#include "engine/Texture.h"

namespace Assets
{

// Maps a requested type to a loader and checks the file name's ending before any bytes are handed
// over. Load resolves AnyAsset to a concrete type through TypeFor, finds the entry with Find,
// checks it with Takes, then runs the stored function and tags the result with the type used. The
// order of _entries matters for AnyAsset, since the first match wins; a replaced loader keeps its
// old place in that order. Standard builds the usual table, and FontAsset makes its sized fonts on
// demand.
void AssetLoaders::Add(std::type_index type, std::vector<std::string> endings, Erased load)
{
    for (Entry& entry : _entries)
    {
        if (entry.type == type)
        {
            entry.endings = std::move(endings);
            entry.load = std::move(load);
            return;
        }
    }
    _entries.push_back(Entry{type, std::move(endings), std::move(load)});
}

const AssetLoaders::Entry* AssetLoaders::Find(std::type_index type) const
{
    for (const Entry& entry : _entries)
    {
        if (entry.type == type)
        {
            return &entry;
        }
    }
    return nullptr;
}

// Compares the raw end of the name, so case counts: "logo.png" has 8 characters and its last 4
// match ".png", while "logo.PNG" does not. The size test comes first because substr would throw if
// a short name made the start position wrap around.
bool AssetLoaders::Takes(const Entry& entry, std::string_view fileName)
{
    if (entry.endings.empty())
    {
        return true;
    }
    for (const std::string& ending : entry.endings)
    {
        if (fileName.size() >= ending.size() && fileName.substr(fileName.size() - ending.size()) == ending)
        {
            return true;
        }
    }
    return false;
}

bool AssetLoaders::Accepts(std::type_index type, std::string_view fileName) const
{
    if (type == typeid(AnyAsset))
    {
        return TypeFor(fileName).has_value();
    }
    const Entry* entry = Find(type);
    return entry != nullptr && Takes(*entry, fileName);
}

// Works in two passes so that a loader with an empty ending list cannot hide a specific one
// registered after it. With the standard table "a.json" gives TextAsset, and "a.bin" falls through
// to RawAsset.
std::optional<std::type_index> AssetLoaders::TypeFor(std::string_view fileName) const
{
    for (const Entry& entry : _entries)
    {
        if (!entry.endings.empty() && Takes(entry, fileName))
        {
            return entry.type;
        }
    }
    // A loader for every name (raw bytes) is the last resort.
    for (const Entry& entry : _entries)
    {
        if (entry.endings.empty())
        {
            return entry.type;
        }
    }
    return std::nullopt;
}

LoadedAsset AssetLoaders::Load(std::type_index type, std::string_view fileName,
                               std::vector<std::uint8_t> bytes) const
{
    if (type == typeid(AnyAsset))
    {
        const auto actual = TypeFor(fileName);
        if (!actual)
        {
            return {};
        }
        // From here on the concrete type is used, so the returned LoadedAsset answers As<T>() for
        // the real type and not for AnyAsset.
        type = *actual;
    }
    const Entry* entry = Find(type);
    if (entry == nullptr || !Takes(*entry, fileName))
    {
        return {};
    }
    // A null object means the loader refused the bytes; it becomes an empty result without a type.
    std::shared_ptr<void> object = entry->load(fileName, std::move(bytes));
    if (object == nullptr)
    {
        return {};
    }
    return LoadedAsset{type, std::move(object)};
}

FontAsset::FontAsset(const std::vector<std::uint8_t>& bytes) : _bytes(Engine::Font::ShareBytes(bytes)) {}

std::shared_ptr<Engine::Font> FontAsset::Font(int pixelSize)
{
    // The lookup inserts a null slot for a new size. If loading fails the slot stays null, so the
    // next call for that size tries again.
    std::shared_ptr<Engine::Font>& font = _fonts[pixelSize];
    if (font == nullptr)
    {
        font = Engine::Font::LoadShared(_bytes, pixelSize);
    }
    return font;
}

AssetLoaders AssetLoaders::Standard()
{
    AssetLoaders loaders;
    loaders.Register<TextAsset>(
        {".txt", ".json", ".xml", ".bytes", ".csv"}, [](std::string_view, std::vector<std::uint8_t> bytes)
        { return std::make_shared<TextAsset>(TextAsset{std::string(bytes.begin(), bytes.end())}); });
    loaders.Register<PrefabTemplate>(
        {".prefab"},
        [](std::string_view name, std::vector<std::uint8_t> bytes)
        {
            std::string error;
            auto parsed = PrefabTemplate::Parse(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error);
            if (!parsed)
            {
                Engine::Debug::LogError("template " + std::string(name) + ": " + error);
                // Written as a typed null so that both returns of the lambda deduce the same type.
                return std::shared_ptr<PrefabTemplate>();
            }
            return std::make_shared<PrefabTemplate>(std::move(*parsed));
        });
    loaders.Register<Engine::Texture>({".png", ".jpg"}, [](std::string_view, std::vector<std::uint8_t> bytes)
                                      { return Engine::Texture::LoadFromMemory(bytes); });
    loaders.Register<AudioClip>({".ogg"}, [](std::string_view, std::vector<std::uint8_t> bytes)
                                { return AudioClip::FromBytes(std::move(bytes)); });
    loaders.Register<FontAsset>({".ttf", ".otf"}, [](std::string_view, std::vector<std::uint8_t> bytes)
                                { return std::make_shared<FontAsset>(std::move(bytes)); });
    // The empty list makes raw bytes available for any name when RawAsset is asked for, so
    // "a.json" can load as text or as bytes.
    loaders.Register<RawAsset>({}, [](std::string_view, std::vector<std::uint8_t> bytes)
                               { return std::make_shared<RawAsset>(RawAsset{std::move(bytes)}); });
    return loaders;
}

} // namespace Assets
