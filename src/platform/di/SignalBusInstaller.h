// Binds a signal bus into a container, before that container declares its signals.
#pragma once

#include "di/Installer.h"

namespace Di
{

// Binds one SignalBus in the container that runs it (a single instance of the class alone).
// Signals are then declared with Container::DeclareSignal<T>() on the same container. A child
// container without a bus of its own is injected with its parent's bus; the game scene installs
// its own bus into the game container, so the project container has none.
class SignalBusInstaller : public Installer
{
public:
    void InstallBindings() override;
};

} // namespace Di
