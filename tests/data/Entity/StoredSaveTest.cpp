// A player database written by an earlier build of the game (a new player who claimed the first
// gift and found PINK on the first level, then left): its documents read back into the records and
// are written again letter for letter, and the game starts on it where the player left.
#include "GameSceneRun.h"
#include "data/Entity/DailyRecords.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Entity/LevelRecords.h"
#include "data/Entity/PlayerRecords.h"
#include "docdb/Record.h"
#include "engine/Debug.h"
#include "ui/Toolkit.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace Game::Entity;

const std::filesystem::path SavedPlayer =
    std::filesystem::path(PLINDOR_TEST_SOURCE_DIR) / "Entity/saves/WordData.db";

// Every stored document of the file as its text, by collection and id, read with SQLite itself.
std::map<std::string, std::map<std::string, std::string>> StoredTexts(const std::filesystem::path& file)
{
    std::map<std::string, std::map<std::string, std::string>> texts;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        sqlite3_close(db);
        return texts;
    }
    std::vector<std::string> tables;
    sqlite3_exec(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
        [](void* out, int, char** values, char**)
        {
            static_cast<std::vector<std::string>*>(out)->emplace_back(values[0]);
            return 0;
        },
        &tables, nullptr);
    for (const std::string& table : tables)
    {
        const std::string query = "SELECT id, doc FROM \"" + table + "\"";
        auto& rows = texts[table];
        sqlite3_exec(
            db, query.c_str(),
            [](void* out, int, char** values, char**)
            {
                (*static_cast<std::map<std::string, std::string>*>(out))[values[0]] = values[1];
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return texts;
}

// The stored text read into a T and written again.
template <class T> std::string Rewritten(const std::string& stored)
{
    T record{};
    EXPECT_TRUE(DocDb::FromDocument(DocDb::Document::parse(stored), record)) << T::DocName;
    return DocDb::DumpDocument(DocDb::ToDocument(record));
}

TEST(StoredSave, EveryDocumentReadsBackAndIsWrittenAgainAsItWasStored)
{
    // Read from a copy: a reader of a database in WAL mode leaves files beside it.
    const std::filesystem::path copy = std::filesystem::temp_directory_path() /
                                       ("plindor-stored-save-" + std::to_string(::getpid()) + ".db");
    std::filesystem::copy_file(SavedPlayer, copy, std::filesystem::copy_options::overwrite_existing);
    const auto texts = StoredTexts(copy);
    for (const char* suffix : {"", "-wal", "-shm"})
    {
        std::error_code ignored;
        std::filesystem::remove(copy.string() + suffix, ignored);
    }
    const std::map<std::string, std::function<std::string(const std::string&)>> records = {
        {"GlobalEntity", Rewritten<GlobalEntity>},
        {"RewardEntity", Rewritten<RewardEntity>},
        {"SettingEntity", Rewritten<SettingEntity>},
        {"NewerGuideEntity", Rewritten<NewerGuideEntity>},
        {"BonusWordEntity", Rewritten<BonusWordEntity>},
        {"CorrectWordFirstEntity", Rewritten<CorrectWordFirstEntity>},
        {"TodayDailyEntity", Rewritten<TodayDailyEntity>},
        {"DailyInfoEntity", Rewritten<DailyInfoEntity>},
        {"DailyEntity", Rewritten<DailyEntity>},
        {"LevelEntity", Rewritten<LevelEntity>},
        {"LevelInfoEntity", Rewritten<LevelInfoEntity>},
    };
    ASSERT_EQ(texts.size(), records.size());
    for (const auto& [collection, documents] : texts)
    {
        ASSERT_TRUE(records.contains(collection)) << collection;
        ASSERT_FALSE(documents.empty()) << collection;
        for (const auto& [id, text] : documents)
        {
            EXPECT_EQ(records.at(collection)(text), text) << collection << " " << id;
        }
    }
    // What the file holds, read as the records keep it: found and unfound answers are empty texts
    // (stored as null), members never set are left out and read as their defaults.
    LevelEntity level;
    ASSERT_TRUE(DocDb::FromDocument(DocDb::Document::parse(texts.at("LevelEntity").at("1")), level));
    EXPECT_EQ(level.Words, (std::vector<std::string>{"", "BLACK", "RED"}));
    EXPECT_EQ(level.GainWords, (std::vector<std::string>{"PINK", "", ""}));
    EXPECT_EQ(level.RawMTX, "00000000000000000REDKCALB");
    EXPECT_EQ(level.Remainder, 2);
    EXPECT_EQ(level.TipWord, "");
    GlobalEntity player;
    ASSERT_TRUE(DocDb::FromDocument(DocDb::Document::parse(texts.at("GlobalEntity").at("1")), player));
    EXPECT_EQ(player.Coin, 200);
    EXPECT_EQ(player.FacebookID, "test_facebook_id");
    EXPECT_FALSE(player.FirstPlay);
    EXPECT_EQ(player.DicGainThemeId.size(), 1u);
    LevelInfoEntity info;
    ASSERT_TRUE(DocDb::FromDocument(DocDb::Document::parse(texts.at("LevelInfoEntity").at("1")), info));
    EXPECT_EQ(info.Theme, "COLORS");
    EXPECT_EQ(info.TryCount, 1);
}

TEST(StoredSave, TheGameStartsOnItWhereThePlayerLeft)
{
    Engine::Debug::SetQuiet(true);
    Gui::Toolkit toolkit;
    {
        TestSupport::GameSceneRun run;
        TestSupport::GameSceneRun::Options options;
        options.name = "stored-save";
        options.playerDatabase = SavedPlayer;
        ASSERT_TRUE(run.Boot(toolkit, options));
        ASSERT_TRUE(run.Steps(110));
        auto& player = run.Get<GlobalDataController>();
        EXPECT_EQ(player.Coin(), 200);
        EXPECT_EQ(player.CurrentLevel(), 1);
        auto& level = run.Get<LevelDataController>();
        EXPECT_EQ(level.GainWords(), (std::vector<std::string>{"PINK", "", ""}));
        EXPECT_EQ(level.Words(), (std::vector<std::string>{"", "BLACK", "RED"}));
    }
    Engine::Debug::SetQuiet(false);
}

} // namespace
