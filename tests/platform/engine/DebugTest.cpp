// The engine log's file: appended, rotated at its size limit.
#include "engine/Debug.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

TEST(DebugLogFile, IsRotatedAtItsSizeLimit)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("plindor-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "game.log";
    // A file left over at the limit already is moved aside at opening.
    std::ofstream(file) << std::string(1000, 'o') << "\n";
    Engine::Debug::SetQuiet(true);
    ASSERT_TRUE(Engine::Debug::OpenFile(file.string(), 1000));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_EQ(std::filesystem::file_size(file.string() + ".1"), 1001u);
    for (int i = 0; i < 100; ++i)
    {
        Engine::Debug::Log(std::string(99, 'a' + i % 26));
    }
    Engine::Debug::CloseFile();
    Engine::Debug::SetQuiet(false);
    // 100 lines of 100 bytes: ten rotations; the two files hold the newest lines and stay small.
    EXPECT_LT(std::filesystem::file_size(file), 1000u);
    EXPECT_EQ(std::filesystem::file_size(file.string() + ".1"), 1000u);
    std::ifstream in(file.string() + ".1");
    const std::string older((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(older.substr(0, 99), std::string(99, 'a' + 90 % 26));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
    std::filesystem::remove_all(folder);
}
