// One handle per key, the per-frame unload and the sweep.
#include "framework/ABSystem/AssetBundleSystem.h"

#include "assets/AssetTypes.h"
#include "engine/Debug.h"

namespace Framework::ABSystem
{

// Hands out shared asset handles by key and retires them once nobody holds them. Initialize or
// InitializeAsync must fill the manifest first, because a new handle finds its bundle through it.
// Loads then go through LoadHandle, which keeps the handles in one list and adds a reference per
// request. Tick walks that list, unloads finished handles without references, and schedules a
// sweep of leftover objects for a later tick.
AssetBundleSystem::AssetBundleSystem(std::string readOnlyDataFolder, Assets::AssetLoaders loaders)
    : _readOnlyDataFolder(std::move(readOnlyDataFolder)), _loaders(std::move(loaders)), _bundles(_loaders)
{
}

AssetBundleSystem::~AssetBundleSystem() = default;

void AssetBundleSystem::Initialize()
{
    const std::string path =
        _readOnlyDataFolder + "/" + ABUtility::AssetBundlesOutputPath + "/" + _bundles.PlatformName() + "/";
    if (!_bundles.Initialize(path))
    {
        throw FileNotFoundError("bundle manifest not exist.");
    }
    const std::shared_ptr<Bundle> manifestBundle = _bundles.Load(ManifestBundle);
    if (manifestBundle == nullptr || manifestBundle->Error())
    {
        throw FileNotFoundError("assets manifest not exist.");
    }
    ReadAssetMap(*manifestBundle);
    // Runs after the asset map has been read because it checks against that manifest; a non-empty
    // result becomes the exception's message.
    if (const std::string missing = _bundles.CheckEveryBundle(_manifest); !missing.empty())
    {
        throw FileNotFoundError(missing);
    }
}

bool AssetBundleSystem::ReadAssetMap(Bundle& manifestBundle)
{
    const auto text = manifestBundle.LoadAsset<Assets::TextAsset>(ManifestAsset);
    if (text == nullptr)
    {
        return false;
    }
    _manifest.Load(text->text);
    // Gives back the reference taken when the manifest bundle was loaded, since the map has now
    // been read out of it.
    _bundles.Unload(manifestBundle);
    return true;
}

Engine::RoutineHandle AssetBundleSystem::InitializeAsync(Engine::RoutineHost& host,
                                                         std::function<void()> onComplete)
{
    const std::string path =
        _readOnlyDataFolder + "/" + ABUtility::AssetBundlesOutputPath + "/" + _bundles.PlatformName() + "/";
    return host.StartRoutine(
        _bundles.InitializeAsync(path,
                                 [this, onComplete = std::move(onComplete)](std::shared_ptr<Bundle> bundle)
                                 {
                                     // The map is read before the callback runs, so the callback
                                     // can already load assets by key.
                                     ReadAssetMap(*bundle);
                                     if (onComplete)
                                     {
                                         onComplete();
                                     }
                                 }));
}

void AssetBundleSystem::Dispose()
{
    RunSweep();
}

// A key has one handle, whatever type or loading mode later requests use. Two LoadAsync calls and
// one Load of the same key return the same handle with three references, and each must be given
// back through Unload or UnLoadByPath.
std::shared_ptr<Asset> AssetBundleSystem::LoadHandle(std::string_view key, std::type_index type, bool async)
{
    for (const std::shared_ptr<Asset>& handle : _assets)
    {
        if (handle->AssetPath() == key)
        {
            if (!async)
            {
                // Completing before Retain means the Update inside Retain calls the waiting
                // listeners before this synchronous request returns.
                handle->Complete();
            }
            handle->Retain();
            ReportTypeMismatch(*handle, type);
            return handle;
        }
    }
    const std::optional<std::string> bundleName = _manifest.GetBundleName(key);
    if (!bundleName)
    {
        // The insert succeeds only the first time, so repeated requests do not flood the log.
        // ReportTypeMismatch shares the set, so a key gets one error from the two together.
        if (_reportedKeys.emplace(key).second)
        {
            Engine::Debug::LogError("AssetBundleSystem: no bundle holds the asset " + std::string(key));
        }
        return nullptr;
    }
    std::shared_ptr<Asset> handle;
    if (async)
    {
        handle = std::make_shared<BundleAssetAsync>(std::string(key), type, _bundles, *bundleName);
    }
    else
    {
        handle = std::make_shared<BundleAsset>(std::string(key), type, _bundles, *bundleName);
    }
    _assets.push_back(handle);
    // Must come before Retain, whose Update would find an asynchronous handle without a bundle
    // request and settle it as done with no asset.
    handle->Load();
    handle->Retain();
    return handle;
}

void AssetBundleSystem::ReportTypeMismatch(const Asset& handle, std::type_index type)
{
    const Assets::LoadedAsset& object = handle.Object();
    // The last test covers a handle created as AnyAsset: a later request for the concrete type
    // passes if the loaded object has that type.
    if (type == typeid(Assets::AnyAsset) || type == handle.AssetType() || (object && object.type == type))
    {
        return;
    }
    if (_reportedKeys.emplace(handle.AssetPath()).second)
    {
        Engine::Debug::LogError("AssetBundleSystem: " + handle.AssetPath() + " is loaded as " +
                                handle.AssetType().name() + ", not as " + type.name() +
                                "; that request gets no asset");
    }
}

std::shared_ptr<Asset> AssetBundleSystem::Load(std::string_view key, std::type_index type)
{
    return LoadHandle(key, type, false);
}

std::shared_ptr<Asset> AssetBundleSystem::LoadAsync(std::string_view key, std::type_index type)
{
    return LoadHandle(key, type, true);
}

// The reference taken here outlives the local handle because the list keeps the handle;
// UnLoadByPath with the same key gives it back.
std::shared_ptr<Bundle> AssetBundleSystem::LoadBundle(std::string_view key)
{
    const std::shared_ptr<Asset> handle = LoadHandle(key, typeid(Assets::AnyAsset), false);
    return handle != nullptr ? handle->GetBundle() : nullptr;
}

// Gives null while the asset is still loading, yet the reference has been counted, and calling
// again adds another.
std::shared_ptr<Bundle> AssetBundleSystem::LoadBundleAsync(std::string_view key)
{
    const std::shared_ptr<Asset> handle = LoadHandle(key, typeid(Assets::AnyAsset), true);
    return handle != nullptr ? handle->GetBundle() : nullptr;
}

void AssetBundleSystem::UnLoadByPath(std::string_view key)
{
    Asset* first = nullptr;
    for (const std::shared_ptr<Asset>& handle : _assets)
    {
        if (handle->AssetPath() != key)
        {
            continue;
        }
        if (handle->References() > 0)
        {
            handle->Release();
            return;
        }
        if (first == nullptr)
        {
            first = handle.get();
        }
    }
    // Reached only when no handle of this key has references left. Releasing one at zero logs the
    // unbalanced call and keeps the count at zero; an unknown key does nothing.
    if (first != nullptr)
    {
        first->Release();
    }
}

void AssetBundleSystem::Unload(Asset& handle)
{
    handle.Release();
}

std::optional<std::string> AssetBundleSystem::GetBundleName(std::string_view key) const
{
    return _manifest.GetBundleName(key);
}

void AssetBundleSystem::Tick()
{
    ++_tick;
    bool removed = false;
    // Listeners may load or release; the list is walked by index and handles are kept alive.
    for (std::size_t i = 0; i < _assets.size();)
    {
        const std::shared_ptr<Asset> handle = _assets[i];
        // Update runs first, so a listener that retains the handle raises the count before it is
        // tested and keeps the handle loaded.
        if (!handle->Update() && handle->References() <= 0)
        {
            handle->Unload();
            _assets.erase(_assets.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
            // The index stays put because the erase moved the next handle into this slot.
            continue;
        }
        ++i;
    }
    if (removed)
    {
        _gcComplete = false;
        _sweepPending = true;
        // A removal in tick 10 sets the start to 10, so the sweep runs in tick 11 at the earliest.
        // Another removal in tick 11 moves it to 12, which holds the sweep back until a tick
        // removes nothing.
        _sweepStartTick = _tick;
    }
    _bundles.Update();
    if (_sweepPending && _tick > _sweepStartTick)
    {
        RunSweep();
    }
}

void AssetBundleSystem::RunSweep()
{
    _sweepPending = false;
    _bundles.ForgetUnusedObjects();
    // The hook is optional, and calling an empty std::function would throw.
    if (_unusedResourceSweep)
    {
        _unusedResourceSweep();
    }
    _gcComplete = true;
}

} // namespace Framework::ABSystem
