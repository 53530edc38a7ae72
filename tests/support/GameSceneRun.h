// The game scene booted as the program boots it, headless, in a fresh writable folder: the start-up
// scene (logo, databases, bundles, loading bar), then the game scene with the game's installers.
// In-process tests of the game's services and panels hold one and read its container.
#pragma once

#include "di/Container.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "framework/Core/StartupReport.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Game::Helpers
{
class IClock;
}

namespace Gui
{
class Toolkit;
}

namespace TestSupport
{

class GameSceneRun
{
public:
    struct Options
    {
        // Names the writable folder (made unique per process and run).
        std::string name = "game-scene";
        // The player's settings file (JSON), written before the start when not empty.
        std::string playerSettings;
        // A player database copied into the writable folder before the start (a save of an earlier
        // run); none when empty.
        std::filesystem::path playerDatabase;
        // The screen in pixels; 0 keeps the shipped size.
        int width = 0;
        int height = 0;
        // The game's own identity (its environment prefix and folder names), as the program has.
        bool gameIdentity = false;
        // Frames the game scene's container may take to come up.
        int bootFrames = 60;
        // The game container's clock; the device's clock when null.
        std::shared_ptr<Game::Helpers::IClock> clock;
    };

    GameSceneRun() = default;
    // Shuts the application down and removes the writable folder.
    ~GameSceneRun();
    GameSceneRun(const GameSceneRun&) = delete;
    GameSceneRun& operator=(const GameSceneRun&) = delete;

    // Starts the application over `toolkit` (which must outlive this run) and runs frames until
    // the game scene's container exists. False, with a test failure naming the start-up's reason,
    // when the start fails or the container does not come.
    bool Boot(Gui::Toolkit& toolkit, const Options& options);

    Engine::Application& App() { return *_app; }
    // The game scene's container; null before the game scene is up.
    Di::Container* Container() const;
    template <class T> T& Get() { return Container()->Resolve<T>(); }
    // Runs `frames` frames; false, with a test failure, when the run ended before.
    bool Steps(int frames);
    const std::filesystem::path& Root() const { return _root; }
    std::string Failure() const { return _report.Failure(); }

private:
    std::filesystem::path _root;
    Framework::StartupReport _report;
    Engine::SceneRegistry _scenes;
    std::unique_ptr<Engine::Application> _app;
};

} // namespace TestSupport
