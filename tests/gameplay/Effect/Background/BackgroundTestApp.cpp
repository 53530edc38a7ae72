// The headless application of the background tests.
#include "BackgroundTestApp.h"

#include "engine/Debug.h"

#include <filesystem>
#include <unistd.h>

namespace BackgroundTest
{

void BackgroundApp::SetUp()
{
    Engine::Debug::SetQuiet(true);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = (std::filesystem::temp_directory_path() /
               ("plindor-bg-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "." + info->name()))
                  .string();
    std::filesystem::remove_all(dataDir);
    scenes.Register(0, "Startup", [](Engine::Scene&) {});
    Engine::LaunchOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    app = std::make_unique<Engine::Application>(options, scenes);
    ASSERT_TRUE(app->Start());
    app->AddFrameCallback(Engine::FramePhase::Update, [this] {
        const Engine::Time& time = app->GetTime();
        tweens.Update(time.DeltaTime(), time.UnscaledDeltaTime());
    });
}

void BackgroundApp::TearDown()
{
    tweens.KillAll();
    app.reset();
    std::filesystem::remove_all(dataDir);
    Engine::Debug::SetQuiet(false);
}

void BackgroundApp::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        app->Step();
}

} // namespace BackgroundTest
