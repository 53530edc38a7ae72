// Scenes by build index, loaded on top of the scenes already there.
#include "EngineTestSupport.h"

using EngineTest::HeadlessApp;
using EngineTest::Recorder;
using Strings = std::vector<std::string>;

using SceneLoad = HeadlessApp;

// Loads a second scene by build index and checks when it appears and how its hooks fall in with
// those of the scene already there. The builder registered under the index fills the scene, while
// LoadSceneAdditive only queues the load for the next frame to carry out. An index with no
// registration is refused with false, and the scene count stays the same.
TEST_F(SceneLoad, LoadCompletesNextFrameOnTopOfTheStartupScene)
{
    scenes.Register(1, "Game",
                    [this](Engine::Scene& scene)
                    { scene.CreateObject("GameRoot").AddComponent<Recorder>(log, "Game"); });
    Boot([this](Engine::Scene& scene) { scene.CreateObject("Logo").AddComponent<Recorder>(log, "Logo"); });
    Frames(1);
    // Drops Logo's hooks up to here, so the log holds just the frame that loads.
    log.clear();

    Engine::Scene* loaded = nullptr;
    ASSERT_TRUE(app->GetSceneManager().LoadSceneAdditive(1,
                                                         [&](Engine::Scene& scene)
                                                         {
                                                             log.push_back("loaded");
                                                             loaded = &scene;
                                                         }));
    EXPECT_EQ(app->GetSceneManager().SceneCount(), 1u);
    Frames(1);

    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->BuildIndex(), 1);
    EXPECT_EQ(loaded->Name(), "Game");
    ASSERT_EQ(app->GetSceneManager().SceneCount(), 2u);
    EXPECT_NE(StartupScene().Find("Logo"), nullptr) << "the start-up scene stays";
    // The callback comes after the new scene's Awake and before its Start. The new scene then
    // joins the updates of that same frame, behind the older one.
    EXPECT_EQ(log, (Strings{"Game.Awake", "loaded", "Game.Start", "Logo.Update", "Game.Update",
                            "Logo.LateUpdate", "Game.LateUpdate"}));
}

TEST_F(SceneLoad, UnknownBuildIndexIsRefused)
{
    Boot();
    EXPECT_FALSE(app->GetSceneManager().LoadSceneAdditive(7));
    Frames(1);
    EXPECT_EQ(app->GetSceneManager().SceneCount(), 1u);
}
