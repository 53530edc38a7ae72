// Binds the asset system into the project container.
#pragma once

#include "di/Installer.h"

#include <functional>
#include <string>

namespace Framework::ABSystem
{

// Binds AssetBundleSystem as one instance under its own type and its life-cycle interfaces
// (Initialize, Dispose, Tick), reading bundles from `readOnlyDataFolder`, with the engine's sweep of
// unused resources `unusedResourceSweep` (none: nothing is swept).
class AssetBundleSystemInstaller : public Di::Installer
{
public:
    explicit AssetBundleSystemInstaller(std::string readOnlyDataFolder,
                                        std::function<void()> unusedResourceSweep = {})
        : _readOnlyDataFolder(std::move(readOnlyDataFolder)),
          _unusedResourceSweep(std::move(unusedResourceSweep))
    {
    }

    void InstallBindings() override;

private:
    std::string _readOnlyDataFolder;
    std::function<void()> _unusedResourceSweep;
};

} // namespace Framework::ABSystem
