// The project start-up on a headless application: its order, the logo fade and the two containers.
#include "di/Container.h"
#include "docdb/Database.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/Core/GameIdentity.h"
#include "framework/Core/ProjectContext.h"
#include "framework/Core/ProjectManager.h"
#include "framework/Core/SceneContext.h"
#include "framework/Core/ScreenCanvas.h"
#include "framework/Core/StartupReport.h"
#include "framework/Core/StartupScenes.h"
#include "framework/I18n/LanSystem.h"
#include "framework/Persist/PersistSystem.h"
#include "framework/Persist/StoredText.h"
#include "framework/UI/UISystem.h"
#include "ui/Toolkit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace
{

// Smallest record that gives the shipped word database one collection with one document. Its only
// field is the text id.
struct Lexicon
{
    std::string Id;
    PLINDOR_RECORD(Lexicon, Id)
};

// A game service that asks for the five framework services.
class GameProbe : public Di::IInitializable
{
public:
    // Runs against the scene's container, while the five services are bound in the parent project
    // container, so each lookup has to climb to the parent. The pointers stay null if this is
    // never called.
    void Inject(Di::Injector& in)
    {
        in(ProjectManager);
        in(PersistSystem);
        in(AssetBundleSystem);
        in(UISystem);
        in(LanSystem);
    }
    void Initialize() override { Initialized = true; }

    Framework::ProjectManager* ProjectManager = nullptr;
    Framework::Persist::PersistSystem* PersistSystem = nullptr;
    Framework::ABSystem::AssetBundleSystem* AssetBundleSystem = nullptr;
    Framework::UI::UISystem* UISystem = nullptr;
    Framework::I18n::LanSystem* LanSystem = nullptr;
    // Turns true only through the IInitializable call, so it shows that the scene's container ran
    // its initialisation and did not merely build the probe.
    bool Initialized = false;
};

class ProbeInstaller : public Di::Installer
{
public:
    void InstallBindings() override
    {
        // The extra binding under IInitializable is what lets the container find the probe and
        // initialise it. AsSingle makes a later Resolve<GameProbe> return that same initialised
        // object, not a fresh one with the flag still false.
        GetContainer().BindWithInterfaces<GameProbe, Di::IInitializable>().AsSingle();
    }
};

// What one frame left behind.
struct FrameState
{
    bool LoadComplete = false;
    bool LoadPending = false;
    bool GameSceneLoaded = false;
    float LogoAlpha = 0;
};

// Gives each test its own shipped and player folder and at most one application. Files have to be
// shipped before Boot, because the start-up reads them; the accessors that reach a scene or
// container go through _app and are valid only after Boot.
class Startup : public testing::Test
{
protected:
    void SetUp() override
    {
        static int counter = 0;
        // The process id separates test processes running at once, and the counter separates tests
        // within one process. The remove_all after it clears what an earlier process with the same
        // id may have left.
        _root = std::filesystem::temp_directory_path() /
                ("plindor-startup-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(Shipped());
        std::filesystem::create_directories(Writable());
        if (const char* old = std::getenv("PLINDOR_DATA_DIR"))
        {
            // Copied into a string at once, because the setenv call that follows may invalidate
            // the pointer getenv returned.
            _oldDataDir = old;
        }
        ::setenv("PLINDOR_DATA_DIR", Shipped().c_str(), 1);
        Engine::Debug::SetQuiet(true);
        // The full set of bundles is the default. A test that wants fewer calls ShipOnlyBundles
        // before Boot, which takes this link away again.
        ShipBundles();
    }

    void TearDown() override
    {
        // _app is null when a test never reached the point in Boot that creates it. The
        // application is shut down and destroyed first, while the report, toolkit and scene
        // registry it uses still exist and before its folders are deleted.
        if (_app)
        {
            _app->Shutdown();
            _app.reset();
        }
        if (_oldDataDir)
        {
            ::setenv("PLINDOR_DATA_DIR", _oldDataDir->c_str(), 1);
        }
        Engine::Debug::SetQuiet(false);
        std::filesystem::remove_all(_root);
    }

    std::filesystem::path Shipped() const { return _root / "shipped"; }
    std::filesystem::path Writable() const { return _root / "player"; }

    // The build's bundles, linked into the shipped folder.
    void ShipBundles()
    {
        // PLINDOR_DATA_DIR is here the build's macro, not the environment variable of the same
        // name that SetUp points at the shipped folder. A link avoids copying the bundles, and
        // remove_all in TearDown deletes the link without following it.
        std::filesystem::create_directory_symlink(std::filesystem::path(PLINDOR_DATA_DIR) / "AssetBundles",
                                                  Shipped() / "AssetBundles");
    }

    // A shipped folder whose platform folder holds only the named bundles of the build.
    void ShipOnlyBundles(const std::vector<std::string>& names)
    {
        const std::filesystem::path platform = Shipped() / "AssetBundles" / "Android";
        // Removes only the link made by ShipBundles. If it stayed, the folder creation and the
        // copies below would go through it into the build's own bundle folder.
        std::filesystem::remove(Shipped() / "AssetBundles");
        std::filesystem::create_directories(platform);
        for (const std::string& name : names)
        {
            std::filesystem::copy_file(
                std::filesystem::path(PLINDOR_DATA_DIR) / "AssetBundles" / "Android" / name, platform / name);
        }
    }

    void ShipWordDatabase()
    {
        // SetUp makes no WordDB folder, so this relies on Open to create it. The database is a
        // local object and closes when the method returns, before Boot lets the application open
        // the file.
        auto db = DocDb::Database::Open((Shipped() / "WordDB/Word.db").string());
        ASSERT_TRUE(db.GetCollection<Lexicon>().Insert(Lexicon{"CAT"}));
    }

    // Registers the two scenes (scene 1 installs the probe) and starts the application: frame 0.
    void Boot()
    {
        // The scene builders run when a scene loads, not here. The first one hands over the
        // fixture's own report and toolkit, so a test can read the failure text and the loaded
        // packages after the run has ended.
        _scenes.Register(0, "Startup",
                         [this](Engine::Scene& scene)
                         { Framework::BuildStartupScene(scene, _report, &_toolkit); });
        _scenes.Register(1, "Game",
                         [](Engine::Scene& scene)
                         { Framework::BuildGameScene(scene).AddInstaller<ProbeInstaller>(); });
        Engine::LaunchOptions options;
        options.identity = Framework::GameIdentity();
        options.headless = true;
        // Points the application's data folder at the test's player folder, so the copied word
        // database and WordData.db land there and vanish with _root.
        options.dataDir = Writable().string();
        _app = std::make_unique<Engine::Application>(options, _scenes);
        ASSERT_TRUE(_app->Start());
    }

    Engine::Scene& StartupScene() const { return _app->GetSceneManager().GetSceneAt(0); }
    // Checks nothing on the way: the start-up scene must hold an object named ProjectContext with
    // that component and a built container. The game scene has a container of its own, whose
    // parent is this one.
    Di::Container& ProjectContainer() const
    {
        return *StartupScene().Find("ProjectContext")->GetComponent<Framework::ProjectContext>()->Container();
    }
    Framework::Persist::PersistSystem& Persist() const
    {
        return ProjectContainer().Resolve<Framework::Persist::PersistSystem>();
    }
    Framework::ScreenPicture& Logo() const { return ProjectContainer().Resolve<Framework::ScreenPicture>(); }
    // Null until scene 1 is loaded; Observe turns that into the GameSceneLoaded flag.
    Engine::Scene* GameScene() const { return _app->GetSceneManager().FindScene(1); }

    FrameState Observe() const
    {
        return FrameState{Persist().IsLoadComplete, _app->GetSceneManager().HasPendingLoads(),
                          GameScene() != nullptr, Logo().GetColor().a};
    }

    // Runs frames (at most `limit`) and records each one; stops early when the run ends.
    std::vector<FrameState> Run(int limit)
    {
        // The state before any step is entry 0, so entry i is the state after i steps. A full
        // Run(30) gives 31 entries. If the k-th step reports the end, its state is not recorded
        // and k entries remain, so a size below 30 proves an early end.
        std::vector<FrameState> frames{Observe()};
        for (int i = 0; i < limit; ++i)
        {
            if (!_app->Step())
            {
                break;
            }
            frames.push_back(Observe());
        }
        return frames;
    }

    std::filesystem::path _root;
    std::optional<std::string> _oldDataDir;
    Framework::StartupReport _report;
    Gui::Toolkit _toolkit;
    Engine::SceneRegistry _scenes;
    std::unique_ptr<Engine::Application> _app;
};

// The member pointer selects which flag to search, so one loop serves all three. Gives the index
// of the first frame with the flag set, or -1 when it never was; callers must rule out -1 before
// doing arithmetic with it.
int FirstFrame(const std::vector<FrameState>& frames, bool FrameState::*flag)
{
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        if (frames[i].*flag)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

TEST_F(Startup, GameSceneNeverLoadsInTheStartupFrame)
{
    ShipWordDatabase();
    Boot();
    // No step has run yet, so this is what Boot alone left behind. Even with a valid word database
    // at hand, loading may not finish inside the start call, and the game scene may not be
    // requested there either.
    const FrameState first = Observe();
    EXPECT_FALSE(first.LoadComplete);
    EXPECT_FALSE(first.LoadPending);
    EXPECT_FALSE(first.GameSceneLoaded);
}

TEST_F(Startup, LoadStartsInTheFirstFrameTheFlagIsSeen)
{
    ShipWordDatabase();
    Boot();
    const auto frames = Run(10);
    const int complete = FirstFrame(frames, &FrameState::LoadComplete);
    const int pending = FirstFrame(frames, &FrameState::LoadPending);
    // Rules out both frame 0 and the -1 of a flag never seen. With -1 the next check would expect
    // the pending load in frame 0, which says nothing about the real order.
    ASSERT_GE(complete, 1);
    // The routine that waits was started first, so it sees the flag at its next test, one frame on.
    EXPECT_EQ(pending, complete + 1);
    // A requested scene appears one frame after the request. If the flag is first seen in frame 2,
    // the load is pending in frame 3 and the scene is there in frame 4.
    EXPECT_EQ(FirstFrame(frames, &FrameState::GameSceneLoaded), pending + 1);
}

TEST_F(Startup, LogoFadesOnlyAfterTheGameSceneLoaded)
{
    ShipWordDatabase();
    Boot();
    // Has to be long enough for loading and the whole fade, since the alpha is expected to be
    // exactly 0 at the end.
    const auto frames = Run(60);
    const int loaded = FirstFrame(frames, &FrameState::GameSceneLoaded);
    ASSERT_GT(loaded, 0);
    // The frame in which the game scene appears is included: the logo must still be opaque there,
    // so the player never sees a half-built scene through it.
    for (int i = 0; i <= loaded; ++i)
    {
        EXPECT_EQ(frames[static_cast<std::size_t>(i)].LogoAlpha, 1.0f) << "frame " << i;
    }
    for (std::size_t i = static_cast<std::size_t>(loaded) + 1; i < frames.size(); ++i)
    {
        EXPECT_LE(frames[i].LogoAlpha, frames[i - 1].LogoAlpha) << "frame " << i;
    }
    // The loop above also accepts a logo that never fades, because it allows equal values. This
    // check demands that the fade starts in the very next frame after the scene loaded.
    EXPECT_LT(frames[static_cast<std::size_t>(loaded) + 1].LogoAlpha, 1.0f);
    // Read from the picture itself because FrameState keeps only the alpha. The fade may change
    // nothing but the alpha, so the other three channels must still be 1.
    const Engine::Color last = Logo().GetColor();
    EXPECT_EQ(last.a, 0.0f);
    EXPECT_EQ(last.r, 1.0f);
    EXPECT_EQ(last.g, 1.0f);
    EXPECT_EQ(last.b, 1.0f);
    EXPECT_FALSE(_report.Failed());
}

TEST_F(Startup, MissingWordDatabaseWithoutACopyEndsTheRunWithAReport)
{
    // ShipWordDatabase is left out on purpose, and the fresh player folder holds no earlier copy
    // to fall back on.
    Boot();
    const auto frames = Run(30);
    EXPECT_LT(frames.size(), 30u) << "the run did not end";
    EXPECT_EQ(FirstFrame(frames, &FrameState::GameSceneLoaded), -1);
    ASSERT_TRUE(_report.Failed());
    EXPECT_NE(_report.Failure().find("the word database cannot be used"), std::string::npos)
        << _report.Failure();
}

TEST_F(Startup, UnopenablePlayerDatabaseEndsTheRunWithAReport)
{
    ShipWordDatabase();
    // Bytes without a SQLite header, so the file cannot be opened as a database. The same string
    // is compared with the file at the end, to show that a damaged save is neither replaced nor
    // emptied.
    const std::string garbage(8192, 'x');
    std::ofstream(Writable() / "WordData.db", std::ios::binary) << garbage;
    Boot();
    const auto frames = Run(30);
    EXPECT_LT(frames.size(), 30u) << "the run did not end";
    EXPECT_EQ(FirstFrame(frames, &FrameState::GameSceneLoaded), -1);
    ASSERT_TRUE(_report.Failed());
    // The report has to name the full path of the file, which tells this failure apart from one of
    // the word database.
    EXPECT_NE(_report.Failure().find((Writable() / "WordData.db").string()), std::string::npos);
    std::ifstream in(Writable() / "WordData.db", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

TEST_F(Startup, GameServiceReceivesTheFrameworkServices)
{
    ShipWordDatabase();
    Boot();
    Run(10);
    // Stops the test here if ten frames were not enough, because the lines below dereference the
    // scene.
    ASSERT_NE(GameScene(), nullptr);
    auto* context = GameScene()->Find("SceneContext")->GetComponent<Framework::SceneContext>();
    ASSERT_NE(context->Container(), nullptr);
    EXPECT_EQ(context->Container()->Parent(), &ProjectContainer());
    auto& probe = context->Container()->Resolve<GameProbe>();
    EXPECT_TRUE(probe.Initialized);
    // Addresses are compared, not contents: a second instance created in the scene's container
    // would look the same but would not share the project's state.
    EXPECT_EQ(probe.ProjectManager, &ProjectContainer().Resolve<Framework::ProjectManager>());
    EXPECT_EQ(probe.PersistSystem, &Persist());
    EXPECT_EQ(probe.AssetBundleSystem, &ProjectContainer().Resolve<Framework::ABSystem::AssetBundleSystem>());
    EXPECT_EQ(probe.UISystem, &ProjectContainer().Resolve<Framework::UI::UISystem>());
    EXPECT_EQ(probe.LanSystem, &ProjectContainer().Resolve<Framework::I18n::LanSystem>());
}

TEST_F(Startup, ProjectContainerHoldsTheRunsSettings)
{
    ShipWordDatabase();
    Boot();
    // The container must hand out the application's own settings object. With a copy, a change
    // made through one would not show in the other.
    EXPECT_EQ(&ProjectContainer().Resolve<Engine::Settings>(), &_app->GetSettings());
}

TEST_F(Startup, PanelPackagesLoadThroughTheAssetSystemIntoTheRunsToolkit)
{
    ShipWordDatabase();
    Boot();
    EXPECT_EQ(&ProjectContainer().Resolve<Gui::Toolkit>(), &_toolkit);
    auto& ui = ProjectContainer().Resolve<Framework::UI::UISystem>();
    // AddPackage takes the asset path, while the toolkit and PackageHolders use the short package
    // name, the last part of that path. One AddPackage leaves exactly one holder.
    ASSERT_NE(ui.AddPackage("UIPackages/PkgLoading/PkgLoading"), nullptr);
    EXPECT_NE(_toolkit.GetPackageByName("PkgLoading"), nullptr);
    EXPECT_EQ(ui.PackageHolders("PkgLoading"), 1);
}

// A shipped folder with only some of the build's bundles, and the start-up error it must give.
struct BundleCase
{
    std::vector<std::string> bundles;
    // Searched for as a part of the report's failure text, so the report may add words around it.
    std::string error;
};

// Adds the bundle case to the Startup fixture; set-up and folders stay the same.
class StartupWithoutManifests : public Startup, public testing::WithParamInterface<BundleCase>
{
};

// The run ends at once with the asset system's error in the report, before the game scene loads
// and before the loading screen shows.
TEST_P(StartupWithoutManifests, EndTheRunWithTheError)
{
    ShipWordDatabase();
    // Must come before Boot, as the bundles are read during start-up. The word database is shipped
    // as well, so that only the bundles can be the cause of the failure.
    ShipOnlyBundles(GetParam().bundles);
    Boot();
    const auto frames = Run(30);
    // Fewer than three entries means that the run ended by its second step, see Run.
    EXPECT_LT(frames.size(), 3u) << "the run did not end";
    EXPECT_EQ(FirstFrame(frames, &FrameState::GameSceneLoaded), -1);
    ASSERT_TRUE(_report.Failed());
    EXPECT_NE(_report.Failure().find(GetParam().error), std::string::npos) << _report.Failure();
}

// The cases show the order of the checks. Without the "Android" bundle the first error comes up,
// whether "manifest" is there or not; with "Android" alone the start gets one check further and
// fails on the assets manifest.
INSTANTIATE_TEST_SUITE_P(Bundles, StartupWithoutManifests,
                         testing::Values(BundleCase{{}, "bundle manifest not exist."},
                                         BundleCase{{"manifest"}, "bundle manifest not exist."},
                                         BundleCase{{"Android"}, "assets manifest not exist."}));
