// The game program against hostile surroundings: signals, a second start, bad scripts, damaged,
// unwritable or missing databases, hostile settings. Each case runs the real program headless.
#include "ChildProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

constexpr uid_t Nobody = 65534;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A work folder with the player's writable folder in it; the program's output goes to files.
class Program : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        _work = fs::temp_directory_path() /
                ("plindor-program-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(_work);
        fs::create_directories(Player());
        _dataDir = PLINDOR_DATA_DIR;
    }
    void TearDown() override
    {
        for (const pid_t pid : _running)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(_work, ec);
    }

    fs::path Player() const { return _work / "player"; }
    fs::path Save() const { return Player() / "WordData.db"; }

    // A read-only data folder like the build's whose file `relative` (in a folder of the data)
    // holds `bytes` instead (none: the file is missing).
    void ShipData(const fs::path& relative, const std::optional<std::string>& bytes)
    {
        const fs::path data = _work / "data";
        const fs::path folder = *relative.begin();
        fs::create_directories(data / folder);
        for (const auto& entry : fs::directory_iterator(PLINDOR_DATA_DIR))
        {
            if (entry.path().filename() != folder)
            {
                fs::create_symlink(entry.path(), data / entry.path().filename());
            }
        }
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(PLINDOR_DATA_DIR) / folder))
        {
            const fs::path inside = fs::relative(entry.path(), PLINDOR_DATA_DIR);
            if (entry.is_directory())
            {
                fs::create_directories(data / inside);
            }
            else if (inside != relative)
            {
                fs::create_symlink(entry.path(), data / inside);
            }
        }
        if (bytes)
        {
            fs::create_directories((data / relative).parent_path());
            std::ofstream(data / relative, std::ios::binary) << *bytes;
        }
        _dataDir = data.string();
    }

    void ShipWordDatabase(const std::optional<std::string>& bytes) { ShipData("WordDB/Word.db", bytes); }

    // Starts the program headless on the player's folder; its output goes to `<name>.out`/`.err`.
    pid_t Spawn(std::vector<std::string> args, const std::string& name, uid_t user = 0)
    {
        args.insert(args.begin(), {PLINDOR_EXE, "--headless", "--data-dir", Player().string()});
        const std::string out = (_work / (name + ".out")).string();
        const std::string err = (_work / (name + ".err")).string();
        // Emptied before the start, so that no one reads an earlier run's output as this run's.
        std::ofstream(out, std::ios::trunc).close();
        std::ofstream(err, std::ios::trunc).close();
        TestSupport::ChildSpec child;
        child.args = std::move(args);
        child.environment = {
            {"PLINDOR_DATA_DIR", _dataDir}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "dummy"}};
        child.out = out;
        child.err = err;
        child.user = user;
        const pid_t pid = TestSupport::SpawnChild(child);
        _running.push_back(pid);
        return pid;
    }

    // Waits for the program to end (at most `seconds`); its exit status, or -1 when it did not end
    // by itself (it is then killed).
    int Wait(pid_t pid, int seconds = 240)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::erase(_running, pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    int Run(std::vector<std::string> args, const std::string& name = "run", uid_t user = 0)
    {
        return Wait(Spawn(std::move(args), name, user));
    }

    std::string Err(const std::string& name = "run") const { return ReadFile(_work / (name + ".err")); }

    // Waits until the program's log shows it drawing frames of the game scene.
    bool WaitUntilRunning(const std::string& name, int seconds = 120)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (Err(name).find("ReadOnlyService -> write db over") != std::string::npos && fs::exists(Save()))
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Hands the player's folder to `user`, as if that user had played before.
    void GiveFolderTo(uid_t user) const
    {
        for (const auto& entry : fs::recursive_directory_iterator(Player()))
        {
            ::lchown(entry.path().c_str(), user, user);
        }
        ::chown(Player().c_str(), user, user);
    }

    fs::path _work;
    std::string _dataDir;
    std::vector<pid_t> _running;
};

} // namespace

// `timeout` and Ctrl-C stop a headless run that has no frame limit: it ends cleanly, status 0,
// with the player database closed (its WAL file checkpointed away).
TEST_F(Program, TerminationSignalEndsAHeadlessRunCleanly)
{
    for (const int signal : {SIGTERM, SIGINT})
    {
        const std::string name = "endless-" + std::to_string(signal);
        const pid_t pid = Spawn({}, name);
        ASSERT_TRUE(WaitUntilRunning(name)) << Err(name);
        ::kill(pid, signal);
        EXPECT_EQ(Wait(pid, 120), 0) << Err(name);
        EXPECT_NE(Err(name).find("termination signal"), std::string::npos);
        EXPECT_FALSE(fs::exists(Save().string() + "-wal")) << "the player database was not closed";
    }
}

// A second start on the same writable folder says the game is already running and ends with
// status 1; the first run goes on.
TEST_F(Program, SecondStartOnTheSameFolderIsRefused)
{
    const pid_t first = Spawn({}, "first");
    ASSERT_TRUE(WaitUntilRunning("first")) << Err("first");
    EXPECT_EQ(Run({"--frames", "1"}, "second"), 1);
    EXPECT_NE(Err("second").find("already running"), std::string::npos) << Err("second");
    EXPECT_EQ(::waitpid(first, nullptr, WNOHANG), 0) << "the first run ended";
    ::kill(first, SIGTERM);
    EXPECT_EQ(Wait(first, 120), 0);
    EXPECT_EQ(Run({"--frames", "1"}, "third"), 0) << Err("third");
}

TEST_F(Program, UnreadableScriptsEndTheStartWithTheReason)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "longer than"},
        {_work.string(), "is a folder"},
        {(_work / "none.txt").string(), "cannot read the input script"},
    };
    for (const auto& [script, reason] : cases)
    {
        EXPECT_EQ(Run({"--frames", "5", "--script", script}), 1) << script;
        EXPECT_NE(Err().find(reason), std::string::npos) << Err();
    }
}

// A shipped word database that is missing or no database, with no copy from an earlier start.
TEST_F(Program, UnusableWordDatabaseWithoutACopyEndsTheStart)
{
    for (const std::optional<std::string>& shipped :
         {std::optional<std::string>(std::string(8192, 'x')), std::optional<std::string>()})
    {
        fs::remove_all(_work / "data");
        ShipWordDatabase(shipped);
        EXPECT_EQ(Run({"--frames", "30"}), 1);
        EXPECT_NE(Err().find("plindor: cannot start: the word database cannot be used"), std::string::npos)
            << Err();
    }
}

// A missing or broken sheet of the shipped configuration ends the start, naming the sheet.
TEST_F(Program, BrokenSheetEndsTheStartNamingIt)
{
    for (const char* sheet : {"ShopConfig", "GiftConfig", "ThemeConfig"})
    {
        for (const std::optional<std::string>& bytes :
             {std::optional<std::string>(
                  R"({"SheetName": "x", "dataArray": [{"id": "not a number", "gold": "lots"}]})"),
              std::optional<std::string>(R"({"dataArray": 5})"), std::optional<std::string>(R"([1, 2])"),
              std::optional<std::string>()})
        {
            fs::remove_all(_work / "data");
            fs::remove_all(Player());
            ShipData(fs::path("Config") / (std::string(sheet) + ".json"), bytes);
            EXPECT_EQ(Run({"--frames", "60"}), 1) << sheet;
            EXPECT_NE(Err().find(std::string("plindor: cannot start: ")), std::string::npos) << Err();
            EXPECT_NE(Err().find(std::string("the sheet ") + sheet), std::string::npos) << Err();
        }
    }
}

// A damaged or missing bundle of a first screen's UI package ends the start, naming the package.
TEST_F(Program, BrokenUiPackageEndsTheStartNamingIt)
{
    for (const char* package : {"PkgLoading", "PkgCommon"})
    {
        for (const std::optional<std::string>& bytes :
             {std::optional<std::string>(std::string(4096, 'z')), std::optional<std::string>()})
        {
            fs::remove_all(_work / "data");
            fs::remove_all(Player());
            ShipData(fs::path("AssetBundles") / "Android" / (std::string("ui_") + package), bytes);
            EXPECT_EQ(Run({"--frames", "60"}), 1) << package;
            EXPECT_NE(Err().find(std::string("plindor: cannot start: ")), std::string::npos) << Err();
            EXPECT_NE(Err().find(std::string("the UI package UIPackages/") + package), std::string::npos)
                << Err();
        }
    }
}

// Any bundle of the manifest missing or damaged ends the start naming it, before a screen could
// open without its buttons or a level without its blocks.
TEST_F(Program, AMissingOrBrokenBundleEndsTheStartNamingIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"prefab", "bundle prefab not exist."},
        {"font", "bundle font not exist."},
        {"texture", "bundle texture not exist."},
        {"ui_PkgMain", "the UI package UIPackages/PkgMain cannot be loaded: bundle ui_PkgMain not exist."},
        {"ui_PkgShop", "the UI package UIPackages/PkgShop cannot be loaded: bundle ui_PkgShop not exist."},
    };
    for (const auto& [bundle, message] : cases)
    {
        for (const std::optional<std::string>& bytes :
             {std::optional<std::string>(), std::optional<std::string>(std::string(4096, 'z'))})
        {
            fs::remove_all(_work / "data");
            fs::remove_all(Player());
            ShipData(fs::path("AssetBundles") / "Android" / bundle, bytes);
            EXPECT_EQ(Run({"--frames", "60"}), 1) << bundle;
            EXPECT_NE(Err().find(std::string("plindor: cannot start: ")), std::string::npos) << Err();
            EXPECT_NE(Err().find(message), std::string::npos) << Err();
        }
    }
}

// One damaged page of the saved game (the player record's table) stops the start, says the file is damaged
// and leaves it.
TEST_F(Program, DamagedSaveEndsTheStartAndIsLeftAsItIs)
{
    ASSERT_EQ(Run({"--frames", "30"}), 0) << Err();
    ASSERT_GE(fs::file_size(Save()), 3 * 4096u);
    {
        std::fstream file(Save(), std::ios::in | std::ios::out | std::ios::binary);
        // The second page: the table of the player's main record.
        file.seekp(4096);
        const std::string garbage(64, '\x33');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    const std::string damaged = ReadFile(Save());
    EXPECT_EQ(Run({"--frames", "30"}), 1);
    EXPECT_NE(Err().find("plindor: cannot start: the saved game is damaged"), std::string::npos) << Err();
    EXPECT_EQ(ReadFile(Save()), damaged);
}

// A saved game the player's user may not write: status 1 with the reason, and no file of ours is
// left with changed permissions (so the next start, once the file is writable, plays on).
TEST_F(Program, UnwritableSaveEndsTheStartAndChangesNothing)
{
    const uid_t user = ::geteuid() == 0 ? Nobody : ::geteuid();
    ASSERT_EQ(Run({"--frames", "30"}), 0) << Err();
    GiveFolderTo(user);
    ::chmod(Save().c_str(), 0444);
    EXPECT_EQ(Run({"--frames", "30"}, "locked", user), 1);
    EXPECT_NE(Err("locked").find("plindor: cannot start: the saved game cannot be written"),
              std::string::npos)
        << Err("locked");
    for (const auto& entry : fs::directory_iterator(Player()))
    {
        if (entry.path() != Save() && entry.is_regular_file())
        {
            EXPECT_NE(fs::status(entry.path()).permissions() & fs::perms::owner_write, fs::perms::none)
                << entry.path();
        }
    }
    ::chmod(Save().c_str(), 0644);
    EXPECT_EQ(Run({"--frames", "30"}, "unlocked", user), 0) << Err("unlocked");
}

// The player's settings file nested 100,000 levels deep is ignored with a warning naming it, and
// a window size of 16,000 x 16,000 is clamped: the run plays on.
TEST_F(Program, HostileSettingsAreIgnoredOrClamped)
{
    std::ofstream(Player() / "settings.json")
        << R"({"WindowWidth": )" << std::string(100000, '[') << std::string(100000, ']') << "}";
    EXPECT_EQ(Run({"--frames", "5"}), 0) << Err();
    EXPECT_NE(Err().find("settings.json is nested deeper than"), std::string::npos) << Err();

    std::ofstream(Player() / "settings.json") << R"({"WindowWidth": 16000, "WindowHeight": 16000})";
    const fs::path shot = _work / "shot.png";
    EXPECT_EQ(Run({"--frames", "2", "--screenshot", shot.string()}), 0) << Err();
    const std::string png = ReadFile(shot);
    ASSERT_GE(png.size(), 24u);
    const auto side = [&png](std::size_t at)
    {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(side(16), 4096);
    EXPECT_EQ(side(20), 4096);
}
