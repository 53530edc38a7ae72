// Small helpers of the word database tests: fixture files in the test's temporary folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace Tools::WordDb
{

// The folder of this test process's files (builds may run their tests side by side).
inline std::filesystem::path ProcessTestDir()
{
    return std::filesystem::path(testing::TempDir()) / ("worddb-" + std::to_string(getpid()));
}

// The folder of the current test's files; call it from inside a test only.
inline std::filesystem::path TestFileDir()
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    return ProcessTestDir() / info->test_suite_name() / info->name();
}

// Removes the files an earlier run of the current test left behind.
inline void ClearTestFiles()
{
    std::filesystem::remove_all(TestFileDir());
}

// Writes `text` to `name` under the folder of the current test and returns the path.
inline std::filesystem::path WriteTestFile(const std::string& name, const std::string& text)
{
    const auto path = TestFileDir() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

} // namespace Tools::WordDb
