// The words of a level record on their own: a found answer, the answer list's order, and the
// clue cycle of a clue challenge.
#include "data/Entity/LevelWords.h"

#include <gtest/gtest.h>

namespace
{
using Game::Entity::ClueCycle;
using Game::Entity::LevelEntity;
using Game::Entity::LevelWords;

TEST(LevelWords, AnAnswerIsFoundOnceAndTheListKeepsItsPlaceShorterWordsFirst)
{
    LevelEntity record;
    // CAT stands twice, so finding one copy must leave the other open, and an answer has to be
    // addressed by index and not by its text.
    record.Words = {"BIRD", "CAT", "DOG", "CAT"};
    record.Remainder = 4;
    // A record stored before its found words had a slot per answer.
    record.GainWords = {};

    EXPECT_EQ(LevelWords::FindIndex(record, "CAT"), 1);
    ASSERT_TRUE(LevelWords::ClearWord(record, 1));
    EXPECT_EQ(LevelWords::FindIndex(record, "CAT"), 3) << "the second copy is the one still to find";
    // Index 1 is already found, and -1 and 4 lie just outside the four slots; none of them may
    // change the remainder.
    for (int idx : {1, -1, 4})
    {
        EXPECT_FALSE(LevelWords::ClearWord(record, idx)) << "index " << idx;
    }
    EXPECT_EQ(record.Remainder, 3);
    // The missing slots were added at the find, one for each answer, with CAT at its own index 1.
    EXPECT_EQ(record.GainWords, (std::vector<std::string>{"", "CAT", "", ""}));
    EXPECT_EQ(LevelWords::Remaining(record), (std::vector<std::string>{"BIRD", "DOG", "CAT"}));
    // The found CAT is taken from GainWords, as its slot in Words is empty now.
    EXPECT_EQ(LevelWords::AnswerList(record), (std::vector<std::string>{"CAT", "DOG", "CAT", "BIRD"}))
        << "found or not, in content order among equal lengths";

    EXPECT_TRUE(LevelWords::AddBonus(record, "BID"));
    EXPECT_FALSE(LevelWords::AddBonus(record, "BID"));
    EXPECT_EQ(record.BonusWords, (std::vector<std::string>{"BID"}));
}

TEST(ClueCycle, TheCluesOfTheFirstRemainingAnswerComeInTurnAndStartOverWithANewAnswer)
{
    const std::map<std::string, std::vector<std::string>> clues{
        {"CAT", {"purrs", "has nine lives", "chases mice"}}, {"DOG", {"barks"}}, {"EMU", {}}};
    ClueCycle cycle;
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i)
    {
        shown.push_back(cycle.Next("CAT", &clues));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"purrs", "has nine lives", "chases mice", "purrs"}));
    EXPECT_EQ(cycle.Next("DOG", &clues), "barks");
    EXPECT_EQ(cycle.Next("DOG", &clues), "barks") << "a single clue repeats";
    // The last clue shown for CAT was its first, so without the restart this would be "has nine
    // lives".
    EXPECT_EQ(cycle.Next("CAT", &clues), "purrs") << "a new first answer starts from its first clue";
    // An answer with no clues, an answer not in the map and a null map all give an empty string.
    EXPECT_EQ(cycle.Next("EMU", &clues), "");
    EXPECT_EQ(cycle.Next("OWL", &clues), "");
    EXPECT_EQ(cycle.Next("CAT", nullptr), "");
    EXPECT_EQ(cycle.Next("CAT", &clues), "purrs");
    // CAT was also the answer of the previous call, so only the reset keeps its second clue from
    // coming next.
    cycle.Reset();
    EXPECT_EQ(cycle.Next("CAT", &clues), "purrs") << "a new challenge starts over";
}

} // namespace
