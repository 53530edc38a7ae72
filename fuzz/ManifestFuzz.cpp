// Fuzz target: the bundle manifest (JSON) and the asset map "Manifest.txt" as the asset system
// reads them, then the lookups the loading does.
#include "FuzzInput.h"
#include "assets/BundleManifest.h"
#include "engine/Debug.h"
#include "framework/ABSystem/Manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine::Debug::SetQuiet(true);
    const auto parts = Fuzz::Parts(data, size, 2);
    std::string error;
    if (const auto manifest = Assets::BundleManifest::Parse(parts[0], &error))
    {
        for (const auto& bundle : manifest->Bundles())
        {
            manifest->GetAllDependencies(bundle.name);
            manifest->GetHash(bundle.name);
        }
        manifest->GetAllAssetBundlesWithVariant();
        Assets::BundleManifest::Parse(manifest->Serialize());
    }
    Framework::ABSystem::Manifest map;
    map.Load(parts[1]);
    for (const char* key : {"Assets/AssetBundle/UI/PkgLoading", "a", "", "/"})
    {
        if (const auto bundle = map.GetBundleName(key))
        {
            map.GetBundleAssets(*bundle);
        }
        Framework::ABSystem::Manifest::GetAssetName(key);
    }
    return 0;
}
