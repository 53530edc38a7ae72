// The game scene booted as the program boots it, headless, with handles on the UI shell's services.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/Entity/GlobalDataController.h"
#include "data/Installers/GameInstaller.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/LaunchOptions.h"
#include "engine/Scene.h"
#include "framework/Core/SceneContext.h"
#include "framework/Core/StartupReport.h"
#include "framework/Core/StartupScenes.h"
#include "framework/UI/UISystem.h"
#include "ui/Toolkit.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/UIController.h"

class ShellFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Debug::SetQuiet(true);
        Engine::Debug::SetSink([this](Engine::LogType type, std::string_view line, const void*) {
            if (type == Engine::LogType::Error)
            {
                errors.emplace_back(line);
            }
            log.emplace_back(line);
        });
        ::setenv("PLINDOR_DATA_DIR", PLINDOR_DATA_DIR, 1);
        static int run = 0;
        _root = std::filesystem::temp_directory_path() /
                ("plindor-ui-shell-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
        std::filesystem::remove_all(_root);
        if (!playerSettings.empty())
        {
            std::filesystem::create_directories(_root);
            std::ofstream(_root / "settings.json") << playerSettings;
        }
        _scenes.Register(0, "Startup", [this](Engine::Scene& scene) { Framework::BuildStartupScene(scene, _report, &toolkit); });
        _scenes.Register(1, "Game", [](Engine::Scene& scene) {
            auto& context = Framework::BuildGameScene(scene);
            context.AddInstaller(context.Object().AddComponent<Game::GameInstaller>());
        });
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = _root.string();
        app = std::make_unique<Engine::Application>(options, _scenes);
        ASSERT_TRUE(app->Start());
        for (int frame = 0; frame < 30 && Container() == nullptr; ++frame)
        {
            ASSERT_TRUE(app->Step()) << _report.Failure();
        }
        ASSERT_NE(Container(), nullptr) << _report.Failure();
        Di::Container& c = *Container();
        ui = &c.Resolve<Game::UI::UIController>();
        global = &c.Resolve<Game::UI::GlobalUIController>();
        bus = &c.Resolve<Di::SignalBus>();
        panels = &c.Resolve<Framework::UI::UISystem>();
        data = &c.Resolve<Game::Entity::GlobalDataController>();
    }

    void TearDown() override
    {
        app.reset();
        Engine::Debug::SetSink({});
        Engine::Debug::SetQuiet(false);
        std::filesystem::remove_all(_root);
    }

    Di::Container* Container() const
    {
        Engine::Scene* scene = app->GetSceneManager().FindScene(1);
        Engine::GameObject* object = scene != nullptr ? scene->Find("SceneContext") : nullptr;
        return object != nullptr ? object->GetComponent<Framework::SceneContext>()->Container() : nullptr;
    }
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
    Gui::Toolkit toolkit;
    std::unique_ptr<Engine::Application> app;
    Game::UI::UIController* ui = nullptr;
    Game::UI::GlobalUIController* global = nullptr;
    Di::SignalBus* bus = nullptr;
    Framework::UI::UISystem* panels = nullptr;
    Game::Entity::GlobalDataController* data = nullptr;
    std::vector<std::string> errors;
    std::vector<std::string> log;

private:
    std::filesystem::path _root;
    Framework::StartupReport _report;
    Engine::SceneRegistry _scenes;
};
