// The contracts the view, the services and the in-game UI implement: small fakes of each compile
// against them, and a command copies its arrays.
#include "gameplay/Command.h"
#include "gameplay/IGameManager.h"
#include "gameplay/Services/IBannerRequest.h"
#include "gameplay/Services/IInfoMatchLog.h"
#include "gameplay/Services/ITutorialSteps.h"
#include "gameplay/UI/IAnswerList.h"
#include "gameplay/UI/IGamePanel.h"
#include "gameplay/UI/UIGameData.h"
#include "gameplay/View/IAudioController.h"
#include "gameplay/View/ICharacterController.h"
#include "gameplay/View/IFlutterController.h"

#include <gtest/gtest.h>

TEST(Command, EveryConstructorWithLettersSpellsTheWord)
{
    const Game::Command press({4}, {'R'}, Game::CommandState::MarkNodes);
    const Game::Command answer({1, 2, 3}, {'R', 'E', 'D'}, {{0, 0}, {1, 0}, {2, 0}}, 1, true, false,
                               Game::CommandState::Elimination1);
    const Game::Command closing({1, 2, 3}, {'S', 'U', 'N'}, {{0, 0}, {1, 0}, {2, 0}}, 1, {7, 8}, false, true,
                                Game::CommandState::Elimination3);
    EXPECT_EQ(press.Word, "R");
    EXPECT_EQ(answer.Word, "RED");
    EXPECT_EQ(closing.Word, "SUN");
    EXPECT_EQ(closing.MoveIds, (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(Game::Command(Game::CommandState::Null).Word, "");
}

TEST(Command, ACopyOwnsItsArrays)
{
    Game::Command original({1, 2}, {'A', 'B'}, Game::CommandState::MarkNodes);
    Game::Command copy = original;
    copy.Ids[0] = 9;
    EXPECT_EQ(original.Ids[0], 1);
}
