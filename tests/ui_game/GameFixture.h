// The game scene booted as the program boots it, headless, past the loading bar, with a level started
// on the game panel and the helpers to play it by touches in screen pixels.
#pragma once

#include "GameSceneRun.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/InputScript.h"
#include "engine/RoutineHost.h"
#include "engine/Scene.h"
#include "framework/UI/UISystem.h"
#include "gameplay/Controllers/CameraController.h"
#include "gameplay/Controllers/TouchController.h"
#include "gameplay/GameManager.h"
#include "gameplay/Stage/StageController.h"
#include "ui/Toolkit.h"
#include "ui_game/ItemEx/UI_WidgetWorldVerList.h"
#include "ui_game/Panel/UIGame.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class GameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Debug::SetQuiet(true);
        Engine::Debug::SetSink(
            [this](Engine::LogType type, std::string_view line, const void*)
            {
                if (type == Engine::LogType::Error)
                {
                    errors.emplace_back(line);
                }
            });
        _run = std::make_unique<TestSupport::GameSceneRun>();
        TestSupport::GameSceneRun::Options options;
        options.name = "ui-game";
        options.width = ScreenWidth();
        options.height = ScreenHeight();
        ASSERT_TRUE(_run->Boot(toolkit, options));
        app = &_run->App();
        bus = &Get<Di::SignalBus>();
        player = &Get<Game::Entity::GlobalDataController>();
        level = &Get<Game::Entity::LevelDataController>();
        stage = &Get<Game::StageController>();
        // A limited-time offer (a prop's use or every third release may bring one) is closed at
        // the next frame, as a player closes it.
        _offerConnection = bus->Subscribe<Game::Signal::UISignal>(
            [this](const Game::Signal::UISignal& s)
            {
                if (s.Name == "LimitGiftPanel" && s.eState == Framework::UI::EState::EShow)
                {
                    _offerOpen = true;
                }
            });
        // Past the loading bar to the home panel.
        Steps(130);
    }

    void TearDown() override
    {
        _run.reset();
        app = nullptr;
        Engine::Debug::SetSink({});
        Engine::Debug::SetQuiet(false);
    }

    virtual int ScreenWidth() const { return 540; }
    virtual int ScreenHeight() const { return 960; }

    Di::Container* Container() const { return _run->Container(); }
    template <class T> T& Get() { return Container()->Resolve<T>(); }

    void CloseOffer()
    {
        if (std::exchange(_offerOpen, false))
        {
            bus->Fire(Game::Signal::UISignal("LimitGiftPanel", Framework::UI::EState::EClose));
        }
    }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            CloseOffer();
            ASSERT_TRUE(app->Step());
        }
    }
    template <class F> bool StepUntil(F done, int limit)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
            {
                return true;
            }
            CloseOffer();
            if (!app->Step())
            {
                return false;
            }
        }
        return done();
    }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The game panel on the root; null when it is not open.
    Game::UI::Panel::UIGame* Panel()
    {
        Game::UI::Panel::UIGame* panel = nullptr;
        Get<Framework::UI::UISystem>().TryGetUIClass(panel);
        return panel;
    }
    Game::UI::ItemEx::UI_WidgetWorldVerList* List()
    {
        return Panel() != nullptr ? Panel()->AnswerList() : nullptr;
    }

    // Starts numbered level `number` and waits until its board is live.
    void StartLevel(int number)
    {
        LeaveHome();
        Game::Signal::GameStartSignal start;
        start.Level = number;
        bus->Fire(start);
        ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900)) << "the entry never ended";
    }

    // The highest unlocked level becomes `number` (and the current one), as if every level before it
    // had been won.
    void ReachLevel(int number)
    {
        while (player->UnlockMaxLevel() < number)
        {
            player->CheckIncrementLevel();
        }
    }

    std::string DebugState()
    {
        auto& manager = Get<Game::GameManager>();
        const auto* routines = manager.Object().GetComponent<Engine::RoutineHost>();
        return "locked " + std::to_string(manager.IsLocked()) + " polling " +
               std::to_string(Get<Game::Controllers::TouchController>().IsPolling()) + " routines " +
               std::to_string(routines != nullptr ? routines->RunningCount() : 0) + " panel " +
               std::to_string(RoutinesOfThePanel()) + " started " + std::to_string(manager.IsGameStart());
    }

    // The home panel steps aside as its start button does.
    // (The daily gift a new player's first home shows is closed first.)
    void LeaveHome()
    {
        bus->Fire(Game::Signal::UISignal("Gift", Framework::UI::EState::EClose));
        bus->Fire(Game::Signal::UISignal("Main", Framework::UI::EState::EHide));
    }

    bool Settled()
    {
        auto& manager = Get<Game::GameManager>();
        const auto* routines = manager.Object().GetComponent<Engine::RoutineHost>();
        return !manager.IsGameStart() ||
               (!manager.IsLocked() && Get<Game::Controllers::TouchController>().IsPolling() &&
                (routines == nullptr ||
                 routines->RunningCount() <= static_cast<std::size_t>(RoutinesOfThePanel())));
    }
    // The panel's own timers (praise, nudge) run on the game manager for the whole level.
    int RoutinesOfThePanel()
    {
        Game::UI::Panel::UIGame* panel = Panel();
        if (panel == nullptr)
        {
            return 0;
        }
        return (panel->PraiseTimerRunning() ? 1 : 0) + (panel->NudgeRunning() ? 1 : 0) +
               (panel->BannerRunning() ? 1 : 0);
    }

    Engine::Vector2 Pixel(Engine::Vector2Int cell)
    {
        return Get<Game::Controllers::CameraController>().GameToScreenPoint(
            Engine::Vector2{cell.x * 1.27f, (cell.y + 0.5f) * 1.27f});
    }

    // A finger goes down on `from`, slides to `to` (in `steps` moves) and lifts.
    void Swipe(Engine::Vector2Int from, Engine::Vector2Int to, bool lift = true)
    {
        const std::int64_t next = app->GetTime().FrameCount() + 1;
        const Engine::Vector2 a = Pixel(from);
        const Engine::Vector2 b = Pixel(to);
        std::ostringstream script;
        script << next << " down " << a.x << " " << a.y << "\n"
               << next + 1 << " move " << b.x << " " << b.y << "\n";
        if (lift)
        {
            script << next + 2 << " up " << b.x << " " << b.y << "\n";
        }
        std::string error;
        auto parsed = Engine::InputScript::Parse(script.str(), error);
        ASSERT_TRUE(parsed) << error;
        app->SetInputScript(std::move(*parsed));
        Steps(lift ? 3 : 2);
    }

    // The cells of a remaining answer readable on the board, first letter first; the word in `word`.
    std::vector<Engine::Vector2Int> NextAnswer(std::string* word = nullptr)
    {
        for (const std::string& w : level->Words())
        {
            if (w.empty())
            {
                continue;
            }
            const std::vector<std::int32_t> ids = stage->GetNodeIdsByWord(w);
            if (!ids.empty())
            {
                if (word != nullptr)
                {
                    *word = w;
                }
                return level->GetVecByNodeIds(ids);
            }
        }
        return {};
    }

    // Finds one answer by a swipe and waits until the board is live again.
    void FindOneAnswer()
    {
        const std::vector<Engine::Vector2Int> cells = NextAnswer();
        ASSERT_FALSE(cells.empty());
        Swipe(cells.front(), cells.back());
        ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    }

    Gui::Toolkit toolkit;
    Engine::Application* app = nullptr;
    Di::SignalBus* bus = nullptr;
    Game::Entity::GlobalDataController* player = nullptr;
    Game::Entity::LevelDataController* level = nullptr;
    Game::StageController* stage = nullptr;
    std::vector<std::string> errors;

private:
    bool _offerOpen = false;
    Di::Connection _offerConnection;
    std::unique_ptr<TestSupport::GameSceneRun> _run;
};
