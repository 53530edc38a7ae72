// Screen metrics, the board framing on several screen shapes, and touches in screen pixels
// becoming board cells and selections.
#include "GameplayFixture.h"

#include <cmath>

namespace
{
using GameplayTest::Board;

// The fixture turns board points into screen pixels through the main camera and feeds them to the
// touch code as button events. Each of Press, Hold and Lift is one whole frame, so a gesture is a
// row of such calls.
class CameraTouch : public GameplayTest::GameplayFixture
{
protected:
    // The screen pixel of board point (x, y) through the main camera.
    Engine::Vector2 Pixel(float x, float y) { return Cameras().GameToScreenPoint(Engine::Vector2{x, y}); }

    // One frame of input: the left button goes down, is held, or goes up at `pixel`.
    void Press(Engine::Vector2 pixel, int button = 0)
    {
        // The order matters: the frame opens, the event is entered, an overlay may claim it, and
        // only then does Touch poll. A claim made after Poll would come too late for this frame.
        _input.BeginFrame();
        _input.PointerDown(button, pixel);
        Claim();
        Touch().Poll(_input);
        Manager().Tick();
    }
    void Hold(Engine::Vector2 pixel)
    {
        // Only the pointer moves here. The button is still down from an earlier Press, which is
        // what makes this a drag.
        _input.BeginFrame();
        _input.PointerMove(pixel);
        Claim();
        Touch().Poll(_input);
        Manager().Tick();
    }
    void Lift(Engine::Vector2 pixel, int button = 0)
    {
        _input.BeginFrame();
        _input.PointerUp(button, pixel);
        Claim();
        Touch().Poll(_input);
        Manager().Tick();
    }
    std::int32_t Id(int x, int y) { return Level().GetNodeIdByVec({x, y}); }
    // While set, an overlay above the game claims the press of each frame.
    void Claim()
    {
        if (_overlayClaims)
        {
            _input.ClaimPrimary();
        }
    }

    Engine::Input _input;
    bool _overlayClaims = false;
};

TEST_F(CameraTouch, ScreenShapesGiveTheirBackgroundScaleAndSize)
{
    Build({{"CAT", 1, 3, "CAT"}});
    struct Case
    {
        Engine::Vector2Int screen;
        float bgScale;
        float bottom240;
    };
    // The scales match the larger of width / 720 and height / 1280: 1080x2400 gives 1.875 from its
    // height, 1440x1920 gives 2 from its width. The bottom area follows the width alone, so 240
    // becomes 240 * 1440 / 1080 = 320.
    for (const Case& c :
         {Case{{1080, 1920}, 1.5f, 240}, Case{{1080, 2400}, 1.875f, 240}, Case{{1440, 1920}, 2, 320}})
    {
        Cameras().InitializeMetrics(c.screen, 1);
        EXPECT_FLOAT_EQ(Cameras().BgScaleFactor(), c.bgScale) << c.screen.x << "x" << c.screen.y;
        Cameras().SetBottomPos(240);
        EXPECT_FLOAT_EQ(Cameras().BottomHeight(), c.bottom240);
        Cameras().SetBottomPos(350);
        EXPECT_FLOAT_EQ(Cameras().BottomHeight(), 350 * c.screen.x / 1080.0f) << "the banner's bottom area";
    }
}

TEST_F(CameraTouch, TheBackgroundCameraShowsOneUnitPerHundredPixels)
{
    Build({{"CAT", 1, 3, "CAT"}});
    Cameras().InitializeMetrics({1080, 1920}, 1);
    // The orthographic size is half the visible height: 1920 pixels are 19.2 units, half of which
    // is 9.6.
    EXPECT_FLOAT_EQ(BgCamera().OrthographicSize(), 9.6f);
    Cameras().InitializeMetrics({1080, 2400}, 1);
    EXPECT_FLOAT_EQ(BgCamera().OrthographicSize(), 12.0f);
}

TEST_F(CameraTouch, TheBoardIsFramedBetweenTheBottomAreaAndTheAnswerArea)
{
    struct Case
    {
        Board board;
        float top;
        float visibleWidth;
        float centreX;
    };
    const float cell = 1.27f;
    // Column x has its centre at x * cell, and half a cell of margin is added to the columns or
    // rows. For the tall board the free band is 1500 - 240 = 1260 pixels for 7.5 cells; at that
    // scale 1080 pixels show about 8.16 units, more than the 6.985 its five columns need.
    const std::vector<Case> cases{
        // Three columns are framed as five, centred on their own three.
        {{"CAT", 1, 3, "CAT"}, 1500, 5 * cell + cell / 2, 1 * cell},
        // A tall board: the height decides.
        {{"ABCDEFG", 7, 5, "A0000B0000C0000D0000E0000F0000G0000"},
         1500,
         (7 * cell + cell / 2) / (1260.0f / 1080),
         2 * cell},
        // f equal to g / h: the width decides.
        {{"ABCDE", 5, 5, "A0000B0000C0000D0000E0000"}, 1080 + 240, 5 * cell + cell / 2, 2 * cell},
    };
    std::vector<Board> boards;
    for (const Case& c : cases)
    {
        boards.push_back(c.board);
    }
    Build(boards);
    // The boards are played from level 2 up, so the three cases are levels 2, 3 and 4.
    int level = 2;
    for (const Case& c : cases)
    {
        StartLevel(level++);
        Cameras().InitializeMetrics({1080, 1920}, 1);
        Cameras().SetBottomPos(240);
        Cameras().SetTopPos(c.top);
        Cameras().FocusStage();
        const float size = MainCamera().OrthographicSize();
        // Twice the size is the visible height, and 0.5625 is 1080 / 1920, which turns it into the
        // visible width.
        EXPECT_NEAR(size * 2 * 0.5625f, c.visibleWidth, 1e-4) << c.board.words;
        const Engine::Vector3 eye = MainCamera().GetTransform().Position();
        EXPECT_NEAR(eye.x, c.centreX, 1e-4);
        // The board's foot shows at the bottom area's top edge.
        const float pixelsPerUnit = 1920 / (2 * size);
        // A board height y shows at (y - eye.y) * pixelsPerUnit above the middle of the screen,
        // and the middle is at 960. The foot at y = 0 must come out at 240.
        EXPECT_NEAR((0 - eye.y) * pixelsPerUnit + 960, 240, 1e-2);
        // The level is ended here so that the next case can start its own.
        Bus().Fire(Game::Signal::GameEndSignal(false));
    }
}

TEST_F(CameraTouch, FramingBeforeTheAnswerAreaIsKnownStaysFinite)
{
    Build({{"CAT", 1, 3, "CAT"}});
    StartLevel();
    Cameras().InitializeMetrics({1080, 1920}, 1);
    Cameras().SetBottomPos(240);
    // A top of 0 lies below the bottom area's 240, which leaves a band of -240 pixels. The size
    // must still come out finite and above zero.
    Cameras().SetTopPos(0);
    Cameras().FocusStage();
    EXPECT_TRUE(std::isfinite(MainCamera().OrthographicSize()));
    EXPECT_GT(MainCamera().OrthographicSize(), 0);
}

// 2 x 3: B alone on the top row, A C D on the bottom row.
const Board Gap{"AB", 2, 3, "0B0ACD"};

TEST_F(CameraTouch, AMissedPressTriesTheNeighbourColumnOnItsSide)
{
    Build({Gap});
    StartLevel();
    struct Case
    {
        Engine::Vector2 point;
        std::vector<Engine::Vector2Int> selected;
    };
    const float cell = 1.27f;
    // The top row holds a block in column 1 only. A press 0.1 right of column 0's centre, or 0.1
    // left of column 2's, therefore falls to column 1, while one on the exact centre has no side
    // and selects nothing. Far left of the bottom row column 0 is taken, but a point above or
    // below the board selects nothing.
    const std::vector<Case> cases{
        {{0 * cell + 0.1f, 1.5f * cell}, {{1, 1}}},
        {{2 * cell - 0.1f, 1.5f * cell}, {{1, 1}}},
        {{0 * cell, 1.5f * cell}, {}},
        {{-3.0f, 0.5f * cell}, {{0, 0}}},
        {{1 * cell, 2.2f * cell}, {}},
        {{1 * cell, -0.2f}, {}},
    };
    for (const Case& c : cases)
    {
        Press(Pixel(c.point.x, c.point.y));
        std::vector<std::int32_t> expected;
        for (const auto& cell : c.selected)
        {
            expected.push_back(Id(cell.x, cell.y));
        }
        EXPECT_EQ(Stage().SelectNodeIds(), expected) << c.point.x << "," << c.point.y;
        // The release clears the selection, so each case starts with none.
        Lift(Pixel(c.point.x, c.point.y));
    }
}

TEST_F(CameraTouch, AFingerThatSlidesOntoTheBoardStartsThereAndADragIsClampedToTheEdge)
{
    Build({Gap});
    StartLevel();
    const float cell = 1.27f;
    // The board has two rows, so three cells up is above it: the button is down but no block has
    // been touched.
    Press(Pixel(0, 3 * cell));
    EXPECT_TRUE(Stage().SelectNodeIds().empty());
    Hold(Pixel(0, 0.5f * cell));
    EXPECT_EQ(Stage().SelectNodeIds(), std::vector<std::int32_t>{Id(0, 0)}) << "find starts it";
    // Column 9 does not exist. The drag is held to column 2, and the cells between the start and
    // the end are selected too.
    Hold(Pixel(9 * cell, 0.5f * cell));
    EXPECT_EQ(Stage().SelectNodeIds(), (std::vector<std::int32_t>{Id(0, 0), Id(1, 0), Id(2, 0)}));
    Lift(Pixel(9 * cell, 0.5f * cell));
    EXPECT_TRUE(Stage().SelectNodeIds().empty());
    EXPECT_FALSE(Touch().IsTouchOnNode());
}

TEST_F(CameraTouch, OnlyThePrimaryButtonCountsAndAReleaseWithoutAPressDoesNothing)
{
    Build({Gap});
    StartLevel();
    const float cell = 1.27f;
    Lift(Pixel(0, 0.5f * cell));
    // Button 1 goes down and up on a block that the primary button would select.
    Press(Pixel(0, 0.5f * cell), 1);
    Lift(Pixel(0, 0.5f * cell), 1);
    EXPECT_TRUE(Stage().SelectNodeIds().empty());
    EXPECT_TRUE(Manager().Commands().empty());
    EXPECT_TRUE(Level().BonusWords().empty());
}

TEST_F(CameraTouch, ALevelEndUnderAHeldFingerLeavesNoGestureForTheNextLevel)
{
    Build({Gap, Gap});
    StartLevel();
    const float cell = 1.27f;
    Press(Pixel(0, 0.5f * cell));
    ASSERT_TRUE(Touch().IsTouchOnNode());
    Bus().Fire(Game::Signal::GameEndSignal(false));
    EXPECT_FALSE(Touch().IsTouchOnNode());
    EXPECT_EQ(Touch().CurrentTouch().StartPosition, Game::GlobalConst::ErrorVec2Int);
    StartLevel(3);
    // Had the old start at column 0 survived, this drag would select the whole row. One id shows
    // that the gesture began anew at column 2.
    Hold(Pixel(2 * cell, 0.5f * cell));
    EXPECT_EQ(Stage().SelectNodeIds(), std::vector<std::int32_t>{Id(2, 0)})
        << "the held finger starts afresh";
}

TEST_F(CameraTouch, TheReturnHomeForgetsTheGestureToo)
{
    Build({Gap});
    StartLevel();
    Press(Pixel(0, 0.5f * 1.27f));
    ASSERT_TRUE(Touch().IsTouchOnNode());
    Bus().Fire(Game::Signal::GameReturnMainSignal{});
    EXPECT_FALSE(Touch().IsTouchOnNode());
    EXPECT_TRUE(Stage().SelectNodeIds().empty());
    EXPECT_FALSE(Manager().IsGameStart());
}

TEST_F(CameraTouch, ABoardOfOneColumnTakesPressesAndSwipes)
{
    Build({{"UP", 2, 1, "PU"}});
    StartLevel();
    const float cell = 1.27f;
    // The bottom block is U and the top one P, so swiping up spells UP. Both x values lie off the
    // column's centre, and -4 is far outside the board.
    Press(Pixel(0.5f, 0.5f * cell));
    Hold(Pixel(-4, 1.5f * cell));
    Lift(Pixel(-4, 1.5f * cell));
    // The win arrives only after the answer has been played out, hence the frames.
    Frames(30);
    EXPECT_EQ(Ends, std::vector<bool>{true});
}

TEST_F(CameraTouch, APressAnOverlayClaimsNeverReachesTheBoard)
{
    Build({Gap});
    StartLevel();
    const float cell = 1.27f;
    // A tap on an overlay's button over the board, held and dragged along a row.
    _overlayClaims = true;
    Press(Pixel(0, 0.5f * cell));
    Hold(Pixel(2 * cell, 0.5f * cell));
    EXPECT_FALSE(Touch().IsTouchOnNode());
    EXPECT_TRUE(Stage().SelectNodeIds().empty());
    Lift(Pixel(2 * cell, 0.5f * cell));
    EXPECT_TRUE(Manager().Commands().empty());
    // A window opening over a gesture in progress ends it where it was: no selection is left.
    _overlayClaims = false;
    Press(Pixel(0, 0.5f * cell));
    Hold(Pixel(1 * cell, 0.5f * cell));
    ASSERT_EQ(Stage().SelectNodeIds().size(), 2u);
    _overlayClaims = true;
    // The claim comes in the middle of a drag with two blocks selected. It has to end the gesture
    // in this very frame, before the button is released.
    Hold(Pixel(2 * cell, 0.5f * cell));
    EXPECT_FALSE(Touch().IsTouchOnNode());
    EXPECT_TRUE(Stage().SelectNodeIds().empty());
    Lift(Pixel(2 * cell, 0.5f * cell));
    // Once the claim is over the board takes presses again.
    _overlayClaims = false;
    Press(Pixel(0, 0.5f * cell));
    EXPECT_TRUE(Touch().IsTouchOnNode());
}

} // namespace
