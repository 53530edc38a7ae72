// The project's start-up routine and the routine host of the plain project services.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "engine/Routine.h"
#include "engine/RoutineHost.h"

namespace Tween
{
class TweenManager;
}

namespace Framework
{

namespace Persist
{
class PersistSystem;
}

class SceneLoader;
class ScreenPicture;
class StartupReport;

// A component on the start-up scene object, bound in the project container under its own type,
// Engine::RoutineHost and its life-cycle interfaces. Plain project services that need
// frame-stepped routines (database loading, resource sweeps, the dictionary lookup) start them on
// it; they resume once per frame and stop when the object goes away. Scenes are only ever added on
// top of each other, so the object lives for the whole run.
class ProjectManager : public Engine::RoutineHost, public Di::IInitializable, public Di::IDisposable
{
public:
    // The build index of the game scene.
    static constexpr int GameSceneId = 1;
    // How long the logo takes to fade out once the game scene has loaded.
    static constexpr float LogoFadeSeconds = 0.3f;

    void Inject(Di::Injector& in);

    // Starts LoadScene(GameSceneId) on this host; it runs to its first wait at once.
    void Initialize() override;
    void Dispose() override {}

    // The start-up routine: waits (testing once per frame) until PersistSystem has loaded, loads
    // scene `sceneId` on top of the start-up scene with a child container, waits until that load
    // has finished, then fades the logo's picture to transparent white over LogoFadeSeconds with
    // the tween library's default easing. When the player database could not be opened, it
    // reports that to the StartupReport and ends the run instead; the game scene is not loaded.
    Engine::Routine LoadScene(int sceneId);

private:
    SceneLoader* _sceneLoader = nullptr;
    Persist::PersistSystem* _persistSystem = nullptr;
    ScreenPicture* _appLangh = nullptr;
    Tween::TweenManager* _tweens = nullptr;
    StartupReport* _report = nullptr;
};

} // namespace Framework
