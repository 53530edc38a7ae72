// Cost of one coin change of the player state (the change, its durable write of the global
// record and its signal) against a bare prepared SQLite update of the record's document, both
// on a file in WAL mode with synchronous=FULL.
#include "common/RatioReporter.h"
#include "data/Config/ConfigController.h"
#include "data/Entity/EntityFactories.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/Clock.h"
#include "data/Helpers/TimeHelper.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "docdb/Database.h"
#include "engine/Debug.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace
{

using namespace Game::Entity;

// Returns an empty folder, wiping whatever an earlier call left. The benchmark library may call
// one benchmark function several times with growing iteration counts, and AddGold compares its
// coins with the count of the current call. With a kept database, a call of 1 iteration followed
// by one of 100 would end at 101 coins against 100.
std::filesystem::path BenchFolder()
{
    auto folder = std::filesystem::path(PLINDOR_DATA_DIR).parent_path() / "bench-data";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Binds the two things the controller needs for one record type: the collection that stores it and
// a factory that supplies the record itself. The record binding applies only to injection into
// GlobalDataController.
template <class T, class F> void BindRecord(Di::Container& c, const DocDb::Database& db, F factory)
{
    c.Bind<DocDb::Collection<T>>().FromInstance(
        std::make_shared<DocDb::Collection<T>>(db.GetCollection<T>()));
    // The word "template" is required because the type before it depends on T; without it the "<"
    // would be parsed as less-than.
    c.Bind<T>().FromFactory(factory).template WhenInjectedInto<GlobalDataController>();
}

void AddGold(benchmark::State& state)
{
    Engine::Debug::SetQuiet(true);
    const auto folder = BenchFolder();
    {
        // The database and the clock are declared before the container, so they are destroyed
        // after it and outlive the objects it holds.
        auto db = DocDb::Database::Open((folder / "WordData.db").string(), DocDb::OpenMode::Durable);
        Game::Helpers::ManualClock clock(1'700'000'000'000);
        Di::Container c;
        c.Install<Di::SignalBusInstaller>();
        c.DeclareSignal<Game::Signal::UICoinSignal>();
        c.DeclareSignal<Game::Signal::UIThemeSignal>();
        BindRecord<GlobalEntity>(c, db, &EntityFactories::CreateGlobalEntity);
        BindRecord<RewardEntity>(c, db, &EntityFactories::CreateRewardEntity);
        BindRecord<SettingEntity>(c, db, &EntityFactories::CreateSettingEntity);
        BindRecord<NewerGuideEntity>(c, db, &EntityFactories::CreateGuideEntity);
        BindRecord<BonusWordEntity>(c, db, &EntityFactories::CreateBonusWordEntity);
        BindRecord<CorrectWordFirstEntity>(c, db, &EntityFactories::CreateCorrectEntity);
        c.Bind<DocDb::Collection<LimitGiftEntity>>().FromInstance(
            std::make_shared<DocDb::Collection<LimitGiftEntity>>(db.GetCollection<LimitGiftEntity>()));
        c.Bind<Game::Helpers::TimeHelper>().FromInstance(std::make_shared<Game::Helpers::TimeHelper>(clock));
        c.Bind<ThemeConfig>().FromInstance(std::make_shared<ThemeConfig>());
        // Unlike the record collections, this one and the next are made without the database.
        c.Bind<DocDb::Collection<Game::Config::WordTable>>().FromInstance(
            std::make_shared<DocDb::Collection<Game::Config::WordTable>>());
        c.Bind<DocDb::Collection<Game::Config::Lexicon>>().FromInstance(
            std::make_shared<DocDb::Collection<Game::Config::Lexicon>>());
        c.Bind<Game::Config::ConfigController>().AsSingle();
        c.Bind<GlobalDataController>().AsSingle();
        // The configuration asks the player state which theme shows, as the game binds it.
        c.Bind<Game::Config::IShownTheme>().FromFactory(
            [](Di::Container& in)
            {
                // A shared_ptr built on an empty owner only points at the controller and never
                // deletes it. The container keeps ownership; an ordinary shared_ptr here would
                // delete the same object a second time.
                return std::shared_ptr<Game::Config::IShownTheme>(std::shared_ptr<void>(),
                                                                  &in.Resolve<GlobalDataController>());
            });
        c.Initialize();
        // Resolved once before the loop, so the container lookup is not part of the measured
        // change.
        auto& gdc = c.Resolve<GlobalDataController>();
        for (auto _ : state)
        {
            gdc.AddGold(1, "购买金币", false);
        }
        // One coin is added per iteration, so a run of 1000 iterations must end at exactly 1000.
        // This relies on the record starting at zero.
        if (gdc.Coin() != static_cast<std::int64_t>(state.iterations()))
        {
            state.SkipWithError("coins were lost");
        }
        c.Dispose();
    }
    // The block above has ended, so the container and the database are already destroyed when
    // their folder is removed.
    std::filesystem::remove_all(folder);
}

void BareUpdate(benchmark::State& state)
{
    const auto folder = BenchFolder();
    GlobalEntity record = EntityFactories::NewGlobalEntity();
    std::string bytes;
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder / "Bare.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The inserted row with id 1 is the one the update below rewrites. No transaction is opened,
    // so each update commits by itself and pays for its own sync.
    sqlite3_exec(
        db,
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE t (id INTEGER PRIMARY KEY, doc "
        "TEXT NOT NULL); INSERT INTO t VALUES (1, '{}')",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "UPDATE t SET doc = ?1 WHERE id = 1", -1, &statement, nullptr);
    for (auto _ : state)
    {
        ++record.Coin;
        // The document is built again inside the timed loop, so this floor includes the cost of
        // serialising as well as the SQLite write.
        bytes = DocDb::DumpDocument(DocDb::ToDocument(record));
        // SQLITE_STATIC means SQLite does not copy the text, so the buffer must stay unchanged
        // until the step is done. It is declared outside the loop and refilled only after the
        // reset.
        sqlite3_bind_text(statement, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        if (sqlite3_step(statement) != SQLITE_DONE)
        {
            state.SkipWithError("update failed");
            break;
        }
        // A statement that has been stepped must be reset before a new value can be bound to it.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    std::filesystem::remove_all(folder);
}

// Both benchmarks need the same unit: the ratio divides times already scaled to each one's unit,
// so mixing microseconds and milliseconds would put it out by 1000.
BENCHMARK(AddGold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The two names must match the registered functions exactly. If a filter leaves one of them
    // out, no ratio is printed.
    return Bench::RunWithRatio(argc, argv, "AddGold", "BareUpdate", "coin change / bare update");
}
