// A headless application in a fresh writable folder, and a component that records its hooks.
#pragma once

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace EngineTest
{

// Boots a headless application whose scene 0 is built by `startup`.
class HeadlessApp : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Engine::Application& Boot(Engine::SceneBuilder startup = {}, Engine::LaunchOptions options = {});
    // Before Boot: the run draws every frame, as a window does (headless runs draw only the frames
    // they take pictures of).
    void DrawEveryFrame();
    // Runs `count` frames.
    void Frames(int count);
    Engine::Scene& StartupScene() { return app->GetSceneManager().GetSceneAt(0); }

    std::string dataDir;
    // Hook records; outlives the application, whose shutdown still records.
    std::vector<std::string> log;
    Engine::SceneRegistry scenes;
    std::unique_ptr<Engine::Application> app;
};

// Appends "<name>.<Hook>" to a shared log for every hook it receives.
class Recorder : public Engine::Component
{
public:
    Recorder(std::vector<std::string>& log, std::string name) : _log(&log), _name(std::move(name)) {}

protected:
    void Awake() override { Write("Awake"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Write(focused ? "Focus" : "Unfocus"); }
    void OnApplicationQuit() override { Write("Quit"); }

private:
    void Write(const std::string& hook) { _log->push_back(_name + "." + hook); }

    std::vector<std::string>* _log;
    std::string _name;
};

} // namespace EngineTest
