// The three bundle kinds and asset requests.
#include "framework/ABSystem/Bundle.h"

#include "assets/ContentHash.h"
#include "engine/Debug.h"
#include "engine/Texture.h"

#include <fstream>
#include <iterator>

namespace Framework::ABSystem
{

// Opens bundle archives, decodes their entries into shared objects and caches these until the
// bundle unloads. A plain Bundle opens its file in Load, while BundleAsync and BundleWWW only mark
// themselves pending there and do the work in Step, which Complete also calls. LoadAsset goes
// through ReadEntry, which follows an entry stored by reference into a dependency, so Dependencies
// must be filled before such entries are read. Failures are kept as an error text, and an
// AssetRequest puts a LoadAsset call off until Complete.
AssetRequest::AssetRequest(std::shared_ptr<Bundle> bundle, std::string name, std::type_index type)
    : _bundle(std::move(bundle)), _name(std::move(name)), _type(type)
{
}

void AssetRequest::Complete()
{
    if (_done)
    {
        return;
    }
    // Set before the load, so a nested call returns at once. If the bundle was unloaded in the
    // meantime, the request still ends as done, with an empty asset.
    _done = true;
    _asset = _bundle->LoadAsset(_name, _type);
    _bundle.reset();
}

Bundle::Bundle(const Assets::AssetLoaders& loaders, std::string name, std::string path, std::string version)
    : _loaders(loaders), _name(std::move(name)), _path(std::move(path)), _version(std::move(version))
{
}

Bundle::~Bundle() = default;

void Bundle::OpenFile(const std::string& failureText)
{
    std::string reason;
    _assetBundle = Assets::BundleArchive::OpenFile(_path, &reason);
    if (_assetBundle == nullptr)
    {
        _error = _path + failureText;
    }
}

void Bundle::OpenBytes(std::vector<std::uint8_t> bytes, const std::string& failureText)
{
    _assetBundle = Assets::BundleArchive::OpenMemory(std::move(bytes));
    if (_assetBundle == nullptr)
    {
        _error = _path + failureText;
    }
}

void Bundle::OnLoad()
{
    OpenFile(" LoadFromFile failed.");
}

void Bundle::OnUnload()
{
    _loaded.clear();
    _assetBundle.reset();
}

void Bundle::Retry()
{
    // Never cleared again, so the registry retries a bundle object only once.
    _retried = true;
    _error.reset();
    // Must come before OnLoad: in the pending kinds OnUnload clears the pending flag that OnLoad
    // sets, and the other order would leave the bundle never opened.
    OnUnload();
    OnLoad();
}

Assets::LoadedAsset Bundle::LoadAsset(const std::string& name, std::type_index type)
{
    const Assets::BundleArchive* archive = AssetBundle();
    if (Error() || archive == nullptr)
    {
        return {};
    }
    // The requested type is part of the key, so one entry asked for as two types is decoded twice
    // and gives two separate objects.
    const auto key = std::pair{name, type};
    if (const auto it = _loaded.find(key); it != _loaded.end())
    {
        return it->second;
    }
    // Asked before reading, so a type that does not fit the name costs no file access.
    if (!_loaders.Accepts(type, name))
    {
        return {};
    }
    auto bytes = ReadEntry(name);
    if (!bytes)
    {
        return {};
    }
    Assets::LoadedAsset asset = _loaders.Load(type, name, std::move(*bytes));
    // Only successful loads are cached; after a failed one the next request reads and decodes the
    // entry again.
    if (asset)
    {
        if (const auto texture = asset.As<Engine::Texture>())
        {
            // A picture lets its decoded pixels go once the renderer has its copy.
            if (auto source = SourceOf(name))
            {
                texture->SetPixelSource(std::move(source));
            }
        }
        _loaded.emplace(key, asset);
    }
    return asset;
}

std::function<std::optional<std::vector<std::uint8_t>>()> Bundle::SourceOf(const std::string& name) const
{
    const Assets::BundleArchive* archive = AssetBundle();
    if (archive == nullptr)
    {
        return {};
    }
    std::string path = _path;
    std::string entry = name;
    if (const Assets::BundleReference* where = archive->ReferenceOf(name))
    {
        // Cleared so that a holder found neither among the dependencies nor in this bundle leaves
        // the path empty, which gives no source below.
        path.clear();
        entry = where->entry;
        for (const std::shared_ptr<Bundle>& dependency : _dependencies)
        {
            if (dependency != nullptr && dependency->Name() == where->bundle)
            {
                path = dependency->Path();
            }
        }
        path = where->bundle == _name ? _path : path;
    }
    // A fetched bundle is held in memory only while it is loaded: its pictures keep their pixels.
    if (path.empty() || BundleWWW::IsUrl(path))
    {
        return {};
    }
    // Captures copies of the two strings and not the bundle, which is why it still works after an
    // unload. Each call opens the archive anew and gives nothing when the file no longer opens.
    return [path, entry]() -> std::optional<std::vector<std::uint8_t>>
    {
        const auto archive = Assets::BundleArchive::OpenFile(path);
        return archive != nullptr ? archive->Read(entry) : std::nullopt;
    };
}

std::optional<std::vector<std::uint8_t>> Bundle::ReadEntry(const std::string& name)
{
    const Assets::BundleArchive* archive = AssetBundle();
    if (archive == nullptr)
    {
        return std::nullopt;
    }
    if (const Assets::BundleReference* where = archive->ReferenceOf(name))
    {
        return ReadReferenced(*where);
    }
    return archive->Read(name);
}

std::optional<std::vector<std::uint8_t>> Bundle::ReadReferenced(const Assets::BundleReference& where)
{
    // The bundler stores a file once and lets every other bundle holding it name the first; the
    // named bundle is one of this bundle's dependencies (or this bundle), loaded before it.
    const Assets::BundleArchive* holder = where.bundle == _name ? AssetBundle() : nullptr;
    for (const std::shared_ptr<Bundle>& dependency : _dependencies)
    {
        if (holder == nullptr && dependency != nullptr && dependency->Name() == where.bundle)
        {
            // A dependency loading over frames may still be pending here, so it is opened now
            // instead of failing the read.
            dependency->Complete();
            holder = dependency->Error() ? nullptr : dependency->AssetBundle();
            if (holder == nullptr)
            {
                Engine::Debug::LogError("Bundle: " + _name + " reads " + where.entry + " from " +
                                        where.bundle + ", which did not load");
                return std::nullopt;
            }
        }
    }
    if (holder == nullptr)
    {
        Engine::Debug::LogError("Bundle: " + _name + " reads " + where.entry + " from " + where.bundle +
                                ", which is none of its dependencies");
        return std::nullopt;
    }
    // Follows one step only: the holder is read directly, not through ReadEntry. CheckEveryBundle
    // therefore demands that a reference leads to an entry that is not itself a reference.
    return holder->Read(where.entry);
}

std::size_t Bundle::ForgetUnusedObjects()
{
    // A count of 1 is the cache's own pointer. An object held by one caller as well counts 2 and
    // stays.
    return std::erase_if(_loaded, [](const auto& entry) { return entry.second.object.use_count() == 1; });
}

std::shared_ptr<AssetRequest> Bundle::LoadAssetAsync(const std::shared_ptr<Bundle>& self,
                                                     const std::string& name, std::type_index type)
{
    // Also null while an asynchronous bundle is still pending, so callers ask again once IsDone is
    // true.
    if (Error() || AssetBundle() == nullptr)
    {
        return nullptr;
    }
    return std::make_shared<AssetRequest>(self, name, type);
}

void BundleAsync::Step()
{
    if (!_pending)
    {
        return;
    }
    // Step and Complete share this flag, so whichever comes first opens the file and later calls
    // do nothing.
    _pending = false;
    OpenFile(" LoadFromFileAsync falied.");
}

void BundleAsync::OnUnload()
{
    // Without this a Step after the unload would open the file again.
    _pending = false;
    Bundle::OnUnload();
}

bool BundleWWW::IsUrl(const std::string& path)
{
    for (const char* scheme : {"http://", "https://", "file://", "ftp://"})
    {
        // Matches at position 0 only and is case-sensitive.
        if (path.rfind(scheme, 0) == 0)
        {
            return true;
        }
    }
    return false;
}

void BundleWWW::Step()
{
    if (!_pending)
    {
        return;
    }
    _pending = false;
    static constexpr std::string_view FileScheme = "file://";
    if (_path.rfind(FileScheme, 0) != 0)
    {
        Engine::Debug::LogError("BundleWWW: no downloader for " + _path);
        _error = _path + " LoadFromFileAsync falied.";
        return;
    }
    std::ifstream file(_path.substr(FileScheme.size()), std::ios::binary);
    if (!file)
    {
        _error = _path + " LoadFromFileAsync falied.";
        return;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    // The manifest bundle has no hash of its own to check; every other one must match, and a
    // bundle the manifest gives no hash for is not used.
    if (_version != ManifestVersion && Assets::ContentHash::Of(bytes) != _version)
    {
        _error = _path + " content hash does not match the bundle manifest.";
        return;
    }
    // Reached only after the hash check, so bytes that do not match are never opened as an
    // archive.
    OpenBytes(std::move(bytes), " LoadFromFileAsync falied.");
}

void BundleWWW::OnUnload()
{
    _pending = false;
    Bundle::OnUnload();
}

} // namespace Framework::ABSystem
