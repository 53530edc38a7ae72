// The asset system: resolves asset keys to bundles and hands out one shared,
// reference-counted handle per key.
#pragma once

#include "assets/AssetLoaders.h"
#include "di/LifeCycle.h"
#include "engine/RoutineHost.h"
#include "framework/ABSystem/Asset.h"
#include "framework/ABSystem/Bundles.h"
#include "framework/ABSystem/Manifest.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Framework::ABSystem
{

// A start-up file that is missing or unreadable ("bundle manifest not exist." or
// "assets manifest not exist."); it ends the start-up.
class FileNotFoundError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A project service. Every load adds one reference to the key's handle and every release
// removes one; each tick unloads the handles that are done and unreferenced, then lets the
// bundle registry unload the bundles nobody holds, and one tick after the last removal it
// frees unreferenced resources (the sweep: the objects that open bundles loaded and nobody holds
// any more, then the engine's own). A key has one handle and one reference count
// whatever type is asked: the handle is loaded as the type of the first request, and a later
// request of a type the loaded object is not gets no object (its reference is still taken and
// the mismatch is logged once per key). Keys compare exactly.
// Main thread only; calls from inside a completion listener are allowed.
class AssetBundleSystem : public Di::IInitializable, public Di::IDisposable, public Di::ITickable
{
public:
    // Bundles are read from <readOnlyDataFolder>/AssetBundles/<platform>/.
    explicit AssetBundleSystem(std::string readOnlyDataFolder,
                               Assets::AssetLoaders loaders = Assets::AssetLoaders::Standard());
    ~AssetBundleSystem() override;

    // Reads the bundle manifest and the asset map at once. Raises FileNotFoundError
    // "bundle manifest not exist." when the platform bundle or its manifest is missing or
    // unreadable, and "assets manifest not exist." when the bundle "manifest" is; a
    // "manifest" bundle without "Manifest.txt" leaves the asset map empty. Malformed lines of
    // the map are logged with their line numbers and skipped. Then every bundle the bundle
    // manifest lists must open and hold every asset the map places in it, or FileNotFoundError
    // names the first that does not (Bundles::CheckEveryBundle).
    void Initialize() override;
    // The same start over frames, run on `host` (the project's routine host): the bundle registry
    // starts asynchronously, then the asset map is read from its "manifest" bundle when present
    // and `onComplete` (when given) is called. A failed start is logged and never calls it.
    // Nothing in the game calls it; the system must outlive the routine.
    Engine::RoutineHandle InitializeAsync(Engine::RoutineHost& host, std::function<void()> onComplete = {});
    // Runs one last sweep; releases nothing else.
    void Dispose() override;
    // The frame's work, in order: handles updated (finished ones run their listeners) and the
    // done, unreferenced ones unloaded; the sweep restarted when any went; the registry's
    // update; the sweep run when a full tick has passed since the last removal.
    void Tick() override;

    // The handle of the key with one more reference, loaded at once (a pending asynchronous
    // handle of the key is finished first). Null, with the key logged
    // once, when the asset map has no bundle for the key; no reference is taken then.
    std::shared_ptr<Asset> Load(std::string_view key, std::type_index type);
    template <class T> std::shared_ptr<Asset> Load(std::string_view key) { return Load(key, typeid(T)); }

    // As Load, but loaded over frames: done when IsDone is true or through its listeners.
    std::shared_ptr<Asset> LoadAsync(std::string_view key, std::type_index type);
    template <class T> std::shared_ptr<Asset> LoadAsync(std::string_view key)
    {
        return LoadAsync(key, typeid(T));
    }

    // The asset as a T, or null when it is missing, not a T, or failed to load. The reference
    // stays taken whenever a handle exists, so the caller gives it back (UnLoadByPath).
    template <class T> std::shared_ptr<T> LoadRes(std::string_view key)
    {
        const std::shared_ptr<Asset> handle = Load(key, typeid(T));
        return handle != nullptr ? handle->Get<T>() : nullptr;
    }
    // The asset as a T holding its reference for as long as any copy of the returned pointer
    // lives: the last copy to go gives the reference back (for objects that keep what they were
    // handed, such as the pictures of a scene object made from a template). Null, with no
    // reference kept, when the asset is missing, not a T, or failed to load. The pointer may
    // outlive the system: giving the reference back then touches only the handle.
    template <class T> std::shared_ptr<T> LoadShared(std::string_view key)
    {
        std::shared_ptr<Asset> handle = Load(key, typeid(T));
        if (handle == nullptr)
        {
            return nullptr;
        }
        std::shared_ptr<T> object = handle->Get<T>();
        if (object == nullptr)
        {
            handle->Release();
            return nullptr;
        }
        T* raw = object.get();
        return std::shared_ptr<T>(std::make_shared<HeldReference>(std::move(handle), std::move(object)), raw);
    }
    // LoadRes of "Assets/AssetBundle/" + relative.
    template <class T> std::shared_ptr<T> LoadAssetByRelativePath(std::string_view relative)
    {
        return LoadRes<T>(std::string(RootPath) + std::string(relative));
    }

    // The bundle that holds the asset (loaded as any object), or null when the asset did not
    // load; one reference of the key is taken whenever a handle exists.
    std::shared_ptr<Bundle> LoadBundle(std::string_view key);
    std::shared_ptr<Bundle> LoadBundleByAssetPath(std::string_view key) { return LoadBundle(key); }
    // As LoadBundle, asynchronously: null until the asset has loaded.
    std::shared_ptr<Bundle> LoadBundleAsync(std::string_view key);

    // One reference less for the key's first live handle that still has one (nothing when
    // the key has no live handle).
    void UnLoadByPath(std::string_view key);
    void UnLoadBundle(std::string_view key) { UnLoadByPath(key); }
    void UnLoadBundleByRelativePath(std::string_view relative)
    {
        UnLoadByPath(std::string(RootPath) + std::string(relative));
    }
    // One reference less for the handle.
    void Unload(Asset& handle);

    // The bundle the asset map gives for the key; none for an unknown key.
    std::optional<std::string> GetBundleName(std::string_view key) const;
    // The file-name part of a key.
    static std::string GetAssetName(std::string_view key) { return Manifest::GetAssetName(key); }

    // The engine's unload of resources nothing references, run by the sweep (none by default).
    void SetUnusedResourceSweep(std::function<void()> sweep) { _unusedResourceSweep = std::move(sweep); }
    // False while a sweep is waiting to run.
    bool GcComplete() const { return _gcComplete; }

    const Manifest& GetManifest() const { return _manifest; }
    Bundles& GetBundles() { return _bundles; }
    // The live handles in creation order.
    const std::vector<std::shared_ptr<Asset>>& Assets() const { return _assets; }

    static constexpr const char* RootPath = "Assets/AssetBundle/";
    static constexpr const char* ManifestBundle = "manifest";
    static constexpr const char* ManifestAsset = "Manifest.txt";

private:
    // One reference of a handle and the object it gave, the reference given back when it goes.
    class HeldReference
    {
    public:
        HeldReference(std::shared_ptr<Asset> handle, std::shared_ptr<const void> object)
            : _handle(std::move(handle)), _object(std::move(object))
        {
        }
        ~HeldReference() { _handle->Release(); }
        HeldReference(const HeldReference&) = delete;
        HeldReference& operator=(const HeldReference&) = delete;

    private:
        std::shared_ptr<Asset> _handle;
        std::shared_ptr<const void> _object;
    };

    std::shared_ptr<Asset> LoadHandle(std::string_view key, std::type_index type, bool async);
    // Logs (once per key) a request of a type the key's loaded object is not.
    void ReportTypeMismatch(const Asset& handle, std::type_index type);
    void RunSweep();
    // Reads "Manifest.txt" of the loaded "manifest" bundle into the asset map (when it has one) and
    // gives the bundle's reference back; false when it has none.
    bool ReadAssetMap(Bundle& manifestBundle);

    std::string _readOnlyDataFolder;
    Assets::AssetLoaders _loaders;
    Bundles _bundles;
    Manifest _manifest;
    std::vector<std::shared_ptr<Asset>> _assets;
    std::set<std::string, std::less<>> _reportedKeys;
    std::function<void()> _unusedResourceSweep;
    bool _gcComplete = true;
    bool _sweepPending = false;
    long long _tick = 0;
    long long _sweepStartTick = 0;
};

} // namespace Framework::ABSystem
