// The game scene booted as the program boots it, headless, with handles on the UI shell's services.
#pragma once

#include "GameSceneRun.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/Clock.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/UI/UISystem.h"
#include "ui/Toolkit.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/UIController.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Boots a whole game scene for each test and hands out plain pointers to services resolved from
// its container. SetUp reads playerSettings and clock once, so a test that needs them must set
// them earlier, for instance in a derived fixture. The pointers are not owned here and are good
// only until TearDown drops the run. Time moves in two ways: Steps runs whole application frames,
// while UiTime advances the toolkit alone.
class ShellFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Debug::SetQuiet(true);
        Engine::Debug::SetSink(
            [this](Engine::LogType type, std::string_view line, const void*)
            {
                // An error goes into both lists, so log keeps the order of the messages and errors
                // answers whether anything failed.
                if (type == Engine::LogType::Error)
                {
                    errors.emplace_back(line);
                }
                log.emplace_back(line);
            });
        _run = std::make_unique<TestSupport::GameSceneRun>();
        TestSupport::GameSceneRun::Options options;
        options.name = "ui-shell";
        options.playerSettings = playerSettings;
        options.bootFrames = 30;
        options.clock = clock;
        // If the boot fails, GoogleTest skips the test body but still calls TearDown, so the null
        // pointers are not used.
        ASSERT_TRUE(_run->Boot(toolkit, options));
        app = &_run->App();
        Di::Container& c = *Container();
        ui = &c.Resolve<Game::UI::UIController>();
        global = &c.Resolve<Game::UI::GlobalUIController>();
        bus = &c.Resolve<Di::SignalBus>();
        panels = &c.Resolve<Framework::UI::UISystem>();
        data = &c.Resolve<Game::Entity::GlobalDataController>();
    }

    void TearDown() override
    {
        // The run goes first, while toolkit and the sink are still there for its shutdown. The
        // sink captures this fixture, so it must be removed before the fixture dies.
        _run.reset();
        app = nullptr;
        Engine::Debug::SetSink({});
        Engine::Debug::SetQuiet(false);
    }

    Di::Container* Container() const { return _run->Container(); }
    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            ASSERT_TRUE(app->Step());
        }
    }
    // Advances the UI's own clock (tweens and transitions) by `seconds` in frames of 1/60 s.
    void UiTime(float seconds)
    {
        // The small slack keeps rounding from adding a frame: 0.2 s is meant to be 12 frames, even
        // if twelve additions end just below 0.2.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f)
        {
            toolkit.Update(1.0f / 60.0f);
        }
    }
    void Request(const std::string& name, Framework::UI::EState state)
    {
        bus->Fire(Game::Signal::UISignal(name, state));
    }

    // The player's settings file (JSON), written before the start when not empty.
    std::string playerSettings;
    // The game container's clock, set before the start; the device's clock when null.
    std::shared_ptr<Game::Helpers::IClock> clock;
    Gui::Toolkit toolkit;
    Engine::Application* app = nullptr;
    Game::UI::UIController* ui = nullptr;
    Game::UI::GlobalUIController* global = nullptr;
    Di::SignalBus* bus = nullptr;
    Framework::UI::UISystem* panels = nullptr;
    Game::Entity::GlobalDataController* data = nullptr;
    std::vector<std::string> errors;
    std::vector<std::string> log;

private:
    std::unique_ptr<TestSupport::GameSceneRun> _run;
};
