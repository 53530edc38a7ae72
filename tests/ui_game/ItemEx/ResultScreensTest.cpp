// Pictures of the result screen for checking by eye: written only when PLINDOR_SCREENS_DIR names a
// folder (docs/screens/ of the source tree holds the committed ones).
#include "ui_shell/ShellFixture.h"

#include <cstdlib>

#include "data/Entity/DailyDataController.h"
#include "ui_game/ItemEx/UI_WidgetResult.h"

namespace
{
struct NoPanel : Game::UI::ItemEx::IResultPanel
{
    void HideResultAfter() override {}
};
} // namespace

TEST_F(ShellFixture, ResultScreensForTheEye)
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
    NoPanel panel;
    Steps(120);
    while (data->CurrentLevel() < 9)
    {
        data->CheckIncrementLevel();
    }
    auto make = [&](Game::GameType mode) {
        auto* result = Game::UI::ItemEx::UI_WidgetResult::CreateInstance(toolkit);
        toolkit.GetRoot().AddChild(result);
        result->MakeFullScreen();
        Container()->Inject(*result);
        result->OnCreate(&panel, mode);
        result->OnShow();
        return result;
    };
    auto* numbered = make(Game::GameType::Common);
    shot("result-numbered.png", 90);
    numbered->Dispose();
    data->CheckIncrementLevel();
    data->CheckIncrementLevel();
    auto* reward = make(Game::GameType::Common);
    shot("result-level-reward.png", 150);
    reward->Dispose();
    auto& daily = Container()->Resolve<Game::Entity::DailyDataController>();
    for (int i = 0; i < 3; ++i)
    {
        daily.SetDailyLevelCompleted(true);
    }
    auto* dailyResult = make(Game::GameType::Photo);
    shot("result-daily.png", 150);
    dailyResult->Dispose();
}
