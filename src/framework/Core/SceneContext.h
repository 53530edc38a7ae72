// The list of installers of one scene, run by the scene loader in the scene's own container.
#pragma once

#include "di/Container.h"
#include "engine/Component.h"

#include <functional>
#include <vector>

namespace Framework
{

// Put one on a scene object of a scene that SceneLoader loads. Its installers run, in the order
// they were added, in the child container the loader makes for the scene; a scene without a
// SceneContext gets an empty child container.
class SceneContext : public Engine::Component
{
public:
    // An installer made by the container (so it receives injections) when the scene loads.
    template <class I> void AddInstaller()
    {
        _installers.push_back([](Di::Container& container) { container.Install<I>(); });
    }
    // An installer that lives elsewhere, e.g. a component on a scene object of the same scene.
    template <class I> void AddInstaller(I& installer)
    {
        _installers.push_back([&installer](Di::Container& container) { container.Install(installer); });
    }

    // Runs the installers in `container`; called once by SceneLoader.
    void InstallBindings(Di::Container& container);
    // The scene's container once the scene has loaded; null before.
    Di::Container* Container() const { return _container; }

private:
    std::vector<std::function<void(Di::Container&)>> _installers;
    Di::Container* _container = nullptr;
};

} // namespace Framework
