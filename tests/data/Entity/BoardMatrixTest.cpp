// The board grids of the level in play: node ids, the fall, column closing, queries, rebuilds.
#include "LevelFixture.h"
#include "data/Entity/GlobalConst.h"

namespace LevelTest
{
namespace
{

using Engine::Vector2Int;
using Game::Entity::LevelDataController;

// Small letter boards go into the level controller, which the tests let fall, close, rebuild or
// shuffle before comparing its letter grid, its id grid and the flat text of the board. Text rows
// run from top to bottom, while grid row 0 is the bottom one, and a cell's first id is row times
// columns plus column. Ids travel with their blocks until a new board is dealt. Closing a gap
// takes three steps in order: CutAndCheckerMatrix drops the blocks and reports an inner gap,
// CombineMatrix works out the shift and names the moved ids, and ReplaceMatrix commits it.
class BoardMatrix : public LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        // The library's level 1 is a single cell, so a test that sees the 5 x 5 letters knows that
        // the built-in level was played instead.
        Library().levels[1] = LevelJson(1, "1-lib", "X", "1,1", "X");
    }

    // Loads level 2 with the board `mtx` of size `rc` and answers `w`.
    void LoadBoard(const std::string& rc, const std::string& mtx, const std::string& w = "X")
    {
        // Level 2 is used because level 1 would bring the built-in board rather than `mtx`. The
        // letters are also part of the second argument, so two boards loaded in one test differ
        // there as well.
        currentLevel = 2;
        Library().levels[2] = LevelJson(2, "2-" + mtx, w, rc, mtx);
        ASSERT_TRUE(Level().GetLevelEntity(false));
    }

    // Reads a column from the bottom up, with -1 for an empty cell. The grid is indexed (row,
    // column), the reverse of the (x, y) order in Vector2Int.
    std::vector<std::int32_t> ColumnIds(int x)
    {
        std::vector<std::int32_t> ids;
        for (int y = 0; y < Level().Matrix().Rows(); ++y)
        {
            ids.push_back(Level().Matrix()(y, x));
        }
        return ids;
    }
};

TEST_F(BoardMatrix, BuiltInBoardGivesTheFixtureIds)
{
    ASSERT_TRUE(Level().GetLevelEntity(false));
    EXPECT_EQ(Level().CMatrix()(0, 0), 'K');
    EXPECT_EQ(Level().Matrix()(0, 0), 0);
    EXPECT_EQ(Level().CMatrix()(0, 4), 'B');
    EXPECT_EQ(Level().Matrix()(0, 4), 4);
    EXPECT_EQ(Level().CMatrix()(4, 1), 'C');
    // C stands in row 4, column 1, so its id is 4 * 5 + 1 = 21. The cell to its left is empty and
    // holds -1 instead of 20.
    EXPECT_EQ(Level().Matrix()(4, 1), 21);
    EXPECT_EQ(Level().Matrix()(4, 0), -1);
    EXPECT_EQ(Level().GetRawMatrix(), "0C0000P0000I0000NREDKKALB");
    // Raw coordinates start at one and count rows from the top, so the bottom left cell of five
    // rows becomes column 1, row 5. The error vector passes through unchanged.
    EXPECT_EQ(Level().ConvertRawCrood({0, 0}), (Vector2Int{1, 5}));
    EXPECT_EQ(Level().ConvertRawCrood(Game::GlobalConst::ErrorVec2Int), Game::GlobalConst::ErrorVec2Int);
}

TEST_F(BoardMatrix, BuiltInLevelPlaysThroughToTheEnd)
{
    ASSERT_TRUE(Level().GetLevelEntity(false));
    auto& level = Level();
    // P, I, N and K stand in column 1 in rows 3 to 0, hence 3 * 5 + 1 = 16, then 11, 6 and 1.
    // Reading downwards is direction 3.
    const std::vector<std::int32_t> pink = {16, 11, 6, 1};
    EXPECT_EQ(level.GetDirByNodeIds(pink), 3);
    EXPECT_FALSE(FindWord("PINK", 1, 3, 3));
    // With PINK gone, C drops four rows to the bottom but keeps id 21. BLACK can be read along the
    // bottom row only after this fall.
    EXPECT_EQ(level.GetVecByNodeId(21), (Vector2Int{1, 0}));
    EXPECT_EQ(level.ActualRows(), (std::vector<std::int32_t>{1, 1, 2, 2, 2}));
    EXPECT_EQ(level.Row(), 2);

    EXPECT_EQ(level.GetDirByNodeIds({4, 3}), 2);
    EXPECT_FALSE(FindWord("BLACK", 4, 0, 2));
    EXPECT_EQ(level.GetRawMatrix(), std::string(20, '0') + "00RED");
    // RED has fallen from row 1 to row 0, yet its ids are still 1 * 5 + 2 = 7 and the ones after
    // it. Rightwards is direction 1, leftwards (4 to 3) is 2.
    EXPECT_EQ(level.GetDirByNodeIds({7, 8}), 1);
    EXPECT_FALSE(FindWord("RED", 2, 0, 1));

    EXPECT_EQ(level.Remainder(), 0);
    EXPECT_EQ(level.GainWords(), (std::vector<std::string>{"PINK", "BLACK", "RED"}));
    EXPECT_EQ(Library().rebuildAsks, 3);
    EXPECT_EQ(StoredLevel().RawMTX, std::string(25, '0'));
    EXPECT_TRUE(level.EndSaveLevelData());
    EXPECT_EQ(StoredInfo(1).PlayedCount, 1);
}

TEST_F(BoardMatrix, QueriesOutsideTheBoardGiveTheEmptyAnswers)
{
    ASSERT_TRUE(Level().GetLevelEntity(false));
    auto& level = Level();
    EXPECT_EQ(level.GetNodeIdByVec({-1, 0}), -1);
    EXPECT_EQ(level.GetNodeIdByVec({5, 0}), -1);
    EXPECT_EQ(level.GetNodeIdByVec({0, 5}), -1);
    EXPECT_EQ(level.GetNodeIdByVec(Game::GlobalConst::ErrorVec2Int), -1);
    EXPECT_EQ(level.GetVecByNodeId(99), Game::GlobalConst::ErrorVec2Int);
    EXPECT_EQ(level.GetVecByNodeId(-1), Game::GlobalConst::ErrorVec2Int);
    EXPECT_EQ(level.GetCharByNodeId(99), '0');
    // An unknown id becomes a null character in the list, whereas the single lookup above answers
    // '0', the mark of an empty cell.
    EXPECT_EQ(level.GetStrByNodeIds({0, 99}), (std::vector<char>{'K', '\0'}));
    EXPECT_EQ(level.GetDirByNodeIds({0}), 0);
    // A direction needs two known nodes, so a lone id and a pair with an unknown one both give 0.
    EXPECT_EQ(level.GetDirByNodeIds({0, 99}), 0);
    level.ClearMatrix({99, -1});
    EXPECT_EQ(level.GetRawMatrix(), "0C0000P0000I0000NREDKKALB");
}

TEST_F(BoardMatrix, EmptyColumnInTheLeftHalfIsClosedFromTheLeft)
{
    // Column 1 is empty and lies left of the middle (5 / 2 = 2), so column 0 moves right. Its
    // blocks are F with id 0 at the bottom and A with id 5 above it.
    LoadBoard("2,5", "A0CDE"
                     "F0GHI");
    auto& level = Level();
    EXPECT_TRUE(level.CutAndCheckerMatrix());
    EXPECT_EQ(level.CombineMatrix(), (std::vector<std::int32_t>{0, 5}));
    EXPECT_EQ(level.RawMtx(), "0ACDE"
                              "0FGHI");
    // Until the closing is committed both grids keep the fallen layout.
    EXPECT_EQ(level.GetVecByNodeId(0), (Vector2Int{0, 0}));
    EXPECT_EQ(level.GetCharByNodeId(0), 'F');
    EXPECT_EQ(level.CMatrix()(0, 1), '0');
    level.ReplaceActualRows();
    level.ReplaceMatrix();
    EXPECT_EQ(level.GetVecByNodeId(0), (Vector2Int{1, 0}));
    EXPECT_EQ(level.GetVecByNodeId(5), (Vector2Int{1, 1}));
    EXPECT_EQ(level.GetCharByNodeId(5), 'A');
    EXPECT_EQ(ColumnIds(0), (std::vector<std::int32_t>{-1, -1}));
    EXPECT_EQ(level.ActualRows(), (std::vector<std::int32_t>{0, 1, 1, 1, 1}));
    EXPECT_EQ(level.GetRawMatrix(), level.RawMtx());
}

TEST_F(BoardMatrix, EmptyColumnInTheRightHalfIsClosedFromTheRight)
{
    // The gap in column 2 belongs to the right half of four columns, so D moves one step left and
    // A and B stay put.
    LoadBoard("1,4", "AB0D");
    auto& level = Level();
    EXPECT_TRUE(level.CutAndCheckerMatrix());
    EXPECT_EQ(level.CombineMatrix(), (std::vector<std::int32_t>{3}));
    level.ReplaceMatrix();
    EXPECT_EQ(level.GetVecByNodeId(3), (Vector2Int{2, 0}));
    EXPECT_EQ(level.GetRawMatrix(), "ABD0");
}

TEST_F(BoardMatrix, MiddleColumnOfAnOddBoardBelongsToTheRightHalf)
{
    // Column 2 is not below 5 / 2 = 2, so D and E move left. Counted to the left half, the gap
    // would give 0ABDE and the moved ids 0 and 1.
    LoadBoard("1,5", "AB0DE");
    auto& level = Level();
    EXPECT_EQ(level.CombineMatrix(), (std::vector<std::int32_t>{3, 4}));
    level.ReplaceMatrix();
    EXPECT_EQ(level.GetRawMatrix(), "ABDE0");
}

TEST_F(BoardMatrix, TwoEmptyColumnsOnTheLeftCloseOneAfterTheOther)
{
    LoadBoard("1,6", "A00DEF");
    auto& level = Level();
    EXPECT_TRUE(level.CutAndCheckerMatrix());
    // A crosses two gaps, from column 0 to column 2, but its id is listed once.
    EXPECT_EQ(level.CombineMatrix(), (std::vector<std::int32_t>{0}));
    level.ReplaceMatrix();
    EXPECT_EQ(level.GetRawMatrix(), "00ADEF");
    EXPECT_EQ(level.GetVecByNodeId(0), (Vector2Int{2, 0}));
}

TEST_F(BoardMatrix, EmptyEdgeColumnIsNoInnerGap)
{
    LoadBoard("2,3", "0BC"
                     "0EF");
    EXPECT_FALSE(Level().CutAndCheckerMatrix());
}

TEST_F(BoardMatrix, RebuiltBoardGetsFreshIds)
{
    LoadBoard("1,3", "AB0", "AB");
    // Before the rebuild A had id 0. The new board numbers its cells afresh, so A in column 2 now
    // answers to id 2.
    Library().rebuild = R"({"need_rebuild":true,"mtx":"0BA"})";
    EXPECT_TRUE(Level().NeedFlush());
    EXPECT_TRUE(Level().GetFlushEntity());
    EXPECT_EQ(Level().GetVecByNodeId(2), (Vector2Int{2, 0}));
    EXPECT_EQ(Level().GetCharByNodeId(2), 'A');
    EXPECT_EQ(Level().RawMtx(), "0BA");
}

TEST_F(BoardMatrix, RebuiltOrShuffledBoardTallerThanTheFallenOneIsPlayableToItsTop)
{
    // 3 x 2 boards whose fall leaves one row; the library's board stands two high again.
    for (const bool shuffle : {false, true})
    {
        SCOPED_TRACE(shuffle ? "shuffled" : "rebuilt");
        // In the rebuilt case A and B fall side by side into row 0. The new board stacks A on B,
        // so the row count has to grow from 1 to 2 for A to be reachable.
        LoadBoard("3,2", shuffle ? "A0000B" : "000AB0", "A,B");
        Level().CutMatrix();
        ASSERT_EQ(Level().Row(), 1);
        if (shuffle)
        {
            Library().shuffle = "00A0B0";
            ASSERT_TRUE(Level().GetShuffleEntity());
        }
        else
        {
            Library().rebuild = R"({"need_rebuild":true,"mtx":"00A0B0"})";
            ASSERT_TRUE(Level().NeedFlush());
            ASSERT_TRUE(Level().GetFlushEntity());
        }
        EXPECT_EQ(Level().Row(), 2);
        // The block on top of the tall column can be touched.
        const std::string top = {Level().GetCharByNodeId(Level().GetNodeIdByVec({0, 1})),
                                 Level().GetCharByNodeId(Level().GetNodeIdByVec({1, 1}))};
        EXPECT_NE(top.find('A'), std::string::npos) << top;
    }
}

TEST_F(BoardMatrix, LibraryBoardOfAnotherSizeIsRefused)
{
    LoadBoard("1,3", "AB0", "AB");
    // The board has three cells, while the answers hold four letters and one. NeedFlush still says
    // yes, as the size is checked when the board is taken over, and a refusal leaves the old
    // letters in place.
    Library().rebuild = R"({"need_rebuild":true,"mtx":"0BAX"})";
    Library().shuffle = "B";
    EXPECT_TRUE(Level().NeedFlush());
    EXPECT_FALSE(Level().GetFlushEntity());
    EXPECT_FALSE(Level().GetShuffleEntity());
    EXPECT_EQ(Level().GetRawMatrix(), "AB0");
}

TEST_F(BoardMatrix, UnreadableRebuildAnswerIsNoVerdict)
{
    LoadBoard("1,3", "AB0", "AB");
    // Plain text rather than JSON counts as no rebuild, so there is no board to take over either.
    Library().rebuild = "need_rebuild";
    EXPECT_FALSE(Level().NeedFlush());
    EXPECT_FALSE(Level().GetFlushEntity());
}

TEST_F(BoardMatrix, ShuffledBoardIsShiftedIntoTheLastColumn)
{
    LoadBoard("1,3", "AB0", "AB");
    // The shuffled letters leave the last column empty, so the row moves one step right and B gets
    // id 1. The rebuilt board 0BA above already ends in the last column.
    Library().shuffle = "BA0";
    EXPECT_TRUE(Level().GetShuffleEntity());
    EXPECT_EQ(Level().RawMtx(), "0BA");
    EXPECT_EQ(Level().GetCharByNodeId(1), 'B');
}

TEST_F(BoardMatrix, OnlyNumberedPictureAndQuotationLevelsAskForARebuild)
{
    Game::Entity::Net::QuotesDailyEntity quote{4, "q", {"Q", "AB", "1,2", "AB"}};
    _words.GetCollection<Game::Entity::Net::QuotesDailyEntity>().Insert(quote);
    Game::Entity::Net::CluesDailyEntity clue{3, "c", {"AB", "T", "1,2", "AB"}, {}};
    _words.GetCollection<Game::Entity::Net::CluesDailyEntity>().Insert(clue);
    Game::Entity::Net::PhotoDailyEntity photo{7, "p", {"AB", "T", "1,2", "AB", "a.png", {}}, 0.0F};
    _words.GetCollection<Game::Entity::Net::PhotoDailyEntity>().Insert(photo);
    Library().daily = LevelJson(1, "d", "AB", "1,2", "AB");

    // The two kinds that do not ask come first, because the counter runs on and can be checked for
    // 0 just once. The three kinds after them add one request each.
    ASSERT_TRUE(Level().GetCluesDailyEntity(3));
    Level().NeedFlush();
    ASSERT_TRUE(Level().GetDailyEntity("2026-01-06"));
    Level().NeedFlush();
    EXPECT_EQ(Library().rebuildAsks, 0);
    ASSERT_TRUE(Level().GetQuotesDailyEntity(4));
    Level().NeedFlush();
    ASSERT_TRUE(Level().GetPhotoDailyEntity(7));
    Level().NeedFlush();
    ASSERT_TRUE(Level().GetLevelEntity(false));
    Level().NeedFlush();
    EXPECT_EQ(Library().rebuildAsks, 3);
}

} // namespace
} // namespace LevelTest
