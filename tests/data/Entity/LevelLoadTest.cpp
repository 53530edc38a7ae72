// Loading the level in play: content sources, text rules, the resume rule, words, saves, clues.
#include "LevelFixture.h"
#include "LogCapture.h"
#include "data/Net/ContentRules.h"

namespace LevelTest
{
namespace
{

using Game::GameType;

// Two answers on a board of 2 rows by 3 columns, one answer to a row; the content id 2-aaaa is
// what the resume cases below compare with.
const std::string Board2 = LevelJson(2, "2-aaaa", "RED,TAN", "2,3",
                                     "RED"
                                     "TAN");

// The library's answer for level 1 differs from the expected board in words, size, letters and
// theme, so the test shows which parts of it are used: the content id alone.
TEST_F(LevelFixture, LevelOneIsAlwaysTheBuiltInBoard)
{
    Library().levels[1] = LevelJson(1, "1-lib", "CAT,DOG", "2,3", "CATDOG", "PETS");
    ASSERT_TRUE(Level().GetLevelEntity(false));
    EXPECT_EQ(Level().Words(), (std::vector<std::string>{"PINK", "BLACK", "RED"}));
    // The 25 characters fill the 5,5 size; cut into rows of five, the fourth row is 0NRED, which
    // holds RED.
    EXPECT_EQ(Level().RawMtx(), "0C0000P0000I0000NREDKKALB");
    EXPECT_EQ(Level().ContentRc(), "5,5");
    EXPECT_EQ(Level().NetTheme(), "COLORS");
    EXPECT_EQ(Level().ContentId(), "1-lib");
    EXPECT_EQ(Level().Row(), 5);
    EXPECT_EQ(Level().Column(), 5);
}

TEST_F(LevelFixture, LibraryWordsAreTrimmedDatabaseWordsAreNot)
{
    currentLevel = 2;
    // Twelve letters fill the 3 by 4 board exactly, which the size check needs. PINK and RED are
    // not on it, and the load still succeeds, so answers are not looked up on the board here.
    Library().levels[2] = LevelJson(2, "2-a", "pink , red", "3,4", std::string(12, 'A'));
    ASSERT_TRUE(Level().GetLevelEntity(false));
    EXPECT_EQ(Level().Words(), (std::vector<std::string>{"PINK", "RED"}));

    Game::Entity::Net::PhotoDailyEntity photo;
    photo.level_id = 7;
    photo.content_id = "photo-7";
    photo.level_content = {"pink , red", "T", "3,4", std::string(12, 'A'), "cat.jpg", {{"PINK", "1,2"}}};
    _words.GetCollection<Game::Entity::Net::PhotoDailyEntity>().Insert(photo);
    ASSERT_TRUE(Level().GetPhotoDailyEntity(7));
    // The text is cut at the comma into "pink " and " red" and put in upper case, but the blanks
    // next to the comma stay part of the words.
    EXPECT_EQ(Level().Words(), (std::vector<std::string>{"PINK ", " RED"}));
    EXPECT_EQ(Level().Coords().at("PINK"), "1,2");
    // The stored name cat.jpg gets the photo folder in front and its extension changed to png.
    EXPECT_EQ(Level().PhotoName(), "Assets/AssetBundle/Photo/cat.png");
}

TEST_F(LevelFixture, UnreadableLevelAnswerIsReportedAndGivesNoContent)
{
    currentLevel = 2;
    // The JSON stops after its first member, so it cannot be parsed.
    Library().levels[2] = "{\"level_id\":2,";
    TestSupport::LogCapture log;
    EXPECT_FALSE(Level().GetLevelEntity(false));
    const std::vector<std::string> errors = log.Errors();
    // The library gets one event, carrying the unreadable text as a string under level_content,
    // which is why its quotes are escaped.
    EXPECT_EQ(Library().events, (std::vector<std::string>{R"({"level_content":"{\"level_id\":2,"})"}));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "SDK-GetLevelContent  error id = 2, message :{\"level_id\":2,");
}

TEST_F(LevelFixture, FailingLibraryCallGivesNoContent)
{
    currentLevel = 2;
    Library().levels[2] = Board2;
    Library().failLevelCalls = true;
    EXPECT_FALSE(Level().GetLevelEntity(false));
    // The same answer loads once the calls work again, so the refusal came from the failed call
    // and does not last.
    Library().failLevelCalls = false;
    EXPECT_TRUE(Level().GetLevelEntity(false));
}

TEST_F(LevelFixture, ChapterSizesAreReadUnderAGuard)
{
    using Game::Entity::LevelContentFactories;
    EXPECT_EQ(LevelContentFactories::GetChapterEntity(Word()), nullptr);
    // Bare text is not a JSON object; the result is a null chapter, as it is with no chapter set,
    // and not an exception.
    Library().chapter = "level_count";
    EXPECT_EQ(LevelContentFactories::GetChapterEntity(Word()), nullptr);
    Library().chapter = R"({"level_count":2000,"chapter_level_count":20})";
    const auto chapter = LevelContentFactories::GetChapterEntity(Word());
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->level_count, 2000);
    EXPECT_EQ(chapter->chapter_level_count, 20);
}

TEST_F(LevelFixture, MalformedContentIsRefused)
{
    currentLevel = 2;
    // The board must hold exactly R * C letters, 6 for "2,3", so 5 and 7 are both refused. For
    // "0,6" the empty board matches the product 0, and for "-2,-3" the six letters match the
    // product 6, so only the check for positive numbers can refuse these two.
    const std::pair<const char*, std::string> cases[] = {
        {"2,3", "REDTA"}, // board shorter than R * C
        {"2,3", "REDTANX"}, // board longer than R * C
        {"5", "REDTAN"}, // one number
        {"a,b", "REDTAN"}, // not numbers
        {"0,6", ""}, // not positive
        {"-2,-3", "REDTAN"}, // negative
    };
    for (const auto& [rc, mtx] : cases)
    {
        Library().levels[2] = LevelJson(2, "2-x", "RED,TAN", rc, mtx);
        EXPECT_FALSE(Level().GetLevelEntity(false)) << rc << " " << mtx;
    }
}

TEST_F(LevelFixture, LoadWithoutContentSwitchesNothing)
{
    currentLevel = 2;
    Library().levels[2] = Board2;
    ASSERT_TRUE(Level().GetLevelEntity(false));
    // A found word marks the state in play; had a later load replaced or restarted it, RED would
    // be back or the words gone.
    Level().ClearWord(0);
    // Neither level 3 nor the daily or quotation asked for below has content, so three kinds of
    // load fail in turn over the same state.
    currentLevel = 3;
    EXPECT_FALSE(Level().GetLevelEntity(false));
    EXPECT_FALSE(Level().GetDailyEntity("2026-01-05"));
    EXPECT_FALSE(Level().GetQuotesDailyEntity(4));
    EXPECT_EQ(Level().GameType(), GameType::Common);
    EXPECT_EQ(Level().Id(), 2);
    EXPECT_EQ(Level().ContentId(), "2-aaaa");
    EXPECT_EQ(Level().Words(), (std::vector<std::string>{"", "TAN"}));
    // Finding a word empties its slot in the word list but does not take its letters off this
    // board.
    EXPECT_EQ(Level().GetRawMatrix(), "RED"
                                      "TAN");
    // The successful load counted one try; the failed loads add none.
    EXPECT_EQ(Level().LevelInfo()->TryCount, 1);
}

// How the stored state is changed before the level is loaded again, and whether it then resumes.
struct ResumeCase
{
    const char* name;
    bool tutorial;
    // Content id of the library's answer at the second load.
    const char* libraryContentId;
    // Content id put into the stored statistics before the second load; 2-aaaa leaves them as they
    // were saved.
    const char* storedInfoContentId;
    bool resumed;
};

class ResumeRule : public LevelFixture, public testing::WithParamInterface<ResumeCase>
{
};

// Plays level 2 with one answer, one bonus word and one tip, saves, changes the ids as the case
// says, and loads again. Resuming must bring back all three; starting afresh must drop all three.
TEST_P(ResumeRule, ResumesOnlyWhileTheContentIdsAgree)
{
    const ResumeCase& c = GetParam();
    currentLevel = 2;
    Library().levels[2] = Board2;
    ASSERT_TRUE(Level().GetLevelEntity(false));
    Level().ClearWord(0);
    Level().GainBonus("DEN");
    Level().SetTipMap("TAN", 1);
    Level().StartSaveLevelData();
    if (std::string(c.storedInfoContentId) != "2-aaaa")
    {
        auto info = StoredInfo(2);
        info.ContentId = c.storedInfoContentId;
        _player.GetCollection<Game::Entity::LevelInfoEntity>().Update(info);
    }
    // Words and board are the same as in Board2, so a different outcome can only come from the
    // content ids or the tutorial flag.
    Library().levels[2] = LevelJson(2, c.libraryContentId, "RED,TAN", "2,3",
                                    "RED"
                                    "TAN");
    Build();
    ASSERT_TRUE(Level().GetLevelEntity(c.tutorial));
    if (c.resumed)
    {
        EXPECT_EQ(Level().Words(), (std::vector<std::string>{"", "TAN"}));
        EXPECT_EQ(Level().BonusWords(), (std::vector<std::string>{"DEN"}));
        EXPECT_EQ(Level().TipMap().count("TAN"), 1U);
    }
    else
    {
        EXPECT_EQ(Level().Words(), (std::vector<std::string>{"RED", "TAN"}));
        EXPECT_TRUE(Level().BonusWords().empty());
        EXPECT_TRUE(Level().TipMap().empty());
        EXPECT_EQ(Level().ContentId(), c.libraryContentId);
    }
}

// Three ids must agree: the stored record's, the statistics' and the library's. In ContentChanged
// the two stored ids still match each other but not the library. In StatisticsDiffer the library
// and the statistics agree on 2-cccc, while the level record still has 2-aaaa, so it starts afresh
// too.
INSTANTIATE_TEST_SUITE_P(LevelLoad, ResumeRule,
                         testing::Values(ResumeCase{"Resumed", false, "2-aaaa", "2-aaaa", true},
                                         ResumeCase{"TutorialDue", true, "2-aaaa", "2-aaaa", false},
                                         ResumeCase{"ContentChanged", false, "2-bbbb", "2-aaaa", false},
                                         ResumeCase{"StatisticsDiffer", false, "2-cccc", "2-cccc", false}),
                         [](const testing::TestParamInfo<ResumeCase>& info)
                         { return std::string(info.param.name); });

TEST_F(LevelFixture, StoredLevelWithEveryAnswerFoundCountsAsWon)
{
    currentLevel = 2;
    Library().levels[2] = Board2;
    ASSERT_TRUE(Level().GetLevelEntity(false));
    Level().StartSaveLevelData();
    Level().ClearWord(0);
    Level().ClearWord(1);
    // The level is saved with both answers found but EndSaveLevelData is not called, as when a run
    // ends between the last find and the completion.
    Level().SaveLevelData();
    Build();
    ASSERT_TRUE(Level().GetLevelEntity(false));
    // The load itself counts the play that was never completed, then deals the level again with
    // both answers to find.
    EXPECT_EQ(StoredInfo(2).PlayedCount, 1);
    EXPECT_EQ(Level().Words(), (std::vector<std::string>{"RED", "TAN"}));
    EXPECT_EQ(Level().Remainder(), 2);
}

TEST_F(LevelFixture, TryCountIsReadAfreshAtEveryLoad)
{
    currentLevel = 2;
    Library().levels[2] = Board2;
    ASSERT_TRUE(Level().GetLevelEntity(false));
    Level().StartSaveLevelData();
    ASSERT_TRUE(Level().GetLevelEntity(false));
    ASSERT_TRUE(Level().GetLevelEntity(false));
    // Each load takes the stored count and adds one without storing it. The save after the first
    // load leaves 1 in the store, so the second and the third load both give 2, not 2 and 3.
    EXPECT_EQ(Level().LevelInfo()->TryCount, 2);
    EXPECT_FALSE(Level().IsFirstEntry());
}

TEST_F(LevelFixture, CompletionCountsAPlayAndAReplayIsAskedAsPlayed)
{
    currentLevel = 2;
    Library().levels[2] = Board2;
    ASSERT_TRUE(Level().GetLevelEntity(false));
    Level().ClearWord(0);
    Level().ClearWord(1);
    EXPECT_TRUE(Level().EndSaveLevelData());
    EXPECT_EQ(StoredInfo(2).PlayedCount, 1);
    // Completion sets the tries back to zero, so a replay starts its own count.
    EXPECT_EQ(StoredInfo(2).TryCount, 0);
    ASSERT_TRUE(Level().GetLevelEntity(false));
    // The second part of the pair is the played flag, true now that a play is counted.
    EXPECT_EQ(Library().levelAsks.back(), std::make_pair(2, true));
}

TEST_F(LevelFixture, ClearWordIgnoresBadIndicesAndRepeats)
{
    currentLevel = 2;
    Library().levels[2] = LevelJson(2, "2-a", "RED,TAN,ODD", "3,3", "REDTANODD");
    ASSERT_TRUE(Level().GetLevelEntity(false));
    // Valid indices are 0 to 2, so -1 and 3 lie just outside. The second call with 1 meets a slot
    // already emptied and must not lower the remainder again: 3 - 1 = 2.
    Level().ClearWord(-1);
    Level().ClearWord(3);
    Level().ClearWord(1);
    Level().ClearWord(1);
    EXPECT_EQ(Level().Remainder(), 2);
    EXPECT_EQ(Level().Words(), (std::vector<std::string>{"RED", "", "ODD"}));
    // Found words keep the slot of their answer, so this list and Words fill each other's gaps.
    EXPECT_EQ(Level().GainWords(), (std::vector<std::string>{"", "TAN", ""}));
    EXPECT_EQ(Level().RawReminderWords, "RED,ODD");
    // This is the list from before the last real find. Had the repeated call counted, it would
    // have moved on to "RED,ODD".
    EXPECT_EQ(Level().LastRawReminderWords, "RED,TAN,ODD");
}

TEST_F(LevelFixture, BonusWordIsCountedOnce)
{
    currentLevel = 2;
    Library().levels[2] = Board2;
    ASSERT_TRUE(Level().GetLevelEntity(false));
    EXPECT_TRUE(Level().GainBonus("DEN"));
    EXPECT_FALSE(Level().GainBonus("DEN"));
    // No save is called in this test, so GainBonus writes the record itself.
    EXPECT_EQ(StoredLevel().BonusWords, (std::vector<std::string>{"DEN"}));
}

TEST_F(LevelFixture, DailyStartsAfreshAndItsSavesSaySoAndSpareTheNumberedLevel)
{
    Library().daily = LevelJson(20260105, "d-1", " red ,tan", "2,3", "REDTAN", "DAY");
    ASSERT_TRUE(Level().GetDailyEntity("2026-01-05"));
    Level().ClearWord(0);
    Level().SetTipMap("TAN", 0);
    // The save calls answer false for a daily, also with an answer found, so a caller must not
    // take false for a failed write.
    EXPECT_TRUE(Level().EndSaveLevelData() == false);
    EXPECT_FALSE(Level().SaveLevelData());
    EXPECT_FALSE(Level().SaveTipId("TAN"));
    // The tip set in the daily must not turn up in the numbered level's stored record.
    EXPECT_TRUE(StoredLevel().TipMap.empty());
    // Loading the same date again does not resume: RED, found above, is back in the list.
    ASSERT_TRUE(Level().GetDailyEntity("2026-01-05"));
    EXPECT_EQ(Level().Words(), (std::vector<std::string>{"RED", "TAN"}));
    EXPECT_EQ(Level().GameType(), GameType::Daily);
    EXPECT_EQ(Level().GetGameType(), 1);
    EXPECT_EQ(Level().GetId(), 0);
    EXPECT_EQ(Level().ContentId(), "d-1");
    EXPECT_EQ(Level().NetTheme(), "DAY");
    EXPECT_EQ(Level().CurrentLevelEntity().Id, 4);
    EXPECT_EQ(Level().StartDate, "2026-01-05");
}

TEST_F(LevelFixture, QuotationPutsItsQuoteInTheSentence)
{
    Game::Entity::Net::QuotesDailyEntity quote;
    quote.level_id = 4;
    quote.content_id = "quote-4";
    quote.level_content = {"A ___ DAY", "RED", "1,3", "RED"};
    _words.GetCollection<Game::Entity::Net::QuotesDailyEntity>().Insert(quote);
    ASSERT_TRUE(Level().GetQuotesDailyEntity(4));
    // The sentence comes out as stored, with its blank still open, although the answer RED is
    // known.
    EXPECT_EQ(Level().Sentence(), "A ___ DAY");
    EXPECT_EQ(Level().GetGameType(), 5);
    EXPECT_TRUE(Level().IsFirstEntry() == false);
}

TEST_F(LevelFixture, CluesCycleThroughTheFirstRemainingWord)
{
    Game::Entity::Net::CluesDailyEntity clues;
    clues.level_id = 3;
    clues.content_id = "clue-3";
    clues.level_content = {"RED,TAN", "T", "2,3", "REDTAN"};
    // Three clues against one show both the turn through a list and the repeat of a single clue.
    clues.words_clues = {{"RED", {"r1", "r2", "r3"}}, {"TAN", {"t1"}}};
    _words.GetCollection<Game::Entity::Net::CluesDailyEntity>().Insert(clues);
    ASSERT_TRUE(Level().GetCluesDailyEntity(3));
    EXPECT_EQ(Level().GetClues(), "r1");
    EXPECT_EQ(Level().GetClues(), "r2");
    EXPECT_EQ(Level().GetClues(), "r3");
    EXPECT_EQ(Level().GetClues(), "r1");
    // With RED found, TAN is the first remaining word, and its clues start from the first.
    Level().ClearWord(0);
    EXPECT_EQ(Level().GetClues(), "t1");
    EXPECT_EQ(Level().GetClues(), "t1");
}

TEST_F(LevelFixture, AnswerListPutsShorterWordsFirstAndKeepsContentOrderOtherwise)
{
    currentLevel = 2;
    Library().levels[2] = LevelJson(2, "2-a", "PINK,RED,BLACK,TAN", "3,5", std::string(15, 'A'));
    ASSERT_TRUE(Level().GetLevelEntity(false));
    Level().ClearWord(1);
    // Lengths 3, 3, 4, 5: RED stays before TAN because the content has it first. RED was found
    // above and still keeps its place, so positions in this list do not shift during play.
    const std::vector<std::string> expected = {"RED", "TAN", "PINK", "BLACK"};
    EXPECT_EQ(Level().AnswerListWords(), expected);
    const std::int32_t code = Game::Entity::LevelDataController::TipCode(2, 1);
    EXPECT_EQ(code, 201);
    // Positions in a tip code count from 1, hence the - 1: code 201 gives position 2, index 1,
    // which is TAN, and letter 1.
    EXPECT_EQ(expected[Game::Entity::LevelDataController::TipCodePosition(code) - 1], "TAN");
    EXPECT_EQ(Game::Entity::LevelDataController::TipCodeLetter(code), 1);
}

TEST(ContentRules, SizeIsTwoPositiveIntegers)
{
    using Game::Entity::Net::ContentRules;
    EXPECT_EQ(ContentRules::ReadRowAndColumn("3,4"), std::make_optional(std::make_pair(3, 4)));
    EXPECT_EQ(ContentRules::ReadRowAndColumn(" 3 , 4 "), std::make_optional(std::make_pair(3, 4)));
    // A readable beginning is not enough: "3,4,5" must not pass as 3 by 4, nor "3.5,4" as 3 by 4.
    for (const char* bad : {"", "3", "3,", ",4", "3,4,5", "x,4", "3,0", "3.5,4"})
    {
        EXPECT_FALSE(ContentRules::ReadRowAndColumn(bad).has_value()) << bad;
    }
}

} // namespace
} // namespace LevelTest
