// The bundle registry: loads bundles by name with their dependencies, counts their
// references and unloads the unreferenced ones once per frame.
#pragma once

#include "assets/AssetLoaders.h"
#include "assets/BundleManifest.h"
#include "engine/Routine.h"
#include "framework/ABSystem/Bundle.h"
#include "framework/ABSystem/Manifest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Framework::ABSystem
{

// One registry per asset system (owned by AssetBundleSystem, not a process-wide static).
// Bundles come from `dataPath` (the bundle folder, ending in '/') unless an override
// function gives another base location; which bundles exist, their hashes, dependencies
// and variants come from the bundle manifest in the platform bundle. Main thread only.
class Bundles
{
public:
    using BaseLocation = std::function<std::optional<std::string>(const std::string& bundleName)>;

    // `loaders` must outlive the registry; `platform` names the platform bundle.
    explicit Bundles(const Assets::AssetLoaders& loaders,
                     std::string platform = ABUtility::GetPlatformName());

    // Synchronous start: no active variants, `path` as the data path, the platform bundle
    // loaded (it keeps one reference for the whole run) and its manifest read. False when the
    // platform bundle cannot be loaded or holds no readable manifest.
    bool Initialize(const std::string& path);

    // The frame-stepped start, as a routine for a host to run (the asset system's tick advances
    // the loads meanwhile): the platform bundle loaded asynchronously and its manifest read (a
    // failure is logged and ends the routine without the callback), then the bundle "manifest"
    // loaded asynchronously and, when it loaded without an error, given to `onComplete` with the
    // reference its load took. The registry must outlive the routine.
    Engine::Routine InitializeAsync(std::string path,
                                    std::function<void(std::shared_ptr<Bundle>)> onComplete);

    // A bundle by name with one more reference, loading it (dependencies first) when it is not
    // registered. A failed bundle is loaded once more and, failing again, logged; it is still
    // returned with its error set. A synchronous request finishes a bundle (and dependencies)
    // still loading asynchronously. Null before the manifest is read.
    std::shared_ptr<Bundle> Load(const std::string& name);
    std::shared_ptr<Bundle> LoadAsync(const std::string& name);
    std::shared_ptr<Bundle> LoadInternal(const std::string& name, bool isLoadingAssetBundleManifest,
                                         bool asyncRequest);

    // One reference less.
    void Unload(Bundle& bundle);

    // The frame's work: advances asynchronous loads and queued asset requests, then unloads
    // every done bundle with no reference (giving back one reference of each dependency, so a
    // chain of dependencies goes one level per frame).
    void Update();

    // The objects of every loaded bundle that only their bundle still holds are forgotten, so
    // that a bundle kept open by one asset does not keep every asset it ever gave out; returns
    // how many went.
    std::size_t ForgetUnusedObjects();

    // Queues an asset request to be finished by the next Update.
    void Queue(std::shared_ptr<AssetRequest> request);

    // Empty when every bundle of the manifest opens (each one's archive is read, not its assets)
    // and holds every asset `assetMap` places in it; otherwise the first that does not, as the
    // start-up failure to report: "bundle <name> not exist." or "asset <key> not exist." (for a
    // UI package's bundle "ui_<Pkg>", "the UI package UIPackages/<Pkg> cannot be loaded: ..."),
    // the cause logged. A bundle fetched from an address is checked when it is fetched instead.
    std::string CheckEveryBundle(const Framework::ABSystem::Manifest& assetMap) const;

    // Every bundle the named one needs (from the manifest); empty without a manifest.
    std::vector<std::string> GetAllDependencies(const std::string& name) const;

    // The base location of a bundle: the first override that gives one, else the data path.
    std::string GetDataPath(const std::string& name) const;

    // The variant bundle to load for a name ("<base>.<variant>" bundles of the manifest): the
    // candidate of the same base name whose variant stands first in the active variants;
    // with none active, the first candidate in manifest order, with a warning.
    std::string RemapVariantName(const std::string& name) const;

    // Adds a base-location function; the result removes it again.
    int AddBaseLocation(BaseLocation location);
    void RemoveBaseLocation(int id);

    void SetActiveVariants(std::vector<std::string> variants) { _activeVariants = std::move(variants); }
    const std::vector<std::string>& ActiveVariants() const { return _activeVariants; }
    const std::string& DataPath() const { return _dataPath; }
    const Assets::BundleManifest* Manifest() const { return _manifest ? &*_manifest : nullptr; }
    const std::string& PlatformName() const { return _platform; }

    // The registered bundle of that name, or null.
    std::shared_ptr<Bundle> Find(const std::string& name) const;
    // How many bundles are registered.
    std::size_t Count() const { return _bundles.size(); }

private:
    void CompleteWithDependencies(Bundle& bundle);
    // Reads the bundle manifest of the loaded platform bundle; false (logged) when it has none
    // or it is unreadable.
    bool ReadManifest(Bundle& platformBundle);

    const Assets::AssetLoaders& _loaders;
    std::string _platform;
    std::vector<std::string> _activeVariants;
    std::string _dataPath;
    std::vector<std::pair<int, BaseLocation>> _baseLocations;
    int _nextLocationId = 1;
    std::optional<Assets::BundleManifest> _manifest;
    std::vector<std::shared_ptr<Bundle>> _bundles;
    std::vector<std::shared_ptr<Bundle>> _bundleToDestroy;
    std::vector<std::shared_ptr<AssetRequest>> _requests;
};

} // namespace Framework::ABSystem
