// One run of the services over a player database file, the platform stand-ins (files in a temporary
// folder), a manual clock, a recording level-content back end and a recording level in play.
#pragma once

#include "data/Config/ConfigController.h"
#include "data/Config/ConfigSheets.h"
#include "data/Entity/EntityFactories.h"
#include "data/Entity/EntityInstaller.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/Clock.h"
#include "data/Helpers/DateTime.h"
#include "data/Helpers/TimeHelper.h"
#include "data/Installers/SignalInstaller.h"
#include "data/SDK/Word.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "docdb/Database.h"
#include "engine/Debug.h"
#include "engine/Settings.h"
#include "sdk/StandIns.h"
#include "services/Controllers/ADController.h"
#include "services/Controllers/GiftController.h"
#include "services/Controllers/InduceController.h"
#include "services/Controllers/InfoController.h"
#include "services/Controllers/LevelLogFields.h"
#include "services/Controllers/LimitGiftController.h"
#include "services/Controllers/NotificationController.h"
#include "services/Controllers/ToolController.h"
#include "services/Installers/ServiceBindings.h"
#include "services/SDK/AnalysisController.h"
#include "services/SDK/PurchaseController.h"
#include "services/SDK/UserController.h"
#include "web/HttpClient.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ServicesTest
{

using namespace Game;

// Records every message to the level-content library; answers offers and the unique id.
class RecordingWord final : public TarnelSDK::IWordSDK
{
public:
    // One recorded call. `call` holds the spelling given in the push below, such as
    // "logGameStart", and Sent() compares that text exactly.
    struct Message
    {
        std::string call;
        TarnelSDK::MessageMap body;
    };
    // Borrowed from the fixture and followed without a null check, so SetUp() sets this and
    // giftReply before the object is handed to the facade.
    std::vector<Message>* messages = nullptr;
    std::string* giftReply = nullptr;
    // The '&' and '=' would start another parameter in a URL query, so text built from this id
    // shows whether it was kept as one value.
    std::string uniqueId = "u1&level=999";

    // The methods with empty bodies or empty answers leave no message, so Sent() cannot show that
    // they were called.
    std::string initSDK(const std::string&, const std::string&) override { return {}; }
    std::string getPlatformName() override { return "Test"; }
    void RunCallbackAfterAppFocus(bool) override {}
    void Log(const TarnelSDK::MessageMap& m) override { messages->push_back({"log", m}); }
    void Event(const TarnelSDK::MessageMap& m) override { messages->push_back({"event", m}); }
    void LogGameStart(const TarnelSDK::MessageMap& m) override { messages->push_back({"logGameStart", m}); }
    void LogGameEnd(const TarnelSDK::MessageMap& m) override { messages->push_back({"logGameEnd", m}); }
    void LogGamePause() override {}
    void LogGameResume() override {}
    std::string GetChapter() override { return {}; }
    std::string GetLevelContent(std::int32_t, bool) override { return {}; }
    std::string GetDailyChallenge(const std::string&) override { return {}; }
    std::string IsNeedRebuild(std::int32_t, const std::string&, const std::string&,
                              const std::string&) override
    {
        return {};
    }
    std::string Shuffle(std::int32_t, const std::string&, const std::string&, const std::string&) override
    {
        return {};
    }
    // Records the request first, then returns the fixture's GiftReply as it stands at that moment,
    // so a test can change the answer between two requests.
    std::string GetGiftInfo(const TarnelSDK::MessageMap& m) override
    {
        messages->push_back({"getGiftInfo", m});
        return *giftReply;
    }
    std::string GetUniqInfo() override { return uniqueId; }
};

// The level in play as the event log reads it.
class FakeLevel final : public Controllers::ILevelLogFields
{
public:
    // The fields are public and the getters read them at each call, so a test can change the level
    // in play through the fixture's Level.
    std::string contentId = "c-7";
    std::int32_t gameType = 1;
    std::int64_t id = 7;
    bool firstEntry = true;
    std::string rc = "5,5";
    std::string rawWords = "CAT,DOG";
    // One word longer than rawWords, so a log that mixes up the current and the last list shows a
    // different text.
    std::string lastRawWords = "CAT,DOG,EEL";
    std::string rawMtx = "m1";
    std::string lastRawMtx = "m0";
    int rawRows = 5;

    std::string ContentId() const override { return contentId; }
    std::int32_t GetGameType() const override { return gameType; }
    std::int64_t GetId() const override { return id; }
    bool IsFirstEntry() const override { return firstEntry; }
    std::string ContentRc() const override { return rc; }
    std::string RawReminderWords() const override { return rawWords; }
    std::string LastRawReminderWords() const override { return lastRawWords; }
    std::string RawMtx() const override { return rawMtx; }
    std::string LastRawMtx() const override { return lastRawMtx; }
    // Moves x up by one and counts y from the other end: with 5 rows, (0, 0) becomes (1, 5) and
    // (2, 4) becomes (3, 1). Nothing is clamped, so y = 5 gives 0.
    Engine::Vector2Int ConvertRawCrood(Engine::Vector2Int pos) const override
    {
        return {pos.x + 1, rawRows - pos.y};
    }
};

// Milliseconds of a UTC date and time.
inline std::int64_t UtcMs(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    // With no time given the hour is 12, so a test can move the clock by less than half a day
    // either way and stay on the same UTC date.
    return Helpers::DateTime{year, month, day, hour, minute, second, 0}.ToSeconds() * 1000;
}

// Reads a JSON-lines file.
inline std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path)
{
    // A file that does not exist gives an empty list, the same as an empty file, because the first
    // getline fails at once.
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        // parse() throws on text that is not JSON, a blank line included, so a half-written line
        // fails the test instead of being skipped.
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// A missing file reads as an empty string, so a check that some text is absent also needs proof
// that the file was written.
inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Start() makes a container with every service of this module and initialises it; Stop() ends
// the run (the files stay), so a new Start() is a restart. Settings overlay `SettingsJson` (set
// before Start).
class ServicesFixture : public testing::Test
{
protected:
    // Prepares what outlives a restart: the folder, the clock and the level-content recorder. It
    // does not call Start(), which leaves the test room to set SettingsJson or its own data first.
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart, and the counter keeps
        // apart the tests of one process: process 4242 uses names ending in 4242-1, then 4242-2.
        static int counter = 0;
        _root = std::filesystem::temp_directory_path() /
                ("plindor-services-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A process id can come round again, so a folder left by a killed run is emptied before
        // use.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        Engine::Debug::SetQuiet(true);
        // The sink captures this fixture, so TearDown() must take it out before the fixture is
        // destroyed. The line is only a view, and emplace_back makes the copy that Log keeps.
        Engine::Debug::SetSink([this](Engine::LogType, std::string_view line, const void*)
                               { Log.emplace_back(line); });
        // A fixed start time makes the results independent of the day the tests run. Start() does
        // not set it again, so a restart goes on from wherever the test moved the clock.
        Clock.SetUtcMilliseconds(UtcMs(2026, 3, 14, 10));
        auto word = std::make_unique<RecordingWord>();
        word->messages = &Messages;
        word->giftReply = &GiftReply;
        // Taken before the move below, which gives the ownership away. Facade stays with the
        // fixture through every restart, so the same recorder goes on collecting.
        Word = word.get();
        Facade = std::make_shared<TarnelSDK::Word>(std::move(word));
    }

    void TearDown() override
    {
        Stop();
        Engine::Debug::SetSink(nullptr);
        Engine::Debug::SetQuiet(false);
        std::filesystem::remove_all(_root);
    }

    // Default stand-in behaviour for tests: ads load at once, nobody answers dialogs.
    static constexpr const char* BaseSettings = R"({
        "SDKConst": {"pid": "123456"},
        "Attribution": {"DevKey": "SECRETDEVKEY0000000000"},
        "Ads": {"BannerAdUnits": ["b0000000000000000000000000000001"],
                "InterstitialAdUnits": ["c0000000000000000000000000000001"],
                "RewardedVideoAdUnits": ["d0000000000000000000000000000001"],
                "RewardedRichMediaAdUnits": ["e0000000000000000000000000000001"]},
        "StandIns": {"Ads": {"LoadDelaySeconds": 0},
                     "Store": {"Prices": {"plindor.offer.1": 199, "plindor.removeads": 299, "plindor.pack.3": 99,
                                          "plindor.pack.4": 299}}}
    })";

    // Builds one run in a fixed order: database, settings, shared objects, services, recorders,
    // then initialisation. A failed ASSERT leaves only this function, not the test, and Gdc then
    // stays null.
    void Start()
    {
        // The path is the same at each Start() of a test, which is how a restart finds the player
        // state of the run before.
        _db = DocDb::Database::Open((_root / "WordData.db").string(), DocDb::OpenMode::Durable);
        ASSERT_TRUE(_db.IsOpen());
        Settings = std::make_shared<Engine::Settings>();
        // Answers every lookup with "not set", so variables of the machine running the tests
        // cannot change the settings.
        Settings->SetEnvironment([](const std::string&) { return std::optional<std::string>(); });
        // The defaults go in first and the test's own settings on top of them. Either text failing
        // to apply stops the start here.
        ASSERT_TRUE(Settings->OverlayJson(BaseSettings));
        ASSERT_TRUE(Settings->OverlayJson(SettingsJson));
        _container = std::make_unique<Di::Container>();
        Di::Container& c = *_container;
        c.Install<Signal::SignalInstaller>();
        c.Bind<Engine::Settings>().FromInstance(Settings);
        c.Bind<TarnelSDK::Word>().FromInstance(Facade);
        // The clock is a member of the fixture, so the pointer gets a deleter that does nothing;
        // an ordinary one would try to free it with the container.
        c.Bind<Helpers::IClock>().FromInstance(
            std::shared_ptr<Helpers::IClock>(&Clock, [](Helpers::IClock*) {}));
        c.Bind<Helpers::TimeHelper>().FromInstance(std::make_shared<Helpers::TimeHelper>(Clock));
        // The types bound with BindRecord are resolved as one object made by a factory, while the
        // BindCollection ones below are reached only through their collection. Both take the
        // collection from _db at once, so the database must already be open.
        BindRecord<Entity::GlobalEntity>(&Entity::EntityFactories::CreateGlobalEntity);
        BindRecord<Entity::RewardEntity>(&Entity::EntityFactories::CreateRewardEntity);
        BindRecord<Entity::SettingEntity>(&Entity::EntityFactories::CreateSettingEntity);
        BindRecord<Entity::NewerGuideEntity>(&Entity::EntityFactories::CreateGuideEntity);
        BindRecord<Entity::BonusWordEntity>(&Entity::EntityFactories::CreateBonusWordEntity);
        BindRecord<Entity::CorrectWordFirstEntity>(&Entity::EntityFactories::CreateCorrectEntity);
        BindCollection<Entity::LimitGiftEntity>();
        BindCollection<SDK::PurchaseTransactionEntity>();
        BindCollection<Config::WordTable>();
        BindCollection<Config::Lexicon>();
        c.Bind<ThemeConfig>().FromInstance(std::make_shared<ThemeConfig>());
        c.Bind<Config::ConfigController>().AsSingle();
        Entity::EntityInstaller::BindGlobalDataController(c);
        // PLINDOR_DATA_DIR is a string literal joined to the path by the compiler. The parse
        // results are dereferenced directly, so both config files must exist and be valid.
        Shop = std::make_shared<ShopConfig>(
            *Config::ParseShopConfig(ReadAll(PLINDOR_DATA_DIR "/Config/ShopConfig.json")));
        Gifts = std::make_shared<GiftConfig>(
            *Config::ParseGiftConfig(ReadAll(PLINDOR_DATA_DIR "/Config/GiftConfig.json")));
        c.Bind<ShopConfig>().FromInstance(Shop);
        c.Bind<GiftConfig>().FromInstance(Gifts);
        // Built after the overlays because it is given the finished settings. Its files go to the
        // test's folder, and its time is read from Clock at each call, so it follows the manual
        // clock.
        StandIns = std::make_shared<Sdk::StandIns>(*Settings, _root.string(), false,
                                                   [this] { return Clock.UtcNowMilliseconds(); });
        Services::BindStandIns(c, StandIns);
        Http = std::make_shared<Web::HttpClient>();
        c.Bind<Web::HttpClient>().FromInstance(Http);
        c.Bind<Controllers::ILevelLogFields>().FromInstance(Level);
        Services::BindSDKServices(c);
        Services::BindInfoController(c);
        Services::BindNotificationController(c);
        Services::BindGiftController(c);
        Services::BindToolController(c);
        Services::BindLimitGiftController(c);
        Services::BindInduceController(c);
        // The last step before anything is initialised: a derived fixture sees all the bindings
        // above here.
        BeforeInitialize(c);
        // The recorders subscribe before Initialize(), so signals fired by the services while they
        // start are kept too.
        auto& bus = c.Resolve<Di::SignalBus>();
        _connections.push_back(
            bus.Subscribe<Signal::UISignal>([this](const Signal::UISignal& s) { Panels.push_back(s); }));
        _connections.push_back(bus.Subscribe<Signal::RewardADSignal>([this](const Signal::RewardADSignal& s)
                                                                     { Rewards.push_back(s); }));
        _connections.push_back(
            bus.Subscribe<Signal::TipSignal>([this](const Signal::TipSignal& s) { Tips.push_back(s); }));
        _connections.push_back(bus.Subscribe<Signal::PurchaseSignal>([this](const Signal::PurchaseSignal& s)
                                                                     { Purchases.push_back(s); }));
        _connections.push_back(bus.Subscribe<Signal::FBLoginSignal>([this](const Signal::FBLoginSignal& s)
                                                                    { Logins.push_back(s); }));
        c.Initialize();
        // A plain pointer to an object reached through the container, so it is good only until
        // Stop(), which sets it back to null.
        Gdc = &c.Resolve<Entity::GlobalDataController>();
    }

    virtual void BeforeInitialize(Di::Container&) {}

    void Stop()
    {
        _connections.clear();
        // TearDown() calls Stop() even after a test that stopped by itself, when there is no
        // container left.
        if (_container)
        {
            _container->Dispose();
            _container.reset();
        }
        Gdc = nullptr;
        Http.reset();
        StandIns.reset();
        _db.Close();
    }

    // Usable only between Start() and Stop(), as it follows _container without a check.
    template <class T> T& Get() { return _container->Resolve<T>(); }
    Di::SignalBus& Bus() { return Get<Di::SignalBus>(); }

    // One frame: the stand-ins advance by `seconds`, the web requests and the services tick.
    void Frame(double seconds = 0)
    {
        StandIns->Advance(seconds);
        Http->Poll();
        _container->Tick();
    }
    // Frames until no web request is in flight (bounded).
    void SettleWeb()
    {
        // One frame runs before the first look at InFlight(), so that a request begun in a
        // service's tick is counted.
        Frame();
        // At most 20,000 rounds of at least 1 ms each, so a stuck request ends the wait after 20
        // seconds or somewhat more, and the check below reports it.
        for (int i = 0; i < 20000 && Http->InFlight() > 0; ++i)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(Http->InFlight(), 0u);
    }

    std::filesystem::path File(const char* name) const { return _root / name; }
    // The "event" lines of a stand-in's file with that key.
    std::vector<nlohmann::json> Events(const char* file, const std::string& key) const
    {
        std::vector<nlohmann::json> found;
        for (auto& line : ReadLines(File(file)))
        {
            // A line without a key reads as "" and so does not match a named key.
            if (line.value("key", "") == key)
            {
                found.push_back(line);
            }
        }
        return found;
    }
    std::vector<std::string> EventKeys(const char* file) const
    {
        std::vector<std::string> keys;
        for (auto& line : ReadLines(File(file)))
        {
            // Lines of other call kinds are skipped, so the result is the bare order of events,
            // ready to compare with an expected list.
            if (line.value("call", "") == "event")
            {
                keys.push_back(line.value("key", ""));
            }
        }
        return keys;
    }
    // The messages of one call kind, in order.
    std::vector<TarnelSDK::MessageMap> Sent(const std::string& call) const
    {
        // Covers all runs of the test, since neither Start() nor Stop() empties Messages.
        std::vector<TarnelSDK::MessageMap> found;
        for (const auto& m : Messages)
        {
            if (m.call == call)
            {
                found.push_back(m.body);
            }
        }
        return found;
    }

    std::string SettingsJson = "{}";
    Helpers::ManualClock Clock;
    std::shared_ptr<Engine::Settings> Settings;
    std::shared_ptr<Sdk::StandIns> StandIns;
    std::shared_ptr<Web::HttpClient> Http;
    // Made with the fixture and not by Start(), so changes to the level hold across a restart.
    std::shared_ptr<FakeLevel> Level = std::make_shared<FakeLevel>();
    std::shared_ptr<ShopConfig> Shop;
    std::shared_ptr<GiftConfig> Gifts;
    RecordingWord* Word = nullptr;
    std::shared_ptr<TarnelSDK::Word> Facade;
    std::vector<RecordingWord::Message> Messages;
    std::string GiftReply;
    std::vector<std::string> Log;
    std::vector<Signal::UISignal> Panels;
    std::vector<Signal::RewardADSignal> Rewards;
    std::vector<Signal::TipSignal> Tips;
    std::vector<Signal::PurchaseSignal> Purchases;
    std::vector<Signal::FBLoginSignal> Logins;
    Entity::GlobalDataController* Gdc = nullptr;

private:
    template <class T> void BindCollection()
    {
        _container->Bind<DocDb::Collection<T>>().FromInstance(
            std::make_shared<DocDb::Collection<T>>(_db.GetCollection<T>()));
    }
    template <class T, class F> void BindRecord(F factory)
    {
        // The collection is bound along with the record, so both the single object and its stored
        // rows can be resolved.
        BindCollection<T>();
        _container->Bind<T>().FromFactory(factory);
    }

    std::filesystem::path _root;
    // Declared before _container: members are destroyed in reverse order, so the container goes
    // before the database even if Stop() was not reached.
    DocDb::Database _db;
    std::unique_ptr<Di::Container> _container;
    std::vector<Di::Connection> _connections;
};

} // namespace ServicesTest
