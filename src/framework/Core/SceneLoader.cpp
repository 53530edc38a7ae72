// Scene loads with child containers.
#include "framework/Core/SceneLoader.h"

#include "di/Container.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/Core/SceneContext.h"
#include "framework/Core/StartupReport.h"

#include <exception>

namespace Framework
{

// Adds scenes through the engine and gives each one a child container, which is set up in the load
// callback and then ticked on every Update phase. The tick callbacks hold raw pointers to
// containers owned by _children, so they have to be removed before the containers are destroyed:
// DisposeAll first, then ReleaseAll.
SceneLoader::SceneLoader() = default;

SceneLoader::~SceneLoader()
{
    // Null when Inject never ran; there are no ticks to remove then.
    if (_application)
    {
        for (auto handle : _ticks)
        {
            _application->RemoveFrameCallback(handle);
        }
    }
}

void SceneLoader::Inject(Di::Injector& in)
{
    in(_container);
    in(_application);
    in(_report);
}

bool SceneLoader::LoadScene(int buildIndex, std::function<void(Engine::Scene&)> onLoaded)
{
    return _application->GetSceneManager().LoadSceneAdditive(
        buildIndex, [this, onLoaded = std::move(onLoaded)](Engine::Scene& scene) { SetUp(scene, onLoaded); });
}

void SceneLoader::SetUp(Engine::Scene& scene, const std::function<void(Engine::Scene&)>& onLoaded)
{
    // Stored before the installers run, so DisposeAll also reaches a child whose set-up failed.
    // The reference below survives later growth of the vector, which moves only the owning
    // pointers.
    _children.push_back(_container->CreateChild());
    Di::Container& child = *_children.back();
    try
    {
        for (const auto& root : scene.RootObjects())
        {
            for (SceneContext* context : root->GetComponentsInChildren<SceneContext>(true))
            {
                context->InstallBindings(child);
            }
        }
        // Comes after the installers of all root objects, so services start with the scene's
        // bindings complete.
        child.Initialize();
    }
    catch (const std::exception& error)
    {
        const std::string message = "cannot set up scene " + std::to_string(scene.BuildIndex()) + " (" +
                                    scene.Name() + "): " + error.what();
        Engine::Debug::LogError(message);
        _report->Fail(message);
        _application->Quit();
        return;
    }
    Di::Container* ticked = &child;
    _ticks.push_back(
        _application->AddFrameCallback(Engine::FramePhase::Update, [ticked] { ticked->Tick(); }));
    if (onLoaded)
    {
        onLoaded(scene);
    }
}

void SceneLoader::ReleaseAll()
{
    _children.clear();
}

void SceneLoader::DisposeAll()
{
    for (auto handle : _ticks)
    {
        _application->RemoveFrameCallback(handle);
    }
    // Keeps a second call, or the destructor, from removing the same handles again.
    _ticks.clear();
    for (auto it = _children.rbegin(); it != _children.rend(); ++it)
    {
        (*it)->Dispose();
    }
}

} // namespace Framework
