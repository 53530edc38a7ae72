// Blocked words are found in texts and along board lines, on the starting board and on every
// board reached by finding answers; built boards never reach one.
#include "contentlib/Blocklist.h"

#include "contentlib/BoardBuilder.h"
#include "contentlib/ThemeCatalogue.h"

#include <gtest/gtest.h>

using ContentLib::Blocklist;
using ContentLib::Board;
using ContentLib::Screening;

namespace
{

// A small stand-in for the real list: plain words play the blocked ones.
const Blocklist& Fixture()
{
    static const Blocklist list = Blocklist::Parse("# stand-in list\nbad\nRed Herring\nno-go\nab\nx1y\n\n");
    return list;
}

Board Make(std::string_view mtx, int rows, int cols)
{
    auto board = Board::Parse(mtx, rows, cols);
    EXPECT_TRUE(board) << mtx;
    return *board;
}

} // namespace

TEST(Blocklist, ParsesEntriesAsLettersRunTogether)
{
    const auto& list = Fixture();
    EXPECT_EQ(list.Size(), 3u);
    EXPECT_TRUE(list.Contains("BAD"));
    EXPECT_TRUE(list.Contains("bad"));
    EXPECT_TRUE(list.Contains("REDHERRING"));
    EXPECT_TRUE(list.Contains("NOGO"));
    EXPECT_FALSE(list.Contains("AB")); // too short to keep
    EXPECT_FALSE(list.Contains("BADGE"));
}

TEST(Blocklist, FindsWholeWordsInText)
{
    EXPECT_EQ(Fixture().FindInText("A bad, sad day"), "BAD");
    EXPECT_EQ(Fixture().FindInText("Bad"), "BAD");
    EXPECT_EQ(Fixture().FindInText("A badge on a cab door"), "");
    EXPECT_EQ(Fixture().FindInText(""), "");
}

TEST(Blocklist, FindsAWordAcrossTwoAnswersInEachDirection)
{
    const std::vector<std::string> answers = {"TUBA", "DOG"};
    struct Case
    {
        const char* mtx;
        int rows;
        int cols;
    };
    // TUBA then DOG, end to end: BAD reads across their meeting point.
    const Case cases[] = {
        {"TUBADOG", 1, 7}, // rightward
        {"GODABUT", 1, 7}, // leftward
        {"TUBADOG", 7, 1}, // downward (top row first)
        {"GODABUT", 7, 1}, // upward
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Fixture().FindOnBoard(Make(c.mtx, c.rows, c.cols), answers), "BAD") << c.mtx;
    }
    EXPECT_EQ(Fixture().FindOnBoard(Make("TUBXDOG", 1, 7), answers), "");
    EXPECT_EQ(Fixture().FindOnBoard(Make("TUBA0DOG", 1, 8), answers), "") << "an empty cell breaks a line";
}

TEST(Blocklist, AllowsAWordInsideAnAnswersOwnReading)
{
    EXPECT_EQ(Fixture().FindOnBoard(Make("BADGECAT", 1, 8), {"BADGE", "CAT"}), "");
    EXPECT_EQ(Fixture().FindOnBoard(Make("EGDABCAT", 1, 8), {"BADGE", "CAT"}), "");
    // Once BADGE is not an answer any more, its letters are just letters.
    EXPECT_EQ(Fixture().FindOnBoard(Make("BADGECAT", 1, 8), {"CAT"}), "BAD");
}

TEST(Blocklist, ScreeningFindsAWordShownOnlyAfterAColumnCloses)
{
    // Finding CAT empties three columns; the sides close up and TUBA meets DOG.
    const auto board = Make("TUBACATDOG", 1, 10);
    const std::vector<std::string> answers = {"TUBA", "CAT", "DOG"};
    EXPECT_EQ(Fixture().FindOnBoard(board, answers), "");
    EXPECT_EQ(ContentLib::ScreenReachableBoards(board, answers, Fixture()), Screening::Blocked);
    EXPECT_EQ(ContentLib::ScreenReachableBoards(board, {"TUBACATDOG"}, Fixture()), Screening::Clean)
        << "inside the one answer the whole row is allowed";
}

TEST(Blocklist, ScreeningFindsAWordShownOnlyAfterAFall)
{
    // Top row "BA0", bottom row "RAD": finding RA lets B and A fall beside D.
    const auto board = Make("BA0RAD", 2, 3);
    const std::vector<std::string> answers = {"RA", "BA", "D"};
    EXPECT_EQ(Fixture().FindOnBoard(board, answers), "");
    EXPECT_EQ(ContentLib::ScreenReachableBoards(board, answers, Fixture()), Screening::Blocked);
    EXPECT_EQ(ContentLib::ScreenReachableBoards(board, answers, Fixture(), 1), Screening::Undecided);
    EXPECT_EQ(ContentLib::ScreenReachableBoards(board, answers, Blocklist::Parse("")), Screening::Clean);
}

TEST(Blocklist, BuiltBoardsNeverReachABlockedWord)
{
    const std::vector<std::string> words = {"TUBA", "DOG", "CAT", "DEN"};
    ContentLib::BoardGoal screened;
    screened.blocklist = &Fixture();
    ContentLib::BoardGoal unscreened;
    unscreened.blocklist = nullptr;
    int blockedWithoutScreening = 0;
    for (std::uint64_t seed = 0; seed < 60; ++seed)
    {
        const auto mtx = ContentLib::BuildBoard(words, 5, 5, seed, screened);
        ASSERT_TRUE(mtx);
        EXPECT_EQ(ContentLib::ScreenReachableBoards(Make(*mtx, 5, 5), words, Fixture()), Screening::Clean)
            << *mtx;
        const auto plain = ContentLib::BuildBoard(words, 5, 5, seed, unscreened);
        ASSERT_TRUE(plain);
        blockedWithoutScreening +=
            ContentLib::ScreenReachableBoards(Make(*plain, 5, 5), words, Fixture()) == Screening::Blocked;
    }
    EXPECT_GT(blockedWithoutScreening, 0) << "the words should be able to meet as BAD";
}

TEST(Blocklist, BuiltinListBlocksNoThemeWord)
{
    const auto& list = Blocklist::Builtin();
    EXPECT_GT(list.Size(), 400u);
    for (const auto& word : ContentLib::ThemeCatalogue::Builtin().AllWords())
    {
        EXPECT_FALSE(list.Contains(word)) << word;
    }
}

TEST(Blocklist, BuiltinListHoldsSlursAbbreviationsAndSexualWords)
{
    // Slurs of peoples and faiths, abbreviations of vulgar phrases, sexual words short and long,
    // and the milder insults, each as it may read on a board.
    const char* const blocked[] = {"DAGO",    "YID",  "HEEB", "KIKE",  "SPIC", "WOP",      "KKK",  "WTF",
                                   "STFU",    "GTFO", "PEDO", "PAEDO", "SEX",  "LUST",     "LEWD", "PERV",
                                   "PERVERT", "HOE",  "GIT",  "SOD",   "PRAT", "MOLESTER", "NAKED"};
    for (const char* word : blocked)
    {
        EXPECT_TRUE(Blocklist::Builtin().Contains(word)) << word;
    }
    // Whole entries only: a word that holds one is not itself blocked.
    for (const char* word : {"SHOE", "SODA", "DIGIT", "PERVADE", "LUSTER"})
    {
        EXPECT_FALSE(Blocklist::Builtin().Contains(word)) << word;
    }
}

TEST(Blocklist, BuiltinScreeningFindsASlurShownOnlyAfterAFall)
{
    // Top row first: Y stands on CAT down the first column; finding CAT drops Y beside I and D.
    const auto board = Make("Y000"
                            "C00D"
                            "A00O"
                            "TIDG",
                            4, 4);
    const std::vector<std::string> answers = {"CAT", "DOG"};
    EXPECT_EQ(Blocklist::Builtin().FindOnBoard(board, answers), "");
    ContentLib::BlockedSighting seen;
    EXPECT_EQ(ContentLib::ScreenReachableBoards(board, answers, Blocklist::Builtin(), 20'000, &seen),
              Screening::Blocked);
    EXPECT_EQ(seen.word, "YID");
    EXPECT_EQ(seen.finds, 1);
    // The builder gives no board on which some order of finds lets Y, I and D meet so.
    const std::vector<std::string> words = {"CAT", "DOG", "IDLY"};
    for (std::uint64_t seed = 0; seed < 20; ++seed)
    {
        const auto built = ContentLib::BuildBoard(words, 5, 5, seed);
        ASSERT_TRUE(built);
        EXPECT_EQ(ContentLib::ScreenReachableBoards(Make(*built, 5, 5), words, Blocklist::Builtin()),
                  Screening::Clean)
            << *built;
    }
}

TEST(Blocklist, ScreeningTellsADeadEnd)
{
    struct Case
    {
        const char* mtx;
        int rows;
        int cols;
        std::vector<std::string> answers;
        bool deadEnd;
    };
    const Case cases[] = {
        {"ABC", 1, 3, {"AB", "BC"}, true}, // either find leaves the other's letters apart
        {"ABCD", 1, 4, {"AB", "CD"}, false},
        {"BA0RAD", 2, 3, {"RA", "BA", "D"}, false},
    };
    for (const auto& c : cases)
    {
        bool deadEnd = !c.deadEnd;
        EXPECT_EQ(ContentLib::ScreenReachableBoards(Make(c.mtx, c.rows, c.cols), c.answers,
                                                    Blocklist::Parse(""), 20'000, nullptr, &deadEnd),
                  Screening::Clean)
            << c.mtx;
        EXPECT_EQ(deadEnd, c.deadEnd) << c.mtx;
    }
}
