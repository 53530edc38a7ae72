// The screen size from the settings, fitted to the display or the headless maximum.
#include "engine/ScreenSize.h"

#include "EngineTestSupport.h"
#include "engine/Renderer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

// Checks how a wanted screen size is fitted to a limit, first by calling the fitting function on a
// table of sizes, then by booting a headless application whose settings file asks for too much.
TEST(ScreenSize, FitsInsideTheLimitKeepingTheAspect)
{
    // A side of zero or less brings in 540 x 960 before fitting: limited to 100 x 100 that scales
    // by 100/960, and 56.25 is cut to 56. In the last row the height would shrink to 0.04, so it
    // is held at 1.
    const struct
    {
        Engine::Vector2Int wanted, limit, fitted;
    } cases[] = {
        {{540, 960}, {1920, 1080}, {540, 960}},    {{16000, 16000}, {4096, 4096}, {4096, 4096}},
        {{1080, 1920}, {1920, 1080}, {607, 1080}}, {{0, 960}, {4096, 4096}, {540, 960}},
        {{-5, -5}, {100, 100}, {56, 100}},         {{100000, 1}, {4096, 4096}, {4096, 1}},
    };
    for (const auto& c : cases)
    {
        const Engine::Vector2Int fitted = Engine::FitScreenSize(c.wanted, c.limit);
        EXPECT_EQ(fitted, c.fitted) << c.wanted.x << " x " << c.wanted.y << " -> " << fitted.x << " x "
                                    << fitted.y;
    }
}

class HugeWindowSetting : public EngineTest::HeadlessApp
{
};

// A writable settings file asking for 16,000 x 16,000 gets the headless maximum instead.
TEST_F(HugeWindowSetting, HeadlessScreenIsClampedToTheMaximum)
{
    // The file has to exist before Boot, and ofstream creates no folders.
    std::filesystem::create_directories(dataDir);
    std::ofstream(std::filesystem::path(dataDir) / "settings.json")
        << R"({"WindowWidth": 16000, "WindowHeight": 16000})";
    Engine::Application& application = Boot();
    EXPECT_EQ(application.ScreenSize(),
              (Engine::Vector2Int{Engine::MaxHeadlessSide, Engine::MaxHeadlessSide}));
}
