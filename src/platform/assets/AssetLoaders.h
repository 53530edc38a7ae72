// Typed loaders: turn an asset file's bytes into the object a caller asks for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Assets
{

// The type a caller asks for when any object will do ("a plain engine object"): the asset is
// loaded by the first registered loader that accepts its file name.
struct AnyAsset
{
};

// A loaded object with its type; empty when nothing was loaded.
struct LoadedAsset
{
    std::type_index type = typeid(void);
    std::shared_ptr<void> object;

    explicit operator bool() const { return object != nullptr; }

    // The object as a T, or null when it is none or of another type.
    template <class T> std::shared_ptr<T> As() const
    {
        return object != nullptr && type == typeid(T) ? std::static_pointer_cast<T>(object) : nullptr;
    }
};

// A table of loaders by requested type. A loader accepts file names by their endings
// (".png"; an empty list accepts every name) and turns the bytes into an object, or null when
// the bytes are not such an asset. Copyable value; main thread only.
class AssetLoaders
{
public:
    template <class T>
    using Loader =
        std::function<std::shared_ptr<T>(std::string_view fileName, std::vector<std::uint8_t> bytes)>;

    // Adds (or replaces) the loader for T.
    template <class T> void Register(std::vector<std::string> endings, Loader<T> loader)
    {
        Add(typeid(T), std::move(endings),
            [loader = std::move(loader)](std::string_view name, std::vector<std::uint8_t> bytes)
            { return std::static_pointer_cast<void>(loader(name, std::move(bytes))); });
    }

    // Whether a loader for `type` takes the file name (for AnyAsset: whether any loader does).
    bool Accepts(std::type_index type, std::string_view fileName) const;

    // The type that an AnyAsset request of this file name loads as; none when no loader takes it.
    std::optional<std::type_index> TypeFor(std::string_view fileName) const;

    // Loads the bytes as `type`; empty when there is no loader for the type, it does not take
    // the file name, or the bytes are not such an asset. Never throws for bad bytes.
    LoadedAsset Load(std::type_index type, std::string_view fileName, std::vector<std::uint8_t> bytes) const;

    // The loaders of every asset kind the game ships: TextAsset (.txt .json .xml .bytes .csv),
    // PrefabTemplate (.prefab), Engine::Texture (.png .jpg), AudioClip (.ogg), FontAsset
    // (.ttf .otf) and RawAsset (any file). An AnyAsset request takes the first that fits.
    static AssetLoaders Standard();

private:
    using Erased = std::function<std::shared_ptr<void>(std::string_view, std::vector<std::uint8_t>)>;
    struct Entry
    {
        std::type_index type;
        std::vector<std::string> endings;
        Erased load;
    };
    void Add(std::type_index type, std::vector<std::string> endings, Erased load);
    const Entry* Find(std::type_index type) const;
    static bool Takes(const Entry& entry, std::string_view fileName);

    std::vector<Entry> _entries;
};

} // namespace Assets
