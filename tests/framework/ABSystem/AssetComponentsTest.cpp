// The frame-stepped start of the asset system and the components that give references back with
// their scene objects, in a headless application.
#include "BundleFixture.h"
#include "assets/AssetTypes.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/RoutineHost.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/ABSystem/AssetHandler.h"
#include "framework/ABSystem/ReleaseAssetOnDestroy.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using Framework::ABSystem::AssetBundleSystem;
using Framework::ABSystem::AssetHandler;
using Framework::ABSystem::AssetOperation;
using Framework::ABSystem::ReleaseAssetOnDestroy;

namespace
{

// Bundle "top" (b.txt) behind the asset map; a headless application whose frames also tick the
// asset system, as the project container does.
class AssetComponents : public ::testing::Test
{
protected:
    // _system is constructed earlier, together with the fixture object, but each test starts it
    // itself with Initialize or InitializeAsync, once the bundles are on disk. Scene 0 is
    // registered with an empty builder, so it holds no test objects beyond "Project" until a test
    // creates them.
    void SetUp() override
    {
        _fixture.Add({"top", {{"b.txt", "B"}}, {}, ""});
        _fixture.Write(_fixture.MapOfAll());
        _scenes.Register(0, "Startup", [](Engine::Scene&) {});
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = _fixture.DataFolder() + "/player";
        _app = std::make_unique<Engine::Application>(options, _scenes);
        ASSERT_TRUE(_app->Start());
        _host = &Scene().CreateObject("Project").AddComponent<Engine::RoutineHost>();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Tick runs ahead of Step, so a reference given back during a Step meets its next Tick
            // in the following frame. The tests that destroy a holder therefore run two frames.
            _system.Tick();
            _app->Step();
        }
    }

    Engine::Scene& Scene() { return _app->GetSceneManager().GetSceneAt(0); }

    // Declaration order matters: _system takes its folder from _fixture, and destruction runs
    // backwards, so the application and its scene objects go while the asset system they give
    // references back to still exists, and the folder is removed last.
    BundleFixture _fixture;
    LogCapture _log;
    AssetBundleSystem _system{_fixture.DataFolder()};
    Engine::SceneRegistry _scenes;
    std::unique_ptr<Engine::Application> _app;
    Engine::RoutineHost* _host = nullptr;
};

} // namespace

TEST_F(AssetComponents, FrameSteppedStartReadsTheAssetMapThenCallsBack)
{
    int completions = 0;
    _system.InitializeAsync(*_host, [&] { ++completions; });
    // InitializeAsync returns before the map is read, so the key is unknown until frames have run.
    EXPECT_FALSE(_system.GetBundleName("K/top/b.txt").has_value());
    Frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(_system.GetBundleName("K/top/b.txt"), "top");
    const auto text = _system.LoadRes<Assets::TextAsset>("K/top/b.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "B");
}

TEST_F(AssetComponents, FrameSteppedStartWithoutBundlesNeverCallsBack)
{
    std::filesystem::remove_all(_fixture.BundleFolder());
    int completions = 0;
    _system.InitializeAsync(*_host, [&] { ++completions; });
    Frames(10);
    EXPECT_EQ(completions, 0);
    // One line over ten frames: the failed start is not logged again each frame.
    EXPECT_EQ(_log.CountStartingWith("Bundles: the platform bundle Android did not load"), 1);
}

TEST_F(AssetComponents, ReleaseOnDestroyGivesTheReferenceBackOnce)
{
    _system.Initialize();
    Engine::GameObject& holder = Scene().CreateObject("Holder");
    const auto handle = _system.Load<Assets::TextAsset>("K/top/b.txt");
    ReleaseAssetOnDestroy& first = ReleaseAssetOnDestroy::Register(holder, handle);
    EXPECT_EQ(&ReleaseAssetOnDestroy::Register(holder, handle), &first);
    // The 1 comes from Load. Register takes over that reference without adding its own, and
    // registering the same pair again returns the same component, so the end of the holder gives
    // back one: 1 - 1 = 0, not below.
    EXPECT_EQ(handle->References(), 1);
    holder.Destroy();
    Frames(2);
    EXPECT_EQ(handle->References(), 0);
    EXPECT_TRUE(_system.Assets().empty());
    EXPECT_EQ(_log.Count("refCount < 0"), 0);
}

TEST_F(AssetComponents, HandlerCompletesAKnownKeyAtOnceAndReleasesEveryOperation)
{
    _system.Initialize();
    Engine::GameObject& holder = Scene().CreateObject("Holder");
    AssetHandler& handler = AssetHandler::Get(holder);
    EXPECT_EQ(&AssetHandler::Get(holder), &handler);
    int firstCalls = 0;
    AssetOperation& operation = handler.AddOperation("K/top/b.txt", typeid(Assets::TextAsset),
                                                     [&](AssetOperation&) { ++firstCalls; });
    EXPECT_EQ(firstCalls, 0);
    // The test plays the loader here: it fills in the asset, then completes the operation. The
    // second Complete must not run the callback again.
    operation.asset = _system.Load<Assets::TextAsset>("K/top/b.txt");
    operation.Complete();
    operation.Complete();
    EXPECT_EQ(firstCalls, 1);

    int againCalls = 0;
    EXPECT_EQ(&handler.AddOperation("K/top/b.txt", typeid(Assets::TextAsset),
                                    [&](AssetOperation&) { ++againCalls; }),
              &operation);
    // The asset is already there, so the callback runs inside AddOperation, with no further
    // Complete.
    EXPECT_EQ(againCalls, 1);
    EXPECT_FALSE(operation.completed);

    // The operation belongs to the handler, which goes with the holder, so the asset is copied out
    // before Destroy.
    const auto handle = operation.asset;
    holder.Destroy();
    Frames(2);
    EXPECT_EQ(handle->References(), 0);
    EXPECT_TRUE(_system.Assets().empty());
}
