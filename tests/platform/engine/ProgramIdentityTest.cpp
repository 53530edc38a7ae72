// The program's identity decides the engine's environment variables and log file.
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/LaunchOptions.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{

// Starts a headless application under a custom identity and checks what the identity controls: the
// variable that names the data folder, the names of the settings' variables and the name of the
// log file. The data folder variable is set before Start and points at a folder other than
// options.dataDir, so the DataPath check can tell the two apart.
TEST(ProgramIdentity, PrefixNamesTheDataFolderVariableAndTheLogFileIsTheIdentitys)
{
    const auto root = std::filesystem::temp_directory_path() / ("identity-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "shipped");
    ::setenv("IDENTITYTEST_DATA_DIR", (root / "shipped").c_str(), 1);
    Engine::Debug::SetQuiet(true);
    {
        Engine::SceneRegistry scenes;
        scenes.Register(0, "Startup", [](Engine::Scene&) {});
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = (root / "player").string();
        options.writeLogFile = true;
        options.identity.environmentPrefix = "IDENTITYTEST_";
        options.identity.logFileName = "identity.log";
        Engine::Application app(options, scenes);
        ASSERT_TRUE(app.Start());
        EXPECT_EQ(app.DataPath(), (root / "shipped").string());
        EXPECT_EQ(app.GetSettings().EnvironmentName("Host"), "IDENTITYTEST_SETTING_HOST");
        Engine::Debug::Log("written to the identity's log");
        // The log lands in the player's dataDir, not in the shipped folder that DataPath returned.
        EXPECT_TRUE(std::filesystem::exists(root / "player" / "identity.log"));
    }
    // The inner block has ended, so the application is gone before its variable and folders are
    // taken away.
    Engine::Debug::SetQuiet(false);
    ::unsetenv("IDENTITYTEST_DATA_DIR");
    std::filesystem::remove_all(root);
}

} // namespace
