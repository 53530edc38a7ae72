// Levels of the level-content library played through the level in play by a scripted player.
#include "LevelFixture.h"
#include "contentlib/Board.h"
#include "contentlib/Solver.h"
#include "data/SDK/WordAndroidSDK.h"
#include "data/SDK/WordProxyClass.h"

namespace LevelTest
{
namespace
{

class LibraryPlay : public LevelFixture
{
protected:
    static constexpr const char* ClassName = "com.plindor.content.WordProxy";

    void SetUp() override
    {
        LevelFixture::SetUp();
        TarnelSDK::RegisterWordProxy(_registry, ClassName, {{}, [] { return 1'700'000'000; }});
        Word().SetInstance(std::make_unique<TarnelSDK::WordAndroidSDK>(&_registry, ClassName));
        ASSERT_NE(Word().initSDK("100000", "32400").find("\"code\":0"), std::string::npos);
    }

    // The board in play as the library's rules see it.
    ContentLib::Board CurrentBoard()
    {
        auto board = ContentLib::Board::Parse(Level().GetRawMatrix(), Level().RawRow(), Level().RawColumn());
        EXPECT_TRUE(board.has_value());
        return board.value_or(*ContentLib::Board::Make(1, 1));
    }

    // One order in which the remaining answers can all be found on the board.
    std::vector<ContentLib::SolveStep> SolvableOrder()
    {
        std::vector<ContentLib::SolveStep> steps;
        ContentLib::Solver solver;
        EXPECT_EQ(solver.Solve(CurrentBoard(), Level().ReminderWords, &steps), ContentLib::Verdict::Solvable)
            << Level().GetRawMatrix() << " " << Level().RawReminderWords;
        return steps;
    }

    // Swipes the word of `step` (an index into the remaining answers); returns the rebuild verdict.
    bool Swipe(const ContentLib::SolveStep& step)
    {
        const std::string word = Level().ReminderWords.at(step.wordIndex);
        return FindWord(word, step.run.x, step.run.y, static_cast<int>(step.run.direction));
    }

    // A first swipe after which the remaining answers can no longer all be found, if there is one.
    std::optional<ContentLib::SolveStep> BlockingSwipe()
    {
        const ContentLib::Board board = CurrentBoard();
        const auto& words = Level().ReminderWords;
        for (std::size_t i = 0; i < words.size(); ++i)
        {
            for (const auto& run : board.FindRuns(words[i]))
            {
                ContentLib::Board after = board;
                after.Remove(run, static_cast<int>(words[i].size()));
                std::vector<std::string> rest = words;
                rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
                if (ContentLib::Solver().Solve(after, rest) == ContentLib::Verdict::Unsolvable)
                {
                    return ContentLib::SolveStep{i, run};
                }
            }
        }
        return std::nullopt;
    }

    Bridge::ClassRegistry _registry;
};

TEST_F(LibraryPlay, FiftyLevelsPlayedInASolvableOrderNeedNoRebuild)
{
    int swipes = 0;
    for (int number = 1; number <= 50; ++number)
    {
        currentLevel = number;
        ASSERT_TRUE(Level().GetLevelEntity(number == 1)) << "level " << number;
        Level().StartSaveLevelData();
        while (!Level().ReminderWords.empty())
        {
            const auto steps = SolvableOrder();
            ASSERT_FALSE(steps.empty()) << "level " << number;
            EXPECT_FALSE(Swipe(steps.front())) << "level " << number;
            ++swipes;
        }
        EXPECT_EQ(Level().Remainder(), 0);
        EXPECT_GE(Level().GainWords().size(), 3U);
        for (std::size_t i = 0; i < Level().GainWords().size(); ++i)
        {
            EXPECT_FALSE(Level().GainWords()[i].empty()) << "level " << number << " answer " << i;
        }
        EXPECT_TRUE(Level().EndSaveLevelData());
        EXPECT_EQ(StoredInfo(number).PlayedCount, 1);
    }
    EXPECT_GE(swipes, 150);
}

// The first levels have no order of finds that blocks the rest (the first such level is past 90):
// the search goes on until one does.
TEST_F(LibraryPlay, BlockingOrderGetsARebuiltBoard)
{
    bool blocked = false;
    for (int number = 2; number <= 2000 && !blocked; ++number)
    {
        currentLevel = number;
        ASSERT_TRUE(Level().GetLevelEntity(false));
        const auto blocking = BlockingSwipe();
        if (!blocking)
        {
            continue;
        }
        blocked = true;
        const std::string before = Level().GetRawMatrix();
        ASSERT_TRUE(Swipe(*blocking)) << "level " << number;
        ASSERT_TRUE(Level().GetFlushEntity());
        Level().CutMatrix();
        EXPECT_NE(Level().GetRawMatrix(), before);
        while (!Level().ReminderWords.empty())
        {
            const auto steps = SolvableOrder();
            ASSERT_FALSE(steps.empty());
            EXPECT_FALSE(Swipe(steps.front()));
        }
        EXPECT_EQ(Level().Remainder(), 0);
    }
    EXPECT_TRUE(blocked) << "no numbered level can be blocked";
}

} // namespace
} // namespace LevelTest
