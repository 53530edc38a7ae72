// A headless application with the shipped asset bundles, a tween manager stepped each frame and a
// counting stand-in for the game manager: the ground the board view, effects and audio run on.
#pragma once

#include "di/Container.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RoutineHost.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "gameplay/IGameManager.h"
#include "tween/TweenManager.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace ViewTest
{

// Hosts routines on a scene object and says whether a level runs.
class FakeGameManager : public Game::IGameManager
{
public:
    // Holds the host by reference only. It belongs to a scene object, so routines may be started
    // or stopped through this class only while the application lives.
    explicit FakeGameManager(Engine::RoutineHost& host) : _host(host) {}
    bool IsGameStart() const override { return GameStart; }
    Engine::RoutineHandle StartRoutine(Engine::Routine routine) override
    {
        return _host.StartRoutine(std::move(routine));
    }
    void StopRoutine(Engine::RoutineHandle handle) override { _host.StopRoutine(handle); }
    void StopAllRoutines() override { _host.StopAllRoutines(); }
    // Public, so a test can make the level appear stopped without a real game manager.
    bool GameStart = true;

private:
    Engine::RoutineHost& _host;
};

class ViewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Debug::SetQuiet(true);
        ::setenv("PLINDOR_DATA_DIR", PLINDOR_DATA_DIR, 1);
        // The process id in the name keeps test processes running side by side from sharing, or
        // deleting, each other's directory.
        _dataDir = (std::filesystem::temp_directory_path() / ("plindor-view-" + std::to_string(::getpid())))
                       .string();
        // Registered before the application is built from this registry, so that the scene at
        // index 0 exists once Start has succeeded.
        _scenes.Register(0, "Game", {});
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = _dataDir;
        app = std::make_unique<Engine::Application>(options, _scenes);
        ASSERT_TRUE(app->Start());
        scene = &app->GetSceneManager().GetSceneAt(0);
        assets = std::make_shared<Framework::ABSystem::AssetBundleSystem>(PLINDOR_DATA_DIR);
        assets->Initialize();
        host = &scene->CreateObject("GameManager").AddComponent<Engine::RoutineHost>();
        gameManager = std::make_shared<FakeGameManager>(*host);
        tweens = std::make_shared<Tween::TweenManager>();
        // Tweens and the asset system advance only inside a frame, so nothing moves between two
        // statements of a test unless it steps the application.
        _tick = app->AddFrameCallback(Engine::FramePhase::Update,
                                      [this]
                                      {
                                          tweens->Update(app->GetTime().DeltaTime(),
                                                         app->GetTime().UnscaledDeltaTime());
                                          assets->Tick();
                                      });
        container.Bind<Framework::ABSystem::AssetBundleSystem>().FromInstance(assets);
        container.Bind<Game::IGameManager>().FromInstance(gameManager);
        container.Bind<Tween::TweenManager>().FromInstance(tweens);
        // Bound by reference, unlike the shared objects above: the scene stays the property of the
        // application.
        container.Bind<Engine::Scene>().FromComponent(*scene);
    }

    // The order matters: the callback goes first, then the tweens, which may still point at scene
    // objects, then the application with its scene. The assets are disposed of only after the
    // objects that use them are gone.
    void TearDown() override
    {
        app->RemoveFrameCallback(_tick);
        tweens->KillAll();
        app.reset();
        assets->Dispose();
        std::filesystem::remove_all(_dataDir);
        Engine::Debug::SetQuiet(false);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            app->Step();
        }
    }
    // Rounds to the nearest whole frame at sixty per second: 0.5 s gives 30 frames and 0.82 s
    // gives 49, from 49.2. Durations in tests are therefore exact only to about half a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::unique_ptr<Engine::Application> app;
    // Points into the application, as host does; both are invalid once TearDown has reset app.
    Engine::Scene* scene = nullptr;
    std::shared_ptr<Framework::ABSystem::AssetBundleSystem> assets;
    Engine::RoutineHost* host = nullptr;
    std::shared_ptr<FakeGameManager> gameManager;
    std::shared_ptr<Tween::TweenManager> tweens;
    Di::Container container;

private:
    std::string _dataDir;
    Engine::SceneRegistry _scenes;
    Engine::CallbackHandle _tick;
};

} // namespace ViewTest
