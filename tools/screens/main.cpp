// Boots the game headless and writes a picture of each stand-in overlay:
//     plindor_standin_screens OUTPUT_FOLDER
// standin-banner.png, standin-interstitial.png, standin-rewarded.png, standin-store-confirm.png.
#include "data/Config/ConfigSheets.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Installers/GameInstaller.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/LaunchOptions.h"
#include "engine/Scene.h"
#include "framework/Core/SceneContext.h"
#include "framework/Core/StartupReport.h"
#include "framework/Core/StartupScenes.h"
#include "sdk/StandIns.h"
#include "services/Controllers/ADController.h"
#include "services/SDK/PurchaseController.h"
#include "ui/Toolkit.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

// Runs the game for fixed numbers of frames, triggers one overlay after another through the game's
// own controllers and takes a picture of each. The objects it drives come from the container of
// the game scene's context, which is null until that scene is up, so main polls for it before
// anything else. Results are chained in one flag: after a failed step no more frames or pictures
// are made and the exit code is 1.
Di::Container* GameContainer(Engine::Application& app)
{
    Engine::Scene* scene = app.GetSceneManager().FindScene(1);
    Engine::GameObject* object = scene != nullptr ? scene->Find("SceneContext") : nullptr;
    return object != nullptr ? object->GetComponent<Framework::SceneContext>()->Container() : nullptr;
}

// Stops at the first step that returns false, so true means all `count` frames ran.
bool Frames(Engine::Application& app, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (!app.Step())
        {
            return false;
        }
    }
    return true;
}

bool Shot(Engine::Application& app, const std::filesystem::path& path)
{
    // The request comes before the step, so the frame that follows can serve it; that step's
    // result is returned.
    app.RequestScreenshot(path.string());
    const bool ok = app.Step();
    std::printf("%s\n", path.string().c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: plindor_standin_screens OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    // The process id gives simultaneous runs separate data folders. Ids are reused, so a folder
    // left by an earlier run is cleared first and the game starts without saved data.
    const auto data =
        std::filesystem::temp_directory_path() / ("plindor-screens-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    // Ads load at once and a purchase waits at its confirm step.
    ::setenv("PLINDOR_SETTING_STANDINS_ADS_LOADDELAYSECONDS", "0", 1);

    // The toolkit and the report are captured by reference in the startup scene's builder, so they
    // are declared before the application and outlive it.
    Gui::Toolkit toolkit;
    Framework::StartupReport report;
    Engine::SceneRegistry scenes;
    scenes.Register(0, "Startup",
                    [&](Engine::Scene& scene) { Framework::BuildStartupScene(scene, report, &toolkit); });
    // Index 1 is the one GameContainer looks up, so the two must change together.
    scenes.Register(1, "Game",
                    [](Engine::Scene& scene)
                    {
                        auto& context = Framework::BuildGameScene(scene);
                        context.AddInstaller(context.Object().AddComponent<Game::GameInstaller>());
                    });
    Engine::LaunchOptions options;
    options.headless = true;
    options.dataDir = data.string();
    int status = 1;
    {
        // Lives in its own block so that it is destroyed before the data folder is removed.
        Engine::Application app(options, scenes);
        if (!app.Start())
        {
            return 1;
        }
        // Waits at most 120 frames for the container, and leaves as soon as it exists.
        for (int i = 0; i < 120 && GameContainer(app) == nullptr; ++i)
        {
            app.Step();
        }
        Di::Container* game = GameContainer(app);
        if (game == nullptr || !Frames(app, 60))
        {
            std::fprintf(stderr, "the game scene did not come up: %s\n", report.Failure().c_str());
            return 1;
        }
        auto& ads = game->Resolve<Game::Controllers::ADController>();
        auto& network = game->Resolve<Sdk::StandIns>().Ads();
        auto& player = game->Resolve<Game::Entity::GlobalDataController>();
        // Ends once UnlockMaxLevel is 21 or more, and relies on CheckIncrementLevel to raise it.
        while (player.UnlockMaxLevel() <= 20)
        {
            player.CheckIncrementLevel();
        }
        ads.RequestBanner();
        bool ok = Frames(app, 10) && Shot(app, out / "standin-banner.png");
        ads.HideBanner();
        game->Resolve<Di::SignalBus>().Fire(Game::Signal::ADInstSignal{true});
        ok = ok && Frames(app, 120) && Shot(app, out / "standin-interstitial.png");
        // The interstitial stays up for 200 more frames before its close is pressed, and five
        // frames then pass before the rewarded video is asked for.
        ok = ok && Frames(app, 200);
        network.PressClose();
        ok = ok && Frames(app, 5);
        ads.ShowRewardedVideo(Game::Controllers::ADController::HOME_AD, nullptr, false, false);
        ok = ok && Frames(app, 300) && Shot(app, out / "standin-rewarded.png");
        network.PressClose();
        ok = ok && Frames(app, 5);
        auto& shop = game->Resolve<ShopConfig>();
        // Nothing answers the confirm step, so the purchase is still open when the picture is
        // taken and the application goes away.
        game->Resolve<Game::SDK::PurchaseController>().Purchase(shop.FindById(3));
        ok = ok && Frames(app, 5) && Shot(app, out / "standin-store-confirm.png");
        status = ok ? 0 : 1;
    }
    std::filesystem::remove_all(data);
    return status;
}
