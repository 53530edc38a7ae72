// Asset handles: counting, completion listeners, and the two ways of loading.
#include "framework/ABSystem/Asset.h"

#include "engine/Debug.h"
#include "framework/ABSystem/Bundles.h"
#include "framework/ABSystem/Manifest.h"

#include <algorithm>

namespace Framework::ABSystem
{

// Loads one asset out of its bundle and counts who still uses it. Load starts the work, Update
// reports completion to the listeners, and Unload gives the bundle back. The synchronous kind has
// finished when Load returns, while the asynchronous kind changes its load state inside IsDone and
// so needs polling or Complete to finish. Both take a bundle reference in OnLoad and return it in
// OnUnload.
Asset::Asset(std::string assetPath, std::type_index assetType)
    : _assetPath(std::move(assetPath)), _assetType(assetType)
{
}

Asset::~Asset() = default;

void Asset::Unload()
{
    _asset = {};
    OnUnload();
    _assetPath.clear();
}

bool Asset::Update()
{
    if (!IsDone())
    {
        return true;
    }
    // Swapping the list out first lets a listener add another without disturbing this loop; the
    // new one waits for the next Update. Removing an id from inside a listener no longer stops an
    // entry already swapped out.
    std::vector<std::pair<int, Listener>> listeners;
    listeners.swap(_completed);
    for (auto& [id, listener] : listeners)
    {
        listener(*this);
    }
    return false;
}

void Asset::Retain()
{
    Update();
    ++_references;
}

void Asset::Release()
{
    --_references;
    if (_references < 0)
    {
        Engine::Debug::LogError("refCount < 0");
        _references = 0;
    }
}

int Asset::AddCompletedListener(Listener listener)
{
    const int id = _nextListenerId++;
    _completed.emplace_back(id, std::move(listener));
    return id;
}

void Asset::RemoveCompletedListener(int id)
{
    std::erase_if(_completed, [id](const auto& entry) { return entry.first == id; });
}

BundleAsset::BundleAsset(std::string assetPath, std::type_index assetType, Bundles& bundles,
                         std::string bundleName)
    : Asset(std::move(assetPath), assetType), _bundles(bundles), _bundleName(std::move(bundleName))
{
}

void BundleAsset::OnLoad()
{
    _request = _bundles.Load(_bundleName);
    if (_request != nullptr)
    {
        _asset = _request->LoadAsset(Manifest::GetAssetName(_assetPath), _assetType);
    }
}

void BundleAsset::OnUnload()
{
    // A bundle that could not be had left no request, so there is no reference to give back.
    if (_request != nullptr)
    {
        _bundles.Unload(*_request);
    }
    _request.reset();
}

BundleAssetAsync::BundleAssetAsync(std::string assetPath, std::type_index assetType, Bundles& bundles,
                                   std::string bundleName)
    : Asset(std::move(assetPath), assetType), _bundles(bundles), _bundleName(std::move(bundleName))
{
}

void BundleAssetAsync::OnLoad()
{
    _request = _bundles.LoadAsync(_bundleName);
}

// Searches the whole dependency tree, so a failure several levels down counts too. The recursion
// relies on the dependencies having no cycle.
bool BundleAssetAsync::AnyError(const Bundle& bundle) const
{
    if (bundle.Error())
    {
        return true;
    }
    return std::any_of(bundle.Dependencies().begin(), bundle.Dependencies().end(),
                       [this](const std::shared_ptr<Bundle>& dependency) { return AnyError(*dependency); });
}

bool BundleAssetAsync::AllDone(const Bundle& bundle) const
{
    return bundle.IsDone() &&
           std::all_of(bundle.Dependencies().begin(), bundle.Dependencies().end(),
                       [this](const std::shared_ptr<Bundle>& dependency) { return AllDone(*dependency); });
}

bool BundleAssetAsync::IsDone()
{
    if (_loadState == 2)
    {
        return true;
    }
    // Tested in state 1 as well, so a bundle failure ends the load even while the asset request is
    // pending.
    if (_request == nullptr || AnyError(*_request))
    {
        _loadState = 2;
        return true;
    }
    if (_loadState == 1)
    {
        if (!_assetBundleRequest->IsDone())
        {
            return false;
        }
        _asset = _assetBundleRequest->Asset();
        _assetBundleRequest.reset();
        _loadState = 2;
        return true;
    }
    if (!AllDone(*_request))
    {
        return false;
    }
    _assetBundleRequest = _request->LoadAssetAsync(_request, Manifest::GetAssetName(_assetPath), _assetType);
    if (_assetBundleRequest == nullptr)
    {
        _loadState = 2;
        return true;
    }
    _bundles.Queue(_assetBundleRequest);
    _loadState = 1;
    return false;
}

void BundleAssetAsync::Complete()
{
    if (_loadState == 2 || _request == nullptr)
    {
        return;
    }
    if (_loadState == 0)
    {
        // Finishing the bundle through the registry finishes its dependencies too.
        _bundles.Load(_bundleName);
        // Returns the extra reference the Load above took, leaving the one from OnLoad.
        _bundles.Unload(*_request);
    }
    // From state 0 with the bundles ready, this call creates the asset request and moves to state
    // 1. The request is then completed, and the last IsDone takes over its asset and moves to
    // state 2.
    if (IsDone())
    {
        return;
    }
    if (_assetBundleRequest != nullptr)
    {
        _assetBundleRequest->Complete();
    }
    IsDone();
}

void BundleAssetAsync::OnUnload()
{
    if (_request != nullptr)
    {
        _bundles.Unload(*_request);
    }
    _request.reset();
    _assetBundleRequest.reset();
    // With the request gone, a later IsDone reports done instead of waiting forever.
    _loadState = 0;
}

} // namespace Framework::ABSystem
