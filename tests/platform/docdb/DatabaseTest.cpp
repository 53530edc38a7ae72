// Database files: open modes, the table format, collection names, drop, rename and close.
#include "docdb/Database.h"

#include "TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace DocDbTest;

namespace
{

// Reads one text value with a plain SQLite connection, as another program would.
std::string QueryText(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    // Read-only, so a check can neither create a missing database file nor alter the contents
    // under test.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    // Stays in place when the query cannot be prepared or gives no row, and differs from "<null>",
    // so a failed comparison shows which case occurred.
    std::string result = "<no row>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
    {
        // The text belongs to the statement, so it is copied into result before the statement is
        // finalized.
        const auto* text = sqlite3_column_text(statement, 0);
        result = text ? reinterpret_cast<const char*>(text) : "<null>";
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has open
    // statements.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Returns the whole file unchanged, for comparing it before and after an open. A file that cannot
// be opened gives an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(Database, TableHasTheSharedFormat)
{
    ScratchFolder folder;
    const std::string path = folder.File("Player.db");
    {
        // The inner block destroys the database, so the queries below read what a closed file
        // holds.
        auto db = DocDb::Database::Open(path, DocDb::OpenMode::Durable);
        ASSERT_TRUE(db.IsOpen());
        Sample sample;
        sample.Name = "Ann";
        ASSERT_TRUE(db.GetCollection<Sample>().Insert(sample));
        ASSERT_TRUE(db.GetCollection<Word>("Lexicon").Insert(Word{"CAT", "a pet"}));
    }
    // SQLite keeps the text of the CREATE TABLE statement as written, so quoting and spacing count
    // in this comparison.
    EXPECT_EQ(QueryText(path, "SELECT sql FROM sqlite_master WHERE name = 'Sample'"),
              R"(CREATE TABLE "Sample" (id PRIMARY KEY, doc TEXT NOT NULL))");
    // The id column has no declared type, so SQLite keeps each key in the type it was given:
    // integer for Sample, text for Word.
    EXPECT_EQ(QueryText(path, "SELECT typeof(id) FROM \"Sample\""), "integer");
    EXPECT_EQ(QueryText(path, "SELECT typeof(id) FROM \"Lexicon\""), "text");
    // Compared as raw text, so the order of the fields and the lack of spaces are part of the
    // format too.
    EXPECT_EQ(QueryText(path, "SELECT doc FROM \"Lexicon\" WHERE id = 'CAT'"),
              R"({"Id":"CAT","Desc":"a pet"})");
    // The sample's id was not set by the test, and the record is stored under 1.
    EXPECT_EQ(QueryText(path, "SELECT json_extract(doc, '$.Name') FROM \"Sample\" WHERE id = 1"), "Ann");
}

TEST(Database, DurableModeUsesWal)
{
    ScratchFolder folder;
    const std::string path = folder.File("Player.db");
    auto db = DocDb::Database::Open(path, DocDb::OpenMode::Durable);
    ASSERT_TRUE(db.GetCollection<Sample>().Insert(Sample{}));
    // WAL mode is recorded in the file, so a separate connection sees it too.
    EXPECT_EQ(QueryText(path, "PRAGMA journal_mode"), "wal");
}

TEST(Database, OpenCreatesMissingFolders)
{
    ScratchFolder folder;
    // Neither "a" nor "b" exists in the new folder, so Open has to create both.
    const std::string path = folder.File("a/b/Word.db");
    auto db = DocDb::Database::Open(path);
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(Database, ReopenedFileKeepsItsDocuments)
{
    ScratchFolder folder;
    const std::string path = folder.File("Player.db");
    // The temporary database is destroyed at the end of this statement, so the file is closed
    // before it is opened again.
    DocDb::Database::Open(path, DocDb::OpenMode::Durable).GetCollection<Sample>().Insert(Sample{});
    auto db = DocDb::Database::Open(path, DocDb::OpenMode::Durable);
    EXPECT_TRUE(db.GetCollection<Sample>().FindById(1).has_value());
}

TEST(Database, ReadOnlyModeReadsAndRefusesWrites)
{
    LogCapture log;
    ScratchFolder folder;
    const std::string path = folder.File("Word.db");
    // The file has to be made in the default mode first, because a read-only open does not create
    // one.
    DocDb::Database::Open(path).GetCollection<Word>("Lexicon").Insert(Word{"CAT", "a pet"});
    auto db = DocDb::Database::Open(path, DocDb::OpenMode::ReadOnly);
    ASSERT_TRUE(db.IsOpen());
    auto lexicon = db.GetCollection<Word>("Lexicon");
    EXPECT_EQ(lexicon.FindById("CAT")->Desc, "a pet");
    EXPECT_FALSE(lexicon.Insert(Word{"DOG", "a pet"}));
    // The key exists already, so this would be a replacement; the read below confirms that the old
    // text stayed.
    EXPECT_FALSE(lexicon.Upsert(Word{"CAT", "changed"}));
    EXPECT_EQ(lexicon.FindById("CAT")->Desc, "a pet");
}

TEST(Database, ReadOnlyOpenOfAMissingFileFailsAsAValue)
{
    LogCapture log;
    ScratchFolder folder;
    // The folder is missing as well as the file, and a read-only open must create neither.
    const std::string path = folder.File("none/Word.db");
    auto db = DocDb::Database::Open(path, DocDb::OpenMode::ReadOnly);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_NE(db.OpenError().find(path), std::string::npos);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(path));
    // A database that failed to open still hands out collections. They keep their name and act as
    // empty, so callers need no special case for reading.
    auto lexicon = db.GetCollection<Word>("Lexicon");
    EXPECT_EQ(lexicon.Name(), "Lexicon");
    EXPECT_TRUE(lexicon.FindAll().empty());
}

TEST(Database, FileThatIsNotADatabaseFailsAndIsLeftAlone)
{
    LogCapture log;
    ScratchFolder folder;
    const std::string path = folder.File("Player.db");
    const std::string garbage(4096, 'x');
    // The temporary stream closes at the end of the statement, so all 4096 bytes are in the file
    // before Open looks at it.
    std::ofstream(path, std::ios::binary) << garbage;
    auto db = DocDb::Database::Open(path, DocDb::OpenMode::Durable);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_NE(db.OpenError().find(path), std::string::npos);
    EXPECT_EQ(ReadBytes(path), garbage);
}

// One overwritten page of a player database: the open fails as damaged and the file stays as it was.
TEST(Database, DamagedPageFailsTheDurableOpenAndIsLeftAlone)
{
    LogCapture log;
    ScratchFolder folder;
    const std::string path = folder.File("Player.db");
    {
        auto db = DocDb::Database::Open(path, DocDb::OpenMode::Durable);
        auto words = db.GetCollection<Word>("Lexicon");
        // 400 records of 200 characters hold at least 80000 bytes, far more than the 32768 the
        // size check below asks for.
        for (int i = 0; i < 400; ++i)
        {
            ASSERT_TRUE(words.Insert(Word{"W" + std::to_string(i), std::string(200, 'd')}));
        }
    }
    ASSERT_GT(std::filesystem::file_size(path), 8 * 4096u);
    {
        // Opened for reading as well as writing, because output mode alone would empty the file.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // The write starts at byte 16484 and covers 600 bytes, up to 17083. That lies inside the
        // fifth block of 4096 bytes, so the file header is intact and the damage cannot be found
        // by looking at the header alone.
        file.seekp(4 * 4096 + 100);
        const std::string garbage(600, '\x5a');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    // Taken after the stream has closed, so it includes the overwritten bytes.
    const std::string damaged = ReadBytes(path);
    auto db = DocDb::Database::Open(path, DocDb::OpenMode::Durable);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.Failure(), DocDb::OpenFailure::Damaged);
    EXPECT_NE(db.OpenError().find("damaged"), std::string::npos) << db.OpenError();
    EXPECT_EQ(ReadBytes(path), damaged);
    // A refused open must not leave a WAL file beside the damaged database.
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
}

// A player database this process may not write (run as an unprivileged user: root writes any
// file): the open fails before SQLite makes WAL files with the file's read-only permissions.
TEST(Database, UnwritableFileFailsTheOpenAndLeavesNoFileBehind)
{
    ScratchFolder folder;
    const std::string path = folder.File("Player.db");
    {
        auto db = DocDb::Database::Open(path, DocDb::OpenMode::Durable);
        ASSERT_TRUE(db.GetCollection<Word>("Lexicon").Insert(Word{"CAT"}));
    }
    // Replaces all permission bits, so that nobody keeps the right to write.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    // The folder is opened to everyone so that the child may enter it and create files there. The
    // refusal then has to come from the file's own permissions.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    // A separate process is used because root rights, once given up, could not be taken back for
    // the rest of the tests.
    const pid_t child = ::fork();
    if (child == 0)
    {
        // The group is changed first, since a process that has given up its root user id may no
        // longer change its group. Exit code 3 keeps a failure here apart from a wrong result of
        // the open, which gives 1.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        {
            ::_exit(3);
        }
        Engine::Debug::SetQuiet(true);
        auto db = DocDb::Database::Open(path, DocDb::OpenMode::Durable);
        ::_exit(!db.IsOpen() && db.Failure() == DocDb::OpenFailure::NotWritable &&
                        db.OpenError().find("not writable") != std::string::npos
                    ? 0
                    : 1);
    }
    // If waitpid fails, this value remains and does not count as a normal exit, so the next check
    // fails instead of reading a false success.
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Zero means the open failed, with the right failure kind and the right message, all three
    // together.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    // The folder allowed new files, so their absence shows that the open stopped before making
    // them.
    EXPECT_FALSE(std::filesystem::exists(path + "-shm"));
    // Once the file is writable again it opens as before.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    // The failed attempt must have no lasting effect on the database.
    EXPECT_TRUE(DocDb::Database::Open(path, DocDb::OpenMode::Durable).IsOpen());
}

TEST(Database, CloseDetachesHandedOutCollections)
{
    auto db = DocDb::Database::OpenInMemory();
    auto samples = db.GetCollection<Sample>();
    ASSERT_TRUE(samples.Insert(Sample{}));
    db.Close();
    // Closing twice is allowed.
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    // The handle was obtained before Close and must notice it, rather than go on using a closed
    // connection.
    EXPECT_FALSE(samples.IsAvailable());
    EXPECT_FALSE(samples.FindById(1).has_value());
    EXPECT_FALSE(samples.Insert(Sample{}));
}

TEST(Database, CollectionNamesAreSorted)
{
    auto db = DocDb::Database::OpenInMemory();
    // Created in reverse alphabetical order, so a list in order of creation would fail the check.
    db.GetCollection<Word>("WordTable").Insert(Word{"A"});
    db.GetCollection<Word>("Lexicon").Insert(Word{"A"});
    EXPECT_EQ(db.GetCollectionNames(), (std::vector<std::string>{"Lexicon", "WordTable"}));
}

TEST(Database, DropRemovesTheCollection)
{
    auto db = DocDb::Database::OpenInMemory();
    auto samples = db.GetCollection<Sample>();
    ASSERT_TRUE(samples.Insert(Sample{}));
    EXPECT_TRUE(db.DropCollection("Sample"));
    // The second drop finds nothing and says so with false, without an error.
    EXPECT_FALSE(db.DropCollection("Sample"));
    EXPECT_FALSE(db.CollectionExists("Sample"));
    // The handle outlives the dropped collection: it reads as empty, and the insert below creates
    // the collection anew.
    EXPECT_FALSE(samples.FindById(1).has_value());
    EXPECT_TRUE(samples.Insert(Sample{}));
}

TEST(Database, RenameMovesTheDocuments)
{
    auto db = DocDb::Database::OpenInMemory();
    ASSERT_TRUE(db.GetCollection<Sample>().Insert(Sample{}));
    ASSERT_TRUE(db.GetCollection<Sample>("Taken").Insert(Sample{}));
    // Renaming onto an existing collection is refused, so the documents under "Taken" cannot be
    // overwritten.
    EXPECT_FALSE(db.RenameCollection("Sample", "Taken"));
    EXPECT_FALSE(db.RenameCollection("Missing", "Other"));
    EXPECT_TRUE(db.RenameCollection("Sample", "Older"));
    EXPECT_FALSE(db.CollectionExists("Sample"));
    EXPECT_TRUE(db.GetCollection<Sample>("Older").FindById(1).has_value());
}

// Takes each refused name as its parameter, so one test body checks every entry point against it.
class BadCollectionName : public testing::TestWithParam<std::string>
{
};

TEST_P(BadCollectionName, IsRefusedEverywhere)
{
    LogCapture log;
    auto db = DocDb::Database::OpenInMemory();
    const std::string& name = GetParam();
    // The rule is checked directly first, then through the calls that take a name, which must
    // refuse by value and not throw.
    EXPECT_FALSE(DocDb::IsValidCollectionName(name));
    auto collection = db.GetCollection<Sample>(name);
    EXPECT_FALSE(collection.IsAvailable());
    EXPECT_FALSE(collection.Insert(Sample{}));
    EXPECT_FALSE(collection.Upsert(Sample{}));
    EXPECT_FALSE(db.CollectionExists(name));
    EXPECT_FALSE(db.DropCollection(name));
    EXPECT_FALSE(db.RenameCollection(name, "Fine"));
    // None of the refused calls may have created a collection on the way.
    EXPECT_TRUE(db.GetCollectionNames().empty());
    EXPECT_GE(log.Errors().size(), 1u);
}

// The cases cover a leading digit, punctuation, spaces and quotes, SQLite's reserved "sqlite_"
// prefix, letters outside ASCII and a name one character too long. The last one passes its length
// of 7 explicitly, because otherwise the string would end at the zero byte and become the
// acceptable name "Sam".
INSTANTIATE_TEST_SUITE_P(Names, BadCollectionName,
                         testing::Values("", "1Sample", "Sam-ple", "Sam ple", "Sample\"; DROP TABLE x; --",
                                         "Sam\"ple", "sqlite_master", "sqlite_x", "Caf\xC3\xA9",
                                         std::string(65, 'a'), std::string("Sam\0ple", 7)));

TEST(CollectionName, IdentifiersAreAccepted)
{
    // The 64-character name is the longest accepted; the list above refuses 65. A lone underscore
    // and a digit after the first character are fine.
    const std::vector<std::string> names = {"_", "A", "GlobalEntity", "Level_2", "x9", std::string(64, 'a')};
    for (const std::string& name : names)
    {
        EXPECT_TRUE(DocDb::IsValidCollectionName(name)) << name;
    }
}
