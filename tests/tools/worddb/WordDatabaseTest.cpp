// Tests of the built word database file, read through the game's document-database layer:
// its collections, their documents and every challenge board.
#include "contentlib/Blocklist.h"
#include "contentlib/Board.h"
#include "contentlib/BoardQuality.h"
#include "contentlib/Solver.h"
#include "docdb/Database.h"
#include "worddb/ChallengeInputs.h"
#include "worddb/PhotoPlan.h"
#include "worddb/WordRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <vector>

namespace Tools::WordDb
{
namespace
{

// The tests read the finished database under the data folder that the build sets as a macro, so it
// must have been built before they run. The shared connection and TableFacts both open this path.
const std::string kDatabasePath = std::string(PLINDOR_DATA_DIR) + "/WordDB/Word.db";

// Splits the comma lists stored in the documents, such as "5,5" for a size. An empty piece between
// two commas is kept, but one after a final comma is lost, and empty text gives no parts at all.
std::vector<std::string> SplitComma(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
    {
        parts.push_back(part);
    }
    return parts;
}

// Returns the keys in the order the document holds them. Tests compare the result with a vector,
// so they fix the field order as well as the names: "Id" before "Desc" is not alphabetical, so it
// shows that the stored order survives.
std::vector<std::string> Keys(const DocDb::Document& doc)
{
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it)
    {
        keys.push_back(it.key());
    }
    return keys;
}

// The built database, opened read-only once for the whole suite.
class WordDatabase : public testing::Test
{
protected:
    // Runs once before the first test of the suite. A failure to open is not checked here;
    // HasEveryCollectionInTheDocumentFormat asks IsOpen and prints the reason.
    static void SetUpTestSuite()
    {
        _db = new DocDb::Database(DocDb::Database::Open(kDatabasePath, DocDb::OpenMode::ReadOnly));
    }
    static void TearDownTestSuite()
    {
        delete _db;
        _db = nullptr;
    }

    // Loads the whole collection into memory and hands it over by value, so a caller must keep the
    // result alive while it uses references into it.
    static std::vector<DocDb::StoredDocument> All(const char* collection)
    {
        return _db->GetDocuments(collection).FindAll();
    }

    // The SQL that made the table and the storage classes of its ids, straight from SQLite.
    static std::pair<std::string, std::set<int>> TableFacts(const std::string& table)
    {
        // Uses a connection of its own, because the table definition and the storage class of ids
        // are facts about SQLite, below the document layer that the other tests go through.
        sqlite3* db = nullptr;
        sqlite3_open_v2(kDatabasePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::pair<std::string, std::set<int>> facts;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type='table' AND name=?1", -1, &statement,
                           nullptr);
        // SQLITE_TRANSIENT makes SQLite copy the name at once, so the binding does not depend on
        // how long the string lives.
        sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        // If there is no such table, the definition stays empty and the caller's comparison fails
        // with a readable difference.
        if (sqlite3_step(statement) == SQLITE_ROW)
        {
            // Copied into a std::string right away, since SQLite's pointer is valid only until the
            // statement is stepped again or finalized.
            facts.first = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // Must come before the same pointer is used for the second statement, or the first one
        // would leak and keep the connection from closing.
        sqlite3_finalize(statement);
        // SQL parameters can stand for values but not for table names, so the name is put into the
        // text in double quotes. The callers pass fixed names.
        const std::string sql = "SELECT DISTINCT typeof(id) FROM \"" + table + "\"";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK)
        {
            while (sqlite3_step(statement) == SQLITE_ROW)
            {
                const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                // Translates SQLite's type names into its numeric codes. Null, real and blob ids
                // all become 0, which is no type code, so they can never match an expected type.
                facts.second.insert(type == "text" ? SQLITE_TEXT : type == "integer" ? SQLITE_INTEGER : 0);
            }
        }
        // When preparing fails, SQLite sets the pointer to null, and finalizing null does nothing,
        // so this line serves both outcomes. The set of types is then left empty.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return facts;
    }

    // Checks one stored board: size R x C, settled, exactly the words' letters, solvable.
    static void ExpectPlayableBoard(const DocDb::Document& content, const std::vector<std::string>& words,
                                    const std::string& what)
    {
        // The checks run in the order they depend on each other: two parts before the numbers are
        // read, the right length before parsing, a parsed board before it is used. For "5,5" the
        // matrix must have 25 characters, cells without a letter included. A failed ASSERT leaves
        // this helper but not the test that called it.
        const auto rc = SplitComma(content.at("rc").get<std::string>());
        ASSERT_EQ(rc.size(), 2u) << what;
        const int rows = std::stoi(rc[0]);
        const int cols = std::stoi(rc[1]);
        const std::string mtx = content.at("mtx").get<std::string>();
        ASSERT_EQ(mtx.size(), static_cast<std::size_t>(rows * cols)) << what;
        const auto board = ContentLib::Board::Parse(mtx, rows, cols);
        ASSERT_TRUE(board.has_value()) << what << ": " << mtx;
        EXPECT_TRUE(board->IsSettled()) << what << ": " << mtx;
        // Comparing letter counts rules out both missing and spare letters, so clearing all the
        // words can empty the board.
        EXPECT_EQ(board->LetterCounts(), ContentLib::CountLetters(words)) << what << ": " << mtx;
        EXPECT_TRUE(ContentLib::IsSolvable(mtx, rows, cols, words)) << what << ": " << mtx;
    }

    // Uses EXPECT throughout because googletest's ASSERT macros cannot be used in a function that
    // returns a value. The list therefore comes back even after a failed check.
    static std::vector<std::string> Words(const DocDb::Document& content, const std::string& what)
    {
        const auto words = SplitComma(content.at("w").get<std::string>());
        for (const auto& word : words)
        {
            EXPECT_TRUE(IsStorableWord(word)) << what << ": '" << word << "'";
        }
        // A set drops repeats, so "CAT,CAT" would give size 1 against 2 and fail.
        EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size()) << what;
        return words;
    }

    static DocDb::Database* _db;
};

DocDb::Database* WordDatabase::_db = nullptr;

TEST_F(WordDatabase, HasEveryCollectionInTheDocumentFormat)
{
    // Stops here with the reason if the file did not open, before any collection is asked for.
    ASSERT_TRUE(_db->IsOpen()) << _db->OpenError();
    // Kept in alphabetical order, because the names are gathered from it in sequence and compared
    // with GetCollectionNames, order included. A new collection has to be entered at its sorted
    // place.
    const struct
    {
        const char* Name;
        int IdType;
    } collections[] = {{"CluesDailyEntity", SQLITE_INTEGER},
                       {"Lexicon", SQLITE_TEXT},
                       {"PhotoDailyEntity", SQLITE_INTEGER},
                       {"QuotesDailyEntity", SQLITE_INTEGER},
                       {"WordTable", SQLITE_TEXT}};
    std::vector<std::string> expected;
    for (const auto& c : collections)
    {
        expected.push_back(c.Name);
        const auto [sql, idTypes] = TableFacts(c.Name);
        // Compares the definition character for character, so even a change of spacing fails. The
        // id column has no declared type, which means SQLite keeps each id in the storage class it
        // was inserted with; that is why the types are checked separately.
        EXPECT_EQ(sql, std::string("CREATE TABLE \"") + c.Name + "\" (id PRIMARY KEY, doc TEXT NOT NULL)");
        // The set must hold exactly one type, so a single text id among integers is enough to
        // fail.
        EXPECT_EQ(idTypes, std::set<int>{c.IdType}) << c.Name;
    }
    EXPECT_EQ(_db->GetCollectionNames(), expected);
}

TEST_F(WordDatabase, ChallengeCollectionsHoldTheCalendarNumbers)
{
    // The counts are exact, so they must change together with the selections the database is built
    // from.
    const struct
    {
        const char* Name;
        std::int64_t Count;
    } collections[] = {{"PhotoDailyEntity", 101}, {"QuotesDailyEntity", 85}, {"CluesDailyEntity", 10}};
    for (const auto& c : collections)
    {
        const auto docs = All(c.Name);
        // Has to stop the test on a wrong count, since the loop indexes the documents by position
        // up to that count.
        ASSERT_EQ(static_cast<std::int64_t>(docs.size()), c.Count) << c.Name;
        for (std::int64_t i = 0; i < c.Count; ++i)
        {
            // Position, id and level_id must agree: document 0 has id 1 and level_id 1, and so on
            // without a gap.
            EXPECT_EQ(docs[i].DocId, DocDb::Id(i + 1)) << c.Name;
            EXPECT_EQ(docs[i].Doc.at("level_id"), i + 1) << c.Name;
        }
    }
}

TEST_F(WordDatabase, LexiconHoldsUpperCaseWordsById)
{
    const auto docs = All("Lexicon");
    // A lower bound instead of an exact count lets the word lists change without touching the
    // test, while a list that was largely lost still shows.
    EXPECT_GT(docs.size(), 50000u);
    std::set<std::string> ids;
    for (const auto& stored : docs)
    {
        const std::string& id = stored.DocId.Text();
        // ASSERT ends the test at the first bad entry; with tens of thousands of documents, EXPECT
        // could flood the output.
        ASSERT_TRUE(IsStorableWord(id)) << "'" << id << "'";
        // The document must consist of the Id field alone and repeat its key.
        ASSERT_EQ(stored.Doc, (DocDb::Document{{"Id", id}})) << stored.Doc.dump();
        ids.insert(id);
    }
    // RUNNING and APPLES stand for inflected forms, which the lexicon has to accept as well as
    // base words.
    for (const char* word : {"APPLE", "ZEBRA", "RUNNING", "APPLES"})
    {
        EXPECT_EQ(ids.count(word), 1u) << word;
    }
    // Only capitalised in the word lists: names of places.
    for (const char* name : {"PARIS", "LONDON", "AMERICA", "TEXAS"})
    {
        EXPECT_EQ(ids.count(name), 0u) << name;
    }
}

TEST_F(WordDatabase, WordTableDescribesWordsWithCleanGlosses)
{
    const auto docs = All("WordTable");
    EXPECT_GT(docs.size(), 30000u);
    for (const auto& stored : docs)
    {
        const std::string& id = stored.DocId.Text();
        ASSERT_TRUE(IsStorableWord(id)) << "'" << id << "'";
        // Checking the keys first makes sure that both fields exist before they are read below.
        ASSERT_EQ(Keys(stored.Doc), (std::vector<std::string>{"Id", "Desc"})) << stored.Doc.dump();
        ASSERT_EQ(stored.Doc["Id"], id);
        const auto& desc = stored.Doc["Desc"];
        ASSERT_TRUE(desc.is_array() && !desc.empty()) << stored.Doc.dump();
        for (const auto& d : desc)
        {
            const std::string text = d.get<std::string>();
            ASSERT_FALSE(text.empty()) << id;
            ASSERT_LE(text.size(), 120u) << id << ": " << text;
            // Trimming must change nothing, so the stored text has no white space at either end.
            ASSERT_EQ(Trim(text).size(), text.size()) << id << ": '" << text << "'";
            // A double quote would mean that an example sentence was left in the gloss.
            ASSERT_EQ(text.find('"'), std::string::npos) << id << ": " << text;
            // A description may open with a parenthesis, as in "(Often followed by 'to') a verb",
            // and then the letter after it is examined. The test refuses lower case instead of
            // demanding upper case, so an opening digit passes.
            const char first = text.front() == '(' ? text[1] : text.front();
            ASSERT_FALSE(first >= 'a' && first <= 'z') << id << ": " << text;
        }
    }
    // One known entry read by its id, which also pins the wording and the place of the first
    // description.
    const auto apple = _db->GetDocuments("WordTable").FindById("APPLE");
    ASSERT_TRUE(apple.has_value());
    EXPECT_EQ((*apple)["Desc"][0],
              "Fruit with red or yellow or green skin and sweet to tart crisp whitish flesh");
}

TEST_F(WordDatabase, EveryChallengeWordIsDescribed)
{
    // Looks up each challenge word in WordTable by id. EXPECT lets the loop go on, so one run
    // lists all the words that have no description.
    const auto table = _db->GetDocuments("WordTable");
    for (const char* collection : {"PhotoDailyEntity", "QuotesDailyEntity", "CluesDailyEntity"})
    {
        for (const auto& stored : All(collection))
        {
            for (const auto& word : SplitComma(stored.Doc["level_content"]["w"].get<std::string>()))
            {
                EXPECT_TRUE(table.FindById(word).has_value()) << collection << ": " << word;
            }
        }
    }
}

TEST_F(WordDatabase, PictureChallengesPlaceEveryLabelInsideThePicture)
{
    // The pictures are looked up in the source tree, relative to the test sources, not next to the
    // database.
    const auto photoDir = std::filesystem::path(PLINDOR_TEST_SOURCE_DIR) / "../../../data/words/photos";
    for (const auto& stored : All("PhotoDailyEntity"))
    {
        const auto& doc = stored.Doc;
        const std::string what = "picture " + std::to_string(stored.DocId.Integer());
        ASSERT_EQ(Keys(doc),
                  (std::vector<std::string>{"level_id", "content_id", "level_content", "difficulty_degree"}))
            << what;
        const auto& content = doc["level_content"];
        ASSERT_EQ(Keys(content), (std::vector<std::string>{"w", "theme", "rc", "mtx", "image", "coords"}))
            << what;
        // The value must be stored with a fraction: 1.0 passes, but a plain 1 is an integer in
        // JSON and fails.
        EXPECT_TRUE(doc["difficulty_degree"].is_number_float()) << what;

        char image[32];
        // Pads the number to three digits, so picture 7 becomes photo_007.png and picture 101
        // becomes photo_101.png.
        std::snprintf(image, sizeof image, "photo_%03d.png", static_cast<int>(stored.DocId.Integer()));
        EXPECT_EQ(content["image"], image);
        EXPECT_TRUE(std::filesystem::exists(photoDir / image)) << image;

        const auto words = Words(content, what);
        EXPECT_GE(words.size(), 3u) << what;
        EXPECT_LE(words.size(), 6u) << what;
        // Equal sizes here, and every word found in the loop below, together mean that distinct
        // words have one position each and that no position is left over for a word outside the
        // list.
        ASSERT_EQ(content["coords"].size(), words.size()) << what;
        for (const auto& word : words)
        {
            ASSERT_TRUE(content["coords"].contains(word)) << what << ": " << word;
            const auto xy = SplitComma(content["coords"][word].get<std::string>());
            ASSERT_EQ(xy.size(), 2u) << what << ": " << word;
            // The pair is the label's left and top edge. Adding the width for the word's length
            // and the fixed height gives the far edges, which may touch the picture's border but
            // not pass it.
            const int x = std::stoi(xy[0]);
            const int y = std::stoi(xy[1]);
            EXPECT_GE(x, 0) << what << ": " << word;
            EXPECT_GE(y, 0) << what << ": " << word;
            EXPECT_LE(x + LabelWidth(word.size()), kPictureWidth) << what << ": " << word;
            EXPECT_LE(y + kLabelHeight, kPictureHeight) << what << ": " << word;
        }
        ExpectPlayableBoard(content, words, what);
    }
}

TEST_F(WordDatabase, QuotationChallengesFindEachBlankOnce)
{
    for (const auto& stored : All("QuotesDailyEntity"))
    {
        const std::string what = "quotation " + std::to_string(stored.DocId.Integer());
        ASSERT_EQ(Keys(stored.Doc),
                  (std::vector<std::string>{"level_id", "content_id", "level_content", "attribution"}))
            << what;
        EXPECT_FALSE(stored.Doc["attribution"].get<std::string>().empty()) << what;
        const auto& content = stored.Doc["level_content"];
        ASSERT_EQ(Keys(content), (std::vector<std::string>{"theme", "w", "rc", "mtx"})) << what;
        // FindInText returns the entry it found, so an empty result means that the quotation
        // contains no blocked word.
        EXPECT_EQ(ContentLib::Blocklist::Builtin().FindInText(content["theme"].get<std::string>()), "")
            << what;
        const auto words = Words(content, what);
        EXPECT_GE(words.size(), 2u) << what;
        EXPECT_LE(words.size(), 4u) << what;
        // Uses the same splitting as the input reader, so a blank counts here just as it did when
        // the quotation was accepted. None would leave nothing to fill in, and two would make the
        // place of the answer unclear.
        const auto tokens = QuoteTokens(content["theme"].get<std::string>());
        for (const auto& word : words)
        {
            EXPECT_EQ(std::count(tokens.begin(), tokens.end(), word), 1) << what << ": " << word;
        }
        ExpectPlayableBoard(content, words, what);
    }
}

TEST_F(WordDatabase, ClueChallengesGiveEveryWordItsClues)
{
    for (const auto& stored : All("CluesDailyEntity"))
    {
        const std::string what = "clue challenge " + std::to_string(stored.DocId.Integer());
        ASSERT_EQ(Keys(stored.Doc),
                  (std::vector<std::string>{"level_id", "content_id", "level_content", "words_clues"}))
            << what;
        const auto& content = stored.Doc["level_content"];
        ASSERT_EQ(Keys(content), (std::vector<std::string>{"w", "theme", "rc", "mtx"})) << what;
        const auto words = Words(content, what);
        // As many clue lists as words, so no list is left for a word that is not on the board.
        ASSERT_EQ(stored.Doc["words_clues"].size(), words.size()) << what;
        for (const auto& word : words)
        {
            const auto& clues = stored.Doc["words_clues"][word];
            // The type is tested before the size, and two is the same minimum that ReadClues
            // demands of its input.
            ASSERT_TRUE(clues.is_array() && clues.size() >= 2) << what << ": " << word;
            for (const auto& clue : clues)
            {
                EXPECT_FALSE(clue.get<std::string>().empty()) << what << ": " << word;
            }
        }
        ExpectPlayableBoard(content, words, what);
    }
}

TEST_F(WordDatabase, ChallengeBoardsKeepAnAnswerHiddenAndNoAnswersJoined)
{
    // The counters add up the boards at fault over all three collections, while each ADD_FAILURE
    // below names one of them, so a run gives both the list and the totals.
    int allOpen = 0;
    int joined = 0;
    for (const char* collection : {"PhotoDailyEntity", "QuotesDailyEntity", "CluesDailyEntity"})
    {
        for (const auto& stored : All(collection))
        {
            const std::string what = std::string(collection) + " " + std::to_string(stored.DocId.Integer());
            const auto& content = stored.Doc["level_content"];
            const auto words = SplitComma(content.at("w").get<std::string>());
            const auto rc = SplitComma(content.at("rc").get<std::string>());
            ASSERT_EQ(rc.size(), 2u) << what;
            const int rows = std::stoi(rc[0]);
            const int cols = std::stoi(rc[1]);
            // The longest answer sets the allowed side: with a longest word of five letters the
            // limit stays 7, with one of nine letters it rises to 9.
            std::size_t longest = 0;
            for (const auto& word : words)
            {
                longest = std::max(longest, word.size());
            }
            // Only words longer than seven letters need a board beyond 7 x 7.
            EXPECT_LE(static_cast<std::size_t>(std::max(rows, cols)), std::max<std::size_t>(7, longest))
                << what;
            const std::string mtx = content.at("mtx").get<std::string>();
            const auto board = ContentLib::Board::Parse(mtx, rows, cols);
            ASSERT_TRUE(board.has_value()) << what << ": " << mtx;
            const auto quality = ContentLib::AssessBoard(*board, words);
            // A board of two words may show one of them, and one of four may show three, but never
            // all. A single-word list is left out of this rule, as its one answer has nothing to
            // hide behind.
            if (words.size() >= 2 && quality.readable == static_cast<int>(words.size()))
            {
                ++allOpen;
                ADD_FAILURE() << what << " shows every answer at the start: " << content["rc"] << " " << mtx;
            }
            if (quality.joinedAnswers)
            {
                ++joined;
                ADD_FAILURE() << what << " has two answers end to end: " << content["rc"] << " " << mtx;
            }
        }
    }
    EXPECT_EQ(allOpen, 0);
    EXPECT_EQ(joined, 0);
}

TEST_F(WordDatabase, ContentIdsNeverRepeat)
{
    // One set serves all three collections, so an id shared between a picture and a quotation is
    // caught as well as a repeat within one collection. Any repeat makes the set smaller than the
    // number of documents counted.
    std::set<std::string> ids;
    std::size_t count = 0;
    for (const char* collection : {"PhotoDailyEntity", "QuotesDailyEntity", "CluesDailyEntity"})
    {
        for (const auto& stored : All(collection))
        {
            ids.insert(stored.Doc["content_id"].get<std::string>());
            ++count;
        }
    }
    EXPECT_EQ(ids.size(), count);
}

} // namespace
} // namespace Tools::WordDb
