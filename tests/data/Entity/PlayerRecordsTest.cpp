// The player records: first-run creation, reading at a restart, and their stored form.
#include "PlayerFixture.h"
#include "docdb/Record.h"

namespace PlayerTest
{
namespace
{

using PlayerRecords = PlayerFixture;

// Every document of the file as (collection, id) pairs, through a second connection.
std::vector<std::pair<std::string, std::string>> StoredIds(const std::string& path)
{
    auto db = DocDb::Database::Open(path, DocDb::OpenMode::ReadWrite);
    std::vector<std::pair<std::string, std::string>> ids;
    // Only names and ids are collected, so comparing two results shows documents added or removed,
    // not changed values.
    for (const auto& name : db.GetCollectionNames())
    {
        for (const auto& stored : db.GetDocuments(name).FindAll())
        {
            ids.emplace_back(name, stored.DocId.ToString());
        }
    }
    return ids;
}

// Checks the first-run values through the controller and then in the stored records, since a new
// player's records must be in the database before anything is changed.
TEST_F(PlayerRecords, NewPlayerHasTheFirstRunValues)
{
    Start();
    EXPECT_EQ(Gdc->Coin(), 0);
    EXPECT_EQ(Gdc->CurrentLevel(), 1);
    EXPECT_EQ(Gdc->UnlockMaxLevel(), 1);
    EXPECT_EQ(Gdc->ShowThemeId(), 1);
    EXPECT_TRUE(Gdc->IsGainThemeId(1));
    EXPECT_FALSE(Gdc->IsGainThemeId(2));
    EXPECT_TRUE(Gdc->IsMusicOn());
    EXPECT_TRUE(Gdc->IsSoundOn());
    EXPECT_FALSE(Gdc->IsNotiOn());
    EXPECT_TRUE(Gdc->IsFirstPlay());
    for (int prop = 1; prop <= 4; ++prop)
    {
        EXPECT_FALSE(Gdc->GetPropUnlock(prop)) << prop;
    }
    EXPECT_EQ(Gdc->Prop1() + Gdc->Prop2() + Gdc->Prop3() + Gdc->Prop4(), 0);
    EXPECT_TRUE(Gdc->ShowGameTutorial());
    EXPECT_TRUE(Gdc->ShowGainBonusTutorial());
    EXPECT_TRUE(Gdc->ShowInstTutorial());
    EXPECT_FALSE(Gdc->DailyTutorial());
    const auto stored = Stored<GlobalEntity>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->FacebookID, "test_facebook_id");
    EXPECT_TRUE(stored->IsFristEnterPhoto);
    const auto reward = Stored<RewardEntity>();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->NextRewardThemeId, 2);
    EXPECT_EQ(reward->NextRewardGoldLevel, 10);
    Stop();
    Start(true, true);
    const TodayDailyEntity& calendar = Live<TodayDailyEntity>();
    // Each of the four indexes starts at 1, which gives the sum of 4.
    EXPECT_EQ(calendar.Type1Index + calendar.Type2Index + calendar.Type3Index + calendar.Type4Index, 4);
    EXPECT_EQ(calendar.StarCount, 0);
    EXPECT_EQ(calendar.ThemeId, 0);
}

// The ids are listed while the game is stopped and again after the second start; a record created
// anew would make the lists differ.
TEST_F(PlayerRecords, SecondStartReadsTheStoredStateAndCreatesNothing)
{
    Start();
    Gdc->AddGold(120, "购买金币", false);
    Gdc->SetChangeNoti(true);
    Gdc->GainBonusToEntity(1, {"TEA", "ATE"});
    Stop();
    const auto before = StoredIds(Path());
    Start();
    EXPECT_EQ(StoredIds(Path()), before);
    EXPECT_EQ(Gdc->Coin(), 120);
    EXPECT_TRUE(Gdc->IsNotiOn());
    std::int32_t max = 0;
    std::int32_t cur = 0;
    Gdc->GetBonusWordCount(max, cur);
    // The two words were handed over in one call and count as one collected bonus.
    EXPECT_EQ(cur, 1);
    std::vector<std::string> words;
    // Asking for the same level clears nothing: the call returns false and hands out the words
    // kept for it.
    EXPECT_FALSE(Gdc->CheckBonusWordClear(1, words));
    EXPECT_EQ(words, (std::vector<std::string>{"TEA", "ATE"}));
}

// A record stored before the start is taken as it is. Its theme set is empty, so even theme 1,
// which a new player owns, is not gained.
TEST_F(PlayerRecords, StoredRecordIsReadAsItIsWithoutNewDefaults)
{
    GlobalEntity earlier;
    earlier.CurrentLevel = 7;
    earlier.UnlockMaxLevel = 9;
    earlier.ShowThemeId = 3;
    Store(earlier);
    Start();
    EXPECT_EQ(Gdc->CurrentLevel(), 7);
    EXPECT_EQ(Gdc->UnlockMaxLevel(), 9);
    EXPECT_EQ(Gdc->ShowThemeId(), 3);
    EXPECT_FALSE(Gdc->IsGainThemeId(1));
}

// The step is neither read from the document nor written to it. The record is stored first so that
// the update has a document with id 1 to replace, this time with a step of 3.
TEST_F(PlayerRecords, StepBetweenLevelRewardsIsTenWhateverTheDocumentHolds)
{
    Store(RewardEntity{});
    auto db = DocDb::Database::Open(Path(), DocDb::OpenMode::Durable);
    ASSERT_TRUE(
        db.GetDocuments("RewardEntity").Update(1, DocDb::Document{{"Id", 1}, {"RRESULT_GOLD_LEVEL", 3}}));
    // The second connection is closed before the game opens the same file.
    db.Close();
    Start();
    EXPECT_EQ(Gdc->RRESULT_GOLD_LEVEL(), 10);
    EXPECT_FALSE(DocDb::ToDocument(RewardEntity{}).contains("RRESULT_GOLD_LEVEL"));
}

} // namespace
} // namespace PlayerTest
