// Bring-up and tear-down of the project container.
#include "framework/Core/ProjectContext.h"

#include "di/Container.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "framework/Core/ProjectInstaller.h"
#include "framework/Core/SceneLoader.h"
#include "framework/Core/StartupReport.h"
#include "framework/Persist/DataFolders.h"
#include "tween/TweenManager.h"
#include "ui/Toolkit.h"

#include <exception>

namespace Framework
{

// Builds the project container when the start-up object wakes, drives it every frame and takes it
// down in two steps. Awake binds the shared services, installs and initialises; the frame callback
// is added after that has succeeded. TearDown disposes once, from OnApplicationQuit or OnDestroy,
// whichever comes first, and OnDestroy then frees the container.
ProjectContext::ProjectContext(StartupReport& report, Gui::Toolkit* toolkit)
    : _report(&report), _toolkit(toolkit)
{
}

// Defined here because the header only declares Di::Container, and unique_ptr needs the full type
// to delete it.
ProjectContext::~ProjectContext() = default;

void ProjectContext::Awake()
{
    Engine::Application& app = GetApplication();
    _container = std::make_unique<Di::Container>();
    try
    {
        _container->Bind<Engine::Application>().FromComponent(app);
        _container->Bind<Engine::Settings>().FromComponent(app.GetSettings());
        _container->Bind<Persist::DataFolders>().FromInstance(std::make_shared<Persist::DataFolders>(
            Persist::DataFolders{app.DataPath(), app.PersistentDataPath()}));
        _container->Bind<SceneLoader>().AsSingle();
        _container->Bind<Tween::TweenManager>().AsSingle();
        _container->Bind<StartupReport>().FromComponent(*_report);
        if (_toolkit != nullptr)
        {
            _container->Bind<Gui::Toolkit>().FromComponent(*_toolkit);
        }

        auto* installer = Object().GetComponent<ProjectInstaller>();
        if (!installer)
        {
            throw Di::BindError("ProjectContext: the start-up object has no ProjectInstaller");
        }
        // The installer looks up DataFolders while it runs, so the bindings above have to come
        // first.
        _container->Install(*installer);
        _container->Initialize();
    }
    catch (const std::exception& error)
    {
        const std::string message = std::string("cannot set up the project: ") + error.what();
        Engine::Debug::LogError(message);
        _report->Fail(message);
        app.Quit();
        // Leaves before the frame callback is added, so a half-built container is not ticked;
        // TearDown still disposes it.
        return;
    }

    Di::Container* container = _container.get();
    Tween::TweenManager* tweens = &container->Resolve<Tween::TweenManager>();
    _tick =
        app.AddFrameCallback(Engine::FramePhase::Update,
                             [container, tweens, &app]
                             {
                                 container->Tick();
                                 tweens->Update(app.GetTime().DeltaTime(), app.GetTime().UnscaledDeltaTime());
                             });
}

void ProjectContext::OnApplicationQuit()
{
    TearDown();
}

void ProjectContext::OnDestroy()
{
    TearDown();
    if (_container)
    {
        // TearDown leaves the container in place, so SceneLoader can still be resolved for this
        // last step before the reset.
        if (auto* loader = _container->TryResolve<SceneLoader>())
        {
            loader->ReleaseAll();
        }
        _container.reset();
    }
}

void ProjectContext::TearDown()
{
    if (_disposed || !_container)
    {
        return;
    }
    _disposed = true;
    // The callback holds bare pointers into the container, so it goes before anything is disposed.
    GetApplication().RemoveFrameCallback(_tick);
    if (auto* loader = _container->TryResolve<SceneLoader>())
    {
        loader->DisposeAll();
    }
    _container->Dispose();
}

} // namespace Framework
