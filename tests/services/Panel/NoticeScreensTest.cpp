// Pictures of the interstitial notice panels for checking by eye: written only when
// PLINDOR_SCREENS_DIR names a folder (docs/screens/ of the source tree holds the committed ones).
#include "ui_shell/ShellFixture.h"

#include <cstdlib>

#include "services/Controllers/UIInstTipData.h"

TEST_F(ShellFixture, NoticeScreensForTheEye)
{
    const char* dirEnv = std::getenv("PLINDOR_SCREENS_DIR");
    if (dirEnv == nullptr)
    {
        GTEST_SKIP() << "PLINDOR_SCREENS_DIR not set";
    }
    const std::string dir = dirEnv;
    auto shot = [&](const std::string& name, int frames) {
        Steps(frames);
        app->RequestScreenshot(dir + "/" + name);
        Steps(1);
    };
    Steps(120);
    global->ShowPanelTopWidget(Game::UI::EWidgetTopType::EGame);
    bus->Fire(Game::Signal::UISignal("InstTipPanel", Framework::UI::EState::EShow,
                                     std::make_shared<Game::Controllers::UIInstTipData>(0)));
    shot("notice-video.png", 70);
    bus->Fire(Game::Signal::UISignal("InstTipPanel", Framework::UI::EState::EClose));
    Steps(10);
    data->AddGold(500, "test", false);
    bus->Fire(Game::Signal::UISignal("InstTipPanel", Framework::UI::EState::EShow,
                                     std::make_shared<Game::Controllers::UIInstTipData>(1)));
    shot("notice-coins.png", 30);
    bus->Fire(Game::Signal::UISignal("InstTipPanel", Framework::UI::EState::EClose));
    Steps(10);
    bus->Fire(Game::Signal::UISignal("InstTip", Framework::UI::EState::EShow));
    shot("notice-mask.png", 10);
}
