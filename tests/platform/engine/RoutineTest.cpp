// Routines: their place in the frame, every kind of wait, nesting, and stopping from inside.
#include "engine/Routine.h"

#include "EngineTestSupport.h"
#include "LogCapture.h"
#include "engine/Debug.h"
#include "engine/RoutineHost.h"

#include <stdexcept>

using Engine::Routine;
using EngineTest::HeadlessApp;
using EngineTest::Recorder;
using Strings = std::vector<std::string>;

namespace
{
// Runs coroutines on a RoutineHost and checks in which frame, and at which place in it, each one
// resumes. The coroutines write lines stamped with the frame number to a log, and the tests start
// them, step frames and compare that log. Whatever runs before the first frame is stamped 0. A
// coroutine keeps its reference and pointer parameters across its waits, so the things they refer
// to must outlive it. FreedFlag tells when a coroutine frame is released, which can be later than
// the stop.
std::string At(Engine::Application& app, const std::string& what)
{
    return what + "@" + std::to_string(app.GetTime().FrameCount());
}

// Sets a flag when the coroutine frame holding it is freed.
struct FreedFlag
{
    bool* freed;
    ~FreedFlag() { *freed = true; }
};

// The name is taken by value, so it is kept in the coroutine frame; a reference to a temporary
// would dangle after the first wait. The loop has no end, so the routine lasts until it is stopped
// or its host goes.
Routine Ticker(Engine::Application& app, Strings& log, std::string name)
{
    log.push_back(At(app, name + ".begin"));
    while (true)
    {
        co_await Engine::NextFrame{};
        log.push_back(At(app, name));
    }
}

// Unlike Ticker it logs nothing when started, because its wait comes first.
Routine EndOfFrameTicker(Engine::Application& app, Strings& log)
{
    while (true)
    {
        co_await Engine::EndOfFrame{};
        log.push_back(At(app, "end"));
    }
}

// Lets a table row pick a wait. The waits are different types, so WaitOnce has to turn the value
// into the matching co_await.
enum class Wait
{
    NextFrame,
    EndOfFrame,
    Seconds,
    SecondsRealtime,
    Until,
};

// Stores the frame number after a single wait. Callers start with 0 in resumedAt and read 0 as
// "still waiting", which works because they start the routine in frame 1.
Routine WaitOnce(Engine::Application& app, Wait wait, float seconds, const bool* flag,
                 std::int64_t* resumedAt)
{
    switch (wait)
    {
    case Wait::NextFrame:
        co_await Engine::NextFrame{};
        break;
    case Wait::EndOfFrame:
        co_await Engine::EndOfFrame{};
        break;
    case Wait::Seconds:
        co_await Engine::WaitSeconds{seconds};
        break;
    case Wait::SecondsRealtime:
        co_await Engine::WaitSecondsRealtime{seconds};
        break;
    case Wait::Until:
        // The condition keeps the pointer, not the value, so it sees the flag change after the
        // wait has begun.
        co_await Engine::WaitUntil{[flag] { return *flag; }};
        break;
    }
    *resumedAt = app.GetTime().FrameCount();
}

Routine Inner(Engine::Application& app, Strings& log, bool* freed)
{
    // Lives in the coroutine frame, so it is destroyed when the body ends, or together with the
    // frame if the routine is stopped at its wait.
    FreedFlag guard{freed};
    log.push_back(At(app, "inner.1"));
    co_await Engine::NextFrame{};
    log.push_back(At(app, "inner.2"));
}

Routine Outer(Engine::Application& app, Strings& log, bool* innerFreed)
{
    log.push_back(At(app, "outer.1"));
    // Inner starts at once in the same frame, and when it ends Outer goes on without losing a
    // frame: inner.2 and outer.2 are both stamped 1.
    co_await Inner(app, log, innerFreed);
    log.push_back(At(app, "outer.2"));
    co_await Engine::NextFrame{};
    log.push_back(At(app, "outer.3"));
}

// The handle comes as a pointer because it does not exist until StartRoutine has returned. It may
// be read only after the first wait, when the caller has stored it.
Routine StopsItself(Engine::RoutineHost& host, const Engine::RoutineHandle* self, Strings& log, bool* freed)
{
    FreedFlag guard{freed};
    co_await Engine::NextFrame{};
    host.StopRoutine(*self);
    // Stopping does not cut off the code that is running. The body goes on to its next wait and is
    // not resumed from there.
    log.push_back("after stop");
    co_await Engine::NextFrame{};
    log.push_back("never");
}

Routine StopsAll(Engine::Application& app, Engine::RoutineHost& host, Strings& log)
{
    co_await Engine::NextFrame{};
    host.StopAllRoutines();
    log.push_back(At(app, "stopped all"));
    // The stop covers the routines that existed when it was called, so one started afterwards runs
    // on, even though its starter has been stopped.
    host.StartRoutine(Ticker(app, log, "fresh"));
    co_await Engine::NextFrame{};
    log.push_back("never");
}

Routine DestroysItsHost(Engine::RoutineHost& host, Strings& log, bool* freed)
{
    FreedFlag guard{freed};
    co_await Engine::NextFrame{};
    // Destroying takes effect at the end of the frame, so the rest of this step still runs with
    // the host in place.
    host.Object().Destroy();
    log.push_back("destroyed host");
    co_await Engine::NextFrame{};
    log.push_back("never");
}

Routine Throws(Strings& log)
{
    // Waiting first makes the exception arise while a frame resumes the routine, not inside
    // StartRoutine.
    co_await Engine::NextFrame{};
    log.push_back("throwing");
    throw std::runtime_error("boom");
}

Routine AwaitsThrower(Strings& log)
{
    // The exception comes out of this co_await and ends the outer routine too, so the next line is
    // not reached.
    co_await Throws(log);
    log.push_back("never");
}
} // namespace

class Routines : public HeadlessApp
{
protected:
    // The host sits on the only root object of the start-up scene, which is why the test that
    // destroys it can expect RootObjects to be empty.
    Engine::RoutineHost& BootWithHost()
    {
        Boot();
        return StartupScene().CreateObject("Host").AddComponent<Engine::RoutineHost>();
    }
};

TEST_F(Routines, ResumeAtTheirPlaceInTheFrame)
{
    DrawEveryFrame();
    Boot(
        [this](Engine::Scene& scene)
        {
            scene.CreateObject("C").AddComponent<Recorder>(log, "C");
            scene.CreateObject("Host").AddComponent<Engine::RoutineHost>();
        });
    using Engine::FramePhase;
    for (auto [phase, name] :
         {std::pair{FramePhase::EarlyUpdate, "early"}, std::pair{FramePhase::Update, "update"},
          std::pair{FramePhase::LateUpdate, "late"}, std::pair{FramePhase::Render, "render"},
          std::pair{FramePhase::EndOfFrame, "endcb"}})
    {
        // The callback outlives this turn of the loop, so it keeps its own copy of the name.
        app->AddFrameCallback(phase, [this, name = std::string(name)] { log.push_back(name); });
    }
    auto* host = StartupScene().Find("Host")->GetComponent<Engine::RoutineHost>();
    host->StartRoutine(Ticker(*app, log, "next"));
    host->StartRoutine(EndOfFrameTicker(*app, log));
    // Drops the "next.begin@0" that starting the routine has just written.
    log.clear();
    Frames(2);
    // Each frame writes nine entries and frame 1 has C.Start as well, so removing ten leaves frame
    // 2 alone.
    log.erase(log.begin(), log.begin() + 10); // frame 1 (with C.Start)

    // A NextFrame wait ends after the Update callbacks and before LateUpdate. An EndOfFrame wait
    // ends after Render and before the EndOfFrame callbacks.
    EXPECT_EQ(log, (Strings{"early", "C.Update", "update", "next@2", "C.LateUpdate", "late", "render",
                            "end@2", "endcb"}));
}

TEST_F(Routines, StartRunsAtOnceUpToTheFirstWait)
{
    Engine::RoutineHost& host = BootWithHost();
    const Engine::RoutineHandle handle = host.StartRoutine(Ticker(*app, log, "t"));
    EXPECT_EQ(log, (Strings{"t.begin@0"}));
    EXPECT_TRUE(host.IsRunning(handle));
    // An empty Routine is refused, and the handle returned for it tests as false.
    EXPECT_FALSE(host.StartRoutine(Routine{}));
}

TEST_F(Routines, EachWaitResumesInTheExpectedFrame)
{
    struct Case
    {
        const char* name;
        Wait wait;
        float seconds;
        float timeScale;
        // The flag is set before this frame and stays set; 0 leaves it unset for the whole case.
        int setFlagBeforeFrame;
        std::int64_t expected;
    };
    // Started in frame 1; headless frames are 1/60 s apart.
    const Case cases[] = {
        {"next frame", Wait::NextFrame, 0, 1, 0, 2},
        {"end of frame", Wait::EndOfFrame, 0, 1, 0, 1},
        {"seconds", Wait::Seconds, 0.04f, 1, 0, 4},
        {"zero seconds", Wait::Seconds, 0, 1, 0, 2},
        {"seconds at half speed", Wait::Seconds, 0.04f, 0.5f, 0, 6},
        {"realtime at half speed", Wait::SecondsRealtime, 0.04f, 0.5f, 0, 4},
        {"until", Wait::Until, 0, 1, 5, 5},
    };
    // A wait of 0.04 s is 2.4 frames of 1/60 s, so begun in frame 1 it ends in frame 4. At half
    // speed it takes 4.8 frames of scaled time and ends in frame 6, while the realtime wait
    // ignores the scale and still ends in frame 4.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears what the previous case registered before Boot runs again.
        scenes = {};
        Engine::RoutineHost& host = BootWithHost();
        app->GetTime().SetTimeScale(c.timeScale);
        bool flag = false;
        std::int64_t resumedAt = 0;
        // Starts from inside frame 1, like a component would.
        app->AddFrameCallback(Engine::FramePhase::EarlyUpdate,
                              [&, started = false]() mutable
                              {
                                  // The callback comes in each frame, but the routine must be
                                  // started only once.
                                  if (!started)
                                  {
                                      started = true;
                                      host.StartRoutine(WaitOnce(*app, c.wait, c.seconds, &flag, &resumedAt));
                                  }
                              });
        // Eight frames are more than the longest case needs. A routine that never resumes leaves 0
        // in resumedAt and fails the check below.
        for (int frame = 1; frame <= 8 && resumedAt == 0; ++frame)
        {
            flag = c.setFlagBeforeFrame != 0 && frame >= c.setFlagBeforeFrame;
            app->Step();
        }
        EXPECT_EQ(resumedAt, c.expected);
        // The callback and the routine refer to locals of this loop turn, so the application has
        // to go before they do.
        app.reset();
    }
}

TEST_F(Routines, AwaitedRoutineRunsInsideAndTheOuterGoesOnWhenItEnds)
{
    Engine::RoutineHost& host = BootWithHost();
    bool innerFreed = false;
    host.StartRoutine(Outer(*app, log, &innerFreed));
    Frames(3);
    EXPECT_EQ(log, (Strings{"outer.1@0", "inner.1@0", "inner.2@1", "outer.2@1", "outer.3@2"}));
    EXPECT_TRUE(innerFreed);
    EXPECT_EQ(host.RunningCount(), 0u);
}

TEST_F(Routines, StoppingTheOuterRoutineFreesTheAwaitedOne)
{
    Engine::RoutineHost& host = BootWithHost();
    bool innerFreed = false;
    const auto handle = host.StartRoutine(Outer(*app, log, &innerFreed));
    // The handle names the outer routine, which is waiting inside Inner, so the stop must reach
    // the awaited one as well.
    host.StopRoutine(handle);
    EXPECT_FALSE(innerFreed) << "frames are freed at the end of the frame";
    Frames(2);
    EXPECT_TRUE(innerFreed);
    EXPECT_EQ(log, (Strings{"outer.1@0", "inner.1@0"}));
}

TEST_F(Routines, StopFromInsideItselfRunsOnToTheNextWaitOnly)
{
    Engine::RoutineHost& host = BootWithHost();
    bool freed = false;
    Engine::RoutineHandle handle;
    handle = host.StartRoutine(StopsItself(host, &handle, log, &freed));
    Frames(3);
    EXPECT_EQ(log, (Strings{"after stop"}));
    EXPECT_FALSE(host.IsRunning(handle));
    EXPECT_TRUE(freed);
}

TEST_F(Routines, StopAllFromInsideSkipsTheRestAndAllowsNewOnes)
{
    Engine::RoutineHost& host = BootWithHost();
    host.StartRoutine(StopsAll(*app, host, log));
    host.StartRoutine(Ticker(*app, log, "later"));
    // Drops the "later.begin@0" written at the start.
    log.clear();
    Frames(3);
    // "later" was due in frame 1 too, but after the routine that stopped it, so it adds nothing.
    // "fresh" begins in frame 1 and first resumes in frame 2: a wait begun while routines resume
    // is not served in the same frame.
    EXPECT_EQ(log, (Strings{"stopped all@1", "fresh.begin@1", "fresh@2", "fresh@3"}));
    EXPECT_EQ(host.RunningCount(), 1u);
}

TEST_F(Routines, HostDestroyedFromInsideItsRoutine)
{
    Engine::RoutineHost& host = BootWithHost();
    bool freed = false;
    host.StartRoutine(DestroysItsHost(host, log, &freed));
    host.StartRoutine(Ticker(*app, log, "sibling"));
    log.clear();
    Frames(3);
    EXPECT_EQ(log, (Strings{"destroyed host"}))
        << "the sibling started later does not resume after the destroy";
    EXPECT_TRUE(freed);
    EXPECT_TRUE(StartupScene().RootObjects().empty());
}

TEST_F(Routines, ExceptionEndsTheWholeChain)
{
    Engine::RoutineHost& host = BootWithHost();
    // The exception does not come out of Frames; it shows up as a logged error, which this
    // collects.
    TestSupport::LogCapture capture;
    host.StartRoutine(AwaitsThrower(log));
    Frames(3);
    const std::vector<std::string> errors = capture.Errors();
    EXPECT_EQ(log, (Strings{"throwing"}));
    // Two routines end, but the chain reports its exception once.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_EQ(host.RunningCount(), 0u);
}
