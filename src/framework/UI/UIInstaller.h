// The framework's UI installer: binds the panel system.
#pragma once

#include "di/Container.h"
#include "di/Installer.h"
#include "framework/UI/AssetBundleUILoader.h"
#include "framework/UI/UISystem.h"

namespace Framework::UI
{

// Binds UISystem as one instance under its own type and its interfaces, and before it the view of the
// asset system that loads its package bundles. Uses AssetBundleSystem and the Gui::Toolkit when bound.
class UIInstaller : public Di::Installer
{
public:
    void InstallBindings() override
    {
        GetContainer().BindWithInterfaces<AssetBundleUILoader, IUIBundleLoader>().AsSingle();
        GetContainer().BindWithInterfaces<UISystem, Di::IInitializable, Di::IDisposable>().AsSingle();
    }
};

} // namespace Framework::UI
