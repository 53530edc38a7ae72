// A headless application for the background tests, with the game's tween manager stepped per frame.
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

class BackgroundApp : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `count` frames of 1/60 s; the tweens advance after the components' Update.
    void Frames(int count);
    Engine::Scene& Scene() { return app->GetSceneManager().GetSceneAt(0); }
    Game::Effect::Background::BgServices Services() { return {&tweens, &random, nullptr, {}}; }

    std::string dataDir;
    Engine::SceneRegistry scenes;
    std::unique_ptr<Engine::Application> app;
    Tween::TweenManager tweens;
    std::mt19937 random{5u};
};

} // namespace BackgroundTest
