// Binding of PersistSystem.
#include "framework/Persist/PersistInstaller.h"

#include "di/Container.h"
#include "framework/Persist/PersistSystem.h"

namespace Framework::Persist
{

void PersistInstaller::InstallBindings()
{
    // ProjectInstaller makes this same binding itself, so a change to the interface list must be
    // made in both.
    GetContainer().BindWithInterfaces<PersistSystem, Di::IInitializable, Di::IDisposable>().AsSingle();
}

} // namespace Framework::Persist
