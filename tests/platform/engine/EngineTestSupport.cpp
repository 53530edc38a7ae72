// A headless application in a fresh writable folder.
#include "EngineTestSupport.h"

#include "engine/Debug.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace EngineTest
{

// Gives each test its own folder path and an application run headless on it. SetUp only names the
// path and clears leftovers; the folder is not made there. Boot must come before Frames, because
// app is null until then, and settings have to be on disk before Boot.
void HeadlessApp::SetUp()
{
    Engine::Debug::SetQuiet(true);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "." + info->name();
    dataDir = (std::filesystem::temp_directory_path() /
               ("plindor-engine-" + std::to_string(::getpid()) + "-" + name))
                  .string();
    std::filesystem::remove_all(dataDir);
}

void HeadlessApp::TearDown()
{
    // Destroyed before its folder goes, and while the log member that its shutdown writes to still
    // exists.
    app.reset();
    std::filesystem::remove_all(dataDir);
    Engine::Debug::SetQuiet(false);
}

Engine::Application& HeadlessApp::Boot(Engine::SceneBuilder startup, Engine::LaunchOptions options)
{
    scenes.Register(0, "Startup", std::move(startup));
    options.headless = true;
    if (options.dataDir.empty())
    {
        // Only fills a gap: a folder set by the caller stays.
        options.dataDir = dataDir;
    }
    app = std::make_unique<Engine::Application>(options, scenes);
    EXPECT_TRUE(app->Start());
    return *app;
}

void HeadlessApp::DrawEveryFrame()
{
    std::filesystem::create_directories(dataDir);
    std::ofstream(std::filesystem::path(dataDir) / "settings.json")
        << R"({"Headless": {"SkipDrawing": false}})";
}

void HeadlessApp::Frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        app->Step();
    }
}

} // namespace EngineTest
