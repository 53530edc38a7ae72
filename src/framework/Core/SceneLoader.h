// Loads scenes on top of the loaded ones, each with a container that is a child of the project's.
#pragma once

#include "di/Injector.h"
#include "engine/Application.h"

#include <functional>
#include <memory>
#include <vector>

namespace Di
{
class Container;
}

namespace Engine
{
class Scene;
}

namespace Framework
{

class StartupReport;

// Bound in the project container. For each scene it loads, the loader makes a child of the
// container that made it, runs the installers of the scene's SceneContext components there (no
// other bindings before or after), initialises it and ticks it once per frame from then on. The
// loader owns the child containers; DisposeAll disposes them, newest first, before the project
// container is disposed. Main thread only.
class SceneLoader
{
public:
    SceneLoader();
    ~SceneLoader();

    void Inject(Di::Injector& in);

    // Asks the engine to add scene `buildIndex`; it is built at the scene-load step of the next
    // frame, then its container is set up and `onLoaded` is called with the scene. False when no
    // such scene is registered (logged by the engine). A scene whose installers or services fail
    // to set up (a Di::Error or any exception) is reported to the StartupReport and the run ends;
    // `onLoaded` is then not called.
    bool LoadScene(int buildIndex, std::function<void(Engine::Scene&)> onLoaded);

    // Disposes every child container, newest first, and stops ticking them. Safe to call twice.
    void DisposeAll();
    // Destroys the child containers (after DisposeAll), before the project container goes.
    void ReleaseAll();
    // The child containers in load order.
    const std::vector<std::unique_ptr<Di::Container>>& Containers() const { return _children; }

private:
    void SetUp(Engine::Scene& scene, const std::function<void(Engine::Scene&)>& onLoaded);

    Di::Container* _container = nullptr;
    Engine::Application* _application = nullptr;
    StartupReport* _report = nullptr;
    std::vector<std::unique_ptr<Di::Container>> _children;
    std::vector<Engine::CallbackHandle> _ticks;
};

} // namespace Framework
