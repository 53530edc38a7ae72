// The word collection's counts.
#include "ui_meta/Panel/WordInfo.h"

#include <gtest/gtest.h>

using Game::UI::Meta::WordCollection;
using Game::UI::Meta::WordInfo;

// Checks how words are grouped by length and counted as found or missing, first for a single group
// and then for groups built from several levels. A group's total is its found words plus its
// locked ones, and a default group counts zero for both.
TEST(WordInfo, AGroupOfOneFoundWordReadsOneOfOne)
{
    const WordInfo one("CAT");
    EXPECT_EQ(one.WordLength, 3);
    EXPECT_EQ(one.Count(), 1);
    EXPECT_EQ(one.TotalCount(), 1);
    const WordInfo empty;
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.TotalCount(), 0);
}

TEST(WordCollection, GroupsCountFoundAndMissingAnswerWordsOnce)
{
    // Three letters: CAT and DOG are found, giving 2 and none locked, though DOG was missed in the
    // first level. Four: BIRD is found and FISH is not. Five: HORSE is locked alone. EMU would
    // make three letters 3 if bonus words counted.
    const std::vector<WordCollection::Level> levels = {
        {{"CAT", "DOG", "BIRD"}, {"CAT", "BIRD"}},
        // DOG is found here; CAT repeats; a found word that is no answer (a bonus) is left out.
        {{"DOG", "CAT", "FISH", "HORSE"}, {"DOG", "EMU"}},
    };
    const auto groups = WordCollection::Build(levels);
    ASSERT_EQ(groups.size(), 3u);
    const WordInfo& three = groups.at(3);
    EXPECT_EQ(three.Count(), 2);
    EXPECT_EQ(three.LockCount, 0);
    EXPECT_EQ(*three.Words, (std::vector<std::string>{"CAT", "DOG"}));
    const WordInfo& four = groups.at(4);
    EXPECT_EQ(four.Count(), 1);
    EXPECT_EQ(four.LockCount, 1);
    EXPECT_EQ(four.TotalCount(), 2);
    const WordInfo& five = groups.at(5);
    EXPECT_EQ(five.Count(), 0);
    EXPECT_EQ(five.LockCount, 1);
    EXPECT_TRUE(WordCollection::Build({}).empty());
}
