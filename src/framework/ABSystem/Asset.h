// Reference-counted handles of one asset key: the synchronous and the asynchronous kind.
#pragma once

#include "assets/AssetLoaders.h"
#include "framework/ABSystem/ABUtility.h"
#include "framework/ABSystem/Bundle.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Framework::ABSystem
{

class Bundles;

// The handle of one asset key and the type asked for at its creation. Counts the references
// of its holders; the asset system unloads it in the first tick that finds it done with no
// reference left. A caller that keeps a handle after giving its references back sees it
// unloaded (no asset), never a dangling object. Main thread only.
class Asset : public ABLogger
{
public:
    using Listener = std::function<void(Asset&)>;

    Asset(std::string assetPath, std::type_index assetType);
    ~Asset() override;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // Enumerator form: true while the asset is still loading.
    bool MoveNext() { return !IsDone(); }

    // Whether loading has finished (successfully or not); may advance an asynchronous load.
    virtual bool IsDone() { return true; }
    // Finishes loading at once (what a synchronous load of a pending handle needs).
    virtual void Complete() {}

    void Load() { OnLoad(); }
    // Forgets the asset, runs OnUnload and forgets the key.
    void Unload();

    // True while still loading; once done, calls the completion listeners (once each, in the
    // order added), removes them, and gives false.
    bool Update();
    // Update, then one reference more.
    void Retain();
    // One reference less; below zero logs "refCount < 0" and the count stays at zero.
    void Release();

    // Adds a listener called with the handle when loading has finished; returns its id.
    int AddCompletedListener(Listener listener);
    void RemoveCompletedListener(int id);

    int References() const { return _references; }
    const std::string& AssetPath() const { return _assetPath; }
    std::type_index AssetType() const { return _assetType; }
    // The loaded object; empty while loading, when loading failed and after unloading.
    const Assets::LoadedAsset& Object() const { return _asset; }
    // The loaded object as a T, or null when there is none or it is not a T.
    template <class T> std::shared_ptr<T> Get() const { return _asset.As<T>(); }
    // The bundle that holds the asset; null when it was not loaded (or is unloaded).
    virtual std::shared_ptr<Bundle> GetBundle() const { return nullptr; }

protected:
    virtual void OnLoad() {}
    virtual void OnUnload() {}

    int _references = 0;
    std::string _assetPath;
    std::type_index _assetType;
    std::vector<std::pair<int, Listener>> _completed;
    int _nextListenerId = 1;
    Assets::LoadedAsset _asset;
};

// A handle loaded at once: its bundle (one reference) is loaded synchronously and the asset
// taken from it by its file name and the handle's type.
class BundleAsset : public Asset
{
public:
    BundleAsset(std::string assetPath, std::type_index assetType, Bundles& bundles, std::string bundleName);

    std::shared_ptr<Bundle> GetBundle() const override { return _asset ? _request : nullptr; }

protected:
    void OnLoad() override;
    void OnUnload() override;

    Bundles& _bundles;
    std::string _bundleName;
    std::shared_ptr<Bundle> _request;
};

// A handle loaded over frames: first its bundle and the bundle's dependencies, then the asset
// request. Done when the asset has arrived, when the bundle holds no such asset, or when the
// bundle or a dependency failed (the asset then stays empty).
class BundleAssetAsync : public Asset
{
public:
    BundleAssetAsync(std::string assetPath, std::type_index assetType, Bundles& bundles,
                     std::string bundleName);

    bool IsDone() override;
    void Complete() override;
    std::shared_ptr<Bundle> GetBundle() const override { return _asset ? _request : nullptr; }

    // 0 waiting for the bundles, 1 waiting for the asset, 2 done.
    int LoadState() const { return _loadState; }

protected:
    void OnLoad() override;
    void OnUnload() override;

private:
    bool AnyError(const Bundle& bundle) const;
    bool AllDone(const Bundle& bundle) const;

    Bundles& _bundles;
    std::string _bundleName;
    std::shared_ptr<Bundle> _request;
    std::shared_ptr<AssetRequest> _assetBundleRequest;
    int _loadState = 0;
};

} // namespace Framework::ABSystem
