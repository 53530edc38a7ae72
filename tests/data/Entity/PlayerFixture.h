// A player database in a temporary file, a manual clock, counting fakes of the statistics,
// analytics and remote-configuration services, and a game container holding the player state.
#pragma once

#include "data/Config/ConfigController.h"
#include "data/Controllers/IAnalysisCoinTrace.h"
#include "data/Controllers/IInduceRecords.h"
#include "data/Controllers/IInfoCoinLog.h"
#include "data/Entity/DailyDataController.h"
#include "data/Entity/EntityFactories.h"
#include "data/Entity/EntityInstaller.h"
#include "data/Entity/GlobalConst.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/Clock.h"
#include "data/Helpers/TimeHelper.h"
#include "data/Net/ServiceRecords.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "docdb/Database.h"
#include "engine/Debug.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace PlayerTest
{

using namespace Game::Entity;
using Game::Helpers::DateTime;

struct CoinCall
{
    std::string Kind; // "add", "use", "log"
    std::string Reason;
    std::int64_t Amount = 0;
    std::int64_t Balance = 0;
    bool operator==(const CoinCall&) const = default;
};

// Records every statistics and analytics call in one list, in call order.
class FakeCoinServices : public Game::Controllers::IInfoCoinLog, public Game::Controllers::IAnalysisCoinTrace
{
public:
    void AddCoin(std::int64_t num) override { Calls.push_back({"info.add", "", num, 0}); }
    void UseCoin(std::int64_t num) override { Calls.push_back({"info.use", "", num, 0}); }
    void GameCoinEventLog(std::int32_t coin, const std::string& place) override
    {
        Calls.push_back({"info.log", place, coin, 0});
    }
    void TraceAddCoin(const std::string& reason, std::int64_t amount, std::int64_t balance) override
    {
        Calls.push_back({"trace.add", reason, amount, balance});
    }
    void TraceUseCoin(const std::string& reason, std::int64_t amount, std::int64_t balance) override
    {
        Calls.push_back({"trace.use", reason, amount, balance});
    }
    std::vector<CoinCall> Calls;
};

class FakeInduce : public Game::Controllers::IInduceRecords
{
public:
    const Game::CloudData_CoinInst& CoinInst() const override { return Coin; }
    const Game::CloudData_DailyUnlock& DailyUnlock() const override { return Unlock; }
    Game::CloudData_CoinInst Coin;
    Game::CloudData_DailyUnlock Unlock;
};

// Milliseconds of a UTC date and time.
inline std::int64_t UtcMs(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return DateTime{year, month, day, hour, minute, second, 0}.ToSeconds() * 1000;
}

// The player database file and one run of the game container over it. Start() makes a
// container (the records are read or created when GlobalDataController and the calendar are
// made), Stop() ends the run; a new Start() is a restart.
class PlayerFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        static int counter = 0;
        _path = (std::filesystem::temp_directory_path() /
                 ("plindor-player-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".db"))
                    .string();
        RemoveFiles();
        Engine::Debug::SetQuiet(true);
        Clock.SetUtcMilliseconds(UtcMs(2026, 3, 14));
    }

    void TearDown() override
    {
        Stop();
        Engine::Debug::SetQuiet(false);
        RemoveFiles();
    }

    // Starts a run; `withServices` binds the fakes of the statistics, analytics and remote
    // configuration, `withCalendar` the daily calendar (initialised with the container).
    void Start(bool withServices = true, bool withCalendar = false)
    {
        _db = DocDb::Database::Open(_path, DocDb::OpenMode::Durable);
        ASSERT_TRUE(_db.IsOpen()) << _db.OpenError();
        _container = std::make_unique<Di::Container>();
        Di::Container& c = *_container;
        c.Install<Di::SignalBusInstaller>();
        c.DeclareSignal<Game::Signal::UICoinSignal>();
        c.DeclareSignal<Game::Signal::UIThemeSignal>();
        c.DeclareSignal<Game::Signal::TipSignal>();
        BindRecord<GlobalEntity>(&EntityFactories::CreateGlobalEntity);
        BindRecord<RewardEntity>(&EntityFactories::CreateRewardEntity);
        BindRecord<SettingEntity>(&EntityFactories::CreateSettingEntity);
        BindRecord<NewerGuideEntity>(&EntityFactories::CreateGuideEntity);
        BindRecord<BonusWordEntity>(&EntityFactories::CreateBonusWordEntity);
        BindRecord<CorrectWordFirstEntity>(&EntityFactories::CreateCorrectEntity);
        BindCollection<LimitGiftEntity>();
        EntityInstaller::BindGlobalDataController(c);
        c.Bind<Game::Helpers::TimeHelper>().FromInstance(std::make_shared<Game::Helpers::TimeHelper>(Clock));
        if (withServices)
        {
            c.Bind<Game::Controllers::IInfoCoinLog>().FromInstance(
                std::shared_ptr<Game::Controllers::IInfoCoinLog>(Services, Services.get()));
            c.Bind<Game::Controllers::IAnalysisCoinTrace>().FromInstance(
                std::shared_ptr<Game::Controllers::IAnalysisCoinTrace>(Services, Services.get()));
            c.Bind<Game::Controllers::IInduceRecords>().FromInstance(Induce);
        }
        c.Bind<ThemeConfig>().FromInstance(Themes);
        BindCollection<Game::Config::WordTable>();
        BindCollection<Game::Config::Lexicon>();
        c.Bind<Game::Config::ConfigController>().AsSingle();
        if (withCalendar)
        {
            BindCollection<TodayDailyEntity>();
            BindCollection<DailyEntity>();
            c.Bind<TodayDailyEntity>().FromFactory(&EntityFactories::CreateTodayDailyEntity);
            BindRecord<DailyInfoEntity>(&EntityFactories::CreateDailyInfoEntity);
            c.BindWithInterfaces<DailyDataController>().AsSingle();
        }
        auto& bus = c.Resolve<Di::SignalBus>();
        _coinConnection = bus.Subscribe<Game::Signal::UICoinSignal>(
            [this](const Game::Signal::UICoinSignal& s) { CoinSignals.push_back(s); });
        _themeConnection = bus.Subscribe<Game::Signal::UIThemeSignal>(
            [this](const Game::Signal::UIThemeSignal& s) { ThemeSignals.push_back(s); });
        _tipConnection = bus.Subscribe<Game::Signal::TipSignal>([this](const Game::Signal::TipSignal& s)
                                                                { Tips.push_back(s); });
        c.Initialize();
        Gdc = &c.Resolve<GlobalDataController>();
        Calendar = withCalendar ? &c.Resolve<DailyDataController>() : nullptr;
    }

    void Stop()
    {
        _coinConnection = {};
        _themeConnection = {};
        _tipConnection = {};
        if (_container)
        {
            _container->Dispose();
            _container.reset();
        }
        Gdc = nullptr;
        Calendar = nullptr;
        _db.Close();
    }

    // The live record the container made (the one the controllers hold).
    template <class T> T& Live() { return _container->Resolve<T>(); }

    // The stored record of `id` read through a second connection to the file.
    template <class T> std::optional<T> Stored(const DocDb::Id& id = 1) const
    {
        auto other = DocDb::Database::Open(_path, DocDb::OpenMode::ReadWrite);
        return other.GetCollection<T>().FindById(id);
    }
    template <class T> std::vector<T> StoredAll() const
    {
        auto other = DocDb::Database::Open(_path, DocDb::OpenMode::ReadWrite);
        return other.GetCollection<T>().FindAll();
    }
    // The collections in the file, through a second connection.
    std::vector<std::string> StoredCollections() const
    {
        return DocDb::Database::Open(_path, DocDb::OpenMode::ReadWrite).GetCollectionNames();
    }
    // Writes `record` into the file before a run (a player's earlier state).
    template <class T> void Store(const T& record)
    {
        auto other = DocDb::Database::Open(_path, DocDb::OpenMode::Durable);
        ASSERT_TRUE(other.GetCollection<T>().Upsert(record));
    }

    const std::string& Path() const { return _path; }
    // The game container of the run (tests of the services above the player state extend it).
    Di::Container& GameContainer() { return *_container; }

    Game::Helpers::ManualClock Clock;
    std::shared_ptr<FakeCoinServices> Services = std::make_shared<FakeCoinServices>();
    std::shared_ptr<FakeInduce> Induce = std::make_shared<FakeInduce>();
    std::shared_ptr<ThemeConfig> Themes = std::make_shared<ThemeConfig>();
    std::vector<Game::Signal::UICoinSignal> CoinSignals;
    std::vector<Game::Signal::UIThemeSignal> ThemeSignals;
    std::vector<Game::Signal::TipSignal> Tips;
    GlobalDataController* Gdc = nullptr;
    DailyDataController* Calendar = nullptr;

private:
    template <class T> void BindCollection()
    {
        _container->Bind<DocDb::Collection<T>>().FromInstance(
            std::make_shared<DocDb::Collection<T>>(_db.GetCollection<T>()));
    }
    template <class T, class F> void BindRecord(F factory)
    {
        BindCollection<T>();
        _container->Bind<T>().FromFactory(factory);
    }
    void RemoveFiles()
    {
        for (const char* suffix : {"", "-wal", "-shm"})
        {
            std::filesystem::remove(_path + suffix);
        }
    }

    std::string _path;
    DocDb::Database _db;
    std::unique_ptr<Di::Container> _container;
    Di::Connection _coinConnection;
    Di::Connection _themeConnection;
    Di::Connection _tipConnection;
};

} // namespace PlayerTest
