// The stored form of the player records and their creation at the first injection.
#include "data/Entity/DailyRecords.h"
#include "data/Entity/EntityFactories.h"
#include "data/Entity/PlayerRecords.h"
#include "di/Container.h"
#include "docdb/Database.h"
#include "docdb/Record.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using namespace Game::Entity;

// Starts from a first-run record and changes members whose stored form could lose something: a
// coin count beyond 32 bits, a set entry and the last member in the order.
TEST(PlayerRecordMapping, RoundTripsEveryMemberInOrder)
{
    GlobalEntity entity = EntityFactories::NewGlobalEntity();
    entity.Coin = 5'000'000'000;
    entity.DicGainThemeId.emplace("4", std::monostate{});
    entity.LastInstGoldTipTime = 77;
    const DocDb::Document doc = DocDb::ToDocument(entity);
    std::vector<std::string> keys;
    for (const auto& item : doc.items())
    {
        keys.push_back(item.key());
    }
    // The order of the keys is part of the stored form, so a member added to or moved within the
    // record has to be changed here as well. The list is compared whole, which also catches a
    // missing or an extra key.
    const std::vector<std::string> order = {"Id",
                                            "FacebookID",
                                            "CurrentLevel",
                                            "UnlockMaxLevel",
                                            "Coin",
                                            "ShowThemeId",
                                            "DicGainThemeId",
                                            "FirstPlay",
                                            "FacebookLogin",
                                            "Prop1",
                                            "Prop2",
                                            "Prop3",
                                            "Prop4",
                                            "RemoveADs",
                                            "FirstTutorial",
                                            "IsFifthLevelGoldGot",
                                            "LastActiveTime",
                                            "DailyTutorial",
                                            "Notification1200ID",
                                            "Notification1800ID",
                                            "LastGiftTime",
                                            "IsRate",
                                            "LastLeaveGameTime",
                                            "LastLimitGiftRecordTime",
                                            "IsLimitIntervalTiming",
                                            "CurShowLimitGiftId",
                                            "LastShowLimitGiftId",
                                            "NextInstTime",
                                            "IsHasPopDailyUnlockTip",
                                            "IsFristEnterPhoto",
                                            "IsFristEnterQuotes",
                                            "IsNotFristShowRewardInstTip",
                                            "NextInstTipTime",
                                            "RemoveInstTime",
                                            "NextInstGoldTipTime",
                                            "TodayGoldInstTipTimes",
                                            "LastInstGoldTipTime"};
    EXPECT_EQ(keys, order);
    GlobalEntity back;
    ASSERT_TRUE(DocDb::FromDocument(doc, back));
    // The records are compared through their documents, so one check covers every stored member.
    EXPECT_EQ(DocDb::ToDocument(back), doc);
    // A text set is stored as an object whose keys are the entries and whose values are null.
    // Theme 1 comes from the first-run record and 4 was added above.
    EXPECT_EQ(doc["DicGainThemeId"], (DocDb::Document{{"1", nullptr}, {"4", nullptr}}));

    LimitGiftEntity offer;
    offer.Id = 18;
    // The spaces around the text do not survive the round trip, while the dictionary beside it
    // comes back unchanged.
    offer.PurchaseID = "  mega_pack ";
    offer.PuchasingRecord["1"] = 1700000000;
    LimitGiftEntity offerBack;
    ASSERT_TRUE(DocDb::FromDocument(DocDb::ToDocument(offer), offerBack));
    EXPECT_EQ(offerBack.PurchaseID, "mega_pack");
    EXPECT_EQ(offerBack.PuchasingRecord, offer.PuchasingRecord);
}

// Text made only of spaces is left out of the document. Reading then finds no member and keeps
// what the constructor set, so the three spaces come back as the default id and not as blank text.
TEST(PlayerRecordMapping, BlankTextReadsBackAsTheDefault)
{
    GlobalEntity entity;
    entity.FacebookID = "   ";
    const DocDb::Document doc = DocDb::ToDocument(entity);
    EXPECT_FALSE(doc.contains("FacebookID"));
    GlobalEntity back;
    DocDb::FromDocument(doc, back);
    EXPECT_EQ(back.FacebookID, "test_facebook_id");

    BonusWordEntity bonus;
    // Inside a list a blank entry cannot be left out without shifting those after it, so it keeps
    // its place and reads back as empty text. A list that was never set is left out altogether.
    bonus.Words = std::vector<std::string>{"CAT", " "};
    BonusWordEntity bonusBack;
    DocDb::FromDocument(DocDb::ToDocument(bonus), bonusBack);
    EXPECT_EQ(bonusBack.Words, (std::vector<std::string>{"CAT", ""}));
    EXPECT_FALSE(DocDb::ToDocument(BonusWordEntity{}).contains("Words"));
}

// Reading overwrites only the members the document holds, here Coin with 40. The others keep their
// constructor values, which is how a document without a newer member still loads.
TEST(PlayerRecordMapping, MissingMemberReadsTheConstructorDefault)
{
    GlobalEntity global;
    DocDb::FromDocument(DocDb::Document{{"Id", 1}, {"Coin", 40}}, global);
    EXPECT_EQ(global.Coin, 40);
    EXPECT_TRUE(global.IsFristEnterPhoto);
    EXPECT_TRUE(global.IsFristEnterQuotes);
    EXPECT_EQ(global.FacebookID, "test_facebook_id");
    RewardEntity reward;
    DocDb::FromDocument(DocDb::Document{{"Id", 1}, {"Gain", true}}, reward);
    EXPECT_EQ(reward.NextRewardGoldLevel, 10);
    EXPECT_EQ(reward.NextRewardThemeId, 2);
    TodayDailyEntity month;
    DocDb::FromDocument(DocDb::Document{{"Id", 1}, {"GoldUnlockDays", {9, 3, 5}}}, month);
    // The days come back in stored order; reading does not sort them.
    EXPECT_EQ(month.GoldUnlockDays, (std::vector<std::int32_t>{9, 3, 5}));
    EXPECT_EQ(month.Type2Index, 1);
}

// A container over an in-memory database with the collections of two records bound.
struct FactoryRun
{
    // Both collections are taken from the same database the tests read later, so a record inserted
    // by a factory can be found there without going through the container.
    FactoryRun()
    {
        container.Bind<DocDb::Collection<GlobalEntity>>().FromInstance(
            std::make_shared<DocDb::Collection<GlobalEntity>>(db.GetCollection<GlobalEntity>()));
        container.Bind<DocDb::Collection<TodayDailyEntity>>().FromInstance(
            std::make_shared<DocDb::Collection<TodayDailyEntity>>(db.GetCollection<TodayDailyEntity>()));
    }
    // The database is declared before the container and so is destroyed after it, which keeps it
    // alive as long as the collections bound in the container.
    DocDb::Database db = DocDb::Database::OpenInMemory();
    Di::Container container;
};

// The factory both returns the new record and inserts it under id 1. The stored copy is read
// separately and must give the same document, so no value may be set after the insert.
TEST(EntityFactories, MissingRecordIsCreatedWithFirstRunValuesAndInserted)
{
    FactoryRun run;
    const auto global = EntityFactories::CreateGlobalEntity(run.container);
    const auto stored = run.db.GetCollection<GlobalEntity>().FindById(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(DocDb::ToDocument(*stored), DocDb::ToDocument(*global));
    EXPECT_EQ(stored->CurrentLevel, 1);
    EXPECT_EQ(stored->ShowThemeId, 1);
    EXPECT_TRUE(stored->FirstPlay);
    const auto month = EntityFactories::CreateTodayDailyEntity(run.container);
    EXPECT_EQ(month->Id, 1);
    EXPECT_EQ(month->LastDailyTicks, 0);
    EXPECT_TRUE(run.db.GetCollection<TodayDailyEntity>().FindById(1));
}

// The stored record comes from the plain constructor, with level 0 and no themes, unlike the
// first-run values of level 1 and theme 1. The factory returns it without filling these in and
// adds no second document.
TEST(EntityFactories, StoredRecordIsReturnedAsRead)
{
    FactoryRun run;
    GlobalEntity earlier;
    earlier.Coin = 55;
    ASSERT_TRUE(run.db.GetCollection<GlobalEntity>().Insert(earlier));
    const auto global = EntityFactories::CreateGlobalEntity(run.container);
    EXPECT_EQ(global->Coin, 55);
    EXPECT_EQ(global->CurrentLevel, 0);
    EXPECT_TRUE(global->DicGainThemeId.empty());
    EXPECT_EQ(run.db.GetCollection<GlobalEntity>().FindAll().size(), 1u);
}

// The ids are text keys counted up from 1, so 3 gives "1", "2" and "3". A highest level of 0 gives
// an empty set.
TEST(EntityFactories, InitialThemeSetHoldsOneToTheHighestLevel)
{
    EXPECT_EQ(EntityFactories::CreateInitThemeId(3),
              (TextSet{{"1", std::monostate{}}, {"2", std::monostate{}}, {"3", std::monostate{}}}));
    EXPECT_TRUE(EntityFactories::CreateInitThemeId(0).empty());
}

} // namespace
