// Routines that wait for a tween or a sequence, on a headless application.
#include "tween/TweenAwait.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RoutineHost.h"
#include "engine/Scene.h"
#include "tween/TweenManager.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace
{

// Runs a headless application whose scene holds one routine host, and lets routines wait for
// tweens that advance with the application's frames. SetUp registers the scene, starts the
// application and hooks the tween manager into the early update phase, so Frames moves both tweens
// and routines. A waiting routine copies the animated value when it resumes, which shows the test
// both that it resumed and at what point. TearDown ends the application before deleting its data
// folder.
class TweenAwait : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Debug::SetQuiet(true);
        // The process id keeps test processes running side by side out of each other's data
        // folder.
        _dataDir =
            (std::filesystem::temp_directory_path() / ("plindor-tweenawait-" + std::to_string(::getpid())))
                .string();
        // The tests use host right after SetUp, so this builder has to have run by the time Start
        // returns.
        _scenes.Register(0, "Startup",
                         [this](Engine::Scene& scene)
                         { host = &scene.CreateObject("Host").AddComponent<Engine::RoutineHost>(); });
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = _dataDir;
        _app = std::make_unique<Engine::Application>(options, _scenes);
        ASSERT_TRUE(_app->Start());
        // The callback captures the fixture and uses its tweens, so the application must not
        // outlive them; TearDown drops it first.
        _app->AddFrameCallback(
            Engine::FramePhase::EarlyUpdate,
            [this] { tweens.Update(_app->GetTime().DeltaTime(), _app->GetTime().UnscaledDeltaTime()); });
    }

    void TearDown() override
    {
        _app.reset();
        std::filesystem::remove_all(_dataDir);
        Engine::Debug::SetQuiet(false);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            _app->Step();
        }
    }

    Tween::TweenManager tweens;
    Engine::RoutineHost* host = nullptr;
    float value = 0.0f;

private:
    std::string _dataDir;
    Engine::SceneRegistry _scenes;
    std::unique_ptr<Engine::Application> _app;
};

// The handle is copied into the coroutine's frame, but the two pointers are not followed until it
// resumes, so what they point at must live until then.
template <class H> Engine::Routine AwaitThenMark(H tween, float* seenValue, const float* value)
{
    co_await Tween::WaitForCompletion(tween);
    *seenValue = *value;
}

} // namespace

TEST_F(TweenAwait, RoutineResumesAfterTheSequenceCompletes)
{
    auto sequence = tweens.Sequence().Append(
        tweens.To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 5.0f / 60.0f));
    // No tween here produces -1, so it marks a routine that has not resumed yet.
    float seen = -1.0f;
    const auto routine = host->StartRoutine(AwaitThenMark(sequence, &seen, &value));
    // The tween lasts five frames of 1/60 s. Three are too few to finish it, and seven in total
    // leave room for the routine to resume.
    Frames(3);
    EXPECT_TRUE(host->IsRunning(routine));
    Frames(4);
    EXPECT_FALSE(host->IsRunning(routine));
    EXPECT_EQ(seen, 1.0f);
}

TEST_F(TweenAwait, KilledTweenReleasesTheRoutine)
{
    auto tween = tweens.To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 10.0f);
    float seen = -1.0f;
    const auto routine = host->StartRoutine(AwaitThenMark(tween, &seen, &value));
    Frames(2);
    // Killed without completion, so the value stays where two frames of a 10 s tween took it,
    // strictly between 0 and 1. The routine is released all the same.
    tween.Kill();
    Frames(1);
    EXPECT_FALSE(host->IsRunning(routine));
    EXPECT_GT(seen, 0.0f);
    EXPECT_LT(seen, 1.0f);
}
