// Tests of the built word database file: its collections, their documents and their words.
#include "worddb/WordRules.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace Tools::WordDb
{
namespace
{

using Json = nlohmann::ordered_json;

struct Row
{
    std::string Id; // the id as text, whatever its stored type
    int IdType = 0; // SQLITE_TEXT or SQLITE_INTEGER
    Json Doc;
};

// The built database, opened read-only once for the whole suite.
class WordDatabase : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string path = std::string(PLINDOR_DATA_DIR) + "/WordDB/Word.db";
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
    }
    static void TearDownTestSuite()
    {
        sqlite3_close(_db);
        _db = nullptr;
    }

    static std::vector<std::string> Tables()
    {
        std::vector<std::string> names;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(_db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1,
                           &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return names;
    }

    static std::string Schema(const std::string& table)
    {
        std::string sql;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(_db, "SELECT sql FROM sqlite_master WHERE type='table' AND name=?1", -1,
                           &statement, nullptr);
        sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
        {
            sql = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return sql;
    }

    static std::vector<Row> Rows(const std::string& table)
    {
        std::vector<Row> rows;
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "SELECT id, doc FROM \"" + table + "\" ORDER BY id";
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        {
            return rows;
        }
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            Row row;
            row.IdType = sqlite3_column_type(statement, 0);
            row.Id = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            row.Doc = Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        return rows;
    }

    static sqlite3* _db;
};

sqlite3* WordDatabase::_db = nullptr;

TEST_F(WordDatabase, HasTheWordCollectionsInTheDocumentFormat)
{
    const auto tables = Tables();
    for (const char* name : {"Lexicon", "WordTable"})
    {
        EXPECT_NE(std::find(tables.begin(), tables.end(), name), tables.end()) << name;
        EXPECT_EQ(Schema(name),
                  std::string("CREATE TABLE \"") + name + "\" (id PRIMARY KEY, doc TEXT NOT NULL)");
    }
}

TEST_F(WordDatabase, LexiconHoldsUpperCaseWordsById)
{
    const auto rows = Rows("Lexicon");
    EXPECT_GT(rows.size(), 50000u);
    std::map<std::string, bool> probe = {{"APPLE", false}, {"ZEBRA", false}, {"RUNNING", false}};
    for (const auto& row : rows)
    {
        ASSERT_EQ(row.IdType, SQLITE_TEXT) << row.Id;
        ASSERT_TRUE(IsStorableWord(row.Id)) << "'" << row.Id << "'";
        ASSERT_EQ(row.Doc, (Json{{"Id", row.Id}})) << row.Doc.dump();
        if (probe.count(row.Id) != 0)
        {
            probe[row.Id] = true;
        }
    }
    for (const auto& [word, seen] : probe)
    {
        EXPECT_TRUE(seen) << word;
    }
}

TEST_F(WordDatabase, LexiconLeavesOutProperNounsAndApostrophes)
{
    std::set<std::string> ids;
    for (const auto& row : Rows("Lexicon"))
    {
        ids.insert(row.Id);
    }
    // Only capitalised in the word lists: names of places.
    for (const char* name : {"PARIS", "LONDON", "AMERICA", "TEXAS"})
    {
        EXPECT_EQ(ids.count(name), 0u) << name;
    }
    // "apple's" is in the lists; only the plain word is kept.
    EXPECT_EQ(ids.count("APPLES"), 1u);
}

TEST_F(WordDatabase, WordTableDescribesWordsWithCleanGlosses)
{
    const auto rows = Rows("WordTable");
    EXPECT_GT(rows.size(), 30000u);
    for (const auto& row : rows)
    {
        ASSERT_EQ(row.IdType, SQLITE_TEXT) << row.Id;
        ASSERT_TRUE(IsStorableWord(row.Id)) << "'" << row.Id << "'";
        ASSERT_EQ(row.Doc.size(), 2u) << row.Doc.dump();
        ASSERT_EQ(row.Doc.begin().key(), "Id");
        ASSERT_EQ(row.Doc["Id"], row.Id);
        const auto& desc = row.Doc["Desc"];
        ASSERT_TRUE(desc.is_array() && !desc.empty()) << row.Doc.dump();
        for (const auto& d : desc)
        {
            const std::string text = d.get<std::string>();
            ASSERT_FALSE(text.empty()) << row.Id;
            ASSERT_LE(text.size(), 120u) << row.Id << ": " << text;
            ASSERT_EQ(Trim(text).size(), text.size()) << row.Id << ": '" << text << "'";
            ASSERT_EQ(text.find('"'), std::string::npos) << row.Id << ": " << text;
            const char first = text.front() == '(' ? text[1] : text.front();
            ASSERT_FALSE(first >= 'a' && first <= 'z') << row.Id << ": " << text;
        }
    }
}

TEST_F(WordDatabase, WordTableSpeaksTheCommonSenseOfAWord)
{
    const auto rows = Rows("WordTable");
    const auto apple = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.Id == "APPLE"; });
    ASSERT_NE(apple, rows.end());
    EXPECT_EQ(apple->Doc["Desc"][0],
              "Fruit with red or yellow or green skin and sweet to tart crisp whitish flesh");
}

} // namespace
} // namespace Tools::WordDb
