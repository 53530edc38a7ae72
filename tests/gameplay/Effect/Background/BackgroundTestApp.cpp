// The headless application of the background tests.
#include "BackgroundTestApp.h"

#include "engine/Debug.h"

#include <filesystem>
#include <unistd.h>

namespace BackgroundTest
{

// Empties the folder before anything is built, registers scene 0 before the application is made
// from the registry, and adds the tween callback after Start.
Runtime::Runtime(const std::string& name)
{
    Engine::Debug::SetQuiet(true);
    // The process id keeps test processes that run side by side apart, and the name does the same
    // for runs within one process.
    dataDir =
        (std::filesystem::temp_directory_path() / ("plindor-bg-" + std::to_string(::getpid()) + "-" + name))
            .string();
    std::filesystem::remove_all(dataDir);
    scenes.Register(0, "Startup", [](Engine::Scene&) {});
    Engine::LaunchOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    app = std::make_unique<Engine::Application>(options, scenes);
    EXPECT_TRUE(app->Start());
    app->AddFrameCallback(Engine::FramePhase::Update,
                          [this]
                          {
                              const Engine::Time& time = app->GetTime();
                              tweens.Update(time.DeltaTime(), time.UnscaledDeltaTime());
                          });
}

Runtime::~Runtime()
{
    // The tweens go while the objects they may act on still exist, and the application goes before
    // its folder is deleted.
    tweens.KillAll();
    app.reset();
    std::filesystem::remove_all(dataDir);
    Engine::Debug::SetQuiet(false);
}

void Runtime::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        app->Step();
}

void BackgroundApp::SetUp()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    _runtime = std::make_unique<Runtime>(std::string(info->test_suite_name()) + "." + info->name());
    // Both pointers are borrowed from the runtime and hold only until TearDown destroys it.
    app = _runtime->app.get();
    tweensPtr = &_runtime->tweens;
}

void BackgroundApp::TearDown()
{
    _runtime.reset();
}

} // namespace BackgroundTest
