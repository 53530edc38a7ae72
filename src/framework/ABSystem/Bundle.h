// One loaded asset bundle with its reference count, in its three kinds: loaded from a file at
// once, loaded from a file over frames, or fetched from a URL and checked against its hash.
#pragma once

#include "assets/AssetLoaders.h"
#include "assets/BundleArchive.h"
#include "framework/ABSystem/ABUtility.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Framework::ABSystem
{

class Bundle;

// An asset being loaded from a bundle over frames. Finished by the registry's next Update
// (or at once by Complete); the bundle object stays alive as long as the request.
class AssetRequest
{
public:
    AssetRequest(std::shared_ptr<Bundle> bundle, std::string name, std::type_index type);

    bool IsDone() const { return _done; }
    // Loads the asset now when it is not loaded yet.
    void Complete();
    // The loaded asset; empty until done, and when the bundle lacks it.
    const Assets::LoadedAsset& Asset() const { return _asset; }

private:
    std::shared_ptr<Bundle> _bundle;
    std::string _name;
    std::type_index _type;
    bool _done = false;
    Assets::LoadedAsset _asset;
};

// A bundle loaded synchronously from its file. Counts the references of its holders; the
// registry unloads it in the first Update that finds it done with no reference left.
// `Dependencies` are the bundles it holds one reference of each. Main thread only.
class Bundle : public ABLogger
{
public:
    // The version of the platform bundle, which holds the manifest of every other version.
    static constexpr const char* ManifestVersion = "1";

    Bundle(const Assets::AssetLoaders& loaders, std::string name, std::string path, std::string version);
    ~Bundle() override;
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }
    // The content hash the bundle manifest gives (ManifestVersion for the platform bundle).
    const std::string& Version() const { return _version; }
    int References() const { return _references; }
    std::vector<std::shared_ptr<Bundle>>& Dependencies() { return _dependencies; }
    const std::vector<std::shared_ptr<Bundle>>& Dependencies() const { return _dependencies; }

    // The load failure, none while there is none.
    virtual const std::optional<std::string>& Error() const { return _error; }
    virtual void SetError(std::optional<std::string> error) { _error = std::move(error); }
    virtual float Progress() const { return 1.0f; }
    virtual bool IsDone() const { return true; }
    // The opened archive; null while loading, after a failure and after unloading.
    virtual const Assets::BundleArchive* AssetBundle() const { return _assetBundle.get(); }

    void Load() { OnLoad(); }
    void Unload() { OnUnload(); }
    void Retain() { ++_references; }
    void Release() { --_references; }

    // Finishes a load still in progress at once (nothing for a synchronous bundle).
    virtual void Complete() {}
    // Does one frame's share of an asynchronous load; called by the registry's Update.
    virtual void Step() {}
    // Loads again after a failure: clears the error and runs OnLoad.
    void Retry();
    // Whether Retry was used already.
    bool Retried() const { return _retried; }

    // The asset `name` as `type` (AnyAsset: as its file kind); empty when an error is set, the
    // bundle is not loaded, it has no such entry, or the entry is not of that type. An asset
    // loaded once is handed out again while the bundle stays loaded.
    Assets::LoadedAsset LoadAsset(const std::string& name, std::type_index type);
    // The bytes of the entry `name` of the opened archive, read from the bundle holding them when
    // the entry is stored by reference; none when there is no such entry or it cannot be read.
    std::optional<std::vector<std::uint8_t>> ReadEntry(const std::string& name);
    // A function reading the bytes of the entry `name` again from the bundle file holding them,
    // usable after this bundle is unloaded; none for a bundle held in memory (a fetched one).
    std::function<std::optional<std::vector<std::uint8_t>>()> SourceOf(const std::string& name) const;
    // Forgets the objects loaded from this bundle that nothing but the bundle holds any more (a
    // later request decodes them again); returns how many went.
    std::size_t ForgetUnusedObjects();
    template <class T> std::shared_ptr<T> LoadAsset(const std::string& name)
    {
        return LoadAsset(name, typeid(T)).As<T>();
    }
    // The asset's asynchronous request; null when an error is set or nothing is loaded.
    // The caller keeps the request and queues it with the registry.
    std::shared_ptr<AssetRequest> LoadAssetAsync(const std::shared_ptr<Bundle>& self, const std::string& name,
                                                 std::type_index type);

protected:
    // Opens the bundle file; sets the error on failure.
    virtual void OnLoad();
    // Closes the archive and forgets every object loaded from it (holders keep theirs).
    virtual void OnUnload();

    void OpenFile(const std::string& failureText);
    // The bytes of an entry this bundle stores by reference: read from the bundle it names.
    std::optional<std::vector<std::uint8_t>> ReadReferenced(const Assets::BundleReference& where);
    void OpenBytes(std::vector<std::uint8_t> bytes, const std::string& failureText);

    const Assets::AssetLoaders& _loaders;
    std::string _name;
    std::string _path;
    std::string _version;
    int _references = 0;
    std::optional<std::string> _error;
    std::vector<std::shared_ptr<Bundle>> _dependencies;
    std::unique_ptr<Assets::BundleArchive> _assetBundle;
    std::map<std::pair<std::string, std::type_index>, Assets::LoadedAsset> _loaded;
    bool _retried = false;
};

// A bundle loaded from its file over frames: the file is opened by the registry's next
// Update, or at once by Complete.
class BundleAsync : public Bundle
{
public:
    using Bundle::Bundle;

    bool IsDone() const override { return _error.has_value() || !_pending; }
    const Assets::BundleArchive* AssetBundle() const override
    {
        return _error ? nullptr : _assetBundle.get();
    }
    void Complete() override { Step(); }
    void Step() override;

protected:
    void OnLoad() override { _pending = true; }
    void OnUnload() override;

private:
    bool _pending = false;
};

// A bundle fetched from a URL ("http://", "https://", "file://" or "ftp://"). Fetched by the
// registry's next Update; the bytes are used only when their content hash equals `Version`
// (the bundle manifest's hash), otherwise the error names the mismatch. Only "file://" can
// be fetched here: the game reads no bundle from the network, so other schemes fail.
class BundleWWW : public Bundle
{
public:
    using Bundle::Bundle;

    // Whether a location is a URL that makes a fetched bundle.
    static bool IsUrl(const std::string& path);

    bool IsDone() const override { return _error.has_value() || !_pending; }
    const Assets::BundleArchive* AssetBundle() const override
    {
        return _error ? nullptr : _assetBundle.get();
    }
    void Complete() override { Step(); }
    void Step() override;

protected:
    void OnLoad() override { _pending = true; }
    void OnUnload() override;

private:
    bool _pending = false;
};

} // namespace Framework::ABSystem
