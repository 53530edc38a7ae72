// The background scenes: theme fades (also when their tweens are killed), soft lights, falling
// drops, comets, swaying trees.
#include "BackgroundTestApp.h"
#include "engine/ParticleEmitter.h"
#include "engine/SpriteRenderer.h"
#include "gameplay/Effect/Background/BaseBg.h"
#include "gameplay/Effect/Background/BaseComRepeat.h"
#include "gameplay/Effect/Background/SceneScripts.h"
#include "gameplay/Effect/Background/ThemeScenes.h"
#include "physics/World.h"

#include <algorithm>

namespace
{
using namespace Game::Effect::Background;

// A short emitter: particles live 0.2 s, so the last of them outlast the emission by up to that
// long. A test that waits for IsAlive to end has to allow for both times.
Engine::ParticleSettings ShortBurst(float duration = 0.3f)
{
    Engine::ParticleSettings settings;
    settings.rate = 20;
    settings.lifetime = 0.2f;
    settings.duration = duration;
    return settings;
}

class BackgroundScenes : public BackgroundTest::BackgroundApp
{
protected:
    // The children are created before the scene component, so they are there when it looks for
    // them. ParticlePaths can only be set afterwards, which works because the emitters are looked
    // up later; the tests find them in _particleSystems after EnterTheme. The template parameter
    // hides the Scene() accessor, hence the this-> in front of it.
    template <class Scene> Scene& MakeScene(int sprites, bool particles)
    {
        Engine::GameObject& root = this->Scene().CreateObject("Scene");
        for (int i = 0; i < sprites; ++i)
            root.CreateChild("Sprite" + std::to_string(i)).AddComponent<Engine::SpriteRenderer>();
        if (particles)
        {
            Engine::ParticleSettings loop = ShortBurst(1);
            // Looping keeps IsPlaying true once the emitter has started, so the checks do not
            // depend on how many frames have passed.
            loop.loop = true;
            root.CreateChild("Sparkles").AddComponent<Engine::ParticleEmitter>(loop);
        }
        auto& scene = root.AddComponent<Scene>(Services());
        if (particles)
            scene.ParticlePaths = {"Sparkles"};
        return scene;
    }
    // Gives one value per sprite, so comparing the whole vector checks the number of sprites as
    // well as their alphas.
    std::vector<float> Alphas(const BaseBg& scene) const
    {
        std::vector<float> alphas;
        for (auto* sprite : scene.Object().GetComponentsInChildren<Engine::SpriteRenderer>(true))
            alphas.push_back(sprite->GetColor().a);
        return alphas;
    }
};

TEST_F(BackgroundScenes, EnterWithoutSpritesCompletesAtOnceAndStartsTheParticles)
{
    auto& scene = MakeScene<BaseBg>(0, true);
    int done = 0;
    scene.EnterTheme([&] { ++done; });
    // No frame has run yet: with nothing to fade, the action and the particles both come inside
    // the EnterTheme call.
    EXPECT_EQ(done, 1);
    ASSERT_EQ(scene._particleSystems.size(), 1u);
    EXPECT_TRUE(scene._particleSystems[0]->IsPlaying());
}

TEST_F(BackgroundScenes, EnterFadesEverySpriteInThenRunsTheActionThenStartsTheParticles)
{
    auto& scene = MakeScene<BaseBg>(3, true);
    int done = 0;
    bool particlesAtDone = true;
    scene.EnterTheme(
        [&]
        {
            ++done;
            // Recorded inside the action, because afterwards the particles are already playing and
            // the order could no longer be seen.
            particlesAtDone = scene._particleSystems[0]->IsPlaying();
        });
    // The sprites are cleared by the call itself, before any frame, so a new theme never flashes
    // at full alpha.
    EXPECT_EQ(Alphas(scene), (std::vector<float>{0, 0, 0}));
    EXPECT_FALSE(scene._particleSystems[0]->IsPlaying());
    Frames(15); // a quarter of a second: half-way
    for (float a : Alphas(scene))
        EXPECT_NEAR(a, 0.5f, 0.05f);
    EXPECT_EQ(done, 0);
    // 15 + 20 frames are about 0.58 s, just past the half-second fade.
    Frames(20);
    EXPECT_EQ(Alphas(scene), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(particlesAtDone);
    EXPECT_TRUE(scene._particleSystems[0]->IsPlaying());
}

TEST_F(BackgroundScenes, KilledFadesEndAsIfTheyHadFinished)
{
    auto& scene = MakeScene<BaseBg>(2, true);
    scene.EnterTheme();
    Frames(10);
    tweens().KillAll(); // a forced level start
    // Killing the tweens does not finish the fade by itself. The scene notices on its next frame,
    // and then sets the alphas to 1 and starts the particles.
    Frames(1);
    EXPECT_EQ(Alphas(scene), (std::vector<float>{1, 1}));
    EXPECT_TRUE(scene._particleSystems[0]->IsPlaying());

    int exited = 0;
    scene.ExitTheme([&] { ++exited; });
    EXPECT_FALSE(scene._particleSystems[0]->IsPlaying());
    Frames(10);
    tweens().KillAll();
    // The action does not run inside KillAll but one frame later, and the five extra frames at the
    // end show that it is not repeated. A caller must not expect the exit to be complete as soon
    // as the tweens are killed.
    EXPECT_EQ(exited, 0);
    Frames(1);
    EXPECT_EQ(exited, 1);
    Frames(5);
    EXPECT_EQ(exited, 1);
}

TEST_F(BackgroundScenes, ExitFadesOutAndRunsTheActionOnce)
{
    auto& scene = MakeScene<BaseBg>(2, false);
    int exited = 0;
    scene.ExitTheme([&] { ++exited; });
    // One frame more than the 30 that make up the half-second fade.
    Frames(31);
    EXPECT_EQ(Alphas(scene), (std::vector<float>{0, 0}));
    EXPECT_EQ(exited, 1);
}

TEST_F(BackgroundScenes, SetUpCollectsTheDecorationsAndDrivesThemEachFrame)
{
    Engine::GameObject& root = Scene().CreateObject("Scene");
    // The cloud sits two levels below the scene, so the search has to go deeper than direct
    // children.
    auto& cloud = root.CreateChild("Clouds").CreateChild("Cloud").AddComponent<ComRepeatMove>();
    cloud.MoveSpeed = 0.01f;
    auto& scene = root.AddComponent<BaseBg>(Services());
    Frames(10);
    ASSERT_EQ(scene.RepeatMovesArr.size(), 1u);
    // Ten frames at 0.01 give 0.1 to the left: MoveSpeed is a distance per frame, not per second.
    EXPECT_NEAR(cloud.GetTransform().LocalPosition().x, -0.1f, 1e-4);
}

TEST_F(BackgroundScenes, LightFadeWithoutLightsDoesNothing)
{
    auto& lights = Scene().CreateObject("Lights").AddComponent<LightFade>(Services());
    Frames(3);
    lights.RunCycle();
    EXPECT_EQ(tweens().ActiveCount(), 0);
    // With no lights a cycle starts no tween and stays due, so lights that turn up later would not
    // have to wait for an old one to end.
    EXPECT_TRUE(lights.CycleDue());
}

TEST_F(BackgroundScenes, EachLightFadeCycleChangesAllLightsButOne)
{
    for (int count : {1, 3, 5})
    {
        Engine::GameObject& root = Scene().CreateObject("Lights" + std::to_string(count));
        auto& lights = root.AddComponent<LightFade>(Services());
        for (int i = 0; i < count; ++i)
        {
            auto& sprite = root.CreateChild("Light").AddComponent<Engine::SpriteRenderer>();
            // The lights start fully transparent, so any alpha above 0 after two frames marks one
            // the cycle has picked. For 1, 3 and 5 lights that makes 0, 2 and 4; a single light is
            // therefore never changed.
            sprite.SetColor({1, 1, 1, 0});
            lights._Lights.push_back(&sprite);
        }
        Frames(2);
        const auto changed = std::count_if(lights._Lights.begin(), lights._Lights.end(),
                                           [](auto* light) { return light->GetColor().a > 0; });
        EXPECT_EQ(changed, count - 1) << count << " lights";
        EXPECT_FALSE(lights.CycleDue());
        root.Destroy();
        Frames(1);
    }
}

TEST_F(BackgroundScenes, DropsFallOneASecondAndAreReusedOnlyBelowTheFloorWithTheirParticlesDone)
{
    Physics::World world;
    // The bodies fall only while frames run, as the world is stepped once in each with the app's
    // own frame time.
    app->AddFrameCallback(Engine::FramePhase::EarlyUpdate, [&] { world.Step(app->GetTime().DeltaTime()); });
    auto services = Services();
    services.physics = &world;
    Engine::GameObject& root = Scene().CreateObject("Rain");
    std::vector<Engine::ParticleEmitter*> emitters;
    for (int i = 0; i < 7; ++i)
    {
        Engine::GameObject& drop = root.CreateChild("Drop" + std::to_string(i));
        drop.GetTransform().SetLocalPosition({0, 30, 0});
        // Emission for 2.5 s plus a particle life of 0.2 s keeps a drop busy for up to 2.7 s, long
        // enough for some to pass the floor with particles still alive.
        emitters.push_back(&drop.AddComponent<Engine::ParticleEmitter>(ShortBurst(2.5f)));
        drop.AddComponent<Physics::Rigidbody2D>(world);
    }
    auto& rain = root.AddComponent<BackGround8>(services);
    rain.WhaterDropPool = emitters;
    Frames(1);
    // One drop starts for each 60 frames: none after 1 frame, one after 61 and four after 241.
    EXPECT_EQ(rain.DropsInFlight(), 0);
    Frames(60);
    EXPECT_EQ(rain.DropsInFlight(), 1);
    Frames(180);
    EXPECT_EQ(rain.DropsInFlight(), 4);
    std::vector<bool> belowWithParticles(7, false);
    int reused = 0;
    for (int frame = 0; frame < 900; ++frame)
    {
        // Heights and particle states are taken just before the frame, because reuse happens
        // inside it and restarts the emitter. A drop that was below -13 and is above 0 one frame
        // later cannot have fallen there, so it must have been put back on top.
        std::vector<float> before;
        for (auto* body : rain.WhaterDropRig)
            before.push_back(body->GetTransform().LocalPosition().y);
        std::vector<bool> aliveBefore;
        for (auto* emitter : emitters)
            aliveBefore.push_back(emitter->IsAlive());
        Frames(1);
        ASSERT_LE(rain.DropsInFlight(), 7);
        for (std::size_t i = 0; i < 7; ++i)
        {
            const float y = rain.WhaterDropRig[i]->GetTransform().LocalPosition().y;
            if (before[i] < -13 && y > 0)
            {
                ++reused;
                EXPECT_FALSE(aliveBefore[i]) << "drop " << i << " reused with its particles alive";
            }
            if (before[i] < -13 && aliveBefore[i])
                belowWithParticles[i] = true;
        }
    }
    // More than the seven drops in the pool, so at least one has gone round twice.
    EXPECT_GT(reused, 7);
    // Without such a case the check on aliveBefore would prove nothing, since no drop would ever
    // have had to wait.
    EXPECT_TRUE(std::find(belowWithParticles.begin(), belowWithParticles.end(), true) !=
                belowWithParticles.end())
        << "some drop waited below the floor for its particles";
}

TEST_F(BackgroundScenes, CometsComeOnTheFirstFramesThenEveryTenToFourteenSeconds)
{
    Engine::GameObject& root = Scene().CreateObject("Sky");
    auto& comet = root.CreateChild("Comet").AddComponent<Engine::ParticleEmitter>(ShortBurst(0.2f));
    auto& sky = root.AddComponent<BackGround2>(Services());
    sky.ParComet = &comet;
    std::vector<int> starts;
    bool was = false;
    for (int frame = 0; frame < 60 * 60; ++frame)
    {
        Frames(1);
        // Only the change from stopped to playing counts as a start; the burst itself lasts
        // several frames.
        if (comet.IsPlaying() && !was)
            starts.push_back(frame);
        was = comet.IsPlaying();
        EXPECT_GE(comet.GetTransform().LocalPosition().x, 0);
        EXPECT_LE(comet.GetTransform().LocalPosition().x, 5);
    }
    // The loop covers 60 s. Even with the longest gap of 14 s, comets come at about 0, 14, 28, 42
    // and 56 s, so four starts are certain.
    ASSERT_GE(starts.size(), 4u);
    EXPECT_LE(starts[0], 2);
    for (std::size_t i = 1; i < starts.size(); ++i)
    {
        const int gap = starts[i] - starts[i - 1];
        // Gaps are in frames, 600 to 840, with two frames allowed at each end for when the timer
        // is checked.
        EXPECT_GE(gap, 10 * 60 - 2);
        EXPECT_LE(gap, 14 * 60 + 2);
    }
    for (int i = 0; i < 50; ++i)
    {
        // The interval must be a whole number of seconds, with both 10 and 14 allowed.
        const float interval = sky.CacCometPlayTimer();
        EXPECT_TRUE(interval >= 10 && interval <= 14 && interval == std::floor(interval)) << interval;
    }
}

TEST_F(BackgroundScenes, SwayAndWaterStartAgainAfterAKill)
{
    Engine::GameObject& root = Scene().CreateObject("Meadow");
    Engine::GameObject& tree = root.CreateChild("Tree");
    auto& water1 = root.CreateChild("Water1").AddComponent<Engine::SpriteRenderer>();
    auto& water2 = root.CreateChild("Water2").AddComponent<Engine::SpriteRenderer>();
    auto& meadow = root.AddComponent<BackGround1>(Services());
    meadow.tree1 = &tree.GetTransform();
    meadow.whaterBgFore1 = &water1;
    meadow.whaterBgFore2 = &water2;
    Frames(120);
    EXPECT_TRUE(meadow.IsSwaying());
    // Angles are read with their sign, so the sway shows as a value below -1 and not as one near
    // 360.
    EXPECT_LT(tree.GetTransform().LocalEulerAngles().z, -1);
    // Taken before the kill and compared at the end: a different scale shows that the water moves
    // again, which IsSwaying does not tell.
    const float scale = water2.GetTransform().LocalScale().y;
    tweens().KillAll();
    Frames(2);
    EXPECT_TRUE(meadow.IsSwaying());
    // Back to the rest angle, then swaying again.
    EXPECT_GT(tree.GetTransform().LocalEulerAngles().z, -1);
    Frames(120);
    EXPECT_LT(tree.GetTransform().LocalEulerAngles().z, -1);
    EXPECT_NE(water2.GetTransform().LocalScale().y, scale);
}

} // namespace
