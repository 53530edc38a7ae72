// Whole-file writes: folders made, files replaced whole, no temporary left behind.
#include "framework/Persist/FileUtils.h"

#include "engine/Debug.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace
{

class FileUtilsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // All tests of a process share this name, so the folder is cleared before and after each
        // one. It is not created here: the writes themselves have to make it.
        _folder =
            std::filesystem::temp_directory_path() / ("plindor-fileutils-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    // Binary mode keeps NUL bytes and line ends as they are on disk. A file that cannot be opened
    // reads as an empty string.
    std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path _folder;
};

} // namespace

TEST_F(FileUtilsTest, CheckDirectoryCreatesNestedFolders)
{
    const auto file = _folder / "a" / "b" / "c.txt";
    // Takes the path of a file, creates the folders above it and leaves the file itself uncreated.
    EXPECT_TRUE(Framework::Utils::FileUtils::CheckDirectory(file.string()));
    EXPECT_TRUE(std::filesystem::is_directory(file.parent_path()));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(FileUtilsTest, WriteAllBytesReplacesTheWholeFile)
{
    const auto file = _folder / "x" / "Word.db";
    ASSERT_TRUE(Framework::Utils::FileUtils::WriteAllBytes(file.string(), std::string(1000, 'a')));
    // The second content is much shorter than the first, so leftover bytes would show. The length
    // 3 is needed because the string would otherwise end at the NUL and hold just "b".
    ASSERT_TRUE(Framework::Utils::FileUtils::WriteAllBytes(file.string(), std::string("b\0c", 3)));
    EXPECT_EQ(Read(file), std::string("b\0c", 3));
    // One entry in the folder means Word.db alone, with no temporary file next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(FileUtilsTest, WriteAllLinesEndsEachLine)
{
    const auto file = _folder / "lines.txt";
    ASSERT_TRUE(Framework::Utils::FileUtils::WriteAllLines(file.string(), {"one", "", "three"}));
    // The empty line becomes a bare line end, and the last line gets one too.
    EXPECT_EQ(Read(file), "one\n\nthree\n");
}

TEST_F(FileUtilsTest, WriteIntoAFileInPlaceOfAFolderFails)
{
    std::filesystem::create_directories(_folder);
    // A plain file holds the name the write needs as a folder, so the folder cannot be made and
    // the write must report false.
    std::ofstream(_folder / "blocker") << "file";
    Engine::Debug::SetQuiet(true);
    EXPECT_FALSE(Framework::Utils::FileUtils::WriteAllText((_folder / "blocker" / "x.txt").string(), "text"));
    Engine::Debug::SetQuiet(false);
}
