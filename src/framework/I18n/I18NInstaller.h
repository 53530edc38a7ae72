// The language installer: binds the language-text service.
#pragma once

#include "di/Container.h"
#include "di/Installer.h"
#include "framework/I18n/LanSystem.h"

namespace Framework::I18n
{

// Binds LanSystem as one instance under its own type and its interfaces.
class I18NInstaller : public Di::Installer
{
public:
    void InstallBindings() override
    {
        GetContainer().BindWithInterfaces<LanSystem, Di::IInitializable, Di::IDisposable>().AsSingle();
    }
};

} // namespace Framework::I18n
