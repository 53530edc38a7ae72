// Pattern matching of the bundle plan.
#include "Glob.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

// Checks the two halves of pattern expansion: `MatchSegment` compares one name with one pattern
// and needs no disk, while `Glob` walks real files that a TempFolder creates and later removes.
// The table also fixes that matching is case-sensitive and covers the whole name.
TEST(Glob, MatchSegmentTable)
{
    struct Case
    {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.svg", "a.svg", true},
        {"*.svg", "a.svg.in", false},
        {"t?_block.png", "t1_block.png", true},
        {"t?_block.png", "t10_block.png", false},
        {"*", "", true},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},
        {"exact", "exact", true},
        {"exact", "Exact", false},
    };
    // A star may stand for nothing, so `*` matches the empty name; `?` takes exactly one
    // character, so `t10` fails.
    for (const Case& c : cases)
    {
        EXPECT_EQ(Bundler::MatchSegment(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
    }
}

TEST(Glob, ExpandsSortedAndSkipsHiddenFiles)
{
    TempFolder folder;
    folder.Write("art/b.svg", "");
    folder.Write("art/a.svg", "");
    folder.Write("art/.hidden.svg", "");
    folder.Write("art/backup.svg~", "");
    folder.Write("art/deep/c.svg", "");
    // b.svg is written before a.svg, so the order below comes from sorting and not from creation.
    const auto flat = Bundler::Glob(folder.Path(), "art/*.svg");
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_EQ(flat[0].filename(), "a.svg");
    EXPECT_EQ(flat[1].filename(), "b.svg");
    // `**` also stands for no folder at all: a.svg, b.svg and deep/c.svg make three.
    EXPECT_EQ(Bundler::Glob(folder.Path(), "art/**/*.svg").size(), 3u);
}

TEST(Glob, FolderPatternNamesFolders)
{
    TempFolder folder;
    folder.Write("ui/PkgMain/PkgMain.xml", "");
    folder.Write("ui/PkgGame/PkgGame.xml", "");
    folder.Write("ui/readme.txt", "");
    const auto folders = Bundler::Glob(folder.Path(), "ui/*", true);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].filename(), "PkgGame");
}
