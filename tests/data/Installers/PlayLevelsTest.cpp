// The game scene booted as the program boots it, headless: numbered levels played to their end
// by scripted touches in screen pixels, through the touch input, the stage rules and the board.
#include "GameSceneRun.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Installers/GameInstaller.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/InputScript.h"
#include "engine/RoutineHost.h"
#include "engine/Scene.h"
#include "framework/Core/SceneContext.h"
#include "framework/Core/StartupReport.h"
#include "framework/Core/StartupScenes.h"
#include "framework/UI/UISystem.h"
#include "gameplay/Controllers/CameraController.h"
#include "gameplay/Controllers/TouchController.h"
#include "gameplay/Controllers/TutorialController.h"
#include "gameplay/GameManager.h"
#include "gameplay/Stage/StageController.h"
#include "ui/Toolkit.h"
#include "ui_game/Panel/UIGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <utility>

namespace
{
class PlayLevels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Debug::SetQuiet(true);
        _run = std::make_unique<TestSupport::GameSceneRun>();
        TestSupport::GameSceneRun::Options options;
        options.name = "play-levels";
        ASSERT_TRUE(_run->Boot(_toolkit, options));
        _app = &_run->App();
        Steps(2);
    }

    void TearDown() override
    {
        _run.reset();
        Engine::Debug::SetQuiet(false);
    }

    Di::Container* Container() const { return _run->Container(); }
    template <class T> T& Get() { return Container()->Resolve<T>(); }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            ASSERT_TRUE(_app->Step());
        }
    }

    // Steps until `done` holds, at most `limit` frames; false when it never did.
    template <class F> bool StepUntil(F done, int limit)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
            {
                return true;
            }
            if (!_app->Step())
            {
                return false;
            }
        }
        return done();
    }

    // The screen pixel of the centre of cell (x, y).
    Engine::Vector2 Pixel(Engine::Vector2Int cell)
    {
        return Get<Game::Controllers::CameraController>().GameToScreenPoint(
            Engine::Vector2{cell.x * 1.27f, (cell.y + 0.5f) * 1.27f});
    }

    // A finger goes down on `from`, slides to `to` and lifts, in the next three frames.
    void Swipe(Engine::Vector2Int from, Engine::Vector2Int to)
    {
        const std::int64_t next = _app->GetTime().FrameCount() + 1;
        const Engine::Vector2 a = Pixel(from);
        const Engine::Vector2 b = Pixel(to);
        std::ostringstream script;
        script << next << " down " << a.x << " " << a.y << "\n"
               << next + 1 << " move " << b.x << " " << b.y << "\n"
               << next + 2 << " up " << b.x << " " << b.y << "\n";
        std::string error;
        auto parsed = Engine::InputScript::Parse(script.str(), error);
        ASSERT_TRUE(parsed) << error;
        _app->SetInputScript(std::move(*parsed));
        Steps(3);
    }

    // The board is live and nothing of the last answer is still running (the game panel's own
    // one-second timers run on the game manager for the whole level).
    bool Settled()
    {
        auto& manager = Get<Game::GameManager>();
        const auto* routines = manager.Object().GetComponent<Engine::RoutineHost>();
        return !manager.IsGameStart() ||
               (!manager.IsLocked() && Get<Game::Controllers::TouchController>().IsPolling() &&
                (routines == nullptr || routines->RunningCount() == PanelRoutines()));
    }
    std::size_t PanelRoutines()
    {
        Game::UI::Panel::UIGame* panel = nullptr;
        Get<Framework::UI::UISystem>().TryGetUIClass(panel);
        if (panel == nullptr)
        {
            return 0;
        }
        return (panel->PraiseTimerRunning() ? 1u : 0u) + (panel->NudgeRunning() ? 1u : 0u) +
               (panel->BannerRunning() ? 1u : 0u);
    }

    // A remaining answer readable on the board, its cells first letter first: by `order` 0 the
    // first in the level's list, 1 the last, 2 the shortest (the first of equal length), so boards
    // are not always emptied in the order they were built for.
    std::vector<Engine::Vector2Int> NextAnswer(int order)
    {
        auto& level = Get<Game::Entity::LevelDataController>();
        auto& stage = Get<Game::StageController>();
        std::vector<std::string> words = level.Words();
        if (order == 1)
        {
            std::reverse(words.begin(), words.end());
        }
        else if (order == 2)
        {
            std::stable_sort(words.begin(), words.end(),
                             [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
        }
        for (const std::string& word : words)
        {
            if (word.empty())
            {
                continue;
            }
            const std::vector<std::int32_t> ids = stage.GetNodeIdsByWord(word);
            if (!ids.empty())
            {
                return level.GetVecByNodeIds(ids);
            }
        }
        return {};
    }

    Gui::Toolkit _toolkit;
    std::unique_ptr<TestSupport::GameSceneRun> _run;
    Engine::Application* _app = nullptr;
};

TEST_F(PlayLevels, LevelsOneToThirtyArePlayedToTheirEndByTouches)
{
    auto& bus = Get<Di::SignalBus>();
    auto& player = Get<Game::Entity::GlobalDataController>();
    auto& level = Get<Game::Entity::LevelDataController>();
    // This player has removed the ads: past level 15 a won level would otherwise bring the
    // interstitial notice and the test ad over the board (the end-to-end sessions play those).
    player.SetRemoveADs(true);
    std::vector<bool> ends;
    int boardLocks = 0;
    Di::Connection endConnection = bus.Subscribe<Game::Signal::GameEndSignal>(
        [&ends](const Game::Signal::GameEndSignal& s) { ends.push_back(s.Success); });
    Di::Connection lockConnection = bus.Subscribe<Game::Signal::UILockSignal>(
        [&boardLocks](const Game::Signal::UILockSignal& s) { boardLocks += s.Touchable ? 0 : 1; });
    // The player confirms each prop tutorial (shuffle at level 3, spyglass at 6, hint at 25) as it
    // shows; the tutorial holds the board until then.
    std::vector<int> propTutorials;
    Di::Connection tutorialConnection = bus.Subscribe<Game::Signal::TutorialSignal>(
        [&propTutorials](const Game::Signal::TutorialSignal& s)
        {
            if (s.TutorialType == Game::Signal::TutorialType::Prop && s.TutorialNo % 100 == 1)
            {
                propTutorials.push_back(s.TutorialNo);
            }
        });
    // The player closes a limited-time offer as it opens (every third release may bring one).
    int offers = 0;
    bool offerOpen = false;
    Di::Connection offerConnection = bus.Subscribe<Game::Signal::UISignal>(
        [&](const Game::Signal::UISignal& s)
        {
            if (s.Name == "LimitGiftPanel" && s.eState == Framework::UI::EState::EShow)
            {
                ++offers;
                offerOpen = true;
            }
        });
    auto& tutorials = Get<Game::Controllers::TutorialController>();
    const auto confirmTutorials = [&]
    {
        if (std::exchange(offerOpen, false))
        {
            bus.Fire(Game::Signal::UISignal("LimitGiftPanel", Framework::UI::EState::EClose));
        }
        for (const int number : std::exchange(propTutorials, {}))
        {
            switch (number)
            {
            case 101:
                tutorials.ResetTutorialStep2(true);
                break;
            case 201:
                tutorials.TipTutorialStep2(true);
                break;
            case 301:
                tutorials.SearchTutorialStep2(true);
                break;
            default:
                break;
            }
        }
        return Settled();
    };
    int rebuilds = 0;
    for (int number = 1; number <= 30; ++number)
    {
        SCOPED_TRACE("level " + std::to_string(number));
        ASSERT_EQ(player.CurrentLevel(), number);
        ends.clear();
        boardLocks = 0;
        Game::Signal::GameStartSignal start;
        start.Level = number;
        bus.Fire(start);
        // The prop buttons (and a prop tutorial) come once the bottom area has faded in.
        ASSERT_TRUE(StepUntil(confirmTutorials, 600))
            << "locked " << Get<Game::GameManager>().IsLocked() << ", routines "
            << Get<Game::GameManager>().Object().GetComponent<Engine::RoutineHost>()->RunningCount()
            << " (panel " << PanelRoutines() << "), polling "
            << Get<Game::Controllers::TouchController>().IsPolling();
        Steps(30);
        ASSERT_TRUE(StepUntil(confirmTutorials, 600))
            << "the entry never ended: locked " << Get<Game::GameManager>().IsLocked() << ", routines "
            << Get<Game::GameManager>().Object().GetComponent<Engine::RoutineHost>()->RunningCount()
            << " (panel " << PanelRoutines() << ")";
        // Level 1 teaches its words in turn (PINK, then BLACK; the other blocks are locked until
        // then): it is played in its list's order.
        const int order = number == 1 ? 0 : number % 3;
        for (int swipe = 0; swipe < 40 && ends.empty(); ++swipe)
        {
            const std::vector<Engine::Vector2Int> cells = NextAnswer(order);
            ASSERT_FALSE(cells.empty()) << "no answer can be read on a live board: " << level.GetRawMatrix();
            const int remaining = level.Remainder();
            Swipe(cells.front(), cells.back());
            ASSERT_TRUE(StepUntil(confirmTutorials, 600));
            ASSERT_TRUE(level.Remainder() == remaining - 1 || !ends.empty()) << "the swipe found no answer";
        }
        EXPECT_EQ(ends, std::vector<bool>{true});
        rebuilds += boardLocks - 1;
        Steps(2);
    }
    EXPECT_EQ(player.CurrentLevel(), 31);
    EXPECT_GE(offers, 1) << "no in-game offer opened in thirty levels";
    // The first thirty levels have no order of finds that blocks the rest, so none needs a rebuilt
    // board (the library's and the game panel's rebuilds have tests of their own).
    EXPECT_EQ(rebuilds, 0);
}

} // namespace
