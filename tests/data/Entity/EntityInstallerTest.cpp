// The player records as the game scene binds them: from the player database that the project
// start-up opened, read or created at their first injection.
#include "data/Entity/EntityInstaller.h"

#include "contentlib/WordProxy.h"
#include "data/Config/ConfigController.h"
#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Helpers/Clock.h"
#include "data/Helpers/TimeHelper.h"
#include "data/Installers/SignalInstaller.h"
#include "data/SDK/Word.h"
#include "data/SDK/WordAndroidSDK.h"
#include "data/SDK/WordProxyClass.h"
#include "di/Container.h"
#include "docdb/Database.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RoutineHost.h"
#include "engine/Scene.h"
#include "framework/Core/StartupReport.h"
#include "framework/Persist/PersistInstaller.h"
#include "framework/Persist/PersistSystem.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{

using namespace Game::Entity;

// A headless application, the project container with the databases open, and the game
// container with the signal bus, the clock, EntityInstaller and the calendar.
class EntityInstallerRun : public testing::Test
{
protected:
    // Gives the test its own shipped and player folders. The process id keeps parallel runs apart
    // and the counter keeps tests within one run apart. Leftovers under the same name are deleted
    // first, since an old player database would turn a first start into a second one.
    void SetUp() override
    {
        static int counter = 0;
        _root = std::filesystem::temp_directory_path() /
                ("plindor-entity-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_root);
        _folders.ReadOnlyPath = (_root / "shipped").string();
        _folders.WritablePath = (_root / "player").string();
        std::filesystem::create_directories(_folders.ReadOnlyPath);
        std::filesystem::create_directories(_folders.WritablePath);
        // An empty word database: the start needs one to copy.
        DocDb::Database::Open(_folders.ReadOnlyPath + "/WordDB/Word.db");
        Engine::Debug::SetQuiet(true);
        // The application needs a scene 0 to start with, and Start hangs the routine host on an
        // object in it.
        _scenes.Register(0, "Startup", [](Engine::Scene&) {});
    }

    // Stop runs first so that the databases are closed before their folder is deleted. The quiet
    // switch is global and has to be turned back for other tests.
    void TearDown() override
    {
        Stop();
        Engine::Debug::SetQuiet(false);
        std::filesystem::remove_all(_root);
    }

    // Builds the run from the outside in: application, project container with the databases, then
    // the game container. It may be called again after Stop and then finds the player files of the
    // earlier run. A failed ASSERT in here leaves only this helper, not the test that called it.
    void Start(bool withCalendar)
    {
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = _folders.WritablePath;
        _app = std::make_unique<Engine::Application>(options, _scenes);
        ASSERT_TRUE(_app->Start());
        auto& host =
            _app->GetSceneManager().GetSceneAt(0).CreateObject("Project").AddComponent<Engine::RoutineHost>();
        _project = std::make_unique<Di::Container>();
        _project->Bind<Framework::Persist::DataFolders>().FromInstance(
            std::make_shared<Framework::Persist::DataFolders>(_folders));
        _project->Bind<Engine::RoutineHost>().FromComponent(host);
        // Without a registry the run has no level library, which is enough for tests that just
        // look at the records.
        if (_registry)
        {
            _project->Bind<Bridge::ClassRegistry>().FromComponent(*_registry);
        }
        _project->Install<Framework::Persist::PersistInstaller>();
        // The empty owner makes this a pointer that deletes nothing. The report belongs to the
        // fixture, so it can still be read after the container is gone, and the application below
        // is held the same way.
        _project->Bind<Framework::StartupReport>().FromInstance(
            std::shared_ptr<Framework::StartupReport>(std::shared_ptr<void>(), &_report));
        _project->Bind<Engine::Application>().FromInstance(
            std::shared_ptr<Engine::Application>(std::shared_ptr<void>(), _app.get()));
        _project->Initialize();
        auto& persist = _project->Resolve<Framework::Persist::PersistSystem>();
        // Loading moves on with the application's frames, so they are stepped by hand. The limit
        // of ten turns a load that never ends into a failed assertion instead of a hang.
        for (int frame = 0; frame < 10 && !persist.IsLoadComplete; ++frame)
        {
            _app->Step();
        }
        ASSERT_TRUE(persist.IsLoadComplete);

        // As a child, the game container can resolve what the project container binds, such as the
        // opened databases.
        _game = _project->CreateChild();
        _game->Install<Game::Signal::SignalInstaller>();
        _game->Bind<Game::Helpers::TimeHelper>().FromInstance(
            std::make_shared<Game::Helpers::TimeHelper>(_clock));
        _game->Install<EntityInstaller>();
        // What the configuration installer binds after it.
        _game->Bind<Game::Config::ConfigController>().AsSingle();
        _game->Bind<ThemeConfig>().FromInstance(std::make_shared<ThemeConfig>());
        _game->Bind<DocDb::Collection<Game::Config::WordTable>>().FromInstance(
            std::make_shared<DocDb::Collection<Game::Config::WordTable>>());
        _game->Bind<DocDb::Collection<Game::Config::Lexicon>>().FromInstance(
            std::make_shared<DocDb::Collection<Game::Config::Lexicon>>());
        // The calendar brings records of its own, the month and the day, so tests that list the
        // stored documents choose whether they want it.
        if (withCalendar)
        {
            _game->BindWithInterfaces<DailyDataController>().AsSingle();
        }
        // Driven objects are built here, and with them the records they are given. A damaged
        // record therefore shows up at this point, after the databases have loaded.
        _game->Initialize();
    }

    // Takes the run down in reverse order, as the game container leans on the project container,
    // which in turn holds a bare pointer to the application. The null checks let TearDown call it
    // again after a test has already stopped the run.
    void Stop()
    {
        if (_game)
        {
            _game->Dispose();
            _game.reset();
        }
        if (_project)
        {
            _project->Dispose();
            _project.reset();
        }
        if (_app)
        {
            _app->Shutdown();
            _app.reset();
        }
    }

    // Every document of the player database as (collection, id), through a second connection.
    std::vector<std::pair<std::string, std::string>> StoredIds() const
    {
        auto db = DocDb::Database::Open(_folders.WritablePath + "/WordData.db", DocDb::OpenMode::ReadWrite);
        std::vector<std::pair<std::string, std::string>> ids;
        // Names and ids keep the order in which the database returns them, and the tests compare
        // the whole list, so their expected entries must follow that order.
        for (const auto& name : db.GetCollectionNames())
        {
            for (const auto& stored : db.GetDocuments(name).FindAll())
            {
                ids.emplace_back(name, stored.DocId.ToString());
            }
        }
        return ids;
    }

    // The bridge with the level-content library, bound in the project container when set.
    std::unique_ptr<Bridge::ClassRegistry> _registry;
    // 20 May 2026, 9 o'clock, turned from seconds into milliseconds. The day of the month comes
    // back as the id 20 of the DailyEntity record.
    Game::Helpers::ManualClock _clock{Game::Helpers::DateTime{2026, 5, 20, 9}.ToSeconds() * 1000};
    std::unique_ptr<Di::Container> _game;
    Framework::StartupReport _report;

    std::string PlayerPath() const { return _folders.WritablePath + "/WordData.db"; }
    // Needs a started application, so it has to be asked before Stop.
    bool Quitting() const { return _app->IsQuitting(); }

private:
    std::filesystem::path _root;
    Framework::Persist::DataFolders _folders;
    Engine::SceneRegistry _scenes;
    std::unique_ptr<Engine::Application> _app;
    std::unique_ptr<Di::Container> _project;
};

TEST_F(EntityInstallerRun, RecordsAreCreatedAtTheirFirstInjectionOnly)
{
    Start(false);
    // The level in play is driven, so it and what it is given (its two records and the player
    // state with its six) are made at start; the statistics of a level only when one is loaded.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"BonusWordEntity", "1"}, {"CorrectWordFirstEntity", "1"},
        {"DailyInfoEntity", "1"}, {"GlobalEntity", "1"},
        {"LevelEntity", "1"},     {"NewerGuideEntity", "1"},
        {"RewardEntity", "1"},    {"SettingEntity", "1"},
    };
    EXPECT_EQ(StoredIds(), expected);
    // Asking for the player state afterwards must hand out the one made at start, so the list of
    // documents stays the same.
    auto& gdc = _game->Resolve<GlobalDataController>();
    EXPECT_EQ(gdc.CurrentLevel(), 1);
    EXPECT_EQ(StoredIds(), expected);
}

TEST_F(EntityInstallerRun, FirstStartWritesTheDocumentsOfIdOneAndASecondCreatesNone)
{
    Start(true);
    // Resolved by hand in both runs, so that this record is sure to exist whether or not something
    // else asked for it.
    _game->Resolve<DailyInfoEntity>();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"BonusWordEntity", "1"},  {"CorrectWordFirstEntity", "1"}, {"DailyEntity", "20"},
        {"DailyInfoEntity", "1"},  {"GlobalEntity", "1"},           {"LevelEntity", "1"},
        {"NewerGuideEntity", "1"}, {"RewardEntity", "1"},           {"SettingEntity", "1"},
        {"TodayDailyEntity", "1"},
    };
    EXPECT_EQ(StoredIds(), expected);
    // A balance other than that of a new player shows that the second start read the record. The
    // list of ids alone would look the same if the record had been written anew.
    _game->Resolve<GlobalDataController>().AddGold(70, "购买金币", false);
    Stop();
    Start(true);
    _game->Resolve<DailyInfoEntity>();
    EXPECT_EQ(StoredIds(), expected);
    EXPECT_EQ(_game->Resolve<GlobalDataController>().Coin(), 70);
}

TEST_F(EntityInstallerRun, RecordsAreSuppliedOnlyToTheirOwners)
{
    Start(true);
    // Both records exist by now, as the start created them, yet a plain request to the container
    // is refused. Other code has to go through the controllers that own them, while collections
    // are open to it.
    EXPECT_EQ(_game->TryResolve<GlobalEntity>(), nullptr);
    EXPECT_EQ(_game->TryResolve<TodayDailyEntity>(), nullptr);
    EXPECT_NE(_game->TryResolve<DocDb::Collection<LimitGiftEntity>>(), nullptr);
}

TEST_F(EntityInstallerRun, LevelInPlayLoadsTheCurrentLevelFromTheLibrary)
{
    _registry = std::make_unique<Bridge::ClassRegistry>();
    // The library is registered under the default class name, where the game looks for it, and its
    // time source is pinned to a constant so that runs do not depend on the date.
    TarnelSDK::RegisterWordProxy(*_registry, TarnelSDK::DefaultWordProxyClassName,
                                 {{}, [] { return 1'700'000'000; }});
    Start(false);
    auto& level = _game->Resolve<LevelDataController>();
    ASSERT_TRUE(level.PreloadLevelData());
    EXPECT_EQ(level.Id(), 1);
    EXPECT_EQ(level.RawMtx(), "0C0000P0000I0000NREDKKALB");
    // The statistics record of level 1 is missing after a bare start and appears once the level
    // has been loaded.
    const auto ids = StoredIds();
    EXPECT_NE(
        std::find(ids.begin(), ids.end(), std::make_pair(std::string("LevelInfoEntity"), std::string("1"))),
        ids.end());
    const auto chapter = _game->TryResolve<Game::Entity::Net::ChapterEntity>();
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->level_count, 2000);
}

TEST_F(EntityInstallerRun, StoredLevelWithEveryAnswerFoundMovesThePlayerOn)
{
    _registry = std::make_unique<Bridge::ClassRegistry>();
    TarnelSDK::RegisterWordProxy(*_registry, TarnelSDK::DefaultWordProxyClassName,
                                 {{}, [] { return 1'700'000'000; }});
    Start(false);
    auto& level = _game->Resolve<LevelDataController>();
    ASSERT_TRUE(level.PreloadLevelData());
    level.StartSaveLevelData();
    // Level 1 has three answers. Clearing them and saving leaves a finished level in the file
    // without the step that ends it, as if the game had been closed right after the last word.
    for (int i = 0; i < 3; ++i)
    {
        level.ClearWord(i);
    }
    level.SaveLevelData();
    Stop();
    // The registry belongs to the fixture and outlives Stop, so the second run binds the same
    // library.
    Start(false);
    auto& again = _game->Resolve<LevelDataController>();
    ASSERT_TRUE(again.PreloadLevelData());
    // Loading finds no answer left in the stored level, so it moves the player to level 2 and
    // deals that one with its full list of words.
    EXPECT_EQ(_game->Resolve<GlobalDataController>().CurrentLevel(), 2);
    EXPECT_EQ(again.Id(), 2);
    EXPECT_EQ(again.Remainder(), static_cast<std::int32_t>(again.Words().size()));
}

// The library, except that it has no content for `missingLevel`.
class LibraryWithoutALevel final : public Bridge::IJavaClass
{
public:
    explicit LibraryWithoutALevel(std::int32_t missingLevel)
        : _missingLevel(missingLevel), _proxy({{}, [] { return 1'700'000'000; }})
    {
    }
    // A request for the missing level's content gets an empty answer, and other calls go on to the
    // real library. The check for arguments comes first because args[0] must not be read from an
    // empty list.
    std::string Invoke(std::string_view method, const std::vector<Bridge::Value>& args) override
    {
        if (method == "getLevelContent" && !args.empty() && args[0] == Bridge::Value(_missingLevel))
        {
            return {};
        }
        return _proxy.Call(method, args);
    }

private:
    std::int32_t _missingLevel;
    ContentLib::WordProxy _proxy;
};

TEST_F(EntityInstallerRun, FailedLoadOfTheNextLevelThenAReplayCountsTheWinOnce)
{
    _registry = std::make_unique<Bridge::ClassRegistry>();
    _registry->Register(TarnelSDK::DefaultWordProxyClassName,
                        [] { return std::make_unique<LibraryWithoutALevel>(2); });
    Start(false);
    auto& level = _game->Resolve<LevelDataController>();
    ASSERT_TRUE(level.PreloadLevelData());
    level.StartSaveLevelData();
    for (int i = 0; i < 3; ++i)
    {
        level.ClearWord(i);
    }
    level.SaveLevelData();
    Stop();

    // The win of level 1 is counted, and level 2 has no content.
    Start(false);
    auto& progress = _game->Resolve<GlobalDataController>();
    // The load fails, but the win before it has already been counted and the player stays on level
    // 2. Repeating the load must not count it again.
    EXPECT_FALSE(_game->Resolve<LevelDataController>().PreloadLevelData());
    EXPECT_EQ(progress.CurrentLevel(), 2);
    // Looks the record up anew on each call, so the numbers are current. A level without a record
    // yields a default one instead of an empty optional.
    const auto info = [this](std::int64_t id)
    { return _game->Resolve<DocDb::Collection<LevelInfoEntity>>().FindById(id).value_or(LevelInfoEntity{}); };
    EXPECT_EQ(info(1).PlayedCount, 1);

    // The player replays level 1: a replay, not a second win.
    progress.EntryLevel(1);
    auto& replay = _game->Resolve<LevelDataController>();
    ASSERT_TRUE(replay.GetLevelEntity(false));
    EXPECT_EQ(progress.CurrentLevel(), 1);
    // Going back to level 1 lowers the current level but not the highest unlocked one.
    EXPECT_EQ(progress.UnlockMaxLevel(), 2);
    EXPECT_EQ(info(1).PlayedCount, 1);
    EXPECT_EQ(replay.Id(), 1);
    EXPECT_TRUE(replay.IsPlayed());
    // The stored level 1 was finished, yet the replay deals the full list of words again.
    EXPECT_EQ(replay.Remainder(), static_cast<std::int32_t>(replay.Words().size()));

    // Loading level 2 again after the replay still fails and still counts nothing.
    progress.EntryLevel(2);
    EXPECT_FALSE(replay.GetLevelEntity(false));
    EXPECT_EQ(info(1).PlayedCount, 1);
    EXPECT_EQ(progress.CurrentLevel(), 2);
}

} // namespace

// A stored record that reads back with a member lost (a text where a number belongs, a number
// beyond its member's range) or out of the game's range ends the start: reported as damaged, the
// run quits, and the file is left as it was.
TEST_F(EntityInstallerRun, ADamagedPlayerRecordEndsTheStartAndLeavesTheFileAsItIs)
{
    // Two kinds of damage are covered. A value that does not fit its member is reported by the
    // member's name: 3000000000, for instance, is above 2147483647, the largest signed 32-bit
    // number. A value that fits but makes no sense in the game, such as -5 coins, gets a message
    // of its own.
    const struct
    {
        const char* collection;
        const char* doc;
        const char* problem;
    } cases[] = {
        {"GlobalEntity", R"({"Id": 1, "Coin": "8000"})", "holds a value of Coin"},
        {"GlobalEntity", R"({"Id": 1, "Coin": 1e23})", "holds a value of Coin"},
        {"GlobalEntity", R"({"Id": 1, "Prop1": 3000000000})", "holds a value of Prop1"},
        {"GlobalEntity", R"({"Id": 1, "UnlockMaxLevel": -7, "CurrentLevel": 1})", "highest unlocked level"},
        {"GlobalEntity", R"({"Id": 1, "Coin": -5})", "negative coin balance"},
        {"GlobalEntity", R"({"Id": 1, "DicGainThemeId": 5})", "holds a value of DicGainThemeId"},
        {"SettingEntity", R"({"Id": 1, "IsMusicOn": "yes"})",
         "the record SettingEntity holds a value of IsMusicOn"},
    };
    for (const auto& c : cases)
    {
        // Each case begins without a file, so the record of the previous one cannot cause the
        // failure.
        std::filesystem::remove(PlayerPath());
        {
            // The inner block closes this connection before the game opens the same file.
            auto db = DocDb::Database::Open(PlayerPath(), DocDb::OpenMode::Durable);
            ASSERT_TRUE(db.GetDocuments(c.collection).Upsert(1, DocDb::Document::parse(c.doc)));
        }
        // Opens the file read-only, so that looking at the record cannot change it.
        const auto stored = [&]
        {
            auto db = DocDb::Database::Open(PlayerPath(), DocDb::OpenMode::ReadOnly);
            return db.GetDocuments(c.collection).FindById(1);
        };
        const auto before = stored();
        // The report outlives the runs, so a failure from the previous case would otherwise pass
        // for one of this case.
        _report = {};
        Start(false);
        EXPECT_TRUE(_report.Failed()) << c.doc;
        EXPECT_NE(_report.Failure().find("the saved game is damaged"), std::string::npos)
            << _report.Failure();
        EXPECT_NE(_report.Failure().find(c.problem), std::string::npos) << _report.Failure();
        EXPECT_TRUE(Quitting()) << c.doc;
        // Stopping comes before the comparison so that anything written on the way out would be
        // noticed too.
        Stop();
        EXPECT_EQ(stored(), before) << c.doc;
    }
    // A whole record with members the game does not know is read as it is.
    std::filesystem::remove(PlayerPath());
    {
        auto db = DocDb::Database::Open(PlayerPath(), DocDb::OpenMode::Durable);
        // The record lacks most members and has the unknown member Old. Neither counts as damage,
        // and the 500 coins are read as stored.
        ASSERT_TRUE(db.GetDocuments("GlobalEntity")
                        .Upsert(1, DocDb::Document::parse(
                                       R"({"Id": 1, "Coin": 500, "UnlockMaxLevel": 3, "Old": "x"})")));
    }
    _report = {};
    Start(false);
    EXPECT_FALSE(_report.Failed()) << _report.Failure();
    EXPECT_EQ(_game->Resolve<GlobalDataController>().Coin(), 500);
}
