// Find, insert, update and upsert on typed collections.
#include "TestSupport.h"
#include "docdb/Database.h"

#include <gtest/gtest.h>

using namespace DocDbTest;

namespace
{

// Exercises a typed collection against an in-memory database: finding, inserting, updating and
// upserting records, and reading documents that do not fit the type. Each test starts with a new
// database and a handle to a collection that is not stored yet, since only a write that inserts
// creates it. Refused operations show up as false or empty results, and the tests then read back
// to prove that nothing changed. Some tests also write through the untyped document view of the
// same collection, to store contents the typed side would not produce.
Sample Make(std::int64_t id, std::int32_t level)
{
    Sample sample;
    sample.Id = id;
    sample.Level = level;
    return sample;
}

class CollectionTest : public testing::Test
{
protected:
    // Must stay above _samples, which is initialised from it.
    DocDb::Database _db = DocDb::Database::OpenInMemory();
    DocDb::Collection<Sample> _samples = _db.GetCollection<Sample>();
};

} // namespace

TEST_F(CollectionTest, NewCollectionIsEmptyAndUsable)
{
    EXPECT_TRUE(_samples.IsAvailable());
    EXPECT_FALSE(_samples.FindById(1).has_value());
    EXPECT_TRUE(_samples.FindAll().empty());
    // Asking for the handle and reading through it must not create the collection.
    EXPECT_FALSE(_db.CollectionExists("Sample"));
}

TEST_F(CollectionTest, FirstInsertCreatesTheCollection)
{
    ASSERT_TRUE(_samples.Insert(Make(1, 4)));
    EXPECT_TRUE(_db.CollectionExists("Sample"));
    const auto found = _samples.FindById(1);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Level, 4);
}

TEST_F(CollectionTest, InsertOfATakenIdChangesNothing)
{
    LogCapture log;
    ASSERT_TRUE(_samples.Insert(Make(1, 4)));
    EXPECT_FALSE(_samples.Insert(Make(1, 9)));
    // The first record is kept; Insert never replaces, unlike Upsert.
    EXPECT_EQ(_samples.FindById(1)->Level, 4);
}

TEST_F(CollectionTest, UpdateReplacesTheStoredRecord)
{
    ASSERT_TRUE(_samples.Insert(Make(1, 4)));
    Sample changed = Make(1, 6);
    changed.Name = "Zed";
    EXPECT_TRUE(_samples.Update(changed));
    const auto found = _samples.FindById(1);
    EXPECT_EQ(found->Level, 6);
    EXPECT_EQ(found->Name, "Zed");
}

TEST_F(CollectionTest, UpdateOfAMissingIdReturnsFalseAndChangesNothing)
{
    ASSERT_TRUE(_samples.Insert(Make(1, 4)));
    EXPECT_FALSE(_samples.Update(Make(2, 6)));
    EXPECT_FALSE(_samples.FindById(2).has_value());
    EXPECT_EQ(_samples.FindAll().size(), 1u);
}

TEST_F(CollectionTest, UpdateOnAMissingCollectionDoesNotCreateIt)
{
    EXPECT_FALSE(_samples.Update(Make(1, 6)));
    // An update has nothing to replace here, so it must not leave an empty collection behind as a
    // side effect.
    EXPECT_FALSE(_db.CollectionExists("Sample"));
}

TEST_F(CollectionTest, UpsertInsertsThenReplaces)
{
    EXPECT_TRUE(_samples.Upsert(Make(3, 4)));
    EXPECT_EQ(_samples.FindById(3)->Level, 4);
    EXPECT_TRUE(_samples.Upsert(Make(3, 5)));
    EXPECT_EQ(_samples.FindById(3)->Level, 5);
    // The second Upsert replaced the record under id 3 instead of adding another.
    EXPECT_EQ(_samples.FindAll().size(), 1u);
}

TEST_F(CollectionTest, UpsertWithExplicitIdStoresThatId)
{
    // The explicit id 8 wins over the record's own id 1.
    EXPECT_TRUE(_samples.Upsert(8, Make(1, 2)));
    const auto found = _samples.FindById(8);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Id, 8);
    // The stored document itself carries 8 as well, so the row id and the "Id" field agree.
    EXPECT_EQ(_samples.Documents().FindById(8)->at("Id"), 8);
    EXPECT_FALSE(_samples.FindById(1).has_value());
}

TEST_F(CollectionTest, FindAllIsInIdOrder)
{
    // Inserted out of order on purpose, so that insertion order would give 5, 1, 3 and fail the
    // check.
    for (std::int64_t id : {5, 1, 3})
    {
        ASSERT_TRUE(_samples.Insert(Make(id, static_cast<std::int32_t>(id * 10))));
    }
    std::vector<std::int64_t> ids;
    for (const auto& sample : _samples.FindAll())
    {
        ids.push_back(sample.Id);
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 3, 5}));
}

TEST_F(CollectionTest, TextAndIntegerIdsAreDifferentDocuments)
{
    auto words = _db.GetCollection<Word>();
    ASSERT_TRUE(words.Insert(Word{"1", "text one"}));
    auto docs = _db.GetDocuments("Word");
    // The typed and untyped handles name the same collection, where the text "1" and the integer 1
    // are separate keys, so this insert is not refused as a duplicate.
    ASSERT_TRUE(docs.Insert(1, DocDb::Document{{"Id", 1}, {"Desc", "integer one"}}));
    EXPECT_EQ(words.FindById("1")->Desc, "text one");
    EXPECT_EQ(docs.FindById(1)->at("Desc"), "integer one");
}

TEST_F(CollectionTest, ReadRecordTakesTheIdOfItsRow)
{
    auto docs = _db.GetDocuments("Sample");
    // The document has no "Id" field, so the 7 read back below can only come from the row's key.
    ASSERT_TRUE(docs.Insert(7, DocDb::Document{{"Level", 2}}));
    const auto found = _samples.FindById(7);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Id, 7);
    EXPECT_EQ(found->Level, 2);
}

TEST_F(CollectionTest, NamedIdMemberIsTheDocumentId)
{
    auto challenges = _db.GetCollection<Challenge>("PhotoDailyEntity");
    ASSERT_TRUE(challenges.Insert(Challenge{12, "sea"}));
    EXPECT_EQ(challenges.FindById(12)->theme, "sea");
    // The name passed to GetCollection is used for storage in place of the default taken from the
    // type.
    EXPECT_TRUE(_db.CollectionExists("PhotoDailyEntity"));
}

TEST_F(CollectionTest, UnreadableDocumentsAreSkipped)
{
    LogCapture log;
    auto docs = _db.GetDocuments("Sample");
    // A JSON array is accepted as a document but cannot be read as a Sample.
    ASSERT_TRUE(docs.Insert(1, DocDb::Document::array()));
    ASSERT_TRUE(_samples.Insert(Make(2, 3)));
    EXPECT_FALSE(_samples.FindById(1).has_value());
    // Two documents are stored, yet only record 2 comes back; one bad document does not spoil the
    // whole read.
    EXPECT_EQ(_samples.FindAll().size(), 1u);
    EXPECT_GE(log.Errors().size(), 1u);
}

TEST_F(CollectionTest, DetachedCollectionIsEmptyAndRefusesWrites)
{
    // Default-constructed, with no database behind it: reads come back empty and writes return
    // false instead of failing harder.
    DocDb::Collection<Sample> detached;
    EXPECT_FALSE(detached.IsAvailable());
    EXPECT_FALSE(detached.FindById(1).has_value());
    EXPECT_TRUE(detached.FindAll().empty());
    EXPECT_FALSE(detached.Insert(Make(1, 1)));
    EXPECT_FALSE(detached.Update(Make(1, 1)));
    EXPECT_FALSE(detached.Upsert(Make(1, 1)));
}
