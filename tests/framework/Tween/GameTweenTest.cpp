// The frame-stepped tween routines on a headless application (every frame lasts 1/60 s).
#include "framework/Tween/GameTween.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RoutineHost.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using Engine::Vector3;
using Framework::Tween::Ease;
using Framework::Tween::EaseType;
using Framework::Tween::GameTween;

namespace
{

// Durations below are written as multiples of this, so that a test can count steps. A half frame,
// as in 2.5f * Frame, keeps the end clear of rounding at a frame boundary.
constexpr float Frame = 1.0f / 60.0f;

// Runs an application with one scene that holds a routine host and a block with a sprite. A test
// starts a routine on the host, which makes its first step, then moves on with Frames and reads
// the block or sprite.
class GameTweens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set through a static call, so it outlasts the fixture and TearDown has to turn it back.
        Engine::Debug::SetQuiet(true);
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        _dataDir =
            (std::filesystem::temp_directory_path() / ("plindor-gametween-" + std::to_string(::getpid())))
                .string();
        _scenes.Register(0, "Startup",
                         [this](Engine::Scene& scene)
                         {
                             // The builder stores the addresses of the new objects in the fixture,
                             // so the three pointers are null until the scene has been built.
                             host = &scene.CreateObject("Host").AddComponent<Engine::RoutineHost>();
                             block = &scene.CreateObject("Block");
                             sprite = &block->AddComponent<Engine::SpriteRenderer>();
                         });
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = _dataDir;
        _app = std::make_unique<Engine::Application>(options, _scenes);
        // A failed assertion in SetUp keeps the test body from running, so no test goes on with
        // null pointers.
        ASSERT_TRUE(_app->Start());
        // One frame is run before the test so that the clock already holds a frame time of 1/60 s.
        // The first step of a routine uses it at once, inside Start.
        _app->Step();
    }

    void TearDown() override
    {
        // The application has to be gone before its data folder is removed. The host, block and
        // sprite pointers must not be used after this.
        _app.reset();
        std::filesystem::remove_all(_dataDir);
        Engine::Debug::SetQuiet(false);
    }

    const Engine::Time& Clock() const { return _app->GetTime(); }
    Engine::Transform& Block() { return block->GetTransform(); }

    // Starts the routine (its first step runs at once) and gives its handle.
    Engine::RoutineHandle Start(Engine::Routine routine) { return host->StartRoutine(std::move(routine)); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            _app->Step();
        }
    }

    // Borrowed from the scene, like the two below; the fixture doesn't delete them.
    Engine::RoutineHost* host = nullptr;
    Engine::GameObject* block = nullptr;
    Engine::SpriteRenderer* sprite = nullptr;

private:
    std::string _dataDir;
    Engine::SceneRegistry _scenes;
    // Declared after _scenes, which it was built with, so that it is destroyed first even without
    // the reset in TearDown.
    std::unique_ptr<Engine::Application> _app;
};

} // namespace

TEST_F(GameTweens, FirstStepAlreadyMoves)
{
    // One frame of 1/60 s out of 0.1 s is a sixth of the way, so x is already 1 of 6 before any
    // further frame.
    Start(GameTween::MoveTo(Clock(), Block(), {6.0f, 0.0f, 0.0f}, 0.1f));
    EXPECT_FLOAT_EQ(Block().LocalPosition().x, 6.0f * (Frame / 0.1f));
}

TEST_F(GameTweens, ZeroDurationPlacesAtTheTargetAtTheFirstStep)
{
    const auto routine =
        Start(GameTween::MoveTo(Clock(), Block(), {1.0f, 2.0f, 3.0f}, 0.0f, EaseType::QuadIn));
    EXPECT_EQ(Block().LocalPosition(), (Vector3{1.0f, 2.0f, 3.0f}));
    // The routine has ended inside Start, so a tween without duration costs no frame.
    EXPECT_FALSE(host->IsRunning(routine));
}

// ExpoOut gives only 0.9990234375 at 1. Start and the first frame make 1 and 2 of 2.5 frames, and
// the second frame is held at 2.5 and stops just short of the target. The third frame writes the
// target itself, which makes the end exact.
TEST_F(GameTweens, EaseShortOfOneStillEndsExactlyOnTheTarget)
{
    const Vector3 target{0.3f, 1.27f, 0.0f};
    const auto routine = Start(GameTween::MoveTo(Clock(), Block(), target, 2.5f * Frame, EaseType::ExpoOut));
    Frames(2);
    EXPECT_NE(Block().LocalPosition(), target);
    EXPECT_TRUE(host->IsRunning(routine));
    Frames(1);
    EXPECT_EQ(Block().LocalPosition(), target);
    EXPECT_FALSE(host->IsRunning(routine));
}

// The From forms take the given value as the start and the current one as the end. Halfway, the
// move from 5 back to 1 is at 3, and the scale from 0 to 1 is at QuadOut(0.5) = 0.75.
TEST_F(GameTweens, FromFormsJumpThenReturn)
{
    Block().SetLocalPosition({1.0f, 1.0f, 0.0f});
    Block().SetLocalScale({1.0f, 1.0f, 1.0f});
    Start(GameTween::MoveFrom(Clock(), Block(), {5.0f, 1.0f, 0.0f}, 2.0f * Frame));
    Start(GameTween::ScaleFrom(Clock(), Block(), {0.0f, 0.0f, 0.0f}, 2.0f * Frame, Ease::QuadOut));
    EXPECT_FLOAT_EQ(Block().LocalPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(Block().LocalScale().x, 0.75f);
    // The first frame completes the duration and the second writes the end value, hence one frame
    // more than the duration seems to need.
    Frames(2);
    EXPECT_EQ(Block().LocalPosition(), (Vector3{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(Block().LocalScale(), (Vector3{1.0f, 1.0f, 1.0f}));
}

// From 170 to -170 the short way is +20, so a quarter gives 175 and a half 180, both counted from
// the start angle. The values run on towards 190 without wrapping, and the last step then writes
// the target as given, -170.
TEST_F(GameTweens, MoveAngleToStepsTheShortWayByTheEasedFraction)
{
    Block().SetLocalPosition({170.0f, 0.0f, 0.0f});
    Start(GameTween::MoveAngleTo(Clock(), Block(), {-170.0f, 0.0f, 0.0f}, 4.0f * Frame, Ease::Linear));
    EXPECT_FLOAT_EQ(Block().LocalPosition().x, 175.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Block().LocalPosition().x, 180.0f);
    Frames(3);
    EXPECT_EQ(Block().LocalPosition().x, -170.0f);
}

// From 350 to 10 the short way is +20. BackOut(0.5) is about 1.088, which would turn to 371.75, so
// the upper bound of 370 shows that progress is held at 1. The last step writes 10, not 370.
TEST_F(GameTweens, RotateToTurnsTheShortWayWithClampedProgress)
{
    Block().SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
    Start(GameTween::RotateTo(Clock(), Block(), {0.0f, 0.0f, 10.0f}, 2.0f * Frame, EaseType::BackOut));
    EXPECT_LE(Block().LocalEulerAngles().z, 370.0f);
    EXPECT_GT(Block().LocalEulerAngles().z, 350.0f);
    Frames(2);
    EXPECT_EQ(Block().LocalEulerAngles().z, 10.0f);
}

// The second point is the control and the third the end. At progress 0.5 a quadratic Bezier takes
// half of the control and a quarter of the end: x = 0.25 * 4 = 1, y = 0.5 * 4 = 2.
TEST_F(GameTweens, CurveToFollowsTheBezierThroughTheControl)
{
    Start(GameTween::CurveTo(Clock(), Block(), {0.0f, 4.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, 2.0f * Frame));
    EXPECT_FLOAT_EQ(Block().LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(Block().LocalPosition().y, 2.0f);
    Frames(2);
    EXPECT_EQ(Block().LocalPosition(), (Vector3{4.0f, 0.0f, 0.0f}));
}

// A quarter of the way from alpha 1 to 0 is 0.75. Only alpha may change, so the other channels are
// compared too.
TEST_F(GameTweens, FadeRunsFromTheCurrentAlpha)
{
    sprite->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Start(GameTween::Fade(Clock(), *sprite, 0.0f, 4.0f * Frame, EaseType::Linear));
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.75f);
    EXPECT_FLOAT_EQ(sprite->GetColor().g, 0.4f);
    Frames(4);
    EXPECT_EQ(sprite->GetColor(), (Engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
}

// Halfway from 0.5 to 1 is 0.75. A fade that began at 0 would give 0.5 here.
TEST_F(GameTweens, FadeUpFromHalfEndsOpaque)
{
    sprite->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    Start(GameTween::Fade(Clock(), *sprite, 1.0f, 2.0f * Frame, EaseType::Linear));
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.75f);
    Frames(2);
    EXPECT_EQ(sprite->GetColor().a, 1.0f);
}

// The seed is fixed so that each run draws the same offsets. Every offset is measured from the
// start position, so they must not add up over the frames, and an axis with amount 0 stays still.
// The loop checks the three steps of 2.5 frames, and its last frame puts the block back.
TEST_F(GameTweens, ShakeStaysWithinTheAmountAndComesBack)
{
    std::mt19937 random(7);
    Block().SetLocalPosition({2.0f, 2.0f, 0.0f});
    Start(GameTween::Shake(Clock(), random, Block(), {0.5f, 0.25f, 0.0f}, 2.5f * Frame));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_LE(std::abs(Block().LocalPosition().x - 2.0f), 0.5f);
        EXPECT_LE(std::abs(Block().LocalPosition().y - 2.0f), 0.25f);
        EXPECT_EQ(Block().LocalPosition().z, 0.0f);
        Frames(1);
    }
    EXPECT_EQ(Block().LocalPosition(), (Vector3{2.0f, 2.0f, 0.0f}));
}

TEST_F(GameTweens, ShakeWithoutDurationLeavesThePosition)
{
    std::mt19937 random(7);
    Block().SetLocalPosition({2.0f, 2.0f, 0.0f});
    // Takes one amount as a number instead of a vector. With no duration the block ends where it
    // was and the routine is over at once.
    const auto routine = Start(GameTween::Shake(Clock(), random, Block(), 1.0f, 0.0f));
    EXPECT_EQ(Block().LocalPosition(), (Vector3{2.0f, 2.0f, 0.0f}));
    EXPECT_FALSE(host->IsRunning(routine));
}

// Two whole frames are short of 2.5, so the routine still runs after them and is over after the
// third.
TEST_F(GameTweens, WaitEndsWhenTheFrameTimesReachTheDuration)
{
    const auto routine = Start(GameTween::Wait(Clock(), 2.5f * Frame));
    Frames(2);
    EXPECT_TRUE(host->IsRunning(routine));
    Frames(1);
    EXPECT_FALSE(host->IsRunning(routine));
}

// The condition is asked inside Start, so one that already holds costs no frame. One that doesn't
// is asked again in later frames, and the routine ends in the first frame that finds it true.
TEST_F(GameTweens, WaitUntilAsksAtTheFirstStep)
{
    int asked = 0;
    const auto done = Start(GameTween::WaitUntil([&] { return ++asked > 0; }));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(host->IsRunning(done));
    bool ready = false;
    const auto waiting = Start(GameTween::WaitUntil([&] { return ready; }));
    Frames(2);
    EXPECT_TRUE(host->IsRunning(waiting));
    ready = true;
    Frames(1);
    EXPECT_FALSE(host->IsRunning(waiting));
}

// A sine with a period of 2 s around the middle of 0 and 10: 5 at time 0, 10 after a quarter
// period (0.5 s), 0 after three quarters (1.5 s). The last argument shifts by a fraction of the
// period, not by seconds: 0.75 + 0.25 is a full turn, which gives 5 again.
TEST(GameTweenClock, WaveRunsBetweenFromAndTo)
{
    Engine::Time time;
    EXPECT_FLOAT_EQ(GameTween::Wave(time, 2.0f, 0.0f, 10.0f), 5.0f);
    time.BeginFrame(0.25);
    time.BeginFrame(0.5);
    EXPECT_FLOAT_EQ(GameTween::Wave(time, 2.0f, 0.0f, 10.0f), 10.0f);
    // BeginFrame takes the absolute time. Steps of 0.25 are exact in binary, so the loop does
    // reach 1.5.
    for (double t = 0.75; t <= 1.5; t += 0.25)
    {
        time.BeginFrame(t);
    }
    EXPECT_NEAR(GameTween::Wave(time, 2.0f, 0.0f, 10.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(GameTween::Wave(time, 2.0f, 0.0f, 10.0f, 0.25f), 5.0f, 1e-5f);
}

// Only the fraction of the period counts: 1.5 s in a period of 1 s is 0.5, so 5, and with the
// shift of 0.25 it is 7.5. In a period of 2 s it is 0.75, which gives 3 of 4 and 6 of 8.
TEST(GameTweenClock, LoopRunsFromFromToToAndStartsAgain)
{
    Engine::Time time;
    for (double t = 0.25; t <= 1.5; t += 0.25)
    {
        time.BeginFrame(t);
    }
    EXPECT_FLOAT_EQ(GameTween::Loop(time, 1.0f, 0.0f, 10.0f), 5.0f);
    EXPECT_FLOAT_EQ(GameTween::Loop(time, 1.0f, 0.0f, 10.0f, 0.25f), 7.5f);
    const Vector3 v = GameTween::Loop(time, 2.0f, Vector3{0.0f, 0.0f, 0.0f}, Vector3{4.0f, 8.0f, 0.0f});
    EXPECT_FLOAT_EQ(v.x, 3.0f);
    EXPECT_FLOAT_EQ(v.y, 6.0f);
}

// The difference is brought into half a turn either way: -340 becomes 20 and 340 becomes -20.
// Exactly half a turn, as 540 leaves, comes out as +180 and not -180.
TEST(GameTweenClock, DeltaAngleTakesTheShortWay)
{
    EXPECT_FLOAT_EQ(GameTween::DeltaAngle(170.0f, -170.0f), 20.0f);
    EXPECT_FLOAT_EQ(GameTween::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(GameTween::DeltaAngle(0.0f, 540.0f), 180.0f);
}
