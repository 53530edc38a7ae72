// Binds the asset system into the project container.
#pragma once

#include "di/Installer.h"

#include <string>

namespace Framework::ABSystem
{

// Binds AssetBundleSystem as one instance under its own type and its life-cycle interfaces
// (Initialize, Dispose, Tick), reading bundles from `readOnlyDataFolder`.
class AssetBundleSystemInstaller : public Di::Installer
{
public:
    explicit AssetBundleSystemInstaller(std::string readOnlyDataFolder)
        : _readOnlyDataFolder(std::move(readOnlyDataFolder))
    {
    }

    void InstallBindings() override;

private:
    std::string _readOnlyDataFolder;
};

} // namespace Framework::ABSystem
