// The verdict on its own with a lexicon of the test's choosing: the lexicon alone makes a bonus
// word, a bonus word is stored once, and every verdict is logged once.
#include "gameplay/Stage/WordVerdict.h"

#include "gameplay/GameplayFixture.h"

namespace
{
using Game::CommandState;
using GameplayTest::Board;

class WordVerdictTest : public GameplayTest::GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        // Columns read upward: "CD", "AO", "TG".
        Build({{"CAT,DOG", 3, 3, "000DOGCAT"}});
        StartLevel();
        // The tests compare the whole log, so anything logged while the level was being set up has
        // to go first.
        Services->Logs.clear();
    }
    Game::WordVerdict Verdict(std::function<bool(const std::string&)> isWord)
    {
        // The services object is passed for two separate roles. The lexicon may be an empty
        // function, which the verdict has to accept as having no bonus words.
        return Game::WordVerdict({&Level(), Services.get(), Services.get(), std::move(isWord)});
    }
    std::vector<std::int32_t> Column(int x)
    {
        // The two lower blocks, bottom first: column 1 has the A of CAT under the O of DOG and
        // reads "AO".
        return {Level().GetNodeIdByVec({x, 0}), Level().GetNodeIdByVec({x, 1})};
    }
};

TEST_F(WordVerdictTest, OnlyTheLexiconMakesABonusWordWhichIsStoredOnce)
{
    int asked = 0;
    Game::WordVerdict verdict = Verdict(
        [&asked](const std::string& word)
        {
            ++asked;
            return word == "AO";
        });
    EXPECT_EQ(verdict.Detect(Column(1)).State, CommandState::BonusWord1);
    // The lexicon says yes again, but AO is already stored, so the state is BonusWord2 and the log
    // shows a miss. Together with TG that makes three questions to the lexicon.
    EXPECT_EQ(verdict.Detect(Column(1)).State, CommandState::BonusWord2);
    EXPECT_EQ(verdict.Detect(Column(2)).State, CommandState::NonElimination);
    EXPECT_EQ(Level().BonusWords(), (std::vector<std::string>{"AO"}));
    EXPECT_EQ(Services->Logs, (std::vector<std::string>{"bonus AO", "miss AO", "miss TG"}));
    EXPECT_EQ(asked, 3);

    EXPECT_EQ(Verdict({}).Detect(Column(0)).State, CommandState::NonElimination)
        << "no lexicon, no bonus word";
    // AO is still in the lexicon and already stored, yet it now counts as no word, because the
    // tutorial check comes before both.
    Services->TutorialLevels = {Level().Id()};
    EXPECT_EQ(verdict.Detect(Column(1)).State, CommandState::NonElimination) << "a tutorial level has none";
    EXPECT_EQ(asked, 3) << "the lexicon is not asked on a tutorial level";

    Services->Logs.clear();
    const Game::Command answer = verdict.Detect(
        {Level().GetNodeIdByVec({0, 1}), Level().GetNodeIdByVec({1, 1}), Level().GetNodeIdByVec({2, 1})});
    EXPECT_EQ(answer.State, CommandState::Elimination1);
    // Slots count from zero, so DOG, second in "CAT,DOG", is slot 1. Answers are still taken on a
    // tutorial level, and one of the two is left afterwards.
    EXPECT_EQ(answer.Slot, 1);
    EXPECT_EQ(Services->Logs, (std::vector<std::string>{"match DOG"}));
    EXPECT_EQ(Level().Remainder(), 1);
}

} // namespace
