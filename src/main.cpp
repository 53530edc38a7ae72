// Entry point of the game program: reads the options, registers the scenes and runs the engine.
#include "engine/Application.h"
#include "engine/LaunchOptions.h"
#include "engine/Scene.h"
#include "LoadingPreview.h"
#include "ui/Toolkit.h"

#include <cstdio>
#include <string>

namespace
{
// The game's scenes by build index. Scene 0 is the start-up scene.
void RegisterScenes(Engine::SceneRegistry& scenes, Gui::Toolkit& toolkit)
{
    scenes.Register(0, "Startup", [&toolkit](Engine::Scene& scene) { Game::BuildStartupUi(scene, toolkit); });
}
} // namespace

int main(int argc, char** argv)
{
    std::string error;
    auto options = Engine::ParseLaunchOptions(argc, argv, error);
    if (!options)
    {
        std::fprintf(stderr, "plindor: %s\n%s", error.c_str(), Engine::LaunchUsage());
        return 2;
    }
    options->writeLogFile = true;

    // The UI world outlives the application, whose scene objects draw it.
    Gui::Toolkit toolkit;
    Engine::SceneRegistry scenes;
    RegisterScenes(scenes, toolkit);
    Engine::Application app(*options, scenes);
    return app.Run();
}
