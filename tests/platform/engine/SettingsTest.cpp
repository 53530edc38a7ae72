// Settings: shipped file, then the player's file, then the environment; typed getters.
#include "engine/Settings.h"

#include "engine/Debug.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace
{
// Checks how settings are layered and converted, using real files in a temporary folder and an
// environment faked with a map. Write puts a settings.json into "ro" (shipped) or "rw" (the
// player's), and Load then builds a Settings from both, so a test writes its files before it calls
// Load. The getters are then asked for values by dotted path. The last two tests need no files and
// use Settings directly.
class SettingsFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("plindor-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "ro");
        std::filesystem::create_directories(root / "rw");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void Write(const char* folder, const std::string& text)
    {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before Load reads it. Writing again replaces the old content.
        std::ofstream(root / folder / "settings.json") << text;
    }

    Engine::Settings Load(std::map<std::string, std::string> environment = {})
    {
        Engine::Settings settings;
        settings.SetEnvironmentPrefix("APP_");
        // The lambda holds its own copy of the map, since the returned Settings can ask for
        // variables after Load's parameter is gone.
        settings.SetEnvironment(
            [environment](const std::string& name) -> std::optional<std::string>
            {
                auto it = environment.find(name);
                return it == environment.end() ? std::nullopt : std::optional(it->second);
            });
        settings.LoadFiles((root / "ro").string(), (root / "rw").string());
        return settings;
    }

    std::filesystem::path root;
};
} // namespace

TEST_F(SettingsFiles, PlayerFileOverridesShippedAndEnvironmentOverridesBoth)
{
    // Objects merge key by key: the player's Ads holds only FillRate, so Delay stays from the
    // shipped file until the environment replaces it with 7. A null in the player's file removes
    // the shipped key.
    Write("ro", R"({"Host": "shipped", "Port": 80, "Ads": {"FillRate": 0.5, "Delay": 2}, "Gone": 1})");
    Write("rw", R"({"Port": 8080, "Ads": {"FillRate": 0.9}, "Gone": null})");
    const Engine::Settings settings =
        Load({{"APP_SETTING_HOST", "from-env"}, {"APP_SETTING_ADS_DELAY", "7"}});

    EXPECT_EQ(settings.GetString("Host"), "from-env");
    EXPECT_EQ(settings.GetInt("Port", 0), 8080);
    EXPECT_DOUBLE_EQ(settings.GetDouble("Ads.FillRate", 0), 0.9);
    EXPECT_EQ(settings.GetInt("Ads.Delay", 0), 7);
    EXPECT_FALSE(settings.Has("Gone"));
    EXPECT_EQ(settings.GetInt("Gone", -1), -1);
}

TEST_F(SettingsFiles, TypedGettersFallBackOnMissingOrMismatchedValues)
{
    Write("ro", R"({"Name": "x", "Flag": true, "Count": 3, "Ratio": 1.5, "Text": "12"})");
    const Engine::Settings settings = Load({{"APP_SETTING_ENVFLAG", "0"}});

    EXPECT_EQ(settings.GetInt("Name", 4), 4);
    // A fraction is not cut to 1 for an integer getter; the fallback comes back. The text "12"
    // does convert.
    EXPECT_EQ(settings.GetInt("Ratio", 4), 4);
    EXPECT_EQ(settings.GetInt("Text", 0), 12);
    EXPECT_TRUE(settings.GetBool("Flag", false));
    // The fallback is the opposite of the expected result, so a variable that was not found would
    // fail here.
    EXPECT_FALSE(settings.GetBool("EnvFlag", true));
    EXPECT_TRUE(settings.GetBool("Name", true));
    EXPECT_EQ(settings.GetString("Count"), "3");
    EXPECT_EQ(settings.GetString("Missing", "default"), "default");
    // A path that goes on below a plain string counts as missing.
    EXPECT_EQ(settings.GetString("Name.Deeper", "none"), "none");
}

TEST_F(SettingsFiles, BrokenFileIsSkipped)
{
    Write("ro", R"({"Port": 80})");
    Write("rw", R"({"Port": )");
    EXPECT_EQ(Load().GetInt("Port", 0), 80);
}

// A player's file nested 100,000 levels deep, or larger than the limit, is skipped with a warning
// naming it; the shipped settings stay.
TEST_F(SettingsFiles, HostileFilesAreSkippedWithTheReason)
{
    // The brackets balance, so only the depth stands against the first text. In the second the
    // padding alone is as long as the limit, and the rest takes the file over it; its Port of 1
    // would show if it were loaded.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Port": )" + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper than"},
        {R"({"Port": 1, "Pad": ")" + std::string(Engine::Settings::MaxFileBytes, 'x') + "\"}", "larger than"},
    };
    for (const auto& [text, reason] : cases)
    {
        Write("ro", R"({"Port": 80})");
        Write("rw", text);
        std::vector<std::string> warnings;
        Engine::Debug::SetQuiet(true);
        Engine::Debug::SetSink([&warnings](Engine::LogType, std::string_view line, const void*)
                               { warnings.emplace_back(line); });
        const Engine::Settings settings = Load();
        // The sink refers to this pass's local vector, so it is removed before the vector goes out
        // of scope.
        Engine::Debug::SetSink({});
        Engine::Debug::SetQuiet(false);
        EXPECT_EQ(settings.GetInt("Port", 0), 80);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find((root / "rw" / "settings.json").string()), std::string::npos)
            << warnings[0];
        EXPECT_NE(warnings[0].find(reason), std::string::npos) << warnings[0];
    }
}

TEST(Settings, EnvironmentNameUppercasesAndReplacesPunctuation)
{
    Engine::Settings settings;
    settings.SetEnvironmentPrefix("APP_");
    // The dot and the dash both become an underscore, and the prefix is followed by SETTING_.
    EXPECT_EQ(settings.EnvironmentName("Ads.FillRate"), "APP_SETTING_ADS_FILLRATE");
    EXPECT_EQ(settings.EnvironmentName("web-host"), "APP_SETTING_WEB_HOST");
}

TEST(Settings, WithoutAPrefixNoVariableIsRead)
{
    Engine::Settings settings;
    int asked = 0;
    settings.SetEnvironment(
        [&asked](const std::string&) -> std::optional<std::string>
        {
            ++asked;
            return "from-env";
        });
    ASSERT_TRUE(settings.OverlayJson(R"({"Host": "file"})"));
    EXPECT_EQ(settings.EnvironmentName("Host"), "");
    EXPECT_EQ(settings.GetString("Host"), "file");
    EXPECT_FALSE(settings.Has("Port"));
    // The counter shows that the lookup was not even called, neither for a key that is present nor
    // for a missing one.
    EXPECT_EQ(asked, 0);
}
