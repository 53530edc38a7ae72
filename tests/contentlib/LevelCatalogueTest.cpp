// Every numbered level is well formed and solvable; content ids never repeat; dailies are stable.
#include "contentlib/LevelCatalogue.h"

#include "contentlib/Board.h"
#include "contentlib/Solver.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>

using ContentLib::LevelCatalogue;
using ContentLib::ThemeCatalogue;

TEST(ThemeCatalogue, CuratedListsHoldEnoughFamiliarWords)
{
    const auto& themes = ThemeCatalogue::Builtin().Themes();
    ASSERT_GE(themes.size(), 40u);
    for (const auto& theme : themes)
    {
        EXPECT_GE(theme.words.size(), 8u) << theme.title;
        for (const auto& word : theme.words)
        {
            EXPECT_GE(word.size(), 3u);
            EXPECT_LE(word.size(), 7u);
        }
    }
}

TEST(ThemeCatalogue, ParseSkipsBadLinesAndRepeats)
{
    const auto catalogue =
        ThemeCatalogue::Parse("WORD\n# BIRDS\nOWL\n owl\nOWL\nCROW \nTOOLONGWORD\nAB\n# EMPTY\n");
    ASSERT_EQ(catalogue.Themes().size(), 1u);
    EXPECT_EQ(catalogue.Themes()[0].title, "BIRDS");
    EXPECT_EQ(catalogue.Themes()[0].words, (std::vector<std::string>{"OWL", "CROW"}));
}

TEST(LevelCatalogue, EveryLevelIsSettledSizedAndSolvable)
{
    const LevelCatalogue catalogue(ThemeCatalogue::Builtin());
    std::set<std::string> contentIds;
    ContentLib::Solver solver;
    for (int level = 1; level <= LevelCatalogue::LevelCount; ++level)
    {
        const auto content = catalogue.Level(level);
        ASSERT_TRUE(content) << "level " << level;
        EXPECT_EQ(content->levelId, level);
        const auto board = ContentLib::Board::Parse(content->mtx, content->rows, content->cols);
        ASSERT_TRUE(board) << "level " << level << ": " << content->mtx;
        EXPECT_TRUE(board->IsSettled()) << "level " << level;
        EXPECT_EQ(board->LetterCounts(), ContentLib::CountLetters(content->words)) << "level " << level;
        EXPECT_EQ(solver.Solve(*board, content->words), ContentLib::Verdict::Solvable) << "level " << level;
        EXPECT_TRUE(contentIds.insert(content->contentId).second) << "level " << level;
    }
}

TEST(LevelCatalogue, LevelsGrowFromThreeWordsOnFiveByFiveToEightOnSevenBySeven)
{
    const LevelCatalogue catalogue(ThemeCatalogue::Builtin());
    const auto early = catalogue.Level(2);
    const auto late = catalogue.Level(LevelCatalogue::LevelCount);
    ASSERT_TRUE(early && late);
    EXPECT_EQ(early->RcText(), "5,5");
    EXPECT_EQ(early->words.size(), 3u);
    EXPECT_EQ(late->RcText(), "7,7");
    EXPECT_GE(late->words.size(), 7u);
    for (const auto& word : early->words)
    {
        EXPECT_LE(word.size(), 5u);
    }
}

TEST(LevelCatalogue, TheFirstLevelIsTheGamesOwn)
{
    const LevelCatalogue catalogue(ThemeCatalogue::Builtin());
    const auto first = catalogue.Level(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ToJson().rfind(R"({"level_id":1,"content_id":"1-)", 0), 0u);
    EXPECT_EQ(first->WordsText(), "PINK,BLACK,RED");
    EXPECT_EQ(first->mtx, "0C0000P0000I0000NREDKKALB");
}

TEST(LevelCatalogue, IsDeterministicAndBounded)
{
    const LevelCatalogue a(ThemeCatalogue::Builtin());
    const LevelCatalogue b(ThemeCatalogue::Builtin());
    for (const int level : {2, 99, 1234, LevelCatalogue::LevelCount})
    {
        EXPECT_EQ(a.Level(level)->ToJson(), b.Level(level)->ToJson());
    }
    for (const int level : {0, -1, LevelCatalogue::LevelCount + 1, std::numeric_limits<int>::min()})
    {
        EXPECT_FALSE(a.Level(level)) << level;
    }
}

TEST(LevelCatalogue, DailyIsDeterministicPerDate)
{
    const LevelCatalogue catalogue(ThemeCatalogue::Builtin());
    const auto day = catalogue.Daily("2024-02-29");
    ASSERT_TRUE(day);
    EXPECT_EQ(day->levelId, 20240229);
    EXPECT_EQ(day->ToJson(), catalogue.Daily("2024-02-29")->ToJson());
    EXPECT_NE(day->contentId, catalogue.Daily("2024-03-01")->contentId);
    EXPECT_TRUE(ContentLib::IsSolvable(day->mtx, day->rows, day->cols, day->words));
    for (const char* bad :
         {"2023-02-29", "2024-13-01", "2024-1-01", "24-01-01", "2024-01-32", "", "2024/01/01"})
    {
        EXPECT_FALSE(catalogue.Daily(bad)) << bad;
    }
}
