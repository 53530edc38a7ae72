// Chapter ranges, completion looks and title shortening of the level choice.
#include "ui_meta/Panel/LevelChapters.h"

#include "engine/Debug.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using Game::UI::Meta::LevelChapters;

namespace
{
// Checks the static helpers of LevelChapters on plain numbers and strings, with no scene or panel.
// Build turns a level count and a chapter size into numbered ranges, CompletionOf places one range
// against the highest unlocked level, and ShortenTitle cuts long names. Most checks walk a table
// of cases and stream the input into the failure message, so a broken row can be told from its
// neighbours. This struct holds one row for Build, where the last two fields are the bounds of the
// final chapter.
struct ChapterCase
{
    int levelCount;
    int chapterSize;
    int chapters;
    int lastFirst;
    int lastLast;
};
} // namespace

TEST(LevelChapters, ChapterRangesRoundUp)
{
    // A begun chapter counts as a whole one and its end is not cut to the level count: 21 levels
    // by 20 give two chapters, the second 21 to 40. Zero or negative counts give none.
    const ChapterCase cases[] = {
        {1, 20, 1, 1, 20},      {20, 20, 1, 1, 20}, {21, 20, 2, 21, 40}, {2000, 20, 100, 1981, 2000},
        {101, 20, 6, 101, 120}, {0, 20, 0, 0, 0},   {-5, 20, 0, 0, 0},
    };
    for (const ChapterCase& c : cases)
    {
        const auto chapters = LevelChapters::Build(c.levelCount, c.chapterSize);
        ASSERT_EQ(static_cast<int>(chapters.size()), c.chapters) << c.levelCount;
        // An empty result has no front or back to read, so the range checks must be skipped.
        if (c.chapters == 0)
        {
            continue;
        }
        EXPECT_EQ(chapters.front().Number, 1);
        EXPECT_EQ(chapters.front().First, 1);
        EXPECT_EQ(chapters.back().Number, c.chapters);
        EXPECT_EQ(chapters.back().First, c.lastFirst) << c.levelCount;
        EXPECT_EQ(chapters.back().Last, c.lastLast) << c.levelCount;
    }
}

TEST(LevelChapters, ChapterSizeBelowOneFallsBackWithALogLine)
{
    TestSupport::LogCapture capture;
    for (const int size : {0, -3})
    {
        // With the fallback size of 20, 45 levels make 1-20, 21-40 and 41-60.
        const auto chapters = LevelChapters::Build(45, size);
        ASSERT_EQ(chapters.size(), 3u);
        EXPECT_EQ(chapters[1].First, 21);
        EXPECT_EQ(chapters[2].Last, 60);
    }
    EXPECT_EQ(capture.Count("Level choice: chapter size 0 from the level library, using 20"), 1);
    EXPECT_EQ(capture.Count("Level choice: chapter size -3 from the level library, using 20"), 1);
    EXPECT_EQ(LevelChapters::ChapterSize(7), 7);
}

TEST(LevelChapters, CompletionAgainstTheHighestUnlockedLevel)
{
    // Both bounds belong to the chapter: 20 is still locked, 21 and 40 are current, and 41 is
    // done.
    const LevelChapters::Chapter second{2, 21, 40};
    const std::pair<int, LevelChapters::Completion> cases[] = {
        {1, LevelChapters::Completion::Locked},   {20, LevelChapters::Completion::Locked},
        {21, LevelChapters::Completion::Current}, {40, LevelChapters::Completion::Current},
        {41, LevelChapters::Completion::Done},    {900, LevelChapters::Completion::Done},
    };
    for (const auto& [unlockMax, expected] : cases)
    {
        EXPECT_EQ(LevelChapters::CompletionOf(second, unlockMax), expected) << unlockMax;
    }
}

TEST(LevelChapters, LongTitlesAreCutAtAWordWithoutALeadingBlank)
{
    const std::string exactly28 = "abcd efgh ijkl mnop qrst uvw";
    ASSERT_EQ(exactly28.size(), 28u);
    EXPECT_EQ(LevelChapters::ShortenTitle(exactly28), exactly28);
    // One character over the limit drops the whole last word and the blank before it, leaving 24
    // characters plus three dots.
    const std::string of29 = "abcd efgh ijkl mnop qrst uvwx";
    ASSERT_EQ(of29.size(), 29u);
    EXPECT_EQ(LevelChapters::ShortenTitle(of29), "abcd efgh ijkl mnop qrst...");
    // The first word alone is over the limit, so there is no blank to cut at and only the dots
    // remain.
    EXPECT_EQ(LevelChapters::ShortenTitle("Supercalifragilisticexpialidocious words"), "...");
    EXPECT_EQ(LevelChapters::ShortenTitle("NEW LEVEL"), "NEW LEVEL");
}
