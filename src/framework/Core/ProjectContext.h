// Brings up the project container on the start-up scene object and tears it down at quit.
#pragma once

#include "engine/Application.h"
#include "engine/Component.h"

#include <memory>

namespace Di
{
class Container;
}

namespace Gui
{
class Toolkit;
}

namespace Framework
{

class StartupReport;

// The last component of the start-up scene object. When it wakes (after the other components of
// the scene), it makes the project container, binds the services every container level relies on
// (the application, its settings, the data folders, the scene loader, the one tween manager of the run, the
// start-up report and, when given, the one UI toolkit of the run), runs the object's
// ProjectInstaller and initialises the container. From then on it ticks the container and advances
// the tweens once per frame. At quit it disposes the scene containers (newest first) and then the
// project container, before any scene object is destroyed.
// A failure while bringing the container up is recorded in the StartupReport and ends the run.
class ProjectContext : public Engine::Component
{
public:
    // `report` and `toolkit` (may be null: no UI world) are owned by the caller and outlive the run.
    explicit ProjectContext(StartupReport& report, Gui::Toolkit* toolkit = nullptr);
    ~ProjectContext() override;

    // The project container; null before Awake and after tear-down.
    Di::Container* Container() const { return _container.get(); }

protected:
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void TearDown();

    StartupReport* _report;
    Gui::Toolkit* _toolkit;
    std::unique_ptr<Di::Container> _container;
    Engine::CallbackHandle _tick;
    bool _disposed = false;
};

} // namespace Framework
