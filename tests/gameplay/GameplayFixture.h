// A game container with the real rules (level in play, player state, lexicon, cameras, touch,
// stage, game manager) over in-memory databases and a scripted library, and small fakes of the
// board view, the flying letters, the audio and the services.
#pragma once

#include "data/Entity/LevelFixture.h"

#include "data/Config/ConfigController.h"
#include "data/Config/ConfigSheets.h"
#include "data/Entity/EntityFactories.h"
#include "data/Entity/EntityInstaller.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/Clock.h"
#include "data/Helpers/TimeHelper.h"
#include "data/Installers/SignalInstaller.h"
#include "data/Signal/Signals.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "gameplay/Controllers/CameraController.h"
#include "gameplay/Controllers/TouchController.h"
#include "gameplay/GameManager.h"
#include "gameplay/Services/IInfoMatchLog.h"
#include "gameplay/Services/ITutorialSteps.h"
#include "gameplay/Stage/StageController.h"
#include "gameplay/View/IAudioController.h"
#include "gameplay/View/ICharacterController.h"
#include "gameplay/View/IFlutterController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace GameplayTest
{

// Frames a fake animation lasts.
inline Engine::Routine WaitFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        co_await Engine::NextFrame{};
    }
}

// The board view: which blocks exist and what was asked of them, in order.
class FakeCharacterController final : public Game::Controllers::ICharacterController
{
public:
    std::set<std::int32_t> Blocks;
    std::set<int> Shadows;
    std::vector<std::string> Calls;
    std::set<std::int32_t> Locked;
    std::int32_t StarOn = -1;
    int ClearFrames = 3;
    std::vector<std::pair<std::int32_t, char>> PendingLayout;

    bool NeedClear() override { return !Blocks.empty() || !Shadows.empty(); }
    void ClearNode() override { Blocks.clear(); }
    void ClearShadow() override { Shadows.clear(); }
    void CreateShadow(const std::vector<std::int32_t>& rows) override
    {
        Shadows.clear();
        for (std::size_t c = 0; c < rows.size(); ++c)
        {
            if (rows[c] > 0)
            {
                Shadows.insert(static_cast<int>(c));
            }
        }
    }
    void CreateCharacterNode(std::int32_t id, int, int, char, Engine::Vector2) override { Blocks.insert(id); }
    Tween::SequenceHandle InitFallDown(float, float, float) override { return {}; }
    Tween::SequenceHandle InitShadowNode(float, float, const std::vector<std::int32_t>&) override { return {}; }
    void MarkNode(std::int32_t id) override { Calls.push_back("mark " + std::to_string(id)); }
    void UnmarkNode(std::int32_t id) override { Calls.push_back("unmark " + std::to_string(id)); }
    void MarkSelect(const std::vector<std::int32_t>&) override { Calls.push_back("markselect"); }
    void ResetSelect(const std::vector<std::int32_t>&, Engine::Vector3) override { Calls.push_back("reset"); }
    void CollectBonusResetSelect(const std::vector<std::int32_t>&) override { Calls.push_back("bonusreset"); }
    void CollectBonusShake(const std::vector<std::int32_t>&) override { Calls.push_back("shake"); }
    void ShowTipNode(std::int32_t id, bool) override { StarOn = Blocks.count(id) != 0 ? id : -1; }
    void UnShowTip() override { StarOn = -1; }
    void FlushReset() override { Calls.push_back("flushreset"); }
    bool IsLock(std::int32_t id) const override { return Locked.count(id) != 0; }
    void HighLightNodes(const std::vector<std::int32_t>& ids) override
    {
        std::string call = "highlight";
        for (std::int32_t id : ids)
        {
            call += " " + std::to_string(id);
        }
        Calls.push_back(call);
    }
    void HighLightAllNodes() override { Calls.push_back("highlight all"); }
    Engine::Routine ClearSelect(std::vector<std::int32_t> ids) override
    {
        Calls.push_back("clear");
        co_await WaitFrames(ClearFrames);
        for (std::int32_t id : ids)
        {
            Blocks.erase(id);
            if (id == StarOn)
            {
                StarOn = -1;
            }
        }
    }
    Tween::TweenHandle FallDownNode(std::int32_t id, Engine::Vector2Int, float) override
    {
        Calls.push_back("fall " + std::to_string(id));
        return {};
    }
    Tween::TweenHandle Combine(std::int32_t id, Engine::Vector2Int, float) override
    {
        Calls.push_back("combine " + std::to_string(id));
        return {};
    }
    void HideShadowNode(const std::vector<std::int32_t>& rows, float) override { CreateShadow(rows); }
    void ClearCharacterData() override { PendingLayout.clear(); }
    void CreateCharacterData(std::int32_t id, int, int, char chara) override { PendingLayout.emplace_back(id, chara); }
    Engine::Routine ExchangeNode(float) override
    {
        Calls.push_back("exchange");
        co_await WaitFrames(2);
        Blocks.clear();
        for (const auto& [id, letter] : PendingLayout)
        {
            Blocks.insert(id);
        }
    }
};

// The flying letters: every flight with the copy of the ids it was given. A flight scribbles
// over its own ids when it ends, as a flight that renames colliding letters would.
class FakeFlutterController final : public Game::Controllers::IFlutterController
{
public:
    struct Flight
    {
        std::vector<std::int32_t> ids;
        std::string word;
        std::string key;
        bool bonus = false;
    };
    std::vector<Flight> Flights;
    int FlightFrames = 5;
    int Despawns = 0;
    Game::Controllers::FlyTargetMap Targets;

    void SetFlyTarget(Game::Controllers::FlyTargetMap targets, float, Engine::Vector3) override
    {
        Targets = std::move(targets);
    }
    Engine::Routine FlyCharacter(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int>, int, std::string word,
                                 std::string key) override
    {
        Flights.push_back({ids, word, key, false});
        co_await WaitFrames(FlightFrames);
        std::fill(ids.begin(), ids.end(), 999);
    }
    Engine::Routine CollectBonus(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int>, std::string word) override
    {
        Flights.push_back({ids, word, word, true});
        co_await WaitFrames(FlightFrames);
        std::fill(ids.begin(), ids.end(), 999);
    }
    void DespawnAll() override { ++Despawns; }
};

class FakeAudioController final : public Game::Controllers::IAudioController
{
public:
    std::vector<std::string> Sounds;
    void PlayAudio(const std::string& name, bool) override { Sounds.push_back(name); }
    void PlaySelectCombo(int len) override { Sounds.push_back("node" + std::to_string(len)); }
    void PlayUnSelectedCombo(int len) override { Sounds.push_back("unnode" + std::to_string(len)); }
    void PlayMusic(const std::string&, bool) override {}
};

class FakeServices final : public Game::Controllers::IInfoMatchLog, public Game::Controllers::ITutorialSteps
{
public:
    std::vector<std::string> Logs;
    std::set<std::int64_t> TutorialLevels;
    int BonusTutorials = 0;
    void AddTick(std::int32_t) override {}
    void RemoveTick(std::int32_t) override {}
    void MatchWordLog(const std::vector<std::int32_t>&, const std::vector<Engine::Vector2Int>&, int, bool match,
                      const std::string& word) override
    {
        Logs.push_back((match ? "match " : "miss ") + word);
    }
    void MatchBonusWordLog(const std::vector<std::int32_t>&, const std::vector<Engine::Vector2Int>&, int,
                           const std::string& word) override
    {
        Logs.push_back("bonus " + word);
    }
    std::set<std::int64_t> PropTutorialLevels;
    std::vector<std::string> Steps;
    int GameStep = 0;
    bool HasTutorial(std::int64_t level, Game::GameType) const override { return TutorialLevels.count(level) != 0; }
    void ShowGainBoundsTutorial() override { ++BonusTutorials; }
    bool HasPropTutorial(Game::GameType type, std::int64_t level) const override
    {
        return type == Game::GameType::Common && PropTutorialLevels.count(level) != 0;
    }
    const void* LockOwner() const override { return this; }
    void ShowGame1Tutorial(Engine::Vector2, const std::string& text) override { Step(1, text); }
    void ShowGame2Tutorial(Engine::Vector2) override { Step(2, {}); }
    void ShowGame3Tutorial(Engine::Vector2, const std::string& text) override { Step(3, text); }
    void ShowGame4Tutorial(Engine::Vector2) override { Step(4, {}); }
    int GameTutorialStep() const override { return GameStep; }
    void DailyTutorial2() override { Steps.push_back("daily 2"); }

private:
    void Step(int number, const std::string& text)
    {
        GameStep = number;
        Steps.push_back("game " + std::to_string(number) + (text.empty() ? "" : " " + text));
    }
};

// A level as the library answers it: words "A,B,...", rows x columns, the board string (top
// row first, '0' for an empty cell).
struct Board
{
    std::string words;
    int rows;
    int columns;
    std::string mtx;
};

class GameplayFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Debug::SetQuiet(true);
        auto library = std::make_unique<LevelTest::ScriptedLibrary>();
        _library = library.get();
        _word = std::make_shared<TarnelSDK::Word>(std::move(library));
        _scenes.Register(0, "Test",
                         [this](Engine::Scene& scene)
                         {
                             _manager = &scene.CreateObject("GameInstaller").AddComponent<Game::GameManager>();
                             Engine::GameObject& camera = scene.CreateObject("MainCamera");
                             _camera = &camera.AddComponent<Engine::Camera>();
                             _bgCamera = &scene.CreateObject("BgCamera").AddComponent<Engine::Camera>();
                         });
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = (std::filesystem::temp_directory_path() / ("plindor-gameplay-" + std::to_string(::getpid())))
                              .string();
        _app = std::make_unique<Engine::Application>(options, _scenes);
        ASSERT_TRUE(_app->Start());
    }

    void TearDown() override
    {
        if (_container)
        {
            _container->Dispose();
        }
        _container.reset();
        _app.reset();
        Engine::Debug::SetQuiet(false);
    }

    // Builds the container; `boards` are the numbered levels 2, 3, ... the library answers (level
    // 1 is the game's own built-in board).
    void Build(const std::vector<Board>& boards, const std::vector<std::string>& lexicon = {})
    {
        for (std::size_t i = 0; i < boards.size(); ++i)
        {
            const Board& b = boards[i];
            const int level = static_cast<int>(i) + 2;
            _library->levels[level] = LevelTest::LevelJson(level, "c" + std::to_string(level), b.words,
                                                           std::to_string(b.rows) + "," + std::to_string(b.columns),
                                                           b.mtx);
        }
        for (const std::string& word : lexicon)
        {
            ASSERT_TRUE(_words.GetCollection<Game::Config::Lexicon>().Upsert(Game::Config::Lexicon{word}));
        }
        _container = std::make_unique<Di::Container>();
        Di::Container& c = *_container;
        using namespace Game::Entity;
        c.Install<Game::Signal::SignalInstaller>();
        c.Bind<Engine::Scene>().FromComponent(_manager->Object().GetScene());
        Bind<GlobalEntity>(_player, &EntityFactories::CreateGlobalEntity);
        Bind<RewardEntity>(_player, &EntityFactories::CreateRewardEntity);
        Bind<SettingEntity>(_player, &EntityFactories::CreateSettingEntity);
        Bind<NewerGuideEntity>(_player, &EntityFactories::CreateGuideEntity);
        Bind<BonusWordEntity>(_player, &EntityFactories::CreateBonusWordEntity);
        Bind<CorrectWordFirstEntity>(_player, &EntityFactories::CreateCorrectEntity);
        BindCollection<LimitGiftEntity>(_player);
        EntityInstaller::BindGlobalDataController(c);
        c.Bind<Game::Helpers::TimeHelper>().FromInstance(std::make_shared<Game::Helpers::TimeHelper>(_clock));
        c.Bind<ThemeConfig>().FromInstance(std::make_shared<ThemeConfig>());
        BindCollection<Game::Config::WordTable>(_words);
        BindCollection<Game::Config::Lexicon>(_words);
        c.Bind<Game::Config::ConfigController>().AsSingle();
        c.Bind<TarnelSDK::Word>().FromInstance(_word);
        BindCollection<LevelEntity>(_player);
        BindCollection<LevelInfoEntity>(_player);
        BindCollection<DailyInfoEntity>(_player);
        BindCollection<Net::CluesDailyEntity>(_words);
        BindCollection<Net::PhotoDailyEntity>(_words);
        BindCollection<Net::QuotesDailyEntity>(_words);
        LevelBindings::BindContentGetters(c);
        LevelBindings::BindLevelInfoEntity(c);
        c.Bind<DailyInfoEntity>().FromFactory(&EntityFactories::CreateDailyInfoEntity);
        LevelBindings::BindLevelRecords(c);
        LevelBindings::BindLevelDataController(c);
        c.Bind<Engine::Camera>().FromComponent(*_camera).WithId("MainCamera");
        c.Bind<Engine::Camera>().FromComponent(*_bgCamera).WithId("BgCamera");
        c.BindWithInterfaces<Game::Controllers::TouchController, Di::IInitializable, Di::ITickable,
                             Di::IDisposable>()
            .AsSingle();
        c.BindWithInterfaces<Game::Controllers::CameraController, Di::IInitializable, Di::IDisposable>().AsSingle();
        c.Bind<Game::Controllers::ICharacterController>().FromInstance(View);
        c.Bind<Game::Controllers::IFlutterController>().FromInstance(Flutter);
        c.Bind<Game::Controllers::IAudioController>().FromInstance(Audio);
        c.Bind<Game::Controllers::IInfoMatchLog>().FromInstance(
            std::shared_ptr<Game::Controllers::IInfoMatchLog>(Services, Services.get()));
        c.Bind<Game::Controllers::ITutorialSteps>().FromInstance(
            std::shared_ptr<Game::Controllers::ITutorialSteps>(Services, Services.get()));
        c.BindWithInterfaces<Game::StageController, Di::IInitializable, Di::IDisposable>().AsSingle();
        c.BindWithInterfaces<Game::GameManager, Game::IGameManager, Di::IInitializable, Di::ITickable,
                             Di::IDisposable>()
            .FromComponent(*_manager);
        auto& bus = c.Resolve<Di::SignalBus>();
        _letters = bus.Subscribe<Game::Signal::UILetterChooseSignal>(
            [this](const Game::Signal::UILetterChooseSignal& s) { Letters.push_back(s); });
        _ends = bus.Subscribe<Game::Signal::GameEndSignal>(
            [this](const Game::Signal::GameEndSignal& s) { Ends.push_back(s.Success); });
        if (ExtraBindings)
        {
            ExtraBindings(c);
        }
        c.Initialize();
        // A player past the first level's tutorial, unless the test plays it.
        if (!NewPlayer)
        {
            Player().SetFirstTutorial();
        }
        Stage().Random().seed(7);
    }

    // One frame: the container's tick (touch, then the game manager), then the engine's frame
    // (routines).
    void Frame()
    {
        _container->Tick();
        ASSERT_TRUE(_app->Step());
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    // Starts numbered level `level` and runs the entry until the board takes touches.
    void StartLevel(int level = 2)
    {
        Game::Signal::GameStartSignal start;
        start.Level = level;
        Bus().Fire(start);
        for (int i = 0; i < 200 && (Manager().IsLocked() || !Touch().IsPolling()); ++i)
        {
            Frame();
        }
        ASSERT_FALSE(Manager().IsLocked());
    }

    // A swipe by cells, straight from the callbacks: press on `from`, move to `to`, release.
    void Swipe(Engine::Vector2Int from, Engine::Vector2Int to)
    {
        Game::Controllers::TouchData data;
        data.Phase = Game::Controllers::TouchPhase::Began;
        data.StartPosition = from;
        data.RawStartPosition = {from.x * 1.27f, (from.y + 0.5f) * 1.27f};
        Manager().OnTouchBeginHandler(data);
        data.Phase = Game::Controllers::TouchPhase::Moved;
        data.EndPosition = to;
        data.RawEndPosition = {to.x * 1.27f, (to.y + 0.5f) * 1.27f};
        Manager().OnTouchMoveHandler(data);
        data.Phase = Game::Controllers::TouchPhase::Ended;
        Manager().OnTouchEndHandler(data);
    }

    Game::GameManager& Manager() { return *_manager; }
    Game::StageController& Stage() { return _container->Resolve<Game::StageController>(); }
    Game::Entity::LevelDataController& Level() { return _container->Resolve<Game::Entity::LevelDataController>(); }
    Game::Entity::GlobalDataController& Player() { return _container->Resolve<Game::Entity::GlobalDataController>(); }
    Game::Controllers::TouchController& Touch() { return _container->Resolve<Game::Controllers::TouchController>(); }
    Game::Controllers::CameraController& Cameras()
    {
        return _container->Resolve<Game::Controllers::CameraController>();
    }
    Di::SignalBus& Bus() { return _container->Resolve<Di::SignalBus>(); }
    LevelTest::ScriptedLibrary& Library() { return *_library; }
    Engine::Application& App() { return *_app; }
    Engine::Camera& MainCamera() { return *_camera; }
    Engine::Camera& BgCamera() { return *_bgCamera; }

    std::shared_ptr<FakeCharacterController> View = std::make_shared<FakeCharacterController>();
    std::shared_ptr<FakeFlutterController> Flutter = std::make_shared<FakeFlutterController>();
    std::shared_ptr<FakeAudioController> Audio = std::make_shared<FakeAudioController>();
    std::shared_ptr<FakeServices> Services = std::make_shared<FakeServices>();
    std::vector<Game::Signal::UILetterChooseSignal> Letters;
    std::vector<bool> Ends;
    // More bindings made by a test before the container initialises.
    std::function<void(Di::Container&)> ExtraBindings;
    // The player has not played the first level's tutorial.
    bool NewPlayer = false;

private:
    template <class T> void BindCollection(DocDb::Database& db)
    {
        _container->Bind<DocDb::Collection<T>>().FromInstance(
            std::make_shared<DocDb::Collection<T>>(db.GetCollection<T>()));
    }
    template <class T, class F> void Bind(DocDb::Database& db, F factory)
    {
        BindCollection<T>(db);
        _container->Bind<T>().FromFactory(factory);
    }

    Engine::SceneRegistry _scenes;
    std::unique_ptr<Engine::Application> _app;
    Game::GameManager* _manager = nullptr;
    Engine::Camera* _camera = nullptr;
    Engine::Camera* _bgCamera = nullptr;
    DocDb::Database _player = DocDb::Database::OpenInMemory();
    DocDb::Database _words = DocDb::Database::OpenInMemory();
    Game::Helpers::ManualClock _clock{1'770'000'000'000};
    LevelTest::ScriptedLibrary* _library = nullptr;
    std::shared_ptr<TarnelSDK::Word> _word;
    std::unique_ptr<Di::Container> _container;
    Di::Connection _letters;
    Di::Connection _ends;
};

} // namespace GameplayTest
