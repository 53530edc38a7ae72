// The framework's UI installer: binds the panel system.
#pragma once

#include "di/Container.h"
#include "di/Installer.h"
#include "framework/UI/UISystem.h"

namespace Framework::UI
{

// Binds UISystem as one instance under its own type and its interfaces.
class UIInstaller : public Di::Installer
{
public:
    void InstallBindings() override
    {
        GetContainer().BindWithInterfaces<UISystem, Di::IInitializable, Di::IDisposable>().AsSingle();
    }
};

} // namespace Framework::UI
