// An installer that binds PersistSystem on its own.
#pragma once

#include "di/Installer.h"

namespace Framework::Persist
{

// Binds PersistSystem as one instance with its life-cycle interfaces. The project installer binds
// PersistSystem itself and does not use this one; it serves containers that want the databases
// without the rest of the project (tools, tests). Needs DataFolders and an Engine::RoutineHost
// bound in the same container or a parent.
class PersistInstaller : public Di::Installer
{
public:
    void InstallBindings() override;
};

} // namespace Framework::Persist
