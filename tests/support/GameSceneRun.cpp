// Boots the start-up and game scenes headless for in-process tests.
#include "GameSceneRun.h"

#include "data/Installers/GameInstaller.h"
#include "engine/GameObject.h"
#include "engine/LaunchOptions.h"
#include "framework/Core/GameIdentity.h"
#include "framework/Core/SceneContext.h"
#include "framework/Core/StartupScenes.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace TestSupport
{

// Boots the application headless over a temporary folder of its own and steps it until the game
// scene's container can be reached. Boot creates the application, so it has to come before Steps
// or any use of the container. Container() looks the scene up afresh at each call, which lets Boot
// use it as the condition of its wait. Failures are added to the running test with the start-up
// report's reason, and the caller gets false.
GameSceneRun::~GameSceneRun()
{
    // The application goes before its folder, since it was started with that folder as its data
    // directory.
    _app.reset();
    if (!_root.empty())
    {
        // With an error code, a failed removal is dropped; a filesystem_error leaving a destructor
        // would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
}

bool GameSceneRun::Boot(Gui::Toolkit& toolkit, const Options& options)
{
    ::setenv("PLINDOR_DATA_DIR", PLINDOR_DATA_DIR, 1);
    // Counts the runs of this process, so two runs of one name get separate folders, such as
    // ...-4242-1 and ...-4242-2.
    static int run = 0;
    _root = std::filesystem::temp_directory_path() /
            ("plindor-" + options.name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
    // A process that had the same id may have left a folder of this name behind.
    std::filesystem::remove_all(_root);
    if (!options.playerSettings.empty())
    {
        std::filesystem::create_directories(_root);
        std::ofstream(_root / "settings.json") << options.playerSettings;
    }
    if (!options.playerDatabase.empty())
    {
        std::filesystem::create_directories(_root);
        std::filesystem::copy_file(options.playerDatabase, _root / "WordData.db");
    }
    if (options.width > 0 && options.height > 0)
    {
        ::setenv("APP_SETTING_WINDOWWIDTH", std::to_string(options.width).c_str(), 1);
        ::setenv("APP_SETTING_WINDOWHEIGHT", std::to_string(options.height).c_str(), 1);
    }
    // The scene builder keeps references to this run and the toolkit, so both must outlive the
    // application.
    _scenes.Register(0, "Startup",
                     [this, &toolkit](Engine::Scene& scene)
                     { Framework::BuildStartupScene(scene, _report, &toolkit); });
    _scenes.Register(1, "Game",
                     [clock = options.clock](Engine::Scene& scene)
                     {
                         auto& context = Framework::BuildGameScene(scene);
                         auto& installer = context.Object().AddComponent<Game::GameInstaller>();
                         installer.UseClock(clock);
                         context.AddInstaller(installer);
                     });
    Engine::LaunchOptions launch;
    if (options.gameIdentity)
    {
        launch.identity = Framework::GameIdentity();
    }
    launch.headless = true;
    launch.dataDir = _root.string();
    _app = std::make_unique<Engine::Application>(launch, _scenes);
    if (!_app->Start())
    {
        ADD_FAILURE() << "the application did not start: " << _report.Failure();
        return false;
    }
    // The container is tested before each step, so at most bootFrames steps run, and the check
    // below still accepts one that appears on the last.
    for (int frame = 0; frame < options.bootFrames && Container() == nullptr; ++frame)
    {
        if (!_app->Step())
        {
            ADD_FAILURE() << "the run ended during the start: " << _report.Failure();
            return false;
        }
    }
    if (Container() == nullptr)
    {
        ADD_FAILURE() << "the game scene did not come up: " << _report.Failure();
        return false;
    }
    return true;
}

Di::Container* GameSceneRun::Container() const
{
    Engine::Scene* scene = _app != nullptr ? _app->GetSceneManager().FindScene(1) : nullptr;
    Engine::GameObject* object = scene != nullptr ? scene->Find("SceneContext") : nullptr;
    return object != nullptr ? object->GetComponent<Framework::SceneContext>()->Container() : nullptr;
}

bool GameSceneRun::Steps(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        if (!_app->Step())
        {
            // `i` counts the completed steps: a run ending in its third step of 10 reports 2 of
            // 10.
            ADD_FAILURE() << "the run ended after " << i << " of " << frames << " frames";
            return false;
        }
    }
    return true;
}

} // namespace TestSupport
