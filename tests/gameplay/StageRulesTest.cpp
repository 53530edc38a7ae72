// The stage rules on real levels: the run under the finger, the verdict at release, what is
// saved and logged, and the bad input a finger can produce.
#include "GameplayFixture.h"

namespace
{
using Game::CommandState;
using GameplayTest::Board;

// 3 x 3: CAT on the bottom row, DOG above it.
const Board CatDog{"CAT,DOG", 3, 3, "000DOGCAT"};

class StageRules : public GameplayTest::GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        Build({CatDog}, {"AT", "TA", "GOD"});
        StartLevel();
    }

    std::int32_t Id(int x, int y) { return Level().GetNodeIdByVec({x, y}); }

    // The verdict on a selection of cells, as a release would give it.
    Game::Command Release(const std::vector<Engine::Vector2Int>& cells)
    {
        std::vector<std::int32_t> ids;
        for (const auto& cell : cells)
        {
            ids.push_back(Id(cell.x, cell.y));
        }
        Stage().PressNode(ids.front());
        Stage().CacheSelectNode(ids);
        return Stage().EndNode();
    }
};

TEST_F(StageRules, ReleasesAreToldApartAndOnlyAnswersAndNewBonusWordsAreSaved)
{
    struct Case
    {
        std::vector<Engine::Vector2Int> cells;
        CommandState state;
        std::string log;
    };
    const std::vector<Case> cases{
        {{{1, 0}, {2, 0}}, CommandState::BonusWord1, "bonus AT"},
        {{{1, 0}, {2, 0}}, CommandState::BonusWord2, "miss AT"},
        {{{0, 0}, {1, 0}}, CommandState::NonElimination, "miss CA"},
        {{{2, 1}, {1, 1}, {0, 1}}, CommandState::BonusWord1, "bonus GOD"},
        {{{0, 0}, {1, 0}, {2, 0}}, CommandState::Elimination1, "match CAT"},
    };
    for (const Case& c : cases)
    {
        Services->Logs.clear();
        const Game::Command command = Release(c.cells);
        EXPECT_EQ(command.State, c.state) << command.Word;
        EXPECT_EQ(Services->Logs, std::vector<std::string>{c.log}) << "one match log per release";
    }
    EXPECT_EQ(Level().BonusWords(), (std::vector<std::string>{"AT", "GOD"}));
    EXPECT_EQ(Level().GainWords().front(), "CAT");
    EXPECT_EQ(Level().Remainder(), 1);
}

TEST_F(StageRules, AnAnswerReadBackwardsIsNoAnswer)
{
    const Game::Command command = Release({{2, 0}, {1, 0}, {0, 0}});
    EXPECT_EQ(command.State, CommandState::NonElimination);
    EXPECT_EQ(command.Word, "TAC");
    EXPECT_EQ(Level().Remainder(), 2);
}

TEST_F(StageRules, TheLastAnswerSucceedsAndTheFirstDoesNot)
{
    const Game::Command first = Release({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_FALSE(first.Success);
    EXPECT_EQ(first.Dir, 1);
    EXPECT_EQ(first.Poss, (std::vector<Engine::Vector2Int>{{0, 0}, {1, 0}, {2, 0}}));
    // DOG has fallen onto the bottom row.
    const Game::Command last = Release({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(last.Word, "DOG");
    EXPECT_TRUE(last.Success);
}

TEST_F(StageRules, ALevelWithATutorialHasNoBonusWords)
{
    Services->TutorialLevels.insert(2);
    EXPECT_EQ(Release({{1, 0}, {2, 0}}).State, CommandState::NonElimination);
    EXPECT_TRUE(Level().BonusWords().empty());
}

TEST_F(StageRules, TheRunFollowsOneLineFromThePressedCellAndStopsAtAGap)
{
    struct Case
    {
        Engine::Vector2Int start, end;
        Engine::Vector3 rawStart;
        Engine::Vector2 rawEnd;
        std::vector<Engine::Vector2Int> run;
    };
    const std::vector<Case> cases{
        // Along the row, both ways; the same cell.
        {{0, 0}, {2, 0}, {0, 0.6f, 0}, {2.5f, 0.6f}, {{0, 0}, {1, 0}, {2, 0}}},
        {{2, 1}, {0, 1}, {2.5f, 1.9f, 0}, {0, 1.9f}, {{2, 1}, {1, 1}, {0, 1}}},
        {{1, 0}, {1, 0}, {1.2f, 0.6f, 0}, {1.3f, 0.6f}, {{1, 0}}},
        // Up the column into the empty top row: stops before the gap.
        {{1, 0}, {1, 2}, {1.2f, 0.6f, 0}, {1.2f, 3.1f}, {{1, 0}, {1, 1}}},
        // A diagonal drag: the larger displacement decides, a tie goes to the column.
        {{0, 0}, {2, 1}, {0, 0.6f, 0}, {2.5f, 1.9f}, {{0, 0}, {1, 0}, {2, 0}}},
        {{0, 0}, {1, 1}, {0, 0.6f, 0}, {1, 1.6f}, {{0, 0}, {0, 1}}},
        // No block at the pressed cell, or the error cell of a forgotten gesture.
        {{0, 2}, {2, 2}, {0, 3, 0}, {2.5f, 3}, {}},
        {{-1, -1}, {1, 0}, {-1, -1, 0}, {1.2f, 0.6f}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::int32_t> expected;
        for (const auto& cell : c.run)
        {
            expected.push_back(Id(cell.x, cell.y));
        }
        EXPECT_EQ(Stage().CollectNode(c.start, c.end, c.rawStart, c.rawEnd), expected)
            << c.start.x << "," << c.start.y << " -> " << c.end.x << "," << c.end.y;
    }
}

TEST_F(StageRules, DraggingBackOverThePressedCellUnmarksTheRestWithTheOneLetterLeft)
{
    Stage().PressNode(Id(0, 0));
    const std::vector<std::int32_t> three{Id(0, 0), Id(1, 0), Id(2, 0)};
    Stage().CacheSelectNode(three);
    const std::vector<std::int32_t> one{Id(0, 0)};
    const Game::Command cancel = Stage().MoveCancel(one, Level().GetStrByNodeIds(one));
    EXPECT_EQ(cancel.State, CommandState::UnmarkNodes);
    EXPECT_EQ(cancel.Ids, (std::vector<std::int32_t>{Id(1, 0), Id(2, 0)}));
    EXPECT_EQ(cancel.Word, "C");
    EXPECT_EQ(Stage().MoveSelect(one, Level().GetStrByNodeIds(one)).State, CommandState::Null);
}

TEST_F(StageRules, AnEmptyRunDropsTheWholeSelection)
{
    Stage().PressNode(Id(0, 0));
    Stage().CacheSelectNode({Id(0, 0), Id(1, 0)});
    const Game::Command cancel = Stage().MoveAllCancel({});
    EXPECT_EQ(cancel.State, CommandState::UnmarkNodes);
    EXPECT_EQ(cancel.Word, "CA");
    EXPECT_TRUE(Stage().SelectNodeIds().empty());
    EXPECT_EQ(Stage().EndNode().State, CommandState::Null) << "a release after it judges nothing";
}

TEST_F(StageRules, BadReleasesSaveNothing)
{
    // A one-letter tap on a board whose lexicon has no one-letter word, a release without a
    // press, and a selection whose blocks have left the board.
    EXPECT_EQ(Release({{1, 0}}).State, CommandState::NonElimination);
    EXPECT_EQ(Stage().EndNode().State, CommandState::Null);
    Stage().CacheSelectNode({Id(0, 0), 4711});
    Services->Logs.clear();
    EXPECT_EQ(Stage().EndNode().State, CommandState::NonElimination);
    EXPECT_TRUE(Services->Logs.empty()) << "a stale selection is not logged";
    EXPECT_TRUE(Level().BonusWords().empty());
    EXPECT_EQ(Level().Remainder(), 2);
}

TEST_F(StageRules, WordSearchFindsStraightReadingsOnly)
{
    EXPECT_EQ(Stage().GetNodeIdsByWord("GOD"), (std::vector<std::int32_t>{Id(2, 1), Id(1, 1), Id(0, 1)}));
    EXPECT_EQ(Stage().CheckWordGetId("CAT"), Id(0, 0));
    EXPECT_TRUE(Stage().CheckWord("AO")) << "upward";
    EXPECT_TRUE(Stage().CheckWord("DC")) << "downward";
    EXPECT_FALSE(Stage().CheckWord("CO")) << "no diagonal";
    EXPECT_EQ(Stage().CheckWordGetId("DOT"), -1);
    EXPECT_TRUE(Stage().GetNodeIdsByWord("DOT").empty()) << "no block, not an array of block 0";
}

} // namespace
