// Entry point of the game program: reads the options, registers the scenes and runs the engine.
#include "data/Installers/GameInstaller.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/LaunchOptions.h"
#include "engine/Scene.h"
#include "framework/Core/GameIdentity.h"
#include "framework/Core/ProjectContext.h"
#include "framework/Core/SceneContext.h"
#include "framework/Core/StartupReport.h"
#include "framework/Core/StartupScenes.h"
#include "ui/Toolkit.h"

#include <cstdio>
#include <string>

namespace
{
// The game's scenes by build index. Scene 0 is the start-up scene.
void RegisterScenes(Engine::SceneRegistry& scenes, Gui::Toolkit& toolkit, Framework::StartupReport& startup)
{
    // The project container comes up first with the toolkit bound; the game scene's UI shell shows it
    // (the logo canvas draws after the cameras, so it covers the UI until it fades).
    scenes.Register(0, "Startup",
                    [&toolkit, &startup](Engine::Scene& scene)
                    { Framework::BuildStartupScene(scene, startup, &toolkit); });
    scenes.Register(1, "Game",
                    [](Engine::Scene& scene)
                    {
                        auto& context = Framework::BuildGameScene(scene);
                        context.AddInstaller(context.Object().AddComponent<Game::GameInstaller>());
                    });
}
} // namespace

int main(int argc, char** argv)
{
    std::string error;
    auto options = Engine::ParseLaunchOptions(argc, argv, error);
    if (!options)
    {
        std::fprintf(stderr, "%s: %s\n%s", Framework::ProgramCommand, error.c_str(),
                     Engine::LaunchUsage(Framework::ProgramCommand).c_str());
        return 2;
    }
    options->identity = Framework::GameIdentity();
    options->writeLogFile = true;
    options->singleInstance = true;

    // The UI world outlives the application, whose scene objects draw it.
    Gui::Toolkit toolkit;
    Engine::SceneRegistry scenes;
    Framework::StartupReport startup;
    RegisterScenes(scenes, toolkit, startup);
    Engine::Application app(*options, scenes);
    const int status = app.Run();
    if (startup.Failed())
    {
        std::fprintf(stderr, "%s: cannot start: %s\n", Framework::ProgramCommand, startup.Failure().c_str());
        return 1;
    }
    return status;
}
