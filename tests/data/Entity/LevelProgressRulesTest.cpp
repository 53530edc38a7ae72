// The stored-progress rules on their own, over in-memory records: which stored record resumes,
// which counts as won, and the highest level's progress kept aside during a replay and put back
// once.
#include "data/Entity/LevelProgressRules.h"

#include "docdb/Database.h"

#include <gtest/gtest.h>

namespace
{
using Game::Entity::LevelEntity;
using Game::Entity::LevelInfoEntity;
using Game::Entity::LevelProgressRules;
using Load = LevelProgressRules::Load;

// Builds a record whose four letters fit its 2,2 size, so it counts as readable unless a test
// changes the board. An empty string in words stands for an answer already found.
LevelEntity Record(const std::string& contentId, std::vector<std::string> words)
{
    LevelEntity record;
    record.Id = 1;
    record.ContentId = contentId;
    record.ContentRc = "2,2";
    record.RawMTX = "ABCD";
    // The slots are counted before words is moved from on the next line; the other way round the
    // count could not be relied on.
    record.GainWords.assign(words.size(), std::string());
    record.Words = std::move(words);
    return record;
}

LevelInfoEntity Info(std::int64_t id, const std::string& contentId)
{
    LevelInfoEntity info;
    info.Id = id;
    info.ContentId = contentId;
    return info;
}

TEST(LevelProgressRules, AStoredRecordResumesOnlyWhileRecordStatisticsAndContentAgree)
{
    LevelEntity unreadable = Record("c1", {"AB"});
    // Three letters cannot fill a 2 by 2 board.
    unreadable.RawMTX = "ABC";
    struct Case
    {
        const char* what;
        LevelEntity record;
        std::string infoContent;
        std::string content;
        bool tutorial;
        Load load;
    };
    // Each refusing row changes one thing against the first row. The tutorial starts afresh even
    // when every answer is found, so it outranks Won. Won needs at least one answer: a record with
    // an empty word list resumes instead.
    const Case cases[] = {
        {"all agree", Record("c1", {"AB", ""}), "c1", "c1", false, Load::Resume},
        {"the tutorial", Record("c1", {"AB"}), "c1", "c1", true, Load::Afresh},
        {"new content", Record("c1", {"AB"}), "c1", "c2", false, Load::Afresh},
        {"another level's record", Record("c0", {"AB"}), "c1", "c1", false, Load::Afresh},
        {"a board that does not fit", unreadable, "c1", "c1", false, Load::Afresh},
        {"every answer found", Record("c1", {"", ""}), "c1", "c1", false, Load::Won},
        {"no answers at all", Record("c1", {}), "c1", "c1", false, Load::Resume},
        {"found, but the tutorial", Record("c1", {"", ""}), "c1", "c1", true, Load::Afresh},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The record has id 1 and the statistics id 2 in every row, so agreement is judged by
        // content id and not by these numbers.
        EXPECT_EQ(LevelProgressRules::Decide(c.record, Info(2, c.infoContent), c.content, c.tutorial),
                  c.load);
    }
}

class LevelProgressRulesStore : public testing::Test
{
protected:
    // The rules get pointers to the fixture's collections, so they must not outlive it, and a
    // function that tells the highest level when asked.
    LevelProgressRules Rules(std::int64_t highest)
    {
        return LevelProgressRules({&_levels, &_infos, [highest] { return highest; }});
    }
    // Reads the store at each call, so a test sees what was written and not a copy in memory.
    std::optional<LevelEntity> Kept() { return _levels.FindById(LevelProgressRules::KeptRecordId); }

    // Must stay declared before the collections, whose initialisers use it.
    DocDb::Database _db = DocDb::Database::OpenInMemory();
    DocDb::Collection<LevelEntity> _levels = _db.GetCollection<LevelEntity>();
    DocDb::Collection<LevelInfoEntity> _infos = _db.GetCollection<LevelInfoEntity>();
};

// KeepOrRestore does two jobs, and its result tells only of the second: true means kept progress
// was put back into the record, while setting progress aside still returns false.
TEST_F(LevelProgressRulesStore, TheHighestLevelsStartedProgressIsKeptAsideForAReplayAndPutBackOnce)
{
    // The stored statistics tie level 5 to content c5, the content of the record that is to be
    // kept.
    ASSERT_TRUE(_infos.Upsert(Info(5, "c5")));
    LevelEntity record = Record("c5", {"AB", "CD"});
    // One answer found and one open: this is started progress, unlike the untouched record below.
    record.GainWords = {"", "CD"};
    record.Words = {"AB", ""};
    LevelProgressRules rules = Rules(5);

    LevelEntity untouched = Record("c5", {"AB", "CD"});
    EXPECT_FALSE(rules.KeepOrRestore(untouched, Info(3, "c3"), "c3"));
    EXPECT_FALSE(Kept()) << "a level not started yet keeps nothing aside";
    EXPECT_FALSE(rules.KeepOrRestore(record, Info(5, "c5"), "c5")) << "the highest level itself";
    EXPECT_FALSE(Kept());

    // The result is false because nothing is put back, yet this call is the one that stores the
    // kept record.
    EXPECT_FALSE(rules.KeepOrRestore(record, Info(3, "c3"), "c3")) << "a replay of level 3 replaces it";
    ASSERT_TRUE(Kept());
    EXPECT_EQ(Kept()->GainWords, (std::vector<std::string>{"", "CD"}));

    LevelEntity replay = Record("c3", {"EF"});
    EXPECT_FALSE(rules.KeepOrRestore(replay, Info(4, "c4"), "c4")) << "another content: nothing put back";
    // Level 5 with content c5 matches the kept record, so its words replace those of the replay.
    ASSERT_TRUE(rules.KeepOrRestore(replay, Info(5, "c5"), "c5"));
    EXPECT_EQ(replay.Id, 1) << "the record in play keeps its own id";
    EXPECT_EQ(replay.GainWords, (std::vector<std::string>{"", "CD"}));
    EXPECT_EQ(replay.ContentId, "c5");
    ASSERT_TRUE(Kept());
    // The kept record stays in the store, but with its content id emptied it no longer matches a
    // level.
    EXPECT_TRUE(Kept()->ContentId.empty()) << "the kept progress is spent";
    LevelEntity again = Record("c0", {});
    EXPECT_FALSE(rules.KeepOrRestore(again, Info(5, "c5"), "c5")) << "put back once only";
}

TEST_F(LevelProgressRulesStore, AWonRecordIsCountedOnceAndBelongsToNoLevelAfterwards)
{
    LevelEntity record = Record("c2", {"", ""});
    record.TipMap["AB"] = {0};
    LevelInfoEntity info = Info(2, "c2");
    info.TryCount = 3;
    ASSERT_TRUE(_levels.Upsert(record));
    ASSERT_TRUE(_infos.Upsert(info));
    // Counting the win changes both stored records: the statistics get the play and lose their 3
    // tries, and the level record loses its content id and tips.
    Rules(2).CountWon(record, info);

    const std::optional<LevelInfoEntity> stored = _infos.FindById(2);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->PlayedCount, 1);
    EXPECT_EQ(stored->TryCount, 0);
    const std::optional<LevelEntity> storedRecord = _levels.FindById(1);
    ASSERT_TRUE(storedRecord);
    EXPECT_TRUE(storedRecord->ContentId.empty());
    EXPECT_TRUE(storedRecord->TipMap.empty());
    // The record still fits its board, but its empty content id no longer equals c2, so the answer
    // is Afresh where it would have been Won.
    EXPECT_EQ(LevelProgressRules::Decide(*storedRecord, *stored, "c2", false), Load::Afresh)
        << "a retry does not count it again";
}

TEST_F(LevelProgressRulesStore, WithoutTheHighestLevelNothingIsKeptAside)
{
    ASSERT_TRUE(_infos.Upsert(Info(5, "c5")));
    LevelEntity record = Record("c5", {"AB"});
    // The bonus word gives the record progress that could be lost.
    record.BonusWords = {"BA"};
    // The empty braces leave the highest-level function unset; the rules must cope with that and
    // not call it.
    LevelProgressRules rules({&_levels, &_infos, {}});
    EXPECT_FALSE(rules.KeepOrRestore(record, Info(3, "c3"), "c3"));
    EXPECT_FALSE(Kept());
}

} // namespace
