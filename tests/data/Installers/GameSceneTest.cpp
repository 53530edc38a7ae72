// The game scene's composition: installers in order, pools filled from their templates,
// sheets and word tables bound, and the life-cycle rules of the bindings.
#include "GameSceneRun.h"
#include "data/Config/ConfigController.h"
#include "data/Config/ConfigSheets.h"
#include "data/Controllers/SpriteController.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Installers/GameInstaller.h"
#include "data/Installers/TemplatePool.h"
#include "data/SDK/Word.h"
#include "di/Container.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/LaunchOptions.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/Core/GameIdentity.h"
#include "framework/Core/SceneContext.h"
#include "framework/Core/StartupReport.h"
#include "framework/Core/StartupScenes.h"
#include "gameplay/Controllers/TutorialController.h"
#include "services/Controllers/ADController.h"
#include "services/Controllers/GiftController.h"
#include "services/Controllers/InduceController.h"
#include "services/Controllers/InfoController.h"
#include "services/Controllers/LimitGiftController.h"
#include "services/Controllers/NotificationController.h"
#include "services/Controllers/ToolController.h"
#include "services/SDK/AnalysisController.h"
#include "services/SDK/PurchaseController.h"
#include "services/SDK/UserController.h"
#include "ui/Toolkit.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Boots a whole game scene for each test, so changes one test makes to the container or the player
// do not reach the next.
class GameSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The quiet switch is global, not part of the run; it is set before booting and TearDown
        // has to undo it for the tests that follow.
        Engine::Debug::SetQuiet(true);
        _run = std::make_unique<TestSupport::GameSceneRun>();
        TestSupport::GameSceneRun::Options options;
        options.gameIdentity = true;
        options.bootFrames = 30;
        // A failed boot ends SetUp here and the test body is skipped, but TearDown still runs. It
        // therefore uses only _run and leaves _app and _root alone.
        ASSERT_TRUE(_run->Boot(_toolkit, options));
        // Borrowed from _run and valid only until TearDown resets it.
        _app = &_run->App();
        _root = _run->Root();
    }

    void TearDown() override
    {
        _run.reset();
        Engine::Debug::SetQuiet(false);
    }

    Di::Container* GameContainer() const { return _run->Container(); }

    // Declared before _run because booting takes it by reference; members are destroyed in reverse
    // order, so the toolkit outlives the run.
    Gui::Toolkit _toolkit;
    std::unique_ptr<TestSupport::GameSceneRun> _run;
    Engine::Application* _app = nullptr;
    std::filesystem::path _root;
};
} // namespace

TEST_F(GameSceneTest, RunsTheInstallersInTheirOrder)
{
    // The installers the game scene's container actually ran, in the order they started.
    std::vector<std::string> ran;
    for (const std::string& name : GameContainer()->InstallerNames())
    {
        // Keeps what follows the last "::", so "Game::UIInstaller" becomes "UIInstaller". This
        // relies on the names being qualified.
        ran.push_back(name.substr(name.rfind("::") + 2));
    }
    // The whole list is compared, so an added, missing or moved installer fails the test and the
    // list must change with it.
    EXPECT_EQ(ran, (std::vector<std::string>{"GameInstaller", "SignalInstaller", "SignalBusInstaller",
                                             "SDKInstaller", "EntityInstaller", "ConfigInstaller",
                                             "TouchInstaller", "OtherInstaller", "UIInstaller",
                                             "CharacterInstaller", "FlutterInstaller", "EffectInstaller"}));
}

TEST_F(GameSceneTest, PoolsHoldTheirInitialObjectsForTheirReceiversOnly)
{
    Di::Container& container = *GameContainer();
    // Only the board view, the flying letters and the stage receive the pools.
    EXPECT_EQ(container.TryResolve<Game::CharacterNodePool>(), nullptr);
    // TryResolve answers null for a binding this container cannot hand out, which is the expected
    // result for these pools.
    EXPECT_EQ(container.TryResolve<Game::ShadowNodePool>(), nullptr);
    EXPECT_EQ(container.TryResolve<Game::FlutterNodePool>(), nullptr);
    EXPECT_EQ(container.TryResolve<Game::EffectPool>(), nullptr);
    // Their initial objects wait under their group objects, inactive and parked off screen.
    struct Group
    {
        const char* name;
        std::size_t count;
    };
    // The group objects are looked up by name in this scene, so it has to exist before the loop
    // dereferences it.
    Engine::Scene* scene = _app->GetSceneManager().FindScene(1);
    ASSERT_NE(scene, nullptr);
    // The counts are exact: changing a pool's initial size means changing its number here.
    for (const Group g : {Group{"[CharacterNode]", 26}, Group{"[ShadowNode]", 16}, Group{"[FlutterNode]", 26},
                          Group{"[EffWordTrail]", 7}})
    {
        SCOPED_TRACE(g.name);
        Engine::GameObject* group = scene->Find(g.name);
        // This stops the whole test, not just the current group, because the lines below would
        // follow a null pointer.
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Children().size(), g.count);
        for (const auto& child : group->Children())
        {
            // A child already in use, active or away from the parking position, would fail here,
            // so the boot frames must leave the pools' waiting objects untouched.
            EXPECT_FALSE(child->ActiveSelf());
            EXPECT_EQ(child->GetTransform().LocalPosition(), Game::TemplatePool::ParkPosition);
        }
    }
}

TEST_F(GameSceneTest, SheetsAndWordTablesAreBound)
{
    Di::Container& container = *GameContainer();
    EXPECT_FALSE(container.Resolve<ThemeConfig>().dataArray.empty());
    // The first rows are pinned by value, so reordering or editing the start of these sheets shows
    // up here and not only an empty table.
    EXPECT_EQ(container.Resolve<ShopConfig>().dataArray.front()->id, 1);
    EXPECT_EQ(container.Resolve<GiftConfig>().dataArray.front()->count, 200);

    auto& config = container.Resolve<Game::Config::ConfigController>();
    // The lookup is case-sensitive: the table's words are in capitals and the same word in small
    // letters is not found.
    EXPECT_TRUE(config.IsWordExist("APPLE"));
    EXPECT_FALSE(config.IsWordExist("apple"));
    EXPECT_FALSE(config.GetWordDesc("APPLE", true).empty());
    // A word the table lacks has nothing to show; the table's note goes to the log only.
    EXPECT_EQ(config.GetWordDesc("QZXQ", true), "");
    // Checked for null first, since the next line dereferences it. A freshly booted player is
    // expected to stand on the theme with id 1.
    ASSERT_NE(config.GetCurThemeConfigData(), nullptr);
    EXPECT_EQ(config.GetCurThemeConfigData()->id, 1);
}

TEST_F(GameSceneTest, WordDescriptionsCycleWithOneSharedIndex)
{
    auto& config = GameContainer()->Resolve<Game::Config::ConfigController>();
    // TURN, a word of no level theme, keeps three descriptions (a theme's answer words keep only
    // the sense their theme gives them).
    const std::string d1 = config.GetWordDesc("TURN", true);
    // Passing true starts at index 0 and false moves on by one. The calls thus read 0, 1, 2, then
    // 3 modulo 3 = 0, which is d1 again, then 1, which is d2.
    const std::string d2 = config.GetWordDesc("TURN", false);
    const std::string d3 = config.GetWordDesc("TURN", false);
    EXPECT_EQ(config.GetWordDesc("TURN", false), d1);
    EXPECT_EQ(config.GetWordDesc("TURN", false), d2);
    // Without these two checks the cycle above would also pass if each call returned the same
    // text.
    EXPECT_NE(d1, d2);
    EXPECT_NE(d2, d3);
    EXPECT_EQ(d1, "Change orientation or direction, also in the abstract sense");
    // Another word goes on from the index the last one left (1), modulo its own count.
    EXPECT_EQ(config.GetWordDesc("CUT", false),
              "Separated into parts or laid open or penetrated with a sharp edge or instrument");
}

TEST_F(GameSceneTest, EveryThemeHasItsBackgroundMusicAndBlockPictures)
{
    Di::Container& container = *GameContainer();
    auto& assets = container.Resolve<Framework::ABSystem::AssetBundleSystem>();
    for (const auto& row : container.Resolve<ThemeConfig>().dataArray)
    {
        // The paths are built from the ids in the row, so bgid 3 asks for "BackGround3.png"; an id
        // without a matching asset in the bundles fails with its path in the message.
        const std::string background =
            "Assets/AssetBundle/Texture/BackGround" + std::to_string(row->bgid) + ".png";
        const std::string music =
            "Assets/AssetBundle/Audio/bg_game" + std::to_string(row->gamebgmid) + ".ogg";
        // Only asks whether a bundle is known for the path; the test does not load the asset.
        EXPECT_TRUE(assets.GetBundleName(background).has_value()) << background;
        EXPECT_TRUE(assets.GetBundleName(music).has_value()) << music;
        // The four block states share one naming pattern and differ by number alone: variant 2
        // asks for "t2_block.png".
        for (int variant :
             {row->blocknormalcolor, row->blockpresscolor, row->blocktipcolor, row->answercolor})
        {
            const std::string block = "Assets/AssetBundle/Texture/t" + std::to_string(variant) + "_block.png";
            EXPECT_TRUE(assets.GetBundleName(block).has_value()) << block;
        }
    }
}

TEST_F(GameSceneTest, PicturesOfPictureChallengesHaveUiAddresses)
{
    auto& sprites = GameContainer()->Resolve<Game::Controllers::SpriteController>();
    const std::string url = sprites.GetDailyPhotoUrl("photo_001.png");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(url.rfind("ui://", 0), 0u) << url;
    // The extension is optional: both spellings must lead to the same address.
    EXPECT_EQ(sprites.GetDailyPhotoUrl("photo_101"), sprites.GetDailyPhotoUrl("photo_101.png"));
    // The level in play names its photo by asset path.
    EXPECT_EQ(sprites.GetDailyPhotoUrl("Assets/AssetBundle/Photo/photo_001.png"), url);
    // An unknown picture gives an empty address, which callers can test for.
    EXPECT_TRUE(sprites.GetDailyPhotoUrl("photo_999.png").empty());
}

TEST_F(GameSceneTest, LevelContentLibraryAnswersThroughTheBridge)
{
    auto& word = GameContainer()->Resolve<TarnelSDK::Word>();
    const std::string id = word.GetUniqInfo();
    EXPECT_EQ(id.size(), 32u) << id;
    EXPECT_NE(word.GetLevelContent(17, false).find("\"level_content\""), std::string::npos);
    // The library's folder has to appear under the root of this run.
    EXPECT_TRUE(std::filesystem::exists(_root / "contentlib"));
}

TEST_F(GameSceneTest, ServicesAreBoundAndStartWithTheScene)
{
    Di::Container& c = *GameContainer();
    // TryResolve yields a pointer, so a missing binding fails its own line and the remaining
    // services are still checked.
    EXPECT_NE(c.TryResolve<Game::SDK::AnalysisController>(), nullptr);
    EXPECT_NE(c.TryResolve<Game::SDK::UserController>(), nullptr);
    EXPECT_NE(c.TryResolve<Game::SDK::PurchaseController>(), nullptr);
    EXPECT_NE(c.TryResolve<Game::Controllers::ADController>(), nullptr);
    EXPECT_NE(c.TryResolve<Game::Controllers::IInfoMatchLog>(), nullptr);
    EXPECT_NE(c.TryResolve<Game::Controllers::IBannerRequest>(), nullptr);
    EXPECT_NE(c.TryResolve<Game::Controllers::NotificationController>(), nullptr);
    EXPECT_NE(c.TryResolve<Game::Controllers::GiftController>(), nullptr);
    EXPECT_NE(c.TryResolve<Game::Controllers::LimitGiftController>(), nullptr);
    // Compares addresses: the interface and the class must lead to one object, or records written
    // through one would not be seen through the other.
    EXPECT_EQ(&c.Resolve<Game::Controllers::IInduceRecords>(),
              c.TryResolve<Game::Controllers::InduceController>());
    // The cast comes first because a base interface may sit at a different address inside the
    // object than the object itself.
    EXPECT_EQ(c.TryResolve<Game::Controllers::IInstADTutorial>(),
              static_cast<Game::Controllers::IInstADTutorial*>(
                  c.TryResolve<Game::Controllers::TutorialController>()));
    // The services do their start work over frames, so the checks below come only after a few
    // steps.
    for (int frame = 0; frame < 5; ++frame)
    {
        ASSERT_TRUE(_app->Step());
    }
    EXPECT_FALSE(c.Resolve<Game::Controllers::ToolController>().ADID().empty());
    // A missing file leaves the line empty and the search then fails. Only the first line is read,
    // so the start call must come before any other record.
    std::ifstream analytics(_root / "analytics.jsonl");
    std::string first;
    std::getline(analytics, first);
    EXPECT_NE(first.find("\"call\":\"start\""), std::string::npos) << first;
}
