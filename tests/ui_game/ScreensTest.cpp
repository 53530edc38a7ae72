// Pictures of the game panel and of the board for checking by eye: written only when
// PLINDOR_SCREENS_DIR names a folder (docs/screens/ of the source tree holds the committed ones).
#include "GameFixture.h"

#include <cstdlib>

#include "data/Entity/DailyDataController.h"
#include "gameplay/Controllers/BackgroundController.h"
#include "ui_game/ItemEx/UI_WidgetGetIt.h"

namespace
{
const char* ScreensDir()
{
    return std::getenv("PLINDOR_SCREENS_DIR");
}

template <class Base>
class Screens : public Base
{
protected:
    void SetUp() override
    {
        if (ScreensDir() == nullptr)
        {
            GTEST_SKIP() << "PLINDOR_SCREENS_DIR not set";
        }
        Base::SetUp();
    }
    void Shot(const std::string& name)
    {
        this->app->RequestScreenshot(std::string(ScreensDir()) + "/" + name);
        this->Steps(1);
    }
    // Starts a level as the home panel's start button does, with the band under the board that
    // the level entry sets up.
    void Start(int number)
    {
        this->ReachLevel(number);
        this->player->EntryLevel(number);
        this->template Get<Game::Controllers::BackgroundController>().ResizeBottom();
        this->template Get<Game::Controllers::CameraController>().SetBottomPos(this->player->ShowBanner() ? 350.0f : 240.0f);
        this->StartLevel(number);
        this->Seconds(0.6f);
    }
    void Leave()
    {
        this->bus->Fire(Game::Signal::GameReturnMainSignal{});
        this->bus->Fire(Game::Signal::UISignal("Game", Framework::UI::EState::EClose));
        this->Steps(2);
    }
    // Swipes the next answer and waits `seconds` after the finger lifts.
    void SwipeAnswer(float seconds)
    {
        const std::vector<Engine::Vector2Int> cells = this->NextAnswer();
        ASSERT_FALSE(cells.empty());
        this->Swipe(cells.front(), cells.back());
        this->Seconds(seconds);
    }
};

using DrawnFixture = GameFixture;

class WideFixture : public GameFixture
{
protected:
    int ScreenWidth() const override { return 720; }
    int ScreenHeight() const override { return 960; }
};

using GameScreens = Screens<DrawnFixture>;
using WideScreens = Screens<WideFixture>;
} // namespace

TEST_F(GameScreens, GamePanelForTheEye)
{
    Start(1);
    Shot("game-level1.png");
    SwipeAnswer(0.35f);
    Shot("game-flight.png");
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    Seconds(0.4f);
    Shot("game-found-word.png");
    // The rest of the level, then its banner.
    for (int i = 0; i < 10 && !NextAnswer().empty(); ++i)
    {
        FindOneAnswer();
    }
    Seconds(1.2f);
    Shot("game-banner.png");
    Leave();

    Start(30);
    Shot("game-level30.png");
    player->AddProp2(1);
    Panel()->onBtnTip();
    Seconds(1.8f);
    Shot("game-hint.png");
    player->AddProp3(1);
    Panel()->onBtnSearch();
    Seconds(0.5f);
    Panel()->onBtnSearch();
    Seconds(0.5f);
    Shot("game-tip-bubble.png");
    Panel()->TipBubble()->OnCloseHandler();
    Seconds(0.5f);
    bus->Fire(Game::Signal::UICorrectWordMoveStartSignal("WORD"));
    Seconds(0.3f);
    Shot("game-praise.png");
    bus->Fire(Game::Signal::UICorrectWordMoveEndSignal("WORD"));
}

TEST_F(GameScreens, BoardForTheEye)
{
    Start(1);
    Shot("board-level1.png");
    const std::vector<Engine::Vector2Int> cells = NextAnswer();
    ASSERT_FALSE(cells.empty());
    Swipe(cells.front(), cells.back(), false);
    Seconds(0.1f);
    Shot("board-marked.png");
    const Engine::Vector2 end = Pixel(cells.back());
    const std::int64_t next = app->GetTime().FrameCount() + 1;
    std::string error;
    auto lift = Engine::InputScript::Parse(std::to_string(next) + " up " + std::to_string(end.x) + " " +
                                               std::to_string(end.y) + "\n",
                                           error);
    ASSERT_TRUE(lift) << error;
    app->SetInputScript(std::move(*lift));
    Steps(1);
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    SwipeAnswer(0.3f);
    Shot("board-flight.png");
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    Seconds(0.3f);
    Shot("board-after-fall.png");
    Leave();

    player->SetThemeId(7, true);
    Seconds(1.0f);
    Start(2);
    Shot("board-theme7.png");
}

TEST_F(WideScreens, BoardOnAWiderWindow)
{
    Start(1);
    Shot("board-wide.png");
}

// The result as the won level brings it onto the game panel: the answer list inside the result with
// its sliders (and the fireworks' burst over it), the level-pass reward of the tenth passed level, and a daily challenge's result.
TEST_F(GameScreens, ResultThroughThePanelForTheEye)
{
    auto win = [this] {
        for (int i = 0; i < 20 && !NextAnswer().empty(); ++i)
        {
            FindOneAnswer();
        }
    };
    Start(5);
    win();
    ASSERT_TRUE(StepUntil([this] { return Panel() != nullptr && Panel()->Result() != nullptr; }, 600));
    Seconds(0.5f);
    Shot("result-fireworks.png");
    Seconds(1.5f);
    Shot("result-numbered.png");
    Leave();

    Start(11);
    win();
    ASSERT_TRUE(StepUntil([this] { return Panel() != nullptr && Panel()->Result() != nullptr; }, 600));
    Seconds(2.5f);
    Shot("result-level-reward.png");
    Leave();

    LeaveHome();
    auto& days = Get<Game::Entity::DailyDataController>();
    days.SetFristDailyInfo();
    Game::Entity::DailyInfo info = days.GetTodayDailyInfo();
    const int number = info.LevelNo > 0 ? info.LevelNo : days.GetLevelNo(info.GameType, info.DayNo);
    Game::Signal::GameStartSignal daily(number, info.GameType, false);
    daily.StartDate = info.DailyDate.ToDateText();
    bus->Fire(daily);
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    Seconds(0.6f);
    win();
    ASSERT_TRUE(StepUntil([this] { return Panel() != nullptr && Panel()->Result() != nullptr; }, 600));
    Seconds(2.5f);
    Shot("result-daily.png");
}
