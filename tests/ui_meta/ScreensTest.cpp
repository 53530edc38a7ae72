// Pictures of the meta screens for checking by eye: written only when PLINDOR_SCREENS_DIR names a
// folder (docs/screens/ of the source tree holds the committed ones).
#include "ui_meta/MetaFixture.h"

#include <cstdlib>

namespace
{
const char* ScreensDir()
{
    return std::getenv("PLINDOR_SCREENS_DIR");
}
} // namespace

TEST_F(MetaFixture, MetaScreensForTheEye)
{
    if (ScreensDir() == nullptr)
    {
        GTEST_SKIP() << "PLINDOR_SCREENS_DIR not set";
    }
    const std::string dir = ScreensDir();
    auto shot = [&](const std::string& name) {
        Steps(30);
        app->RequestScreenshot(dir + "/" + name);
        Steps(1);
    };
    auto close = [&](const std::string& name) {
        Request(name, Framework::UI::EState::EClose);
        Steps(2);
    };
    Request("Level", Framework::UI::EState::EShow);
    shot("level-choice.png");
    close("Level");
    Request("Setting", Framework::UI::EState::EShow);
    shot("settings.png");
    close("Setting");
}
