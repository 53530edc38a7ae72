// Hints and prop queries: the hint letters and their code, the spyglass word and its star, the
// parrot word, and repeated answers keeping their own records.
#include "GameplayFixture.h"

namespace
{
using GameplayTest::Board;

class Hints : public GameplayTest::GameplayFixture
{
protected:
    void ShowAnswerList()
    {
        Stage().SetTipChars(Level().AnswerListWords());
        for (const std::string& found : Level().GainWords())
        {
            if (!found.empty())
            {
                Stage().DisableRemoved(found);
            }
        }
        Stage().SetStoreTip();
    }
};

TEST_F(Hints, AHintRevealsFirstLettersThenOneMorePerWordThenAnyUntilSevenOrNone)
{
    Build({{"CAT,DOG,EAR", 3, 3, "EARDOGCAT"}});
    StartLevel();
    Swipe({0, 0}, {2, 0});
    Frames(20);
    ShowAnswerList();
    const std::vector<std::int32_t> keys = Stage().GetTipChars();
    // The answer list: CAT 1, DOG 2, EAR 3 (equal lengths in content order); CAT is found.
    ASSERT_EQ(keys.size(), 6u) << "DOG and EAR have six letters between them";
    EXPECT_EQ((std::set<std::int32_t>{keys[0], keys[1]}), (std::set<std::int32_t>{200, 300}));
    EXPECT_NE(keys[2] % 100, 0);
    EXPECT_NE(keys[3] % 100, 0);
    EXPECT_NE(keys[2] / 100, keys[3] / 100) << "one other letter of each word";
    EXPECT_EQ(std::set<std::int32_t>(keys.begin(), keys.end()).size(), 6u);
    EXPECT_FALSE(Stage().HasTipChar());
    EXPECT_EQ(Stage().LightningWords().size(), 6u);
    EXPECT_EQ(Level().TipMap().at("DOG"), (std::set<std::int32_t>{0, 1, 2}));
    EXPECT_TRUE(Stage().GetTipChars().empty()) << "nothing left to reveal, nothing stored";

    ShowAnswerList();
    EXPECT_FALSE(Stage().HasTipChar()) << "a reopened answer list keeps the revealed letters";
}

TEST_F(Hints, TheSpyglassStarsTheFirstReadableAnswerAndLeavesWithIt)
{
    Build({{"DOG,CAT", 3, 3, "000DOGCAT"}});
    StartLevel();
    EXPECT_TRUE(Stage().CanShowTip());
    EXPECT_EQ(Manager().GetFirstTip(), "DOG");
    EXPECT_EQ(View->StarOn, Level().GetNodeIdByVec({0, 1}));
    EXPECT_FALSE(Stage().CanShowTip());
    Swipe({0, 1}, {2, 1});
    Frames(20);
    EXPECT_TRUE(Stage().CanShowTip()) << "found: the spyglass can be used again";
    EXPECT_EQ(View->StarOn, -1);
}

TEST_F(Hints, TheStarLeavesWhenItsWordIsFoundThroughAnotherReading)
{
    // ABC reads on both rows; the star goes on the bottom row's A, the player swipes the top row.
    Build({{"ABC,CC", 3, 3, "000ABCABC"}});
    StartLevel();
    EXPECT_EQ(Stage().CheckFirstTip(), "ABC");
    const std::int32_t star = View->StarOn;
    EXPECT_EQ(star, Level().GetNodeIdByVec({0, 0}));
    Swipe({0, 1}, {2, 1});
    Frames(20);
    EXPECT_TRUE(View->Blocks.count(star) != 0) << "the starred block is still on the board";
    EXPECT_EQ(View->StarOn, -1) << "but its star is gone with its word";
    EXPECT_TRUE(Level().TipWord().empty());
}

TEST_F(Hints, AStarWhoseWordIsBrokenByAnotherAnswerLeaves)
{
    // SUN stands on the bottom row under ODD; finding ODD lets nothing fall, finding the
    // vertical UD takes SUN's U.
    Build({{"SUN,ODD,UD", 3, 3, "000ODDSUN"}});
    StartLevel();
    EXPECT_EQ(Stage().CheckFirstTip(), "SUN");
    Swipe({1, 0}, {1, 1});
    Frames(20);
    EXPECT_EQ(View->StarOn, -1);
    EXPECT_TRUE(Stage().CanShowTip());
}

TEST_F(Hints, TheParrotWordIsTheFirstReadableAnswerAndIsForgottenWhenUnreadable)
{
    Build({{"XYZ,CAT", 3, 3, "000DOGCAT"}});
    StartLevel();
    EXPECT_EQ(Stage().GetParrotWord(), std::optional<std::string>("CAT"));
    EXPECT_FALSE(Stage().HasNoParrotWord());
    EXPECT_FALSE(Stage().CheckParrotWord());
    Level().SaveParrotWord("XYZ");
    EXPECT_TRUE(Stage().CheckParrotWord()) << "XYZ cannot be read";
    EXPECT_TRUE(Stage().HasNoParrotWord());
    Stage().RefreshCorrectWords();
    EXPECT_EQ(Stage().CorrectWords(), std::vector<std::string>{"CAT"});
}

TEST_F(Hints, EachCopyOfARepeatedAnswerKeepsItsOwnHintRecord)
{
    Build({{"AT,AT,GO", 3, 2, "GOATAT"}});
    StartLevel();
    ShowAnswerList();
    ASSERT_EQ(Stage().TipWords().size(), 3u);
    // Reveal the first letter of the second copy only, as a stored hint would.
    Level().SetTipMap("AT#2", 0);
    ShowAnswerList();
    EXPECT_TRUE(Stage().TipWords()[0].CanFirstTip());
    EXPECT_FALSE(Stage().TipWords()[1].CanFirstTip());
    Swipe({0, 0}, {1, 0});
    Frames(20);
    Stage().DisableRemoved("AT");
    EXPECT_FALSE(Stage().TipWords()[0].CanTip()) << "the found first copy";
    EXPECT_TRUE(Stage().TipWords()[1].CanTip()) << "the second copy is still to find";
    Stage().DisableRemoved("AT");
    EXPECT_TRUE(Stage().TipWords()[1].CanTip()) << "asking again for the same found copy changes nothing";
    EXPECT_TRUE(Stage().HasTipCharOfWord("AT"));
}

} // namespace
