// Package files read from the bundles of the asset system.
#include "framework/UI/AssetBundleUILoader.h"

#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/ABSystem/Bundle.h"

namespace Framework::UI
{

std::shared_ptr<Gui::IPackageFiles> AssetBundleUILoader::LoadBundle(const std::string& assetKey)
{
    if (_assetBundleSystem == nullptr)
    {
        return nullptr;
    }
    // This call takes the one reference that UnLoadByPath gives back later, so the caller must
    // pass the same key there.
    std::shared_ptr<ABSystem::Bundle> bundle = _assetBundleSystem->LoadBundle(assetKey);
    if (bundle == nullptr || bundle->AssetBundle() == nullptr)
    {
        return nullptr;
    }
    // Both functions capture the shared pointer by value, so the Bundle object lives as long as
    // the returned files do.
    return std::make_shared<Gui::FunctionFiles>(
        [bundle](const std::string& name) -> std::optional<std::vector<std::uint8_t>>
        { return bundle->ReadEntry(name); },
        std::string(), [bundle](const std::string& name) { return bundle->SourceOf(name); });
}

void AssetBundleUILoader::UnLoadByPath(const std::string& assetKey)
{
    // The binding is optional: without the asset system LoadBundle took no reference, so there is
    // none to give back.
    if (_assetBundleSystem != nullptr)
    {
        _assetBundleSystem->UnLoadByPath(assetKey);
    }
}

} // namespace Framework::UI
