// The hint records on their own: the order in which a hint chooses letters, the cap of a hint, and
// repeated answers keeping a record per copy.
#include "gameplay/Stage/HintRecords.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using Game::HintRecords;
using Reveal = std::tuple<std::string, std::int32_t, std::string>;

// Appends to revealed without clearing it, so a caller that wants the letters of one hint alone
// has to clear the list first.
std::vector<std::int32_t> Choose(HintRecords& hints, std::mt19937& random, std::vector<Reveal>& revealed)
{
    return hints.Choose(random,
                        [&revealed](const std::string& slot, std::int32_t letter, const std::string& word)
                        { revealed.emplace_back(slot, letter, word); });
}

TEST(HintRecords, AHintRevealsTwoFirstLettersThenOneOtherLetterPerWordThenAnyUpToSeven)
{
    // The choice is random, so the rules are checked over twenty seeds; the trace names the seed,
    // which is enough to repeat a failing run.
    for (unsigned seed = 1; seed <= 20; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        HintRecords hints;
        hints.SetWords({"CAT", "DOG", "EAR"});
        std::mt19937 random(seed);
        std::vector<Reveal> revealed;
        const std::vector<std::int32_t> keys = Choose(hints, random, revealed);

        ASSERT_EQ(keys.size(), 7u) << "nine hidden letters: a hint stops at seven";
        // A key is the word's position counted from one, times 100, plus the letter's index. Key
        // 201 is the second word, DOG, and its letter 1, the O; a remainder of 0 is therefore a
        // first letter.
        EXPECT_EQ(keys[0] % 100, 0);
        EXPECT_EQ(keys[1] % 100, 0);
        EXPECT_NE(keys[0] / 100, keys[1] / 100) << "first letters of two different words";
        // Keys 0 and 1 are the first letters, keys 2 to 4 the second round. The remaining two, up
        // to seven, may come from any word, so only their being distinct is checked.
        const std::set<std::int32_t> others{keys[2] / 100, keys[3] / 100, keys[4] / 100};
        EXPECT_EQ(others.size(), 3u) << "then one letter of each word";
        for (int i = 2; i < 5; ++i)
        {
            EXPECT_NE(keys[i] % 100, 0) << "the second round takes no first letter";
        }
        EXPECT_EQ(std::set<std::int32_t>(keys.begin(), keys.end()).size(), 7u) << "no letter twice";
        ASSERT_EQ(revealed.size(), 7u);
        for (std::size_t i = 0; i < keys.size(); ++i)
        {
            const std::string word = std::get<2>(revealed[i]);
            // With no repeated answer the slot key is the plain word.
            EXPECT_EQ(std::get<0>(revealed[i]), word);
            EXPECT_EQ(std::get<1>(revealed[i]), keys[i] % 100);
            EXPECT_EQ(word, (std::vector<std::string>{"CAT", "DOG", "EAR"}[keys[i] / 100 - 1]));
        }

        EXPECT_TRUE(hints.HasTipChar());
        revealed.clear();
        // Nine letters less the seven already shown leaves two, so the records must remember what
        // the first hint took.
        EXPECT_EQ(Choose(hints, random, revealed).size(), 2u) << "the next hint takes the last two";
        EXPECT_FALSE(hints.HasTipChar());
        EXPECT_TRUE(Choose(hints, random, revealed).empty());
        EXPECT_EQ(revealed.size(), 2u) << "an empty hint records nothing";
    }
}

TEST(HintRecords, EachCopyOfARepeatedAnswerHasItsOwnRecordAndSlotKey)
{
    HintRecords hints;
    hints.SetWords({"CAT", "CAT", "DOG"});
    // "CAT#2" names the second copy of CAT. With letters 0 and 2 restored only its A is still
    // hidden, so it can give a tip but no first letter. EMU is not among the words and adds no
    // record.
    hints.Restore({{"CAT#2", {0, 2}}, {"EMU", {0}}});
    const auto& records = hints.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(records[0].CanFirstTip()) << "the stored letters belong to the second copy";
    EXPECT_FALSE(records[1].CanFirstTip());
    EXPECT_TRUE(records[1].CanTip());

    // The second argument lists the found words by slot. How often the word occurs in it decides
    // how many copies are revealed, counting from the first, so repeating the call with the same
    // list is harmless.
    hints.DisableRemoved("CAT", {"CAT", "", ""});
    EXPECT_FALSE(records[0].CanTip()) << "one copy found: the first copy is revealed";
    EXPECT_TRUE(records[1].CanTip());
    hints.DisableRemoved("CAT", {"CAT", "", ""});
    EXPECT_TRUE(records[1].CanTip()) << "the same found copy again changes nothing";
    hints.DisableRemoved("CAT", {"CAT", "CAT", ""});
    EXPECT_FALSE(hints.HasTipCharOfWord("CAT"));
    // The list holds no DOG at all, yet one copy is still closed: the count has a floor of one.
    hints.DisableRemoved("DOG", {});
    EXPECT_FALSE(hints.HasTipCharOfWord("DOG")) << "a found word reveals at least its first copy";
    EXPECT_FALSE(hints.HasTipChar());

    hints.SetWords({"CAT", "CAT"});
    std::mt19937 random(3);
    std::vector<Reveal> revealed;
    // Two copies of three letters make six, below the cap of seven, so one hint takes them all and
    // both slots must appear whatever the seed.
    Choose(hints, random, revealed);
    std::set<std::string> slots;
    for (const Reveal& reveal : revealed)
    {
        slots.insert(std::get<0>(reveal));
    }
    EXPECT_EQ(slots, (std::set<std::string>{"CAT", "CAT#2"})) << "a fresh list forgets the old records";
}

} // namespace
