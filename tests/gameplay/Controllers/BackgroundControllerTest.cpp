// The theme background controller on the shipped bundles: the theme's scene or the generic one,
// theme swaps that give every asset back, the plates' gates and sizes.
#include "gameplay/Controllers/BackgroundController.h"

#include "../../data/Entity/PlayerFixture.h"
#include "../Effect/Background/BackgroundTestApp.h"
#include "LogCapture.h"
#include "assets/BundleArchive.h"
#include "assets/BundleManifest.h"
#include "assets/ContentHash.h"
#include "data/SDK/Word.h"
#include "engine/RoutineHost.h"
#include "engine/SpriteRenderer.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "gameplay/Controllers/IBackgroundCamera.h"
#include "gameplay/Effect/Background/BaseBg.h"
#include "gameplay/Effect/Background/ThemeScenes.h"
#include "gameplay/IGameManager.h"
#include "gameplay/UI/IUIState.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
using Framework::ABSystem::AssetBundleSystem;
using Game::Controllers::BackgroundController;
using Game::Effect::Background::BaseBg;

// The background factor is fixed at 0.75, which tests find again as the scene's scale. The two
// plate factors can be set, and every bottom height the controller sends is kept in order.
class FakeCamera : public Game::Controllers::IBackgroundCamera
{
public:
    float BgScaleFactor() const override { return 0.75f; }
    float ScaleBgX() const override { return scaleX; }
    float ScaleBgY() const override { return scaleY; }
    void SetBottomPos(float h) override { bottoms.push_back(h); }
    float scaleX = 0.5f;
    float scaleY = 0.5f;
    std::vector<float> bottoms;
};

// Only the started flag carries meaning. Routines handed to StartRoutine are dropped and an empty
// handle comes back, so tests that need a running routine start it on a RoutineHost of their own.
class FakeGameManager : public Game::IGameManager
{
public:
    bool IsGameStart() const override { return started; }
    Engine::RoutineHandle StartRoutine(Engine::Routine) override { return {}; }
    void StopRoutine(Engine::RoutineHandle) override {}
    void StopAllRoutines() override {}
    bool started = false;
};

// The only panel this fake knows is "Game". Any other name is reported as closed, whatever the
// flag says.
class FakeUI : public Game::UI::IUIState
{
public:
    bool HasUI(const std::string& name) const override { return name == "Game" && gamePanel; }
    bool gamePanel = false;
};

// The theme id and the background id are separate numbers, and several rows below make them differ
// so that a mix-up of the two would show.
std::shared_ptr<ThemeConfigData> Theme(int id, int bgid)
{
    auto row = std::make_shared<ThemeConfigData>();
    row->id = id;
    row->bgid = bgid;
    row->platformcolor = 1;
    return row;
}

// The level-content library as far as the scenes' pause reports reach it.
class PauseRecorder final : public TarnelSDK::IWordSDK
{
public:
    // The list is held by reference and belongs to the fixture, so it has to outlive the recorder.
    explicit PauseRecorder(std::vector<std::string>& calls) : _calls(calls) {}
    std::string initSDK(const std::string&, const std::string&) override { return {}; }
    std::string getPlatformName() override { return "Test"; }
    void RunCallbackAfterAppFocus(bool) override {}
    void Log(const TarnelSDK::MessageMap&) override {}
    void Event(const TarnelSDK::MessageMap&) override {}
    void LogGameStart(const TarnelSDK::MessageMap&) override {}
    void LogGameEnd(const TarnelSDK::MessageMap&) override {}
    // The pause and resume calls are the only ones recorded. The rest do nothing or return empty
    // text.
    void LogGamePause() override { _calls.push_back("pause"); }
    void LogGameResume() override { _calls.push_back("resume"); }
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
    std::string GetGiftInfo(const TarnelSDK::MessageMap&) override { return {}; }
    std::string GetUniqInfo() override { return {}; }

private:
    std::vector<std::string>& _calls;
};

// The fixture runs the real controller on the shipped bundles, with fakes for the camera, the game
// manager and the UI. Themes are swapped by firing a signal on the bus, and tests then run frames
// and check the current scene, the scene count and the asset references.
class Backgrounds : public PlayerTest::PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // Themes 1 and 2 have scenes of their own, theme 7 has only picture 4, and theme 9 has
        // neither scene nor picture. The rows must be there before Initialize, which already puts
        // up theme 1's scene.
        Themes->dataArray = {Theme(1, 1), Theme(2, 2), Theme(7, 4), Theme(9, 9999)};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _runtime = std::make_unique<BackgroundTest::Runtime>(std::string("controller.") + info->name());
        Start();
        auto& bus = Live<Di::SignalBus>();
        // The signal is declared before the controller is initialized and before the plate tests
        // fire it.
        bus.DeclareSignal<Game::Signal::UIPanelSwitchWindowSignal>();
        _assets->Initialize();
        // The test's bindings go into a child container on top of the game's. The controller finds
        // the fakes here and still shares the game's signal bus, which is how Swap reaches it.
        _child = GameContainer().CreateChild();
        _child->Bind<AssetBundleSystem>().FromInstance(_assets);
        _child->Bind<Engine::Scene>().FromComponent(_runtime->Scene());
        _child->Bind<Tween::TweenManager>().FromComponent(_runtime->tweens);
        _child->Bind<Game::Controllers::IBackgroundCamera>().FromInstance(_camera);
        _child->Bind<Game::IGameManager>().FromInstance(_game);
        _child->Bind<Game::UI::IUIState>().FromInstance(_ui);
        _child->Bind<TarnelSDK::Word>().FromInstance(_word);
        _child->Bind<BackgroundController>().AsSingle();
        // The container owns the controller. This pointer is dead once _child is reset.
        Controller = &_child->Resolve<BackgroundController>();
        Controller->Initialize();
    }
    void TearDown() override
    {
        // The controller is disposed while the bus, scene and assets still exist. Its container
        // goes next, then the game, and the runtime last of these, since the container's bindings
        // point at the runtime's scene and tweens.
        Controller->Dispose();
        _child.reset();
        Stop();
        _runtime.reset();
        PlayerFixture::TearDown();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The engine and the asset system advance in turn, one step each per frame. Running
            // all engine frames first would leave the asset system behind until the end.
            _runtime->Frames(1);
            _assets->Tick();
        }
    }
    // The references are added up over every handle with this path, so an asset that is not loaded
    // counts as 0.
    int References(const std::string& key) const
    {
        int total = 0;
        for (const auto& asset : _assets->Assets())
            if (asset->AssetPath() == key)
                total += asset->References();
        return total;
    }
    // The second value is a theme id, not a background id: Swap(7) leads to background 4.
    void Swap(int theme) { Live<Di::SignalBus>().Fire(Game::Signal::UIThemeSignal{0, theme}); }

    std::unique_ptr<BackgroundTest::Runtime> _runtime;
    // BareTemplateBackgrounds puts another system in this pointer from its constructor, which
    // works because SetUp is the first to use it.
    std::shared_ptr<AssetBundleSystem> _assets = std::make_shared<AssetBundleSystem>(PLINDOR_DATA_DIR);
    std::shared_ptr<FakeCamera> _camera = std::make_shared<FakeCamera>();
    std::shared_ptr<FakeGameManager> _game = std::make_shared<FakeGameManager>();
    std::shared_ptr<FakeUI> _ui = std::make_shared<FakeUI>();
    // This list is declared before _word, whose recorder refers to it. Members are destroyed in
    // reverse order, so the list goes last.
    std::vector<std::string> libraryCalls;
    std::shared_ptr<TarnelSDK::Word> _word =
        std::make_shared<TarnelSDK::Word>(std::make_unique<PauseRecorder>(libraryCalls));
    std::unique_ptr<Di::Container> _child;
    BackgroundController* Controller = nullptr;
};

// The shipped bundles, plus one that holds "BackGround77.prefab": a template of a theme
// background whose root has no BaseBg. A folder of its own, removed at the end.
class BundlesWithABareTemplate
{
public:
    static constexpr int BareBgId = 77;

    BundlesWithABareTemplate()
    {
        namespace fs = std::filesystem;
        // The process id keeps test programs that run at the same time apart, and the counter does
        // the same for several objects in one process.
        static int counter = 0;
        _root = fs::temp_directory_path() /
                ("plindor-bare-bg-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A process that ended early may have left a folder with the same name behind, since
        // process ids are reused.
        fs::remove_all(_root);
        const fs::path shipped = fs::path(PLINDOR_DATA_DIR) / "AssetBundles" / "Android";
        const fs::path folder = _root / "AssetBundles" / "Android";
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(shipped))
        {
            const std::string name = entry.path().filename().string();
            // The shipped bundles are linked, not copied. These two names are left out because
            // both files are written anew below, and writing through a link would change the
            // shipped file itself.
            if (name != "Android" && name != "manifest")
            {
                fs::create_symlink(entry.path(), folder / name);
            }
        }
        // The root object has a child with a sprite but no BaseBg component anywhere, which is the
        // case under test.
        Write(folder / "prefab_bare", "BackGround77.prefab",
              R"(<prefab><object name="BackGround77"><object name="Picture">)"
              R"(<component type="SpriteRenderer" size="7.2 12.8"/></object></object></prefab>)");
        // The asset map with the new template in its own bundle; the manifest bundle has no hash.
        auto map = Assets::BundleArchive::OpenFile((shipped / "manifest").string());
        // If the shipped map can't be read, the text stays empty and the new map holds just the
        // one entry added below.
        auto mapText = map ? map->Read("Manifest.txt") : std::nullopt;
        std::string text = mapText ? std::string(mapText->begin(), mapText->end()) : std::string();
        // An entry is the bundle's name with a colon, then a line with a tab and the asset's path.
        // The path comes from the controller's own function, so it is the one the controller will
        // ask for.
        text += "prefab_bare:\n\t" + BackgroundController::GetBackGroundPrefabPath(BareBgId) + "\n";
        Write(folder / "manifest", "Manifest.txt", text);
        auto platform = Assets::BundleArchive::OpenFile((shipped / "Android").string());
        auto platformText = platform ? platform->Read(Assets::BundleManifest::AssetName) : std::nullopt;
        // Parse is given a view into platformText, which stays alive until the constructor ends.
        auto manifest = platformText
                            ? Assets::BundleManifest::Parse(std::string_view(
                                  reinterpret_cast<const char*>(platformText->data()), platformText->size()))
                            : std::nullopt;
        // Without a readable shipped manifest no Android bundle is written, and the constructor
        // still finishes without an error.
        if (manifest)
        {
            // The hash is taken from the finished file, so prefab_bare has to be written before
            // this point. A file that can't be hashed gets an empty hash.
            manifest->Add({"prefab_bare",
                           Assets::ContentHash::OfFile((folder / "prefab_bare").string()).value_or(""),
                           {},
                           ""});
            Write(folder / "Android", Assets::BundleManifest::AssetName, manifest->Serialize());
        }
    }
    ~BundlesWithABareTemplate()
    {
        // With an error code the call reports failure without throwing, as a destructor needs. A
        // folder that can't be removed is simply left behind.
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    std::string DataFolder() const { return _root.string(); }

private:
    // Each call makes a complete archive with a single entry, so a bundle written here holds
    // nothing else.
    static void Write(const std::filesystem::path& bundle, const std::string& entry,
                      const std::string& content)
    {
        Assets::BundleArchiveWriter writer;
        writer.Add(entry, std::vector<std::uint8_t>(content.begin(), content.end()), true);
        writer.WriteFile(bundle.string());
    }

    std::filesystem::path _root;
};

// A theme whose background template has no BaseBg.
class BareTemplateBackgrounds : public Backgrounds
{
protected:
    // _bundles is a member, so it is fully built before this body runs and its folder can be
    // handed to the new asset system.
    BareTemplateBackgrounds() { _assets = std::make_shared<AssetBundleSystem>(_bundles.DataFolder()); }
    void SetUp() override
    {
        Backgrounds::SetUp();
        // The row is added after the controller's Initialize. The later swap still finds it,
        // because the theme is looked up when the signal comes.
        Themes->dataArray.push_back(Theme(11, BundlesWithABareTemplate::BareBgId));
    }

    BundlesWithABareTemplate _bundles;
};

// The template is dropped and its assets given back; the generic scene takes its place with the
// theme's picture (none here), and the swap is logged as a warning.
TEST_F(BareTemplateBackgrounds, ATemplateWithoutBaseBgGivesWayToTheGenericScene)
{
    const std::string bare =
        BackgroundController::GetBackGroundPrefabPath(BundlesWithABareTemplate::BareBgId);
    // If the template were unknown to the manifest, the generic scene would appear for that plain
    // reason and the test would say nothing about a missing BaseBg.
    ASSERT_TRUE(_assets->GetManifest().ContainsAsset(bare));
    TestSupport::LogCapture log;
    Swap(11);
    BaseBg* generic = Controller->CurrentBg();
    ASSERT_NE(generic, nullptr);
    EXPECT_TRUE(generic->IsCommon);
    // The generic scene is named after the theme's background id, so the name alone does not tell
    // it from a scene of the theme's own. IsCommon does.
    EXPECT_EQ(generic->Object().Name(), "BackGround77");
    EXPECT_EQ(generic->BackGround->GetSprite().texture, nullptr);
    const std::vector<std::string> warnings = log.Texts(Engine::LogType::Warning);
    EXPECT_NE(
        std::find(warnings.begin(), warnings.end(),
                  "BackgroundController: " + bare + " has no BaseBg; the generic background takes its place"),
        warnings.end());
    // These frames outlast the fade, so the old scene is gone. Both the rejected template and
    // theme 1's scene must then have no references left.
    Frames(45);
    EXPECT_EQ(Controller->SceneCount(), 1u);
    EXPECT_EQ(Controller->CurrentBg(), generic);
    EXPECT_EQ(References(bare), 0);
    EXPECT_EQ(References(BackgroundController::GetBackGroundPrefabPath(1)), 0);
    // Back to a theme with a scene of its own.
    Swap(1);
    Frames(45);
    ASSERT_NE(Controller->CurrentBg(), nullptr);
    EXPECT_FALSE(Controller->CurrentBg()->IsCommon);
}

// The scenes' `life` script is given a pause reporter that tells the level-content library of the
// app's pause and resumption.
TEST_F(Backgrounds, TheScenesPauseReporterTellsTheLevelContentLibrary)
{
    const auto& report = Controller->Services().reportPause;
    // An empty function would throw when called, so the test stops here if no reporter was set.
    ASSERT_TRUE(report);
    report(true);
    report(false);
    EXPECT_EQ(libraryCalls, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(Backgrounds, AThemeWithAScenePlaysItAndOneWithoutShowsItsPictureOnTheGenericScene)
{
    BaseBg* first = Controller->CurrentBg();
    ASSERT_NE(first, nullptr);
    // The cast checks that the component is the theme's own class and not merely some BaseBg.
    EXPECT_NE(dynamic_cast<Game::Effect::Background::BackGround1*>(first), nullptr);
    EXPECT_FALSE(first->IsCommon);
    EXPECT_EQ(first->Object().Name(), "BackGround1");
    EXPECT_EQ(first->GetTransform().LocalScale(), (Engine::Vector3{0.75f, 0.75f, 0.75f}));

    // Theme 7 has background id 4, so the generic scene is called BackGround4 and carries that
    // picture.
    Swap(7);
    BaseBg* generic = Controller->CurrentBg();
    ASSERT_NE(generic, nullptr);
    EXPECT_TRUE(generic->IsCommon);
    EXPECT_EQ(generic->Object().Name(), "BackGround4");
    ASSERT_NE(generic->BackGround, nullptr);
    EXPECT_NE(generic->BackGround->GetSprite().texture, nullptr);

    Swap(9); // neither a scene nor a picture: the generic scene shows no picture
    ASSERT_NE(Controller->CurrentBg(), nullptr);
    EXPECT_TRUE(Controller->CurrentBg()->IsCommon);
    EXPECT_EQ(Controller->CurrentBg()->BackGround->GetSprite().texture, nullptr);
}

TEST_F(Backgrounds, ASwapFadesTheOldSceneOutDestroysItAndGivesItsAssetsBack)
{
    const std::string scene1 = BackgroundController::GetBackGroundPrefabPath(1);
    const std::string cloud = "Assets/AssetBundle/Texture/Background/s1_cloud_a.png";
    EXPECT_EQ(References(scene1), 1);
    // Several sprites of the scene may share this picture, so the count is at least one and not
    // exactly one. After the fade it must be 0 all the same.
    EXPECT_GE(References(cloud), 1);
    // The bottom plates belong to the controller and outlive a scene. Their count is noted before
    // the swap and must be the same afterwards.
    const int plates = References("Assets/AssetBundle/Texture/BottomA.png");
    Swap(2);
    EXPECT_EQ(Controller->SceneCount(), 2u);
    Frames(15); // half-way: both scenes show
    EXPECT_EQ(Controller->SceneCount(), 2u);
    Frames(30);
    EXPECT_EQ(Controller->SceneCount(), 1u);
    EXPECT_EQ(References(scene1), 0);
    EXPECT_EQ(References(cloud), 0);
    EXPECT_EQ(References("Assets/AssetBundle/Texture/BottomA.png"), plates);
    // The swaps go 7, 2, 7, 2, with 40 frames each for the old scene to leave. The last one is
    // theme 2, so picture 4 ends with no references and scene 2 with exactly one, however often
    // each was loaded.
    for (int i = 0; i < 4; ++i)
    {
        Swap(i % 2 == 0 ? 7 : 2);
        Frames(40);
    }
    EXPECT_EQ(Controller->SceneCount(), 1u);
    EXPECT_EQ(References(BackgroundController::GetBackGroundPath(4)), 0);
    EXPECT_EQ(References(BackgroundController::GetBackGroundPrefabPath(2)), 1);
}

TEST_F(Backgrounds, AnExitKilledFromOutsideStillDestroysTheOldScene)
{
    Swap(2);
    Frames(5);
    // The fade is cut off after five frames and does not reach its end. The old scene's removal
    // must therefore not depend on the fade being completed.
    _runtime->tweens.KillAll();
    Frames(3);
    EXPECT_EQ(Controller->SceneCount(), 1u);
    EXPECT_EQ(References(BackgroundController::GetBackGroundPrefabPath(1)), 0);
}

TEST_F(Backgrounds, PlateGates)
{
    // The first field is the state before the signal. The next two are the gates as the signal
    // finds them, and mainToWindow tells a window opening from one closing.
    struct Row
    {
        bool shown;
        bool gameStarted;
        bool gamePanel;
        bool mainToWindow;
        bool shownAfter;
    };
    const Row rows[] = {
        // A window over the view hides shown plates, also when no level runs.
        {true, false, false, true, false},
        {true, true, false, true, false},
        {false, true, false, true, false},
        // Closing a window shows them again only while a level runs or the game panel is open.
        {false, false, false, false, false},
        {false, true, false, false, true},
        {false, false, true, false, true},
        {true, false, false, false, true},
    };
    for (const Row& row : rows)
    {
        // For a row that begins shown, both gates are opened first so that ShowBottom can take
        // effect. The row's own values replace them just before the signal.
        _game->started = row.shown;
        _ui->gamePanel = row.shown;
        if (row.shown)
            Controller->ShowBottom();
        else
            Controller->HideBottom(true);
        // Ten frames let the fade of the starting state finish, so the next one begins from a
        // settled alpha.
        Frames(10);
        ASSERT_EQ(Controller->IsBottomShown(), row.shown);
        _game->started = row.gameStarted;
        _ui->gamePanel = row.gamePanel;
        Live<Di::SignalBus>().Fire(Game::Signal::UIPanelSwitchWindowSignal(row.mainToWindow));
        // The shown state changes as soon as the signal is fired. The plates' alpha follows and is
        // checked ten frames later.
        EXPECT_EQ(Controller->IsBottomShown(), row.shownAfter)
            << row.shown << row.gameStarted << row.gamePanel << row.mainToWindow;
        Frames(10);
        EXPECT_FLOAT_EQ(Controller->BottomA()->GetColor().a, row.shownAfter ? 1.0f : 0.0f);
    }
    // Leaving a level hides them only while it runs, unless forced.
    _game->started = false;
    // The table's last row leaves the plates shown, and these checks rely on that. A new last row
    // must end the same way.
    Controller->HideBottom(false);
    EXPECT_TRUE(Controller->IsBottomShown());
    _game->started = true;
    Controller->HideBottom(false);
    EXPECT_FALSE(Controller->IsBottomShown());
}

TEST_F(Backgrounds, AWindowDuringTheFadeInStopsItAndFadesOutFromThere)
{
    _game->started = true;
    // The fake game manager drops routines, so the fade needs a real host in the scene to be
    // driven by the frames.
    auto& host = _runtime->Scene().CreateObject("Host").AddComponent<Engine::RoutineHost>();
    const auto fade = host.StartRoutine(Controller->BottomFade());
    Frames(30);
    const float halfWay = Controller->BottomB()->GetColor().a;
    // The fade-in lasts a second, 60 frames, so 30 frames bring the alpha to about 0.5. The
    // tolerance of 0.05 allows for three frames either way.
    EXPECT_NEAR(halfWay, 0.5f, 0.05f);
    Controller->HideBottom(true);
    Frames(1);
    EXPECT_LT(Controller->BottomB()->GetColor().a, halfWay);
    Frames(10);
    EXPECT_EQ(Controller->BottomB()->GetColor().a, 0);
    EXPECT_TRUE(host.IsRunning(fade));
    // Hiding stops the fade but not the routine's wait. After 30 + 1 + 10 = 41 frames it still
    // runs, and 25 more make 66, past its 60.
    Frames(25);
    EXPECT_FALSE(host.IsRunning(fade)); // the routine ends after its second
}

TEST_F(Backgrounds, ASecondFadeInFadesNothingAndStillWaitsASecond)
{
    _game->started = true;
    auto& host = _runtime->Scene().CreateObject("Host").AddComponent<Engine::RoutineHost>();
    host.StartRoutine(Controller->BottomFade());
    // Seventy frames are more than the fade's second, so the first routine is over and the plates
    // are fully visible.
    Frames(70);
    ASSERT_EQ(Controller->BottomA()->GetColor().a, 1);
    const int before = _runtime->tweens.ActiveCount();
    const auto second = host.StartRoutine(Controller->BottomFade());
    // An unchanged number of tweens shows that the second call started no fade of its own.
    EXPECT_EQ(_runtime->tweens.ActiveCount(), before);
    // The wait must last its full second even with nothing to fade: still running after 55 frames,
    // finished after 65.
    Frames(55);
    EXPECT_TRUE(host.IsRunning(second));
    Frames(10);
    EXPECT_FALSE(host.IsRunning(second));
}

TEST_F(Backgrounds, ResizeBottomWithAndWithoutTheBanner)
{
    // The case without the banner has to come first, because the raised UnlockMaxLevel is not set
    // back within the test.
    for (bool banner : {false, true})
    {
        if (banner)
        {
            Live<Game::Entity::GlobalEntity>().UnlockMaxLevel = 30;
        }
        // This makes sure that level 30 really turns the banner on, so that each pass tests the
        // case it is meant for.
        ASSERT_EQ(Gdc->ShowBanner(), banner);
        _camera->scaleX = 0.5f;
        _camera->scaleY = 0.6f; // not 9:16: the plates follow the camera band's factor
        Controller->ResizeBottom();
        const float h = banner ? 350.0f : 240.0f;
        EXPECT_EQ(_camera->bottoms.back(), h);
        const Engine::Vector3 scale = Controller->BottomB()->GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(scale.x, 100);
        // With h = 240 the scale is 240 * 0.5 / 131, about 0.916, and with the banner's 350 it is
        // about 1.336. Had scaleY's 0.6 been used, the first would be about 1.099, so the unequal
        // factors show which one was taken.
        EXPECT_FLOAT_EQ(scale.y, h * 0.5f / 131);
        EXPECT_EQ(Controller->BottomA()->GetTransform().LocalPosition(), (Engine::Vector3{0, 0, 0}));
        const float heightA = Controller->BottomA()->Size().y;
        // Plate B's centre lies half of plate A's height below A's centre, that is, on A's lower
        // edge.
        EXPECT_FLOAT_EQ(Controller->BottomB()->GetTransform().LocalPosition().y, -heightA / 2);
        // Plate B's upper half is h screen pixels: the band the camera keeps free.
        const float shownPixels = Controller->BottomB()->Size().y * scale.y / 2 * 100;
        // At 100 pixels per unit, half of the scaled plate gives 120 for h = 240 and 175 for h =
        // 350. This ties the 131 in the scale to half the plate's height in pixels, so a plate
        // picture of another height would fail here.
        EXPECT_NEAR(shownPixels, h * 0.5f, 1e-3);
    }
}

} // namespace
