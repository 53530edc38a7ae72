// The selection on its own, over a real board: the run a swipe takes, and the event log's
// selection times, which every block that leaves the selection takes back.
#include "gameplay/Stage/StageSelection.h"

#include "gameplay/GameplayFixture.h"

namespace
{
using Game::CommandState;
using GameplayTest::Board;

// Selection times as the event log keeps them: node id to the number of open ticks.
class TickLog final : public Game::Controllers::IInfoMatchLog
{
public:
    std::map<std::int32_t, int> Open;
    // Sets the entry to 1 instead of counting up, so a single RemoveTick clears a block however
    // often it was added. The tests look at which ids are present.
    void AddTick(std::int32_t id) override { Open[id] = 1; }
    void RemoveTick(std::int32_t id) override { Open.erase(id); }
    void MatchWordLog(const std::vector<std::int32_t>&, const std::vector<Engine::Vector2Int>&, int, bool,
                      const std::string&) override
    {
    }
    void MatchBonusWordLog(const std::vector<std::int32_t>&, const std::vector<Engine::Vector2Int>&, int,
                           const std::string&) override
    {
    }
};

class StageSelectionTest : public GameplayTest::GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        // Top row first: row 2 "00R", row 1 "DOG", row 0 "CAT".
        Build({{"CAT,DOG", 3, 3, "00RDOGCAT"}});
        StartLevel();
        // Made only after the level has started, since it works on that level's blocks and reports
        // to Log.
        Selection = Game::StageSelection(&Level(), &Log);
    }
    // x counts from the left and y from the bottom, so (0, 0) is the C of CAT although the board
    // text starts with the top row.
    std::int32_t Id(int x, int y) { return Level().GetNodeIdByVec({x, y}); }
    std::vector<std::int32_t> Run(Engine::Vector2Int from, Engine::Vector2Int to, Engine::Vector2 rawTo)
    {
        // The raw start is the cell itself, so the raw displacement is simply rawTo minus from.
        // For (0, 0) to (2.0, 0.5) it is 2 across against 0.5 up, and the run follows the row.
        return Selection.Collect(from, to, {from.x * 1.0f, from.y * 1.0f, 0}, rawTo);
    }

    // Declared before Selection, which holds its address, so that it is destroyed after it.
    TickLog Log;
    Game::StageSelection Selection;
};

TEST_F(StageSelectionTest, ASwipeTakesAStraightRunThatStopsAtTheFirstEmptyCell)
{
    struct Case
    {
        Engine::Vector2Int from, to;
        Engine::Vector2 rawTo;
        std::vector<Engine::Vector2Int> cells;
    };
    // Column 0 is empty in row 2, so its upward run ends after two blocks, while column 2 has the
    // R there and gives three. A swipe that starts on an empty cell gives an empty run, even with
    // no block further along.
    const Case cases[] = {
        {{1, 0}, {1, 0}, {1, 0}, {{1, 0}}},
        {{0, 0}, {2, 0}, {2, 0}, {{0, 0}, {1, 0}, {2, 0}}},
        {{2, 1}, {0, 1}, {0, 1}, {{2, 1}, {1, 1}, {0, 1}}},
        {{0, 0}, {0, 2}, {0, 2}, {{0, 0}, {0, 1}}},
        {{2, 0}, {2, 2}, {2, 2}, {{2, 0}, {2, 1}, {2, 2}}},
        // Off the row and the column: the axis of the larger raw displacement, a tie the column.
        {{0, 0}, {2, 1}, {2.0f, 0.5f}, {{0, 0}, {1, 0}, {2, 0}}},
        {{0, 0}, {1, 1}, {1.0f, 1.0f}, {{0, 0}, {0, 1}}},
        {{0, 2}, {2, 2}, {2, 2}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " to " +
                     std::to_string(c.to.x) + "," + std::to_string(c.to.y));
        std::vector<std::int32_t> expected;
        for (const Engine::Vector2Int cell : c.cells)
        {
            expected.push_back(Id(cell.x, cell.y));
        }
        // The comparison includes the order: ids run from the pressed cell outward, which is what
        // makes a run read right to left spell its letters backwards.
        EXPECT_EQ(Run(c.from, c.to, c.rawTo), expected);
    }
}

TEST_F(StageSelectionTest, EveryBlockThatLeavesTheSelectionTakesBackItsSelectionTime)
{
    const Game::Command press = Selection.Press(Id(0, 0));
    EXPECT_EQ(press.State, CommandState::MarkNodes);
    EXPECT_EQ(press.Chars, (std::vector<char>{'C'}));

    std::vector<std::int32_t> run = Run({0, 0}, {2, 0}, {2, 0});
    // The press already holds C, so of the run C, A, T only A and T are reported for marking.
    const Game::Command select = Selection.MoveSelect(run, Level().GetStrByNodeIds(run));
    EXPECT_EQ(select.Ids, (std::vector<std::int32_t>{Id(1, 0), Id(2, 0)})) << "only the blocks new to it";
    // The same run drops nothing from the selection, so the cancel side has no command to give.
    EXPECT_EQ(Selection.MoveCancel(run, {}).State, CommandState::Null);
    Selection.Cache(run);
    EXPECT_EQ(Log.Open.size(), 3u);

    // The finger moves back from T to A. MoveCancel reports the block that is no longer in the
    // run, and after Cache has stored the shorter run T has no selection time left.
    run = Run({0, 0}, {1, 0}, {1, 0});
    const Game::Command back = Selection.MoveCancel(run, {});
    EXPECT_EQ(back.State, CommandState::UnmarkNodes);
    EXPECT_EQ(back.Ids, (std::vector<std::int32_t>{Id(2, 0)}));
    Selection.Cache(run);
    EXPECT_EQ(Log.Open.count(Id(2, 0)), 0u);

    // Gives back the blocks still selected, C and A, and empties the selection, so a second Cancel
    // has nothing to unmark and answers Null.
    const Game::Command cancel = Selection.Cancel();
    EXPECT_EQ(cancel.State, CommandState::UnmarkNodes);
    EXPECT_EQ(cancel.Chars, (std::vector<char>{'C', 'A'}));
    EXPECT_TRUE(Log.Open.empty()) << "a cancelled gesture leaves no selection time behind";
    EXPECT_TRUE(Selection.Ids().empty());
    EXPECT_EQ(Selection.Cancel().State, CommandState::Null);

    Selection.Press(Id(1, 1));
    // Take hands the selected ids to the caller and leaves the selection empty.
    EXPECT_EQ(Selection.Take(), (std::vector<std::int32_t>{Id(1, 1)}));
    EXPECT_TRUE(Selection.Ids().empty());
    EXPECT_EQ(Selection.MoveAllCancel({}).State, CommandState::Null) << "nothing selected, nothing to drop";
}

} // namespace
