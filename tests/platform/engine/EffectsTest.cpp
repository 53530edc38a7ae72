// Particle emitters, trails, keyframe clips and the enable / disable hooks they rely on.
#include "EngineTestSupport.h"
#include "engine/Animation.h"
#include "engine/ParticleEmitter.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"

using EngineTest::HeadlessApp;

namespace
{
// Records OnEnable and OnDisable only.
class Toggles : public Engine::Component
{
public:
    // Keeps only the address of the caller's list, so the list must outlive the component. The
    // tests pass the fixture's log.
    explicit Toggles(std::vector<std::string>& log) : _log(&log) {}

protected:
    void OnEnable() override { _log->push_back("enable"); }
    void OnDisable() override { _log->push_back("disable"); }

private:
    std::vector<std::string>* _log;
};

// Builds settings for particles that all appear at once. The duration equals the lifetime, so
// without looping the emitter's run and its particles end together.
Engine::ParticleSettings Burst(int count, float lifetime, bool loop = false)
{
    Engine::ParticleSettings settings;
    settings.burst = count;
    settings.lifetime = lifetime;
    settings.duration = lifetime;
    settings.loop = loop;
    return settings;
}
} // namespace

using EngineHooks = HeadlessApp;

// The hooks follow one combined state: the object is active, its parents are active and the
// component is enabled. Only a change of that combined state is logged. Adding gives "enable",
// parent off "disable"; child off and parent on change nothing; child on gives "enable", the flag
// off "disable"; the next two steps are silent and the last activation gives "enable".
TEST_F(EngineHooks, EnableAndDisableAlternateWithActivationAndTheEnabledFlag)
{
    Boot();
    Engine::GameObject& parent = StartupScene().CreateObject("Parent");
    Engine::GameObject& child = parent.CreateChild("Child");
    auto& toggles = child.AddComponent<Toggles>(log);
    parent.SetActive(false);
    child.SetActive(false);
    parent.SetActive(true); // the child itself is still off
    child.SetActive(true);
    toggles.SetEnabled(false);
    child.SetActive(false);
    toggles.SetEnabled(true); // on an inactive object: nothing yet
    child.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"enable", "disable", "enable", "disable", "enable"}));
}

using Particles = HeadlessApp;

TEST_F(Particles, BurstLivesItsLifetimeAndTheStoppedCallbackRunsOnce)
{
    Boot();
    auto& emitter = StartupScene().CreateObject("Fx").AddComponent<Engine::ParticleEmitter>(Burst(12, 0.5f));
    int stopped = 0;
    emitter.SetStoppedCallback([&stopped] { ++stopped; });
    emitter.Play();
    // The burst is emitted inside Play, before any time has passed.
    EXPECT_EQ(emitter.ParticleCount(), 12u);
    emitter.Simulate(0.4f);
    EXPECT_EQ(emitter.ParticleCount(), 12u);
    EXPECT_EQ(stopped, 0);
    // 0.4 + 0.2 = 0.6 s is past the lifetime of 0.5 s, so all twelve particles die in this step
    // and the callback fires. The further second checks that an emitter already at rest does not
    // report again.
    emitter.Simulate(0.2f);
    EXPECT_EQ(emitter.ParticleCount(), 0u);
    EXPECT_FALSE(emitter.IsAlive());
    emitter.Simulate(1.0f);
    EXPECT_EQ(stopped, 1);
}

TEST_F(Particles, RateEmitsPerSecondUntilStopThenParticlesLiveOut)
{
    Boot();
    // Looping keeps the emission going past the duration, so only Stop can end it.
    Engine::ParticleSettings settings = Burst(0, 1.0f, true);
    settings.rate = 10;
    auto& emitter = StartupScene().CreateObject("Fx").AddComponent<Engine::ParticleEmitter>(settings);
    bool stopped = false;
    emitter.SetStoppedCallback([&stopped] { stopped = true; });
    emitter.Play();
    for (int i = 0; i < 5; ++i)
    {
        emitter.Simulate(0.1f);
    }
    // 10 per second over 0.5 s gives 5; the margin of one allows for rounding when the fractions
    // of a particle are added up.
    EXPECT_NEAR(static_cast<double>(emitter.ParticleCount()), 5.0, 1.0);
    emitter.Stop();
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_TRUE(emitter.IsAlive());
    // Stop ends emission but not the living particles. The youngest is still under its lifetime of
    // 1 s after 0.6 s, so the callback has to wait; after 1.1 s in total even that one is gone.
    emitter.Simulate(0.6f);
    EXPECT_FALSE(stopped);
    emitter.Simulate(0.5f);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(emitter.ParticleCount(), 0u);
    // With a burst of 0 and a rate of 0 nothing is left to emit, and the same emitter can be
    // started again after it stopped.
    emitter.SetEmissionRate(0);
    emitter.Play();
    emitter.Simulate(0.5f);
    EXPECT_EQ(emitter.ParticleCount(), 0u);
}

TEST_F(Particles, PlayAndStopReachChildEmittersOnlyWithChildren)
{
    Boot();
    Engine::GameObject& root = StartupScene().CreateObject("Fx");
    // Both emitters loop so that neither ends by itself; each change of IsPlaying then comes from
    // the calls below.
    auto& parent = root.AddComponent<Engine::ParticleEmitter>(Burst(3, 1, true));
    auto& child = root.CreateChild("Sub").AddComponent<Engine::ParticleEmitter>(Burst(2, 1, true));
    parent.Play(false);
    EXPECT_FALSE(child.IsPlaying());
    parent.Play(true);
    EXPECT_TRUE(child.IsPlaying());
    parent.Stop(false);
    EXPECT_TRUE(child.IsPlaying());
    parent.Stop(true);
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(Particles, PlayOnAwakePlaysEachTimeTheObjectIsActivated)
{
    Boot();
    Engine::ParticleSettings settings = Burst(4, 0.2f);
    settings.playOnAwake = true;
    Engine::GameObject& object = StartupScene().CreateObject("Fx");
    auto& emitter = object.AddComponent<Engine::ParticleEmitter>(settings);
    // Adding the component to an active object already counts as an activation, so the burst is
    // there without a call to Play.
    EXPECT_EQ(emitter.ParticleCount(), 4u);
    // Removes the first burst, so the 4 particles counted after reactivation must be new ones.
    emitter.Clear();
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(emitter.ParticleCount(), 4u);
}

TEST_F(Particles, StoppedCallbackMayDeactivateTheEffect)
{
    Boot();
    Engine::GameObject& object = StartupScene().CreateObject("Fx");
    auto& emitter = object.AddComponent<Engine::ParticleEmitter>(Burst(1, 0.05f));
    // The callback switches off the very object whose emitter is being updated, so the engine has
    // to cope with that change in the middle of a frame. 10 frames are about 0.17 s, well past the
    // 0.05 s lifetime.
    emitter.SetStoppedCallback([&object] { object.SetActive(false); });
    emitter.Play();
    Frames(10);
    EXPECT_FALSE(object.ActiveSelf());
}

using Clips = HeadlessApp;

// Needs no running app, as parsing works on text alone. Statements are split by ";" and keys are
// written as time:values; a path before the slash names a child.
TEST(AnimationClip, ParsesTracksAndRefusesBadText)
{
    std::string error;
    const auto clip =
        Engine::AnimationClip::Parse("Float", "length 2; loop; position 0:0,0,0 1:0,1,0; Leaf/alpha 0:1 2:0");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->length, 2.0f);
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->tracks.size(), 2u);
    EXPECT_EQ(clip->tracks[1].path, "Leaf");
    // Halfway between the keys 0 and 1 the y value is 0.5. Past the last key the value stays at
    // that key, even though the clip loops: wrapping the time is not the track's job.
    EXPECT_EQ(clip->tracks[0].Sample(0.5f), (std::vector<float>{0, 0.5f, 0}));
    EXPECT_EQ(clip->tracks[0].Sample(5), (std::vector<float>{0, 1, 0}));
    // In order: an unknown track name, two values where a position needs three, key times running
    // backwards, a value that is no number, a negative length and a track without keys.
    const std::vector<std::string> bad{"size 0:1",  "position 0:1,2", "alpha 1:1 0:0",
                                       "alpha 0:x", "length -1",      "alpha"};
    for (const std::string& text : bad)
    {
        EXPECT_FALSE(Engine::AnimationClip::Parse("Bad", text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // Without a length statement the last key time sets the length.
    EXPECT_EQ(Engine::AnimationClip::Parse("Auto", "scale 0:1,1,1 3:2,2,2")->length, 3.0f);
}

TEST_F(Clips, PlayByNameDrivesTheTargetsAndEndsOnTheLastKey)
{
    Boot();
    Engine::GameObject& object = StartupScene().CreateObject("Deco");
    auto& leaf = object.CreateChild("Leaf").AddComponent<Engine::SpriteRenderer>();
    auto& animation = object.AddComponent<Engine::Animation>();
    animation.AddClip(
        *Engine::AnimationClip::Parse("Rise", "position 0:0,0,0 0.5:0,2,0; Leaf/alpha 0:1 0.5:0.2"));
    // An unknown name is refused by the return value and nothing starts.
    EXPECT_FALSE(animation.Play("Missing"));
    ASSERT_TRUE(animation.Play("Rise"));
    EXPECT_TRUE(animation.IsPlaying("Rise"));
    Frames(15); // a quarter of a second
    // 0.25 s of a 0.5 s rise to 2 gives 1. One frame moves y by about 0.07, so the margin of 0.1
    // allows for being one frame off.
    EXPECT_NEAR(object.GetTransform().LocalPosition().y, 1.0f, 0.1f);
    Frames(30);
    EXPECT_FALSE(animation.IsPlaying());
    // The clip ended between two frames, yet the targets must sit on the last key's values and not
    // on those of the last frame before it.
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(leaf.GetColor().a, 0.2f);
}

TEST_F(Clips, LoopingClipKeepsPlayingUntilStopAndClonesKeepTheirClips)
{
    Boot();
    Engine::GameObject& object = StartupScene().CreateObject("Deco");
    auto& animation = object.AddComponent<Engine::Animation>();
    animation.AddClip(*Engine::AnimationClip::Parse("Spin", "loop; rotation 0:0 1:360"));
    // The copy is never told to play; it starts only because both the clip and this setting are
    // cloned.
    animation.SetAutoplay("Spin");
    Engine::GameObject& copy = Engine::Instantiate(object);
    auto* copied = copy.GetComponent<Engine::Animation>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->GetClip("Spin"), nullptr);
    Frames(90);
    EXPECT_TRUE(copied->IsPlaying("Spin"));
    copied->Stop();
    // Read after Stop, so the exact comparison below shows that stopping freezes the pose. 90
    // frames are 1.5 s, and at 360 degrees per second that is 540, or 180 after a full turn; the
    // margin of 8 is a little more than one frame's 6 degrees.
    const float angle = copy.GetTransform().LocalEulerAngles().z;
    Frames(5);
    EXPECT_EQ(copy.GetTransform().LocalEulerAngles().z, angle);
    EXPECT_NEAR(angle, 180.0f, 8.0f);
}

using Trails = HeadlessApp;

TEST_F(Trails, KeepsTheLastSecondsOfThePathAndClearsOnReactivation)
{
    Boot();
    Engine::GameObject& object = StartupScene().CreateObject("Trail");
    auto& trail = object.AddComponent<Engine::TrailRenderer>();
    // 0.1 s is 6 frames at 60 per second; the range of 5 to 8 points allows for the ends of the
    // window. Reactivation has to empty the trail, or it would draw a line from the old place to
    // the new one.
    trail.time = 0.1f;
    for (int i = 0; i < 30; ++i)
    {
        object.GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
        Frames(1);
    }
    EXPECT_GE(trail.PointCount(), 5u);
    EXPECT_LE(trail.PointCount(), 8u);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(trail.PointCount(), 0u);
}

TEST_F(Clips, TimeScaleLoopOverrideAndCompletionCallback)
{
    Boot();
    Engine::GameObject& object = StartupScene().CreateObject("Bird");
    auto& animation = object.AddComponent<Engine::Animation>();
    animation.AddClip(*Engine::AnimationClip::Parse("talk", "position 0:0,0,0 0.5:0,1,0"));
    animation.AddClip(*Engine::AnimationClip::Parse("Idle", "loop; length 1; rotation 0:0 1:10"));
    std::vector<std::string> completed;
    // Starts the next clip from inside the completion of the last one, so the player must have
    // finished with "talk" before it calls out, or the new state would be overwritten.
    animation.SetOnComplete(
        [&](const std::string& name)
        {
            completed.push_back(name);
            animation.SetTimeScale(0.5f);
            animation.Play("Idle", true);
        });
    ASSERT_TRUE(animation.Play("talk", false));
    Frames(40);
    // "talk" ran to its end once and handed over to "Idle" at half speed, which keeps looping.
    EXPECT_EQ(completed, std::vector<std::string>{"talk"});
    EXPECT_TRUE(animation.IsPlaying("Idle"));
    // "Idle" has only a rotation track, so the position left by "talk" must stay.
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().y, 1.0f);
    // 5 s at half speed is 2.5 passes of "Idle"; the end of a looping pass must not count as a
    // completion.
    Frames(300);
    EXPECT_TRUE(animation.IsPlaying("Idle"));
    EXPECT_EQ(completed.size(), 1u);
    // The same clip with its repeat turned off ends, at half speed after two seconds of clip time.
    completed.clear();
    // Replaces the handler that restarts "Idle"; the time scale of 0.5 it set stays in force.
    animation.SetOnComplete([&](const std::string& name) { completed.push_back(name); });
    // The false overrides the clip's own loop. One second of clip at half speed takes 120 frames:
    // after 90 it is still running, after 150 it has ended.
    ASSERT_TRUE(animation.Play("Idle", false));
    Frames(90);
    EXPECT_TRUE(completed.empty());
    Frames(60);
    EXPECT_EQ(completed, std::vector<std::string>{"Idle"});
    // Stop raises nothing; a time scale of 0 holds the clip.
    animation.SetTimeScale(-1);
    // Negative scales are clamped to 0, so clips never run backwards.
    EXPECT_EQ(animation.TimeScale(), 0.0f);
    ASSERT_TRUE(animation.Play("talk"));
    // Twice the full length of "talk" at normal speed, yet the held clip must still count as
    // playing.
    Frames(60);
    EXPECT_TRUE(animation.IsPlaying("talk"));
    animation.Stop();
    // The one entry is the earlier "Idle", so Stop added none.
    EXPECT_EQ(completed.size(), 1u);
}
