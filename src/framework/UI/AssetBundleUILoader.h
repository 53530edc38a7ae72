// The asset-bundle system seen as the loader of UI package bundles.
#pragma once

#include "di/Injector.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/UI/IUIBundleLoader.h"

namespace Framework::UI
{

// Loads the bundle holding a package description through AssetBundleSystem (one reference of the
// description's key) and reads the package's files from that bundle's archive; UnLoadByPath gives the
// reference back. The files stay readable while the package holds them, also after the last reference.
class AssetBundleUILoader : public IUIBundleLoader
{
public:
    // Optional: without the asset system no bundle loads.
    void Inject(Di::Injector& in) { in(_assetBundleSystem, Di::Optional); }

    std::shared_ptr<Gui::IPackageFiles> LoadBundle(const std::string& assetKey) override;
    void UnLoadByPath(const std::string& assetKey) override;

private:
    ABSystem::AssetBundleSystem* _assetBundleSystem = nullptr;
};

} // namespace Framework::UI
