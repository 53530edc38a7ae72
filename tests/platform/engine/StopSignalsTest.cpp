// SIGTERM and SIGINT end a run at the next frame, through the quit event and a clean shutdown.
#include "engine/StopSignals.h"

#include "EngineTestSupport.h"

#include <csignal>

class StopSignal : public EngineTest::HeadlessApp, public testing::WithParamInterface<int>
{
};

TEST_P(StopSignal, EndsTheRunAfterTheFrameItArrivedBefore)
{
    Engine::Application& application =
        Boot([this](Engine::Scene& scene)
             { scene.CreateObject("A").AddComponent<EngineTest::Recorder>(log, "A"); });
    Frames(3);
    log.clear();
    std::raise(GetParam());
    EXPECT_TRUE(Engine::StopSignals::Requested());
    EXPECT_FALSE(application.Step()) << "the run goes on after the signal";
    EXPECT_TRUE(application.IsQuitting());
    application.Shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"A.Quit", "A.Update", "A.LateUpdate", "A.OnDestroy"}));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, testing::Values(SIGTERM, SIGINT));
