// Pictures of the UI shell's screens for checking by eye: written only when PLINDOR_SCREENS_DIR names
// a folder (docs/screens/ of the source tree holds the committed ones).
#include "ShellFixture.h"

#include <cstdlib>

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "ui_shell/GlobalUIController.h"

namespace
{
const char* ScreensDir()
{
    return std::getenv("PLINDOR_SCREENS_DIR");
}
} // namespace

TEST_F(ShellFixture, ScreensForTheEye)
{
    if (ScreensDir() == nullptr)
    {
        GTEST_SKIP() << "PLINDOR_SCREENS_DIR not set";
    }
    const std::string dir = ScreensDir();
    auto shot = [&](const std::string& name, int frames) {
        Steps(frames);
        app->RequestScreenshot(dir + "/" + name);
        Steps(1);
    };
    shot("loading-panel.png", 40);
    Steps(80);
    shot("topbar-main.png", 5);
    global->ShowPanelTopWidget(Game::UI::EWidgetTopType::EGame);
    shot("topbar-game.png", 40);
    global->ShowPanelTopWidget(Game::UI::EWidgetTopType::EMain);
    Steps(30);
    bus->Fire(Game::Signal::TipSignal{"ADs Not Ready", 1});
    shot("toast.png", 14);
    Steps(60);
    global->AddTip("Find the correct words to fill in the blanks in quote.", true);
    shot("tip-bottom.png", 30);
    global->TipPanel()->m_WidgetTipBot->m_BtnGotIt->FireClick();
    Steps(40);
    bus->Fire(Game::Signal::TipSignal{"ENJOY YOUR EXPERIENCE \n WITHOUT POP-UP ADS.", 3});
    shot("push-message.png", 45);
    Steps(240);
    global->AddTip("All the words have been prompted", false);
    shot("window-theme1.png", 30);
    data->SetThemeId(3, true);
    shot("window-theme3.png", 60);
    global->TipPanel()->m_WidgetTip_GotIt->m_BtnGotIt->FireClick();
    Steps(30);
    Request("DailyUnlockTip", Framework::UI::EState::EShow);
    shot("daily-unlock-window.png", 20);
}
