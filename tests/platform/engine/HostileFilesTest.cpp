// Files whose paths come from outside: a dump, a screenshot or the log never replaces or writes
// through a device, pipe, folder or link; the log forges no lines; an awaited script is read
// only when whole; outside files are read only up to their cap.
#include "EngineTestSupport.h"
#include "engine/Debug.h"
#include "engine/InputScript.h"
#include "engine/SafeFile.h"
#include "engine/SceneDump.h"

#include <SDL.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// Sets ordinary files beside a symlink, a hard link, a pipe and a folder, and checks how the
// engine's readers and writers treat each of them. The fixture builds that set afresh for every
// test, the writer tests aim at each special path in turn, and one shared check then proves that
// nothing changed. Ordinary paths are tried as well, so that a writer refusing everything would
// fail too. The last part drives a whole application that waits for a script another thread is
// still writing.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HostileFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int counter = 0;
        // The process id keeps parallel test processes apart, and the counter keeps the tests
        // within one process apart.
        folder = fs::temp_directory_path() /
                 ("plindor-hostile-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / "save.db") << "the player's save";
        fs::create_symlink(folder / "save.db", folder / "link");
        ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
        fs::create_directories(folder / "folder");
        // Like the symlink, this leads to the bytes of save.db, so a write through either one
        // shows up when the save is compared. Unlike the symlink, it looks like a regular file,
        // and only its link count tells it apart.
        fs::create_hard_link(folder / "save.db", folder / "hard");
    }
    void TearDown() override { fs::remove_all(folder); }

    // Every special thing that may stand where a file is written; none may change.
    std::vector<fs::path> Specials() const
    {
        return {folder / "link", folder / "fifo", folder / "folder", folder / "hard"};
    }
    // Compares the content of the save but only the type of the pipe, since opening a pipe that
    // has no writer would block the test.
    void ExpectUntouched() const
    {
        EXPECT_EQ(ReadAll(folder / "save.db"), "the player's save");
        EXPECT_TRUE(fs::is_symlink(folder / "link"));
        EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
        EXPECT_TRUE(fs::is_directory(folder / "folder"));
        EXPECT_TRUE(fs::is_empty(folder / "folder"));
        // A leftover part file would mean that the writer had begun its work before it refused the
        // target.
        EXPECT_FALSE(fs::exists(folder / "link.part"));
    }

    fs::path folder;
};

TEST_F(HostileFiles, TheSceneDumpNeverReplacesASpecialFileOrALink)
{
    Engine::SceneDump dump;
    Engine::Debug::SetQuiet(true);
    for (const fs::path& path : Specials())
    {
        EXPECT_FALSE(Engine::WriteSceneDump(dump, path.string())) << path;
    }
    Engine::Debug::SetQuiet(false);
    ExpectUntouched();
    ASSERT_TRUE(Engine::WriteSceneDump(dump, (folder / "dump.json").string()));
    EXPECT_EQ(ReadAll(folder / "dump.json"), dump.ToJson() + "\n");
    // A stale part file of a killed run is replaced, not refused.
    std::ofstream(folder / "again.json.part") << "half";
    EXPECT_TRUE(Engine::WriteSceneDump(dump, (folder / "again.json").string()));
    EXPECT_FALSE(fs::exists(folder / "again.json.part"));
}

TEST_F(HostileFiles, ScreenshotsNeverReplaceASpecialFileOrALink)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    for (const fs::path& path : Specials())
    {
        std::string error;
        EXPECT_FALSE(Engine::SavePngSafely(surface, path.string(), &error)) << path;
        EXPECT_FALSE(error.empty());
    }
    ExpectUntouched();
    EXPECT_TRUE(Engine::SavePngSafely(surface, (folder / "shot.png").string()));
    // A PNG file begins with one non-text byte followed by the letters PNG, hence the three
    // characters from index 1.
    EXPECT_EQ(ReadAll(folder / "shot.png").substr(1, 3), "PNG");
    SDL_FreeSurface(surface);
}

TEST_F(HostileFiles, TheLogIsWrittenOnlyToARegularFileOfItsOwn)
{
    Engine::Debug::SetQuiet(true);
    for (const fs::path& path : Specials())
    {
        // A pipe would block here for ever; a link into the save would add log lines to it.
        EXPECT_FALSE(Engine::Debug::OpenFile(path.string())) << path;
        // Logged after the refused open, so a file kept open in spite of the false result would
        // receive this line and fail the check below.
        Engine::Debug::Log("a line");
        Engine::Debug::CloseFile();
    }
    ExpectUntouched();
    // A full log whose older copy cannot be made (a folder stands there) is kept, not emptied.
    const fs::path log = folder / "game.log";
    fs::create_directories(folder / "game.log.1");
    ASSERT_TRUE(Engine::Debug::OpenFile(log.string(), 100));
    // Five lines of 40 characters make at least 200 bytes, twice the limit of 100, so the log must
    // reach the point where it wants to move its content to game.log.1.
    for (int i = 0; i < 5; ++i)
    {
        Engine::Debug::Log(std::string(40, 'x'));
    }
    Engine::Debug::CloseFile();
    Engine::Debug::SetQuiet(false);
    EXPECT_GE(fs::file_size(log), 100u);
    EXPECT_TRUE(fs::is_directory(folder / "game.log.1"));
}

TEST_F(HostileFiles, OutsideTextCannotForgeOrFloodTheLog)
{
    const fs::path log = folder / "game.log";
    Engine::Debug::SetQuiet(true);
    ASSERT_TRUE(Engine::Debug::OpenFile(log.string()));
    // The line feed, the carriage return and the escape byte must come out as visible text.
    // Written raw, the line feed would start a second line that looks like a real error.
    Engine::Debug::Log("gift: coinsReward\n[error] DocDb: forged\r\x1b[2J");
    Engine::Debug::Log("gift: " + std::string(200000, 'y'));
    // The prefix takes 6 bytes and the z's MaxLineBytes - 7, which leaves one byte below the
    // limit. The two-byte character therefore straddles it: \xc3 is the last byte that fits and
    // \xa9 the first that does not.
    Engine::Debug::Log("gift: " + std::string(Engine::Debug::MaxLineBytes - 7, 'z') + "\xc3\xa9tail");
    Engine::Debug::CloseFile();
    Engine::Debug::SetQuiet(false);
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
    {
        lines.push_back(line);
    }
    // Three calls must give exactly three lines, whatever line breaks the text held.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "gift: coinsReward\\n[error] DocDb: forged\\r\\x1b[2J");
    // The 64 spare bytes leave room for the note that says how much was cut.
    EXPECT_LT(lines[1].size(), Engine::Debug::MaxLineBytes + 64);
    EXPECT_NE(lines[1].find("more bytes cut]"), std::string::npos);
    // Cut before a character, never inside one.
    EXPECT_EQ(lines[2].find("\xc3 "), std::string::npos);
}

TEST_F(HostileFiles, OutsideFilesAreReadOnlyUpToTheirCap)
{
    std::ofstream(folder / "big.json") << std::string(5000, ' ');
    std::string error;
    EXPECT_FALSE(Engine::ReadRegularFile((folder / "big.json").string(), 4096, &error));
    EXPECT_NE(error.find("more than the 4096"), std::string::npos) << error;
    // The cap is inclusive: 5000 bytes pass under a cap of 5000, while the same file was refused
    // under 4096.
    EXPECT_EQ(Engine::ReadRegularFile((folder / "big.json").string(), 5000, &error)->size(), 5000u);
    // Reading /dev/zero would never end and opening the pipe would block, so a refusal has to come
    // from the kind of file, not from its content.
    for (const fs::path& path : {fs::path("/dev/zero"), folder / "fifo", folder / "folder"})
    {
        EXPECT_FALSE(Engine::ReadRegularFile(path.string(), 4096, &error)) << path;
        EXPECT_NE(error.find("not read"), std::string::npos) << path << ": " << error;
    }
    EXPECT_FALSE(Engine::ReadRegularFile((folder / "missing").string(), 4096, &error));
    // The loop above left a reason in error, so an empty string proves that the call cleared it. A
    // missing file is thus told apart from one that was refused.
    EXPECT_TRUE(error.empty());
}

TEST_F(HostileFiles, AHalfWrittenAwaitedScriptIsNotRead)
{
    const fs::path awaited = folder / "next.txt";
    std::string error;
    // Starts as true so that the check below proves the call itself set it to false.
    bool complete = true;
    EXPECT_FALSE(Engine::InputScript::LoadAwaited(awaited.string(), error, complete));
    EXPECT_FALSE(complete);
    // Cut here, the text is already a valid line with y = 2. Only the missing line end shows that
    // it is unfinished; the append below turns it into y = 200.
    std::ofstream(awaited) << "20 move 100 2";
    EXPECT_FALSE(Engine::InputScript::LoadAwaited(awaited.string(), error, complete));
    EXPECT_FALSE(complete) << "a file without its line end is still being written";
    std::ofstream(awaited, std::ios::app) << "00\n21 up 100 200\n";
    const auto script = Engine::InputScript::LoadAwaited(awaited.string(), error, complete);
    ASSERT_TRUE(script) << error;
    EXPECT_TRUE(complete);
    ASSERT_EQ(script->Events().size(), 2u);
    EXPECT_EQ(script->Events()[0].position.y, 200);
    // A pipe at the awaited path is refused at once, never waited on.
    EXPECT_FALSE(Engine::InputScript::LoadAwaited((folder / "fifo").string(), error, complete));
    // No script together with complete set means a final failure. No script with complete unset,
    // as above, means that it is worth trying again.
    EXPECT_TRUE(complete);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Engine::InputScript::Load((folder / "fifo").string(), error));
    EXPECT_NE(error.find("is a pipe"), std::string::npos) << error;
}

TEST_F(HostileFiles, AScriptHoldsABoundedNumberOfEvents)
{
    {
        std::ofstream out(folder / "long.txt");
        // The <= writes MaxEvents + 1 lines, one event more than is allowed.
        for (std::size_t i = 0; i <= Engine::InputScript::MaxEvents; ++i)
        {
            out << "1 back\n";
        }
    }
    std::string error;
    EXPECT_FALSE(Engine::InputScript::Load((folder / "long.txt").string(), error));
    EXPECT_NE(error.find("more than"), std::string::npos) << error;
}

// The run waits for the rest of an awaited file written in two parts.
using AwaitedInParts = EngineTest::HeadlessApp;

TEST_F(AwaitedInParts, ARunWaitsForTheRestOfAnAwaitedFile)
{
    // Lies beside dataDir, not in it: SetUp does not create that folder, so a file inside could
    // not be opened yet. TearDown does not reach these files either, so the test removes them
    // itself.
    const std::string script = dataDir + "-parts.txt";
    const std::string next = dataDir + "-parts-next.txt";
    std::remove(next.c_str());
    std::ofstream(script) << "1 await " << next << "\n";
    Engine::LaunchOptions options;
    options.scriptPath = script;
    options.frames = 100;
    Boot({}, options);
    std::thread writer(
        [&]
        {
            std::ofstream(next) << "3 move 100 2";
            // Holds the file at a line without its end while the main thread is inside Step. A run
            // that read it now would see y = 2 and miss the quit.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            std::ofstream(next, std::ios::app) << "00\n4 quit\n";
        });
    int frames = 0;
    // Frames 1 to 3 return true and the quit at frame 4 returns false, which leaves the count at
    // 3. The bound of 100 ends the loop if the quit is never read.
    while (app->Step() && frames < 100)
    {
        ++frames;
    }
    writer.join();
    const Engine::Vector3 position = app->GetInput().MousePosition();
    app->Shutdown();
    std::remove(script.c_str());
    std::remove(next.c_str());
    EXPECT_EQ(frames, 3) << "the quit of the file's second part was read";
    EXPECT_EQ(position.y, 200.0f);
}

} // namespace
