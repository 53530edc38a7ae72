// Start-up loading of the word and player databases, on a headless application.
#include "framework/Persist/PersistSystem.h"

#include "LogCapture.h"
#include "di/Container.h"
#include "docdb/Database.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RoutineHost.h"
#include "engine/Scene.h"
#include "framework/Persist/PersistInstaller.h"
#include "framework/Persist/StoredText.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <unistd.h>

using Framework::Persist::PersistSystem;
using Framework::Persist::ServiceType;

namespace
{

// Count gives the tests a stored value to read back, which proves that the document was read and
// not only found by its id.
struct Lexicon
{
    std::string Id;
    std::int32_t Count = 0;
    PLINDOR_RECORD(Lexicon, Id, Count)
};

// The type's name is also the collection's name: the tests pass "GlobalEntity" as text to
// CollectionExists, and the raw SQL below uses it as the table name.
struct GlobalEntity
{
    std::int64_t Id = 1;
    std::int64_t Coin = 0;
    PLINDOR_RECORD(GlobalEntity, Id, Coin)
};

// A file that cannot be opened gives an empty string, so two absent files would compare as equal.
// The tests that compare two files therefore assert first that loading completed.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A read-only and a writable folder, a headless application whose start-up scene holds the
// routine host, and a container with PersistSystem as the project installer binds it.
class PersistStart : public testing::Test
{
protected:
    void SetUp() override
    {
        static int counter = 0;
        _root = std::filesystem::temp_directory_path() /
                ("plindor-persist-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_root);
        _folders.ReadOnlyPath = (_root / "shipped").string();
        _folders.WritablePath = (_root / "player").string();
        std::filesystem::create_directories(_folders.ReadOnlyPath);
        std::filesystem::create_directories(_folders.WritablePath);
        // Made before anything starts and dropped only after Stop, so the lines logged during
        // start and shutdown are captured too.
        _capture = std::make_unique<TestSupport::LogCapture>();
    }

    void TearDown() override
    {
        Stop();
        _capture.reset();
        std::filesystem::remove_all(_root);
    }

    // Ships a word database whose lexicon holds `word`.
    void ShipWordDatabase(const std::string& word)
    {
        auto db =
            DocDb::Database::Open((std::filesystem::path(_folders.ReadOnlyPath) / "WordDB/Word.db").string());
        ASSERT_TRUE(db.GetCollection<Lexicon>().Insert(Lexicon{word, 1}));
    }

    // Boots the application and the container, then initialises the container (frame 0).
    PersistSystem& Start()
    {
        _scenes.Register(0, "Startup", [](Engine::Scene&) {});
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = _folders.WritablePath;
        _app = std::make_unique<Engine::Application>(options, _scenes);
        // EXPECT is used because the ASSERT macros return without a value, which a function with a
        // result does not allow.
        EXPECT_TRUE(_app->Start());
        // The loading routine needs a host inside a live scene; each step of the application then
        // moves it forward.
        auto& host =
            _app->GetSceneManager().GetSceneAt(0).CreateObject("Project").AddComponent<Engine::RoutineHost>();
        _container = std::make_unique<Di::Container>();
        // The container gets its own copy of the folders, while the routine host is bound by
        // reference and stays owned by the scene.
        _container->Bind<Framework::Persist::DataFolders>().FromInstance(
            std::make_shared<Framework::Persist::DataFolders>(_folders));
        _container->Bind<Engine::RoutineHost>().FromComponent(host);
        _container->Install<Framework::Persist::PersistInstaller>();
        // Drops the lines of the application's own start, so Log() begins with the container's
        // initialisation and can be compared as a whole.
        _capture->Clear();
        // Starts the loading but does not finish it: the system is returned with IsLoadComplete
        // still false, and the caller has to run frames.
        _container->Initialize();
        return _container->Resolve<PersistSystem>();
    }

    // Runs frames until loading ended (at most `limit`); returns the frames run.
    int RunUntilLoaded(PersistSystem& persist, int limit = 10)
    {
        int frames = 0;
        while (!persist.IsLoadComplete && persist.LoadFailure().empty() && frames < limit)
        {
            _app->Step();
            ++frames;
        }
        return frames;
    }

    // The container goes first, because it refers to the routine host that lives in the
    // application's scene. The null checks let a test call this itself and TearDown call it again.
    void Stop()
    {
        if (_container)
        {
            _container->Dispose();
            _container.reset();
        }
        if (_app)
        {
            _app->Shutdown();
            _app.reset();
        }
    }

    // The copy keeps the relative path of the shipped file, only under the writable folder.
    std::filesystem::path WordCopy() const
    {
        return std::filesystem::path(_folders.WritablePath) / "WordDB/Word.db";
    }
    std::filesystem::path Shipped() const
    {
        return std::filesystem::path(_folders.ReadOnlyPath) / "WordDB/Word.db";
    }
    std::filesystem::path PlayerFile() const
    {
        return std::filesystem::path(_folders.WritablePath) / "WordData.db";
    }

    std::filesystem::path _root;
    Framework::Persist::DataFolders _folders;
    // The log lines since the start (or the last clear).
    std::vector<std::string> Log() const { return _capture->Texts(); }
    std::unique_ptr<TestSupport::LogCapture> _capture;
    Engine::SceneRegistry _scenes;
    std::unique_ptr<Engine::Application> _app;
    // Declared after _app and so destroyed before it, the same order that Stop follows.
    std::unique_ptr<Di::Container> _container;
};

} // namespace

TEST_F(PersistStart, LoadingTakesAtLeastOneFrame)
{
    ShipWordDatabase("CAT");
    auto& persist = Start();
    // Even with everything in place, Initialize may not load within the call, as code that waits
    // for the flag relies on at least one frame in between.
    EXPECT_FALSE(persist.IsLoadComplete);
    EXPECT_GE(RunUntilLoaded(persist), 1);
    EXPECT_TRUE(persist.IsLoadComplete);
}

TEST_F(PersistStart, CopiesTheWordDatabaseAndLogsIt)
{
    ShipWordDatabase("CAT");
    auto& persist = Start();
    RunUntilLoaded(persist);
    ASSERT_TRUE(persist.IsLoadComplete);
    EXPECT_EQ(ReadBytes(WordCopy()), ReadBytes(Shipped()));
    // The whole log is compared, so an additional line fails as well. The writable copy is named
    // first and the shipped file second.
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"ReadOnlyService -> firstPath : " + WordCopy().string() +
                                            ", secPath : " + Shipped().string(),
                                        "ReadOnlyService -> True, ", "ReadOnlyService -> write db over"}));
    DocDb::Collection<Lexicon> lexicon;
    EXPECT_TRUE(persist.GetCollection<Lexicon>(ServiceType::ReadOnly, lexicon));
    EXPECT_EQ(lexicon.FindById("CAT")->Count, 1);
}

TEST_F(PersistStart, SecondStartCopiesAgainOverAStaleCopy)
{
    ShipWordDatabase("CAT");
    // The first launch exists only to leave a copy holding CAT in the player folder.
    RunUntilLoaded(Start());
    Stop();
    // The copy went stale (an older game version left it, or it was changed).
    std::filesystem::remove(Shipped());
    ShipWordDatabase("DOG");
    auto& persist = Start();
    RunUntilLoaded(persist);
    ASSERT_TRUE(persist.IsLoadComplete);
    // The same three lines as on a first start: an existing copy does not shorten the work, the
    // file is written again.
    EXPECT_EQ(Log().size(), 3u);
    EXPECT_EQ(Log().back(), "ReadOnlyService -> write db over");
    EXPECT_EQ(ReadBytes(WordCopy()), ReadBytes(Shipped()));
    DocDb::Collection<Lexicon> lexicon;
    persist.GetCollection<Lexicon>(ServiceType::ReadOnly, lexicon);
    EXPECT_TRUE(lexicon.FindById("DOG").has_value());
    EXPECT_FALSE(lexicon.FindById("CAT").has_value());
}

// A shipped word database that is missing or no database: with no usable copy the start ends,
// with a usable copy of an earlier start that copy is kept and opened.
TEST_F(PersistStart, UnusableShippedWordDatabaseEndsTheStartWithoutACopy)
{
    // The first pass has no shipped file at all, the second a file of 4096 bytes that is no
    // database. Both must end in the same failure.
    for (const bool corrupt : {false, true})
    {
        if (corrupt)
        {
            // Nothing has created the WordDB folder in this test, and an output stream does not
            // create folders.
            std::filesystem::create_directories(Shipped().parent_path());
            std::ofstream(Shipped(), std::ios::binary) << std::string(4096, 'x');
        }
        auto& persist = Start();
        RunUntilLoaded(persist);
        EXPECT_FALSE(persist.IsLoadComplete);
        EXPECT_NE(persist.LoadFailure().find("the word database cannot be used"), std::string::npos)
            << persist.LoadFailure();
        EXPECT_NE(persist.LoadFailure().find(Shipped().string()), std::string::npos) << persist.LoadFailure();
        // The word database is settled before the player database is opened, so a failed start
        // must not even create the player's file.
        EXPECT_FALSE(std::filesystem::exists(PlayerFile())) << "the player database was opened";
        EXPECT_FALSE(std::filesystem::exists(WordCopy()));
        // Ends this launch inside the loop, so that the next pass starts with a new application
        // and container.
        Stop();
    }
}

TEST_F(PersistStart, UnusableShippedWordDatabaseKeepsTheCopyOfAnEarlierStart)
{
    ShipWordDatabase("CAT");
    RunUntilLoaded(Start());
    Stop();
    // Taken while nothing is running; both passes must leave the copy equal to these bytes.
    const std::string copy = ReadBytes(WordCopy());
    for (const bool corrupt : {true, false})
    {
        // Clears the real database in the first pass and the corrupt file in the second, which
        // then runs with no shipped file. The folder remains from ShipWordDatabase.
        std::filesystem::remove(Shipped());
        if (corrupt)
        {
            std::ofstream(Shipped(), std::ios::binary) << std::string(4096, 'x');
        }
        auto& persist = Start();
        RunUntilLoaded(persist);
        ASSERT_TRUE(persist.IsLoadComplete) << persist.LoadFailure();
        EXPECT_EQ(ReadBytes(WordCopy()), copy);
        DocDb::Collection<Lexicon> lexicon;
        EXPECT_TRUE(persist.GetCollection<Lexicon>(ServiceType::ReadOnly, lexicon));
        EXPECT_EQ(lexicon.FindById("CAT")->Count, 1);
        // Loading succeeds here, so the log is the only sign that the player runs on older words.
        EXPECT_NE(Log().back().find("keeping the copy of an earlier start"), std::string::npos)
            << Log().back();
        Stop();
    }
}

TEST_F(PersistStart, CopyLeavesNoTemporaryFileBeside)
{
    ShipWordDatabase("CAT");
    RunUntilLoaded(Start());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(WordCopy().parent_path()))
    {
        names.push_back(entry.path().filename().string());
    }
    // The list must match exactly, so a leftover under whatever name fails the test.
    EXPECT_EQ(names, std::vector<std::string>{"Word.db"});
}

TEST_F(PersistStart, UnopenablePlayerDatabaseIsReportedAndLeftAlone)
{
    ShipWordDatabase("CAT");
    const std::string garbage(8192, '\x7f');
    std::ofstream(PlayerFile(), std::ios::binary) << garbage;
    auto& persist = Start();
    RunUntilLoaded(persist);
    EXPECT_FALSE(persist.IsLoadComplete);
    EXPECT_NE(persist.LoadFailure().find(PlayerFile().string()), std::string::npos);
    EXPECT_EQ(ReadBytes(PlayerFile()), garbage);
    // With the file unopened the player's collection must refuse writes. The bytes are compared
    // once more afterwards, because this insert is what could have created a new database over the
    // damaged save.
    EXPECT_FALSE(persist.GetWriteableCollection<GlobalEntity>().Insert(GlobalEntity{}));
    EXPECT_EQ(ReadBytes(PlayerFile()), garbage);
}

TEST_F(PersistStart, PlayerCollectionNeverStoredIsEmptyUntilItsFirstInsert)
{
    ShipWordDatabase("CAT");
    auto& persist = Start();
    RunUntilLoaded(persist);
    DocDb::Collection<GlobalEntity> globals;
    // False means that the collection is not stored yet, not that it is unusable: the handle is
    // filled all the same, reads as empty, and its first insert creates the collection.
    EXPECT_FALSE(persist.GetCollection<GlobalEntity>(ServiceType::Writeable, globals));
    EXPECT_TRUE(globals.FindAll().empty());
    ASSERT_TRUE(globals.Insert(GlobalEntity{1, 30}));
    EXPECT_TRUE(persist.CollectionExists(ServiceType::Writeable, "GlobalEntity"));
    EXPECT_EQ(persist.GetWriteableCollection<GlobalEntity>().FindById(1)->Coin, 30);
}

TEST_F(PersistStart, UnservedKindsGiveNothing)
{
    // No word database is shipped, so loading ends in a failure. That does not matter here, as
    // these two kinds are refused whatever the loading did.
    auto& persist = Start();
    RunUntilLoaded(persist);
    for (ServiceType type : {ServiceType::Editor, ServiceType::Memory})
    {
        Framework::Persist::Service::DatabaseService* service = nullptr;
        EXPECT_FALSE(persist.Get(type, service));
        EXPECT_EQ(service, nullptr);
        DocDb::Collection<GlobalEntity> collection;
        EXPECT_FALSE(persist.GetCollection<GlobalEntity>(type, collection));
        // Unlike a writable collection that is not stored yet, this handle is tied to no database
        // and stays unavailable.
        EXPECT_FALSE(collection.IsAvailable());
        EXPECT_TRUE(persist.GetCollectionNames(type).empty());
        EXPECT_FALSE(persist.DropCollection(type, "GlobalEntity"));
    }
}

TEST_F(PersistStart, DisposeClosesBothDatabases)
{
    ShipWordDatabase("CAT");
    auto& persist = Start();
    RunUntilLoaded(persist);
    // Both handles are taken before the container is disposed. They outlive the databases, so they
    // must notice the closing and report themselves unavailable.
    DocDb::Collection<Lexicon> lexicon;
    persist.GetCollection<Lexicon>(ServiceType::ReadOnly, lexicon);
    auto globals = persist.GetWriteableCollection<GlobalEntity>();
    // TearDown disposes the same container again through Stop, so a second Dispose has to be
    // harmless.
    _container->Dispose();
    EXPECT_FALSE(lexicon.IsAvailable());
    EXPECT_FALSE(globals.IsAvailable());
}

TEST_F(PersistStart, AnEmptyShippedWordDatabaseNeverReplacesTheGoodCopy)
{
    ShipWordDatabase("CAT");
    RunUntilLoaded(Start());
    Stop();
    const std::string copy = ReadBytes(WordCopy());
    // A 0-byte shipped file opens as an empty database; read-only, as the shipped data is.
    std::filesystem::remove(Shipped());
    // Opening the stream creates the file, and nothing is written to it, which leaves 0 bytes.
    std::ofstream(Shipped(), std::ios::binary).flush();
    std::filesystem::permissions(Shipped(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    auto& persist = Start();
    RunUntilLoaded(persist);
    ASSERT_TRUE(persist.IsLoadComplete) << persist.LoadFailure();
    EXPECT_EQ(ReadBytes(WordCopy()), copy);
    DocDb::Collection<Lexicon> lexicon;
    EXPECT_TRUE(persist.GetCollection<Lexicon>(ServiceType::ReadOnly, lexicon));
    EXPECT_EQ(lexicon.FindById("CAT")->Count, 1);
    // An empty file gives no open error, so it has to be turned down for having no collections;
    // otherwise it would overwrite the good copy and leave the game without words.
    EXPECT_NE(Log().back().find("holds no collections"), std::string::npos) << Log().back();
}

TEST_F(PersistStart, AnUnreadablePlayerRecordEndsTheStartAndLeavesTheFileAsItIs)
{
    ShipWordDatabase("CAT");
    // A normal first launch, so the player's file is created by the game itself and only one
    // record is damaged later.
    RunUntilLoaded(Start());
    Stop();
    // 200000 nested arrays, well-formed but very deep: a parser that recurses per level without a
    // limit could exhaust the stack instead of reporting an error.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // The first text lacks its closing brace, so it is plain broken JSON; the second is the deep
    // nesting.
    for (const std::string& text : {std::string("{\"Id\": 1, \"Coin\": 5"), deep})
    {
        {
            // The inner block closes the database before the file is opened a second time below.
            // Upsert makes sure that record 1 exists for the UPDATE, and in the second pass it
            // replaces the damaged text of the first.
            auto db = DocDb::Database::Open(PlayerFile().string(), DocDb::OpenMode::Durable);
            ASSERT_TRUE(db.GetCollection<GlobalEntity>().Upsert(GlobalEntity{1, 7}));
        }
        // Written through SQLite directly, because the typed collection stores only documents it
        // has built from a record.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(PlayerFile().c_str(), &raw), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw, "UPDATE \"GlobalEntity\" SET doc = ?1 WHERE id = 1", -1, &statement,
                                     nullptr),
                  SQLITE_OK);
        // SQLITE_STATIC tells SQLite not to copy the text, so it has to stay alive until the
        // statement is finalised; the loop variable does.
        sqlite3_bind_text(statement, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
        sqlite3_close(raw);
        // Read after the close, so the damage is in the file and the later comparison has the
        // right start.
        const std::string before = ReadBytes(PlayerFile());

        auto& persist = Start();
        RunUntilLoaded(persist);
        EXPECT_FALSE(persist.IsLoadComplete);
        EXPECT_NE(persist.LoadFailure().find("the saved game is damaged (the record 1 of \"GlobalEntity\""),
                  std::string::npos)
            << persist.LoadFailure();
        DocDb::Collection<GlobalEntity> global;
        persist.GetCollection<GlobalEntity>(ServiceType::Writeable, global);
        // After the failure the collection must refuse writes. A default record stored here would
        // replace the player's progress by a fresh one.
        EXPECT_FALSE(global.Upsert(GlobalEntity{1, 0})) << "the damaged file is still open for writing";
        // Comes before the comparison, so that a change written only while closing would be caught
        // too.
        Stop();
        EXPECT_EQ(ReadBytes(PlayerFile()), before);
    }
}
