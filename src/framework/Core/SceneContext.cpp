// Running a scene's installers.
#include "framework/Core/SceneContext.h"

namespace Framework
{

void SceneContext::InstallBindings(Di::Container& container)
{
    _container = &container;
    for (auto& install : _installers)
    {
        install(container);
    }
}

} // namespace Framework
