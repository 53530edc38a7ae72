// Board changes after an answer, played through the game manager: removal, fall, closing of an
// inner column, the rebuild of a dead board and the refusal of a rebuild with other letters.
#include "GameplayFixture.h"

namespace
{
using Game::CommandState;
using GameplayTest::Board;

// 3 x 3: TOP reads down the middle column; E R on the left, A T on the right.
const Board Closing{"TOP,EA", 3, 3, "0T0EOARPT"};
// 2 x 3: AB on the bottom row, C and D above it; after AB, D C reads leftward on the bottom row.
const Board Dead{"AB,DC", 2, 3, "0CDAB0"};

// Boards are written row by row from the top, with 0 for an empty cell, while cells are addressed
// as {column, row} with row 0 at the bottom. In "000DOGCAT" the cell {0, 1} is therefore D and {0,
// 0} is C.
class BoardChanges : public GameplayTest::GameplayFixture
{
protected:
    // The live letters, which can differ for a while from the saved board that RawMtx returns.
    std::string Letters() { return Level().GetRawMatrix(); }
};

TEST_F(BoardChanges, AFoundWordEmptiesItsCellsAndTheBlocksAboveFall)
{
    Build({{"CAT,DOG", 3, 3, "000DOGCAT"}});
    StartLevel();
    // The id has to be read before the swipe, because the block is in another cell afterwards.
    const std::int32_t d = Level().GetNodeIdByVec({0, 1});
    Swipe({0, 0}, {2, 0});
    Frame();
    EXPECT_EQ(Level().GetNodeIdByVec({0, 0}), d) << "D keeps its id as it falls";
    EXPECT_EQ(Letters(), "000000DOG");
    Frames(20);
    EXPECT_EQ(View->Blocks.size(), 3u) << "the found blocks went back to the pool";
    EXPECT_EQ(Level().RawMtx(), "000000DOG") << "the fallen board is saved";
}

TEST_F(BoardChanges, AnEmptiedInnerColumnClosesFromTheRight)
{
    Build({Closing});
    StartLevel();
    const std::int32_t a = Level().GetNodeIdByVec({2, 1});
    const std::int32_t t = Level().GetNodeIdByVec({2, 0});
    // Taking T, O and P empties the middle column and leaves E over R on the left and A over T on
    // the right. The right column then moves one step left, turning "000E0AR0T" into "000EA0RT0".
    Swipe({1, 2}, {1, 0});
    Frame();
    EXPECT_EQ(Level().RawMtx(), "000EA0RT0") << "the closed board is saved at once";
    EXPECT_EQ(Letters(), "000E0AR0T") << "the live grids keep the fallen layout until the close-up";
    Frames(30);
    EXPECT_EQ(Letters(), "000EA0RT0");
    EXPECT_EQ(Level().GetNodeIdByVec({1, 1}), a);
    EXPECT_EQ(Level().GetNodeIdByVec({1, 0}), t);
    const auto& calls = View->Calls;
    // Only the two blocks of the moved column are looked for, by the ids they had before the move.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "combine " + std::to_string(a)), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "combine " + std::to_string(t)), calls.end());
    EXPECT_EQ(Level().ActualRows(), (std::vector<std::int32_t>{1, 1, 0}));
}

TEST_F(BoardChanges, ADeadBoardIsRebuiltAndTheBoardLockedUntilTheExchangeEnds)
{
    Build({Dead});
    // The library's answer to the rebuild request: D and C swapped into reading order on the
    // bottom row.
    Library().rebuild = R"({"need_rebuild":true,"mtx":"000DC0"})";
    StartLevel();
    Swipe({0, 0}, {1, 0});
    Frame();
    EXPECT_TRUE(Manager().IsLocked()) << "an answer that asks for a rebuild locks the board at once";
    bool exchanged = false;
    // Waits until the exchange has been seen and the lock is gone. The limit of 60 frames makes a
    // rebuild that never ends fail the checks below instead of hanging.
    for (int i = 0; i < 60 && !(exchanged && !Manager().IsLocked()); ++i)
    {
        Frame();
        exchanged =
            exchanged || std::find(View->Calls.begin(), View->Calls.end(), "exchange") != View->Calls.end();
    }
    EXPECT_TRUE(exchanged);
    EXPECT_FALSE(Manager().IsLocked());
    EXPECT_EQ(Letters(), "000DC0");
    EXPECT_EQ(Level().RawMtx(), "000DC0");
    // DC now reads rightward from the corner, and finding it ends the level with a win.
    Swipe({0, 0}, {1, 0});
    Frames(30);
    EXPECT_EQ(Ends, std::vector<bool>{true});
}

// A panel that locked the board while the rebuild ran keeps it locked after the exchange: the end
// of the rebuild lets go of the game manager's own hold only.
TEST_F(BoardChanges, TheEndOfARebuildKeepsAPanelsLock)
{
    Build({Dead});
    Library().rebuild = R"({"need_rebuild":true,"mtx":"000DC0"})";
    StartLevel();
    Swipe({0, 0}, {1, 0});
    Frame();
    ASSERT_TRUE(Manager().IsLocked());
    int panel = 0;
    // The first argument false takes the lock and true releases it; the address of panel
    // identifies the holder.
    Bus().Fire(Game::Signal::GameLockSignal(false, &panel));
    bool exchanged = false;
    // All 60 frames run, since waiting for the unlock would be pointless while the panel holds on.
    for (int i = 0; i < 60; ++i)
    {
        Frame();
        exchanged =
            exchanged || std::find(View->Calls.begin(), View->Calls.end(), "exchange") != View->Calls.end();
    }
    ASSERT_TRUE(exchanged);
    EXPECT_EQ(Letters(), "000DC0");
    EXPECT_TRUE(Manager().IsLocked()) << "the panel's lock outlives the rebuild";
    Bus().Fire(Game::Signal::GameLockSignal(true, &panel));
    EXPECT_FALSE(Manager().IsLocked());
}

TEST_F(BoardChanges, ARebuildWithOtherLettersIsRefusedAndTheBoardStays)
{
    Build({Dead});
    // Only C and D are left on the board, so X and Y cannot be a rearrangement of it.
    Library().rebuild = R"({"need_rebuild":true,"mtx":"000XY0"})";
    StartLevel();
    Swipe({0, 0}, {1, 0});
    Frames(60);
    EXPECT_EQ(Letters(), "0000CD") << "the fallen board, not the offered one";
    EXPECT_EQ(std::count(View->Calls.begin(), View->Calls.end(), "exchange"), 0);
    EXPECT_FALSE(Manager().IsLocked()) << "the rebuild animation still ends and unlocks";
}

TEST_F(BoardChanges, AShuffleWithoutABoardGivesThePropBack)
{
    Build({Dead});
    StartLevel();
    const std::int64_t coins = Player().Coin();
    const std::int32_t stock = Player().Prop1();
    std::vector<std::string> tips;
    Di::Connection connection = Bus().Subscribe<Game::Signal::TipSignal>(
        [&tips](const Game::Signal::TipSignal& tip) { tips.push_back(tip.Message); });
    // No shuffled board is set up, so both props fail. The first was paid with 50 coins and
    // returns coins; the second carries no coin price and returns one piece of stock. Firing the
    // signal charges nothing here, so the refunds show up as gains.
    Game::Signal::GamePropSignal paid(Game::Signal::GamePropType::Shuffle);
    paid.UseCoin = 50;
    Bus().Fire(paid);
    Bus().Fire(Game::Signal::GamePropSignal(Game::Signal::GamePropType::Shuffle));
    Frames(10);
    EXPECT_EQ(Player().Coin(), coins + 50);
    EXPECT_EQ(Player().Prop1(), stock + 1);
    EXPECT_EQ(tips.size(), 2u);
    EXPECT_EQ(std::count(View->Calls.begin(), View->Calls.end(), "exchange"), 0);
    EXPECT_EQ(
        std::count(Audio->Sounds.begin(), Audio->Sounds.end(), "Assets/AssetBundle/Audio/stageflush.ogg"), 0);
    EXPECT_FALSE(Manager().IsLocked());
}

TEST_F(BoardChanges, AShuffleMovesTheBlocksToTheLibrarysBoard)
{
    Build({Dead});
    // The same four letters as the starting "0CDAB0": A and B stay, while C and D change places.
    Library().shuffle = "0D0ABC";
    StartLevel();
    Bus().Fire(Game::Signal::GamePropSignal(Game::Signal::GamePropType::Shuffle));
    Frames(20);
    EXPECT_EQ(Letters(), "0D0ABC");
    EXPECT_EQ(std::count(View->Calls.begin(), View->Calls.end(), "exchange"), 1);
    EXPECT_FALSE(Manager().IsLocked());
}

} // namespace
