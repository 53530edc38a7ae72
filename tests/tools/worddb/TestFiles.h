// Small helpers of the word database tests: fixture files in the test's temporary folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace Tools::WordDb
{

// Writes `text` to `name` under a fresh folder of the current test and returns the path.
inline std::filesystem::path WriteTestFile(const std::string& name, const std::string& text)
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const auto dir =
        std::filesystem::path(testing::TempDir()) / "worddb" / info->test_suite_name() / info->name();
    const auto path = dir / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

} // namespace Tools::WordDb
