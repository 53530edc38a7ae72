// The start-up routine: wait for the databases, load the game scene, fade the logo.
#include "framework/Core/ProjectManager.h"

#include "engine/Application.h"
#include "framework/Core/SceneLoader.h"
#include "framework/Core/ScreenCanvas.h"
#include "framework/Core/StartupReport.h"
#include "framework/Persist/PersistSystem.h"
#include "tween/TweenManager.h"

#include <memory>

namespace Framework
{

// Takes the injected services, then runs start-up as one routine that waits for the databases,
// adds the game scene and fades the logo. Inject must come before Initialize, because the routine
// uses the injected pointers without null checks. Both failure branches record a cause in the
// report, quit the application and leave the routine.
void ProjectManager::Inject(Di::Injector& in)
{
    in(_sceneLoader);
    in(_persistSystem);
    in(_appLangh);
    in(_tweens);
    in(_report);
}

void ProjectManager::Initialize()
{
    StartRoutine(LoadScene(GameSceneId));
}

Engine::Routine ProjectManager::LoadScene(int sceneId)
{
    Persist::PersistSystem* persist = _persistSystem;
    // Testing for a failure too keeps this wait from lasting forever when loading cannot complete.
    co_await Engine::WaitUntil{[persist]
                               { return persist->IsLoadComplete || !persist->LoadFailure().empty(); }};
    if (!persist->IsLoadComplete)
    {
        _report->Fail(persist->LoadFailure());
        GetApplication().Quit();
        co_return;
    }

    // Shared with the load callback, so the flag stays valid whichever of the two goes first. It
    // stays false when the scene's set-up fails.
    auto loaded = std::make_shared<bool>(false);
    if (!_sceneLoader->LoadScene(sceneId, [loaded](Engine::Scene&) { *loaded = true; }))
    {
        _report->Fail("the game scene " + std::to_string(sceneId) + " is not registered");
        GetApplication().Quit();
        co_return;
    }
    // A named wait: g++ 12 mishandles temporaries with captures of non-trivial type in co_await.
    Engine::WaitUntil untilLoaded{[loaded] { return *loaded; }};
    co_await untilLoaded;

    ScreenPicture* logo = _appLangh;
    _tweens->To([logo] { return logo->GetColor(); }, [logo](Engine::Color color) { logo->SetColor(color); },
                Engine::Color{1, 1, 1, 0}, LogoFadeSeconds);
}

} // namespace Framework
