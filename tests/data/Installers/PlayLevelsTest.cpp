// The game scene booted as the program boots it, headless: numbered levels played to their end
// by scripted touches in screen pixels, through the touch input, the stage rules and the board.
#include "contentlib/Board.h"
#include "contentlib/Solver.h"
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
#include "gameplay/Controllers/CameraController.h"
#include "gameplay/Controllers/TouchController.h"
#include "gameplay/GameManager.h"
#include "gameplay/Stage/StageController.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

namespace
{
class PlayLevels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Debug::SetQuiet(true);
        ::setenv("PLINDOR_DATA_DIR", PLINDOR_DATA_DIR, 1);
        _root = std::filesystem::temp_directory_path() / ("plindor-play-levels-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        _scenes.Register(0, "Startup",
                         [this](Engine::Scene& scene) { Framework::BuildStartupScene(scene, _report, &_toolkit); });
        _scenes.Register(1, "Game",
                         [](Engine::Scene& scene)
                         {
                             auto& context = Framework::BuildGameScene(scene);
                             context.AddInstaller(context.Object().AddComponent<Game::GameInstaller>());
                         });
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = _root.string();
        _app = std::make_unique<Engine::Application>(options, _scenes);
        ASSERT_TRUE(_app->Start());
        for (int frame = 0; frame < 60 && Container() == nullptr; ++frame)
        {
            ASSERT_TRUE(_app->Step()) << _report.Failure();
        }
        ASSERT_NE(Container(), nullptr) << _report.Failure();
        Steps(2);
    }

    void TearDown() override
    {
        _app.reset();
        Engine::Debug::SetQuiet(false);
        std::filesystem::remove_all(_root);
    }

    Di::Container* Container() const
    {
        Engine::Scene* scene = _app->GetSceneManager().FindScene(1);
        Engine::GameObject* object = scene != nullptr ? scene->Find("SceneContext") : nullptr;
        return object != nullptr ? object->GetComponent<Framework::SceneContext>()->Container() : nullptr;
    }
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

    // The board is live and nothing of the last answer is still running.
    bool Settled()
    {
        auto& manager = Get<Game::GameManager>();
        const auto* routines = manager.Object().GetComponent<Engine::RoutineHost>();
        return !manager.IsGameStart() ||
               (!manager.IsLocked() && Get<Game::Controllers::TouchController>().IsPolling() &&
                (routines == nullptr || routines->RunningCount() == 0));
    }

    // The first remaining answer readable on the board, taken from its last letter's side when
    // `backwards` asks for the other end of the list; its cells, first letter first.
    std::vector<Engine::Vector2Int> NextAnswer(bool lastFirst)
    {
        auto& level = Get<Game::Entity::LevelDataController>();
        auto& stage = Get<Game::StageController>();
        std::vector<std::string> words = level.Words();
        if (lastFirst)
        {
            std::reverse(words.begin(), words.end());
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

    // A remaining answer readable on the board whose removal leaves a board that no order of the
    // other answers can empty, so taking it makes the game rebuild the board; its first and last
    // cells. Empty when every readable answer keeps the board solvable.
    std::vector<Engine::Vector2Int> DeadEndAnswer()
    {
        auto& level = Get<Game::Entity::LevelDataController>();
        const auto board = ContentLib::Board::Parse(level.GetRawMatrix(), level.RawRow(), level.RawColumn());
        if (!board)
        {
            return {};
        }
        std::vector<std::string> remaining;
        for (const std::string& word : level.Words())
        {
            if (!word.empty())
            {
                remaining.push_back(word);
            }
        }
        for (std::size_t i = 0; i < remaining.size(); ++i)
        {
            std::vector<std::string> others = remaining;
            others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
            const int last = static_cast<int>(remaining[i].size()) - 1;
            for (const ContentLib::WordRun& run : board->FindRuns(remaining[i]))
            {
                ContentLib::Board after = *board;
                after.Remove(run, last + 1);
                ContentLib::Solver solver;
                if (others.empty() || solver.Solve(after, others) != ContentLib::Verdict::Unsolvable)
                {
                    continue;
                }
                Engine::Vector2Int end{run.x, run.y};
                switch (run.direction)
                {
                case ContentLib::Direction::Rightward: end.x += last; break;
                case ContentLib::Direction::Leftward: end.x -= last; break;
                case ContentLib::Direction::Downward: end.y -= last; break;
                case ContentLib::Direction::Upward: end.y += last; break;
                }
                return {Engine::Vector2Int{run.x, run.y}, end};
            }
        }
        return {};
    }

    std::filesystem::path _root;
    Gui::Toolkit _toolkit;
    Framework::StartupReport _report;
    Engine::SceneRegistry _scenes;
    std::unique_ptr<Engine::Application> _app;
};

TEST_F(PlayLevels, LevelsOneToThirtyArePlayedToTheirEndByTouches)
{
    auto& bus = Get<Di::SignalBus>();
    auto& player = Get<Game::Entity::GlobalDataController>();
    auto& level = Get<Game::Entity::LevelDataController>();
    std::vector<bool> ends;
    int boardLocks = 0;
    Di::Connection endConnection =
        bus.Subscribe<Game::Signal::GameEndSignal>([&ends](const Game::Signal::GameEndSignal& s) { ends.push_back(s.Success); });
    Di::Connection lockConnection = bus.Subscribe<Game::Signal::UILockSignal>(
        [&boardLocks](const Game::Signal::UILockSignal& s) { boardLocks += s.Touchable ? 0 : 1; });
    int rebuilds = 0;
    int deadEnds = 0;
    for (int number = 1; number <= 30; ++number)
    {
        SCOPED_TRACE("level " + std::to_string(number));
        ASSERT_EQ(player.CurrentLevel(), number);
        ends.clear();
        boardLocks = 0;
        Game::Signal::GameStartSignal start;
        start.Level = number;
        bus.Fire(start);
        ASSERT_TRUE(StepUntil([this] { return Settled(); }, 600)) << "the entry never ended";
        // Odd levels take an answer that leads the board into a dead end where there is one, and
        // otherwise the answers from the end of the list, so the board is not always emptied in the
        // order it was built for.
        const bool lastFirst = number % 2 == 1;
        for (int swipe = 0; swipe < 40 && ends.empty(); ++swipe)
        {
            std::vector<Engine::Vector2Int> cells = lastFirst ? DeadEndAnswer() : std::vector<Engine::Vector2Int>{};
            deadEnds += cells.empty() ? 0 : 1;
            if (cells.empty())
            {
                cells = NextAnswer(lastFirst);
            }
            ASSERT_FALSE(cells.empty()) << "no answer can be read on a live board: " << level.GetRawMatrix();
            const int remaining = level.Remainder();
            Swipe(cells.front(), cells.back());
            ASSERT_TRUE(StepUntil([this] { return Settled(); }, 600));
            ASSERT_TRUE(level.Remainder() == remaining - 1 || !ends.empty()) << "the swipe found no answer";
        }
        EXPECT_EQ(ends, std::vector<bool>{true});
        rebuilds += boardLocks - 1;
        Steps(2);
    }
    EXPECT_EQ(player.CurrentLevel(), 31);
    // Every answer that left a board no order could empty was followed by a rebuilt board. Whether
    // such an order exists on these levels depends on the content; the rebuild itself is also
    // checked on a fixture board in the gameplay tests.
    EXPECT_GE(rebuilds, deadEnds) << "an answer led into a dead end and the board was not rebuilt";
    if (deadEnds == 0)
    {
        std::cout << "note: no answer of levels 1 to 30 leads into a dead end; no rebuild was needed\n";
    }
}

} // namespace
