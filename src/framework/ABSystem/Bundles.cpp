// Bundle loading, variants, dependencies and the per-frame unload.
#include "framework/ABSystem/Bundles.h"

#include "assets/AssetTypes.h"
#include "assets/BundleArchive.h"
#include "engine/Debug.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace Framework::ABSystem
{

// Keeps the list of open bundles and turns a requested name into a loaded, counted bundle.
// Initialize or InitializeAsync has to read the bundle manifest first, since Load and LoadAsync
// give null without it. Both of these go through LoadInternal, which picks the variant, finds or
// creates the bundle, loads its dependencies and takes one reference. Unload only lowers the
// count; Update finishes pending loads and queued requests, then closes the bundles nobody holds.
Bundles::Bundles(const Assets::AssetLoaders& loaders, std::string platform)
    : _loaders(loaders), _platform(std::move(platform))
{
}

bool Bundles::Initialize(const std::string& path)
{
    // Active variants set before the start are lost here, so they have to be chosen afterwards.
    _activeVariants.clear();
    _dataPath = path;
    const std::shared_ptr<Bundle> platformBundle = LoadInternal(_platform, true, false);
    if (platformBundle == nullptr || platformBundle->Error())
    {
        return false;
    }
    return ReadManifest(*platformBundle);
}

bool Bundles::ReadManifest(Bundle& platformBundle)
{
    const auto asset = platformBundle.LoadAsset<Assets::RawAsset>(Assets::BundleManifest::AssetName);
    if (asset == nullptr)
    {
        return false;
    }
    std::string error;
    // Stored before it is checked: a manifest that does not parse also replaces an earlier one,
    // and later loads then give null.
    _manifest = Assets::BundleManifest::Parse(
        std::string_view(reinterpret_cast<const char*>(asset->bytes.data()), asset->bytes.size()), &error);
    if (!_manifest)
    {
        Engine::Debug::LogError("Bundles: " + _platform + ": " + error);
        return false;
    }
    return true;
}

// The parameters are taken by value because the routine outlives the call: onComplete is used only
// after several frames. The start has two stages, since the "manifest" bundle can be looked up
// only once the platform bundle's manifest has been read.
Engine::Routine Bundles::InitializeAsync(std::string path,
                                         std::function<void(std::shared_ptr<Bundle>)> onComplete)
{
    _activeVariants.clear();
    _dataPath = std::move(path);
    const std::shared_ptr<Bundle> platformBundle = LoadInternal(_platform, true, true);
    // Waits at least one frame even for a finished bundle. The bundle is opened by Update, so the
    // registry must be updated while this routine runs.
    do
    {
        co_await Engine::NextFrame{};
    } while (platformBundle != nullptr && !platformBundle->IsDone());
    if (platformBundle == nullptr || platformBundle->Error())
    {
        Engine::Debug::LogError(
            "Bundles: the platform bundle " + _platform + " did not load: " +
            (platformBundle != nullptr ? *platformBundle->Error() : std::string("no bundle")));
        co_return;
    }
    if (!ReadManifest(*platformBundle))
    {
        co_return;
    }
    const std::shared_ptr<Bundle> manifest = LoadAsync("manifest");
    do
    {
        co_await Engine::NextFrame{};
    } while (manifest != nullptr && !manifest->IsDone());
    if (manifest != nullptr && !manifest->Error() && onComplete)
    {
        // The reference taken by LoadAsync passes to the receiver, which has to give it back.
        onComplete(manifest);
    }
}

std::shared_ptr<Bundle> Bundles::Load(const std::string& name)
{
    return LoadInternal(name, false, false);
}

std::shared_ptr<Bundle> Bundles::LoadAsync(const std::string& name)
{
    return LoadInternal(name, false, true);
}

std::shared_ptr<Bundle> Bundles::Find(const std::string& name) const
{
    for (const std::shared_ptr<Bundle>& bundle : _bundles)
    {
        if (bundle->Name() == name)
        {
            return bundle;
        }
    }
    return nullptr;
}

void Bundles::CompleteWithDependencies(Bundle& bundle)
{
    // Each bundle's list holds all of its dependencies, the dependencies' own ones too: every bundle
    // is completed once, dependencies before the bundles that need them, so a long chain costs its
    // length and not a power of it.
    std::set<const Bundle*> visited;
    std::vector<std::pair<Bundle*, std::size_t>> stack{{&bundle, 0}};
    visited.insert(&bundle);
    while (!stack.empty())
    {
        auto& [current, next] = stack.back();
        // The second value of a stack entry is the index of the next dependency to visit. It is
        // advanced before emplace_back, which may move the stack's storage and leave both names
        // dangling; the loop then starts over and fetches them again.
        if (next < current->Dependencies().size())
        {
            Bundle* dependency = current->Dependencies()[next++].get();
            if (visited.insert(dependency).second)
            {
                stack.emplace_back(dependency, 0);
            }
            continue;
        }
        current->Complete();
        stack.pop_back();
    }
}

std::shared_ptr<Bundle> Bundles::LoadInternal(const std::string& requested, bool isLoadingAssetBundleManifest,
                                              bool asyncRequest)
{
    std::string name = requested;
    // The platform bundle is loaded before any manifest exists, so it skips the variant choice,
    // the hash lookup and the dependencies.
    if (!isLoadingAssetBundleManifest)
    {
        if (!_manifest)
        {
            return nullptr;
        }
        name = RemapVariantName(name);
    }
    const std::string path = GetDataPath(name) + name;
    std::shared_ptr<Bundle> bundle = Find(name);
    if (bundle != nullptr)
    {
        if (!asyncRequest)
        {
            // A synchronous caller gets a finished bundle, never one still loading.
            CompleteWithDependencies(*bundle);
        }
        // A failed bundle stays in the list while it is held, and the next request for it gets the
        // one retry. For an asynchronous kind Retry only marks it pending, so no error shows yet
        // below unless the caller is synchronous and completes it.
        if (bundle->Error() && !bundle->Retried())
        {
            bundle->Retry();
            if (!asyncRequest)
            {
                bundle->Complete();
            }
            if (bundle->Error())
            {
                Engine::Debug::LogError("Bundles: " + *bundle->Error());
            }
        }
    }
    else
    {
        // The hash matters for fetched bundles, which compare it with their bytes; the file kinds
        // only carry it.
        const std::string version =
            isLoadingAssetBundleManifest ? std::string(Bundle::ManifestVersion) : _manifest->GetHash(name);
        if (BundleWWW::IsUrl(path))
        {
            bundle = std::make_shared<BundleWWW>(_loaders, name, path, version);
        }
        else if (asyncRequest)
        {
            bundle = std::make_shared<BundleAsync>(_loaders, name, path, version);
        }
        else
        {
            bundle = std::make_shared<Bundle>(_loaders, name, path, version);
        }
        // Listed before its dependencies are loaded, so a dependency list that leads back to this
        // name finds this entry instead of recursing without end.
        _bundles.push_back(bundle);
        if (!isLoadingAssetBundleManifest)
        {
            // Each dependency comes back with a reference already taken for this bundle; Update
            // gives it back when this bundle is closed.
            for (const std::string& dependency : _manifest->GetAllDependencies(name))
            {
                if (std::shared_ptr<Bundle> loaded = LoadInternal(dependency, false, asyncRequest))
                {
                    bundle->Dependencies().push_back(std::move(loaded));
                }
            }
        }
        bundle->Load();
        if (!asyncRequest)
        {
            // A fetched bundle asked for synchronously is fetched at once.
            bundle->Complete();
        }
    }
    // Taken on every call, for a new, a found or a failed bundle, so every non-null result needs
    // one matching Unload.
    bundle->Retain();
    return bundle;
}

void Bundles::Unload(Bundle& bundle)
{
    // Nothing is closed here. Until the next Update a new request finds the bundle still open and
    // simply raises the count again.
    bundle.Release();
}

std::size_t Bundles::ForgetUnusedObjects()
{
    std::size_t forgotten = 0;
    for (const std::shared_ptr<Bundle>& bundle : _bundles)
    {
        forgotten += bundle->ForgetUnusedObjects();
    }
    return forgotten;
}

void Bundles::Update()
{
    // All bundles are stepped before any request completes, so a request that reads from a
    // dependency opened in the same Update finds it ready.
    for (std::size_t i = 0; i < _bundles.size(); ++i)
    {
        _bundles[i]->Step();
    }
    std::vector<std::shared_ptr<AssetRequest>> requests;
    // Swapped out first, so a request queued while these complete waits for the next Update and
    // does not disturb the loop.
    requests.swap(_requests);
    for (const std::shared_ptr<AssetRequest>& request : requests)
    {
        request->Complete();
    }
    // Collected first and removed afterwards, because erasing here would break the iteration.
    // Dependencies that drop to zero below are not in this collection and wait for the next
    // Update: if A holds B and C, and B holds C, then dropping A closes A now, B in the next
    // Update and C in the one after.
    for (const std::shared_ptr<Bundle>& bundle : _bundles)
    {
        if (bundle->IsDone() && bundle->References() <= 0)
        {
            _bundleToDestroy.push_back(bundle);
        }
    }
    for (const std::shared_ptr<Bundle>& bundle : _bundleToDestroy)
    {
        // The collected pointer keeps the bundle alive after it leaves the list.
        _bundles.erase(std::find(_bundles.begin(), _bundles.end(), bundle));
        bundle->Unload();
        for (const std::shared_ptr<Bundle>& dependency : bundle->Dependencies())
        {
            Unload(*dependency);
        }
        bundle->Dependencies().clear();
    }
    _bundleToDestroy.clear();
}

void Bundles::Queue(std::shared_ptr<AssetRequest> request)
{
    _requests.push_back(std::move(request));
}

// Gives an empty string when everything is in place, otherwise the first failure. It opens its own
// archives, which close on return, so the registry's bundles and their counts are not touched.
std::string Bundles::CheckEveryBundle(const Framework::ABSystem::Manifest& assetMap) const
{
    if (!_manifest)
    {
        return "bundle manifest not exist.";
    }
    const auto named = [](const std::string& bundle, const std::string& failure)
    {
        // Drops the three characters of the prefix: "ui_login" is reported as UIPackages/login.
        return bundle.rfind("ui_", 0) == 0
                   ? "the UI package UIPackages/" + bundle.substr(3) + " cannot be loaded: " + failure
                   : failure;
    };
    // A piece found missing only when it is needed would leave a screen without its buttons or a
    // level without its blocks, with no way on.
    std::map<std::string, std::unique_ptr<Assets::BundleArchive>> archives;
    for (const Assets::BundleInfo& info : _manifest->Bundles())
    {
        const std::string path = GetDataPath(info.name) + info.name;
        if (BundleWWW::IsUrl(path))
        {
            continue;
        }
        std::string reason;
        auto archive = Assets::BundleArchive::OpenFile(path, &reason);
        if (archive == nullptr)
        {
            Engine::Debug::LogError("Bundles: bundle " + info.name + ": " + reason);
            return named(info.name, "bundle " + info.name + " not exist.");
        }
        archives[info.name] = std::move(archive);
    }
    for (const std::string& section : assetMap.AllBundles())
    {
        // The same variant choice as in LoadInternal, so the check looks into the bundle that a
        // load would open with the variants active now.
        const std::string name = RemapVariantName(section);
        const auto found = archives.find(name);
        if (found == archives.end())
        {
            if (BundleWWW::IsUrl(GetDataPath(name) + name))
            {
                continue;
            }
            Engine::Debug::LogError("Bundles: the asset map names the bundle " + section +
                                    ", which the bundle manifest lacks");
            return named(section, "bundle " + section + " not exist.");
        }
        for (const std::string& key : assetMap.GetBundleAssets(section))
        {
            const std::string asset = Framework::ABSystem::Manifest::GetAssetName(key);
            bool held = found->second->Contains(asset);
            // An asset stored by reference is held where the reference leads: a bundle opened
            // here (one fetched from an address is checked when it is fetched) holding its bytes.
            if (const Assets::BundleReference* where = found->second->ReferenceOf(asset))
            {
                const auto holder = archives.find(where->bundle);
                const bool fetched =
                    holder == archives.end() && BundleWWW::IsUrl(GetDataPath(where->bundle) + where->bundle);
                // The entry must be present in the holder and must not be a reference itself,
                // because reading follows a single step.
                held = fetched || (holder != archives.end() && holder->second->Contains(where->entry) &&
                                   holder->second->ReferenceOf(where->entry) == nullptr);
            }
            if (!held)
            {
                Engine::Debug::LogError("Bundles: the bundle " + name + " lacks " + key);
                return named(name, "asset " + key + " not exist.");
            }
        }
    }
    return {};
}

std::vector<std::string> Bundles::GetAllDependencies(const std::string& name) const
{
    // The name is used as given, without the variant choice, and the list is empty until a
    // manifest is read.
    return _manifest ? _manifest->GetAllDependencies(name) : std::vector<std::string>{};
}

std::string Bundles::GetDataPath(const std::string& name) const
{
    // Locations are asked in the order they were added, and the first that answers wins. Callers
    // append the bundle name directly, so a base has to end with its separator.
    for (const auto& [id, location] : _baseLocations)
    {
        if (std::optional<std::string> base = location(name))
        {
            return *base;
        }
    }
    return _dataPath;
}

// Picks among the bundles that share the part before the first dot, ranking each by its variant's
// place in the active list. With "hd" and "sd" active in that order, "ui.sd" ranks 1 and "ui.hd"
// ranks 0, so a request for "ui" or "ui.sd" gives "ui.hd".
std::string Bundles::RemapVariantName(const std::string& name) const
{
    if (!_manifest)
    {
        return name;
    }
    const std::string base = name.substr(0, name.find('.'));
    // One below the starting rank, so an inactive variant beats having no candidate but loses to
    // any active one. Among several inactive ones the first listed stays, since an equal rank does
    // not replace it.
    constexpr int Inactive = INT_MAX - 1;
    int bestRank = INT_MAX;
    std::string best;
    for (const std::string& candidate : _manifest->GetAllAssetBundlesWithVariant())
    {
        const std::size_t dot = candidate.find('.');
        if (candidate.substr(0, dot) != base)
        {
            continue;
        }
        // Takes the text between the first and second dot: "ui.hd.x" has dots at 2 and 5, so 5 - 2
        // - 1 = 2 characters give "hd". Without a second dot the count becomes huge and substr
        // stops at the end.
        const std::string variant = dot == std::string::npos
                                        ? std::string()
                                        : candidate.substr(dot + 1, candidate.find('.', dot + 1) - dot - 1);
        const auto found = std::find(_activeVariants.begin(), _activeVariants.end(), variant);
        const int rank =
            found == _activeVariants.end() ? Inactive : static_cast<int>(found - _activeVariants.begin());
        if (rank < bestRank)
        {
            bestRank = rank;
            best = candidate;
        }
    }
    if (bestRank == Inactive)
    {
        Engine::Debug::LogWarning(
            "Ambigious asset bundle variant chosen because there was no matching active variant: " + best);
    }
    // Empty when no listed bundle shares the base name; the request then goes on unchanged.
    return best.empty() ? name : best;
}

int Bundles::AddBaseLocation(BaseLocation location)
{
    // The id comes from a counter and not from the position, so removing one location leaves the
    // ids of the others valid.
    const int id = _nextLocationId++;
    _baseLocations.emplace_back(id, std::move(location));
    return id;
}

void Bundles::RemoveBaseLocation(int id)
{
    // An unknown id removes nothing. Bundles already loaded keep the path they were created with.
    std::erase_if(_baseLocations, [id](const auto& entry) { return entry.first == id; });
}

} // namespace Framework::ABSystem
