// Pictures of the game panel and of the board for checking by eye: written only when
// PLINDOR_SCREENS_DIR names a folder (docs/screens/ of the source tree holds the committed ones).
#include "GameFixture.h"

#include <cstdlib>

namespace
{
const char* ScreensDir()
{
    return std::getenv("PLINDOR_SCREENS_DIR");
}
} // namespace

class GameScreens : public GameFixture
{
protected:
    void Shot(const std::string& name)
    {
        app->RequestScreenshot(std::string(ScreensDir()) + "/" + name);
        Steps(1);
    }
};

TEST_F(GameScreens, ScreensForTheEye)
{
    if (ScreensDir() == nullptr)
    {
        GTEST_SKIP() << "PLINDOR_SCREENS_DIR not set";
    }
    LeaveHome();
    Game::Signal::GameStartSignal start;
    start.Level = 1;
    bus->Fire(start);
    Seconds(0.5f);
    Shot("game-entry.png");
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    Seconds(0.5f);
    Shot("game-level1-tutorial.png");
    app->RequestSceneDump(std::string(ScreensDir()) + "/dump.json");
    Steps(1);
}
