// A headless application for the background tests, with a tween manager stepped per frame.
#pragma once

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "gameplay/Effect/Background/BgServices.h"
#include "tween/TweenManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>

namespace BackgroundTest
{

// A headless run in a fresh writable folder; the tweens advance after the components' Update.
class Runtime
{
public:
    explicit Runtime(const std::string& name);
    ~Runtime();

    // Runs `count` frames of 1/60 s.
    void Frames(int count);
    Engine::Scene& Scene() { return app->GetSceneManager().GetSceneAt(0); }
    Game::Effect::Background::BgServices Services() { return {&tweens, &random, nullptr, {}}; }

    std::string dataDir;
    Engine::SceneRegistry scenes;
    std::unique_ptr<Engine::Application> app;
    Tween::TweenManager tweens;
    std::mt19937 random{5u};
};

class BackgroundApp : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void Frames(int count) { _runtime->Frames(count); }
    Engine::Scene& Scene() { return _runtime->Scene(); }
    Game::Effect::Background::BgServices Services() { return _runtime->Services(); }

    std::unique_ptr<Runtime> _runtime;
    Engine::Application* app = nullptr;
    Tween::TweenManager* tweensPtr = nullptr;
    Tween::TweenManager& tweens() { return *tweensPtr; }
};

} // namespace BackgroundTest
