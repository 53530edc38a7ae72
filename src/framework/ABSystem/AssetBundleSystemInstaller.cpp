// The asset system's binding.
#include "framework/ABSystem/AssetBundleSystemInstaller.h"

#include "di/Container.h"
#include "framework/ABSystem/AssetBundleSystem.h"

namespace Framework::ABSystem
{

// Registers a factory that builds the one asset system from copies of the folder and the sweep, so
// it does not depend on the installer staying alive. The sweep is set before the system is handed
// out.
void AssetBundleSystemInstaller::InstallBindings()
{
    GetContainer()
        .BindWithInterfaces<AssetBundleSystem, Di::IInitializable, Di::IDisposable, Di::ITickable>()
        .FromFactory(
            [folder = _readOnlyDataFolder, sweep = _unusedResourceSweep]
            {
                auto system = std::make_shared<AssetBundleSystem>(folder);
                system->SetUnusedResourceSweep(sweep);
                return system;
            })
        .AsSingle();
}

} // namespace Framework::ABSystem
