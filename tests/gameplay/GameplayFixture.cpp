// The bodies of the gameplay fixture and its fakes, compiled once for the gameplay tests.
#include "GameplayFixture.h"

#include "data/Config/ConfigController.h"
#include "data/Entity/EntityFactories.h"
#include "data/Entity/EntityInstaller.h"
#include "data/Helpers/TimeHelper.h"
#include "data/Installers/SignalInstaller.h"

namespace GameplayTest
{

// Writes the whole call as one entry, such as "highlight 4 5", so a test can compare ids and their
// order in a single string. With no ids the entry is the bare word.
void FakeCharacterController::HighLightNodes(const std::vector<std::int32_t>& ids)
{
    std::string call = "highlight";
    for (std::int32_t id : ids)
    {
        call += " " + std::to_string(id);
    }
    Calls.push_back(call);
}

// The ids are taken by value because the routine goes on over several frames, after the caller's
// own list may be gone.
Engine::Routine FakeCharacterController::ClearSelect(std::vector<std::int32_t> ids)
{
    Calls.push_back("clear");
    // The blocks stay in the set during this wait, which gives a test a span in which the clearing
    // has begun but is not done.
    co_await WaitFrames(ClearFrames);
    for (std::int32_t id : ids)
    {
        Blocks.erase(id);
        // -1 stands for no block, so StarOn never names one that has been removed.
        if (id == StarOn)
        {
            StarOn = -1;
        }
    }
}

Engine::Routine FakeCharacterController::ExchangeNode(float)
{
    Calls.push_back("exchange");
    co_await WaitFrames(2);
    // PendingLayout is read only after the wait, so the set takes the layout as it stands then.
    // Only the ids count here; the letters are ignored.
    Blocks.clear();
    for (const auto& [id, letter] : PendingLayout)
    {
        Blocks.insert(id);
    }
}

Engine::Routine FakeFlutterController::FlyCharacter(std::vector<std::int32_t> ids,
                                                    std::vector<Engine::Vector2Int>, int, std::string word,
                                                    std::string key)
{
    // Logged before the wait, so a test can see a flight that is still under way. The last value
    // marks it as an answer's flight and not a bonus word's.
    Flights.push_back({ids, word, key, false});
    co_await WaitFrames(FlightFrames);
    // Overwrites the routine's own list at landing. The logged flight was stored earlier and keeps
    // the real ids, and a caller that used this list for its follow-up would find only 999.
    std::fill(ids.begin(), ids.end(), 999);
}

Engine::Routine FakeFlutterController::CollectBonus(std::vector<std::int32_t> ids,
                                                    std::vector<Engine::Vector2Int>, std::string word)
{
    // A bonus word has no answer slot, so the word itself is logged as the key.
    Flights.push_back({ids, word, word, true});
    co_await WaitFrames(FlightFrames);
    std::fill(ids.begin(), ids.end(), 999);
}

template <class T> void GameplayFixture::BindCollection(DocDb::Database& db)
{
    _container->Bind<DocDb::Collection<T>>().FromInstance(
        std::make_shared<DocDb::Collection<T>>(db.GetCollection<T>()));
}

// Binds two things for T: its collection in the database and T itself, made by the factory.
template <class T, class F> void GameplayFixture::Bind(DocDb::Database& db, F factory)
{
    BindCollection<T>(db);
    _container->Bind<T>().FromFactory(factory);
}

// Starts the application and its scene only. The container comes later, in Build, because each
// test chooses its own boards and lexicon.
void GameplayFixture::SetUp()
{
    Engine::Debug::SetQuiet(true);
    // The plain pointer is taken before ownership moves into the Word object. Build fills the
    // levels through it, so it is good only while _word lives.
    auto library = std::make_unique<LevelTest::ScriptedLibrary>();
    _library = library.get();
    _word = std::make_shared<TarnelSDK::Word>(std::move(library));
    _scenes.Register(0, "Test",
                     [this](Engine::Scene& scene)
                     {
                         // The scene's setup leaves its components in these members, and Build
                         // binds them into the container, so the application must have started
                         // before Build is called.
                         _manager = &scene.CreateObject("GameInstaller").AddComponent<Game::GameManager>();
                         Engine::GameObject& camera = scene.CreateObject("MainCamera");
                         _camera = &camera.AddComponent<Engine::Camera>();
                         _bgCamera = &scene.CreateObject("BgCamera").AddComponent<Engine::Camera>();
                     });
    Engine::LaunchOptions options;
    options.headless = true;
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("plindor-gameplay-" + std::to_string(::getpid())))
            .string();
    _app = std::make_unique<Engine::Application>(options, _scenes);
    ASSERT_TRUE(_app->Start());
}

void GameplayFixture::TearDown()
{
    // A test that never called Build has no container. Otherwise the container goes before the
    // application, because it is bound to the manager, the cameras and the scene that the
    // application owns.
    if (_container)
    {
        _container->Dispose();
    }
    _container.reset();
    _app.reset();
    Engine::Debug::SetQuiet(false);
}

void GameplayFixture::Build(const std::vector<Board>& boards, const std::vector<std::string>& lexicon)
{
    for (std::size_t i = 0; i < boards.size(); ++i)
    {
        const Board& b = boards[i];
        // Boards are numbered from 2, so the first one passed is level 2 and the second level 3.
        const int level = static_cast<int>(i) + 2;
        _library->levels[level] =
            LevelTest::LevelJson(level, "c" + std::to_string(level), b.words,
                                 std::to_string(b.rows) + "," + std::to_string(b.columns), b.mtx);
    }
    for (const std::string& word : lexicon)
    {
        ASSERT_TRUE(_words.GetCollection<Game::Config::Lexicon>().Upsert(Game::Config::Lexicon{word}));
    }
    _container = std::make_unique<Di::Container>();
    Di::Container& c = *_container;
    using namespace Game::Entity;
    c.Install<Game::Signal::SignalInstaller>();
    // The scene is reached through the manager's own object, so both are certain to belong
    // together.
    c.Bind<Engine::Scene>().FromComponent(_manager->Object().GetScene());
    // Two databases are in use: _player holds the player's records and progress, _words the
    // content such as the word table, the lexicon and the daily sets.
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
    c.BindWithInterfaces<Game::Controllers::CameraController, Di::IInitializable, Di::IDisposable>()
        .AsSingle();
    // The view, the flights and the sound are fakes behind their interfaces, so the real manager
    // drives them while the tests read their logs.
    c.Bind<Game::Controllers::ICharacterController>().FromInstance(View);
    c.Bind<Game::Controllers::IFlutterController>().FromInstance(Flutter);
    c.Bind<Game::Controllers::IAudioController>().FromInstance(Audio);
    // Both interfaces are served by one Services object: each pointer shares its ownership and
    // shows only the one interface.
    c.Bind<Game::Controllers::IInfoMatchLog>().FromInstance(
        std::shared_ptr<Game::Controllers::IInfoMatchLog>(Services, Services.get()));
    c.Bind<Game::Controllers::ITutorialSteps>().FromInstance(
        std::shared_ptr<Game::Controllers::ITutorialSteps>(Services, Services.get()));
    c.BindWithInterfaces<Game::StageController, Di::IInitializable, Di::IDisposable>().AsSingle();
    // The manager is a component of the scene, so the container takes the existing object instead
    // of making one, and still initialises, ticks and disposes it through the interfaces named
    // here.
    c.BindWithInterfaces<Game::GameManager, Game::IGameManager, Di::IInitializable, Di::ITickable,
                         Di::IDisposable>()
        .FromComponent(*_manager);
    auto& bus = c.Resolve<Di::SignalBus>();
    // Subscribed before Initialize, so signals fired during initialisation are logged too.
    _letters = bus.Subscribe<Game::Signal::UILetterChooseSignal>(
        [this](const Game::Signal::UILetterChooseSignal& s) { Letters.push_back(s); });
    _ends = bus.Subscribe<Game::Signal::GameEndSignal>([this](const Game::Signal::GameEndSignal& s)
                                                       { Ends.push_back(s.Success); });
    // The last chance to add bindings before the container is initialised.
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
    // A fixed seed makes the stage's random choices the same in each run.
    Stage().Random().seed(7);
}

// The container ticks first, which works off the queued commands, and the application's step
// follows. A test that calls only Manager().Tick() therefore gets the commands handled without the
// scene moving on.
void GameplayFixture::Frame()
{
    _container->Tick();
    ASSERT_TRUE(_app->Step());
}

void GameplayFixture::StartLevel(int level)
{
    Game::Signal::GameStartSignal start;
    start.Level = level;
    Bus().Fire(start);
    // Runs until the start sequence has released the lock and touches are being polled. The limit
    // of 200 frames turns a start that never finishes into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 200 && (Manager().IsLocked() || !Touch().IsPolling()); ++i)
    {
        Frame();
    }
    ASSERT_FALSE(Manager().IsLocked());
}

// Performs a whole gesture by calling the manager's handlers directly, with no frame in between,
// so its commands wait in the queue until the next Frame. One move to the last cell is enough for
// a straight word: from {0, 0} to {2, 0} takes in the cell between them as well.
void GameplayFixture::Swipe(Engine::Vector2Int from, Engine::Vector2Int to)
{
    Game::Controllers::TouchData data;
    data.Phase = Game::Controllers::TouchPhase::Began;
    data.StartPosition = from;
    data.RawStartPosition = {from.x * 1.27f, (from.y + 0.5f) * 1.27f};
    Manager().OnTouchBeginHandler(data);
    // The same record is reused, so the start cell set at the press goes along with the move and
    // the release.
    data.Phase = Game::Controllers::TouchPhase::Moved;
    data.EndPosition = to;
    data.RawEndPosition = {to.x * 1.27f, (to.y + 0.5f) * 1.27f};
    Manager().OnTouchMoveHandler(data);
    data.Phase = Game::Controllers::TouchPhase::Ended;
    Manager().OnTouchEndHandler(data);
}

} // namespace GameplayTest
