// Conversions between world, screen and UI-root points.
#include "framework/UI/UIPosUtil.h"

#include "ui/Component.h"
#include "ui/Graph.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

namespace
{

using Framework::Utils::UIPosUtil;

// A camera of 100 pixels per world unit whose screen origin is world (0, 0).
struct FakeCamera
{
    // Keeps y pointing up. The turn to the UI's downward y is therefore left to UIPosUtil, and the
    // tests can see it.
    Engine::Vector3 WorldToScreenPoint(Engine::Vector3 w) const { return {w.x * 100, w.y * 100, 0}; }
    Engine::Vector3 ScreenToWorldPoint(Engine::Vector3 s) const { return {s.x / 100, s.y / 100, 0}; }
};

struct PosFixture : ::testing::Test
{
    void SetUp() override
    {
        toolkit.GetRoot().SetContentScale(1080, 1920);
        toolkit.GetRoot().SetScreenSize(540, 960); // content scale 0.5
        panel = toolkit.New<Gui::Component>();
        toolkit.GetRoot().AddChild(panel);
        // Gives the panel the root's size of 1080 by 1920 at its origin, which the tests below
        // count on.
        panel->MakeFullScreen();
    }
    Gui::Toolkit toolkit;
    Gui::Component* panel = nullptr;
    FakeCamera camera;
};

// World y 0 is the bottom of the screen, which is 960 pixels down from the top. Divided by the
// content scale of 0.5 this is 1920 in the root. The way back has to end at the same world point.
TEST_F(PosFixture, BottomLeftOfTheScreenIsBottomLeftOfTheRoot)
{
    const Engine::Vector3 p = UIPosUtil::WorldToUIPos(camera, toolkit.GetRoot(), {0, 0, 0});
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 1920.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    const Engine::Vector3 back = UIPosUtil::UIPosToWorld(camera, toolkit.GetRoot(), {0, 1920});
    EXPECT_FLOAT_EQ(back.x, 0.0f);
    EXPECT_FLOAT_EQ(back.y, 0.0f);
}

// With the pivot used as anchor, the position (300, 200) names the centre of the graph. The corner
// is half the size up and left of it: 300 - 50 = 250 and 200 - 20 = 180. The centre flag adds that
// half back.
TEST_F(PosFixture, AnchoredChildCornerInsideAPanel)
{
    auto* g = toolkit.New<Gui::Graph>();
    panel->AddChild(g);
    g->SetSize(100, 40);
    g->SetPivot(0.5f, 0.5f, true);
    g->SetPosition(300, 200);
    const Engine::Vector3 corner = UIPosUtil::UIGetGlobalPosByChildObj(*g, false);
    EXPECT_FLOAT_EQ(corner.x, 250.0f);
    EXPECT_FLOAT_EQ(corner.y, 180.0f);
    const Engine::Vector3 centre = UIPosUtil::UIGetGlobalPosByChildObj(*g, true);
    EXPECT_FLOAT_EQ(centre.x, 300.0f);
    EXPECT_FLOAT_EQ(centre.y, 200.0f);
    const Engine::Vector2 logic = UIPosUtil::LocalToLogicPos(*g, false);
    EXPECT_FLOAT_EQ(logic.x, 250.0f);
    EXPECT_FLOAT_EQ(logic.y, 180.0f);
}

// A panel directly under the root has no parent offsets to add, so the result is its own corner,
// or half of 1080 by 1920 with the centre flag.
TEST_F(PosFixture, PanelGivesTheStartAlone)
{
    panel->SetPosition(0, 0);
    const Engine::Vector3 corner = UIPosUtil::UIGetGlobalPosByChildObj(*panel, false);
    EXPECT_FLOAT_EQ(corner.x, 0.0f);
    EXPECT_FLOAT_EQ(corner.y, 0.0f);
    const Engine::Vector3 centre = UIPosUtil::UIGetGlobalPosByChildObj(*panel, true);
    EXPECT_FLOAT_EQ(centre.x, 540.0f);
    EXPECT_FLOAT_EQ(centre.y, 960.0f);
}

// None of the three is under the root. The walk adds the leaf and the middle, 1 + 10 and 2 + 20,
// and leaves out the topmost component, whose 1000 would show at once in the result.
TEST_F(PosFixture, DetachedChainStopsAtItsTop)
{
    auto* top = toolkit.New<Gui::Component>();
    auto* middle = toolkit.New<Gui::Component>();
    auto* leaf = toolkit.New<Gui::Graph>();
    top->SetPosition(1000, 1000);
    top->AddChild(middle);
    middle->AddChild(leaf);
    middle->SetPosition(10, 20);
    leaf->SetPosition(1, 2);
    const Engine::Vector3 p = UIPosUtil::UIGetGlobalPosByChildObj(*leaf, false);
    EXPECT_FLOAT_EQ(p.x, 11.0f);
    EXPECT_FLOAT_EQ(p.y, 22.0f);
}

TEST_F(PosFixture, CentreFlagAddsHalfTheUnscaledSize)
{
    auto* group = toolkit.New<Gui::Component>();
    panel->AddChild(group);
    // The scale sits on the parent, so it applies to the child's position: 10 * 2 = 20. The half
    // size of 50 by 20 is then added as it is.
    group->SetScale(2.0f);
    auto* g = toolkit.New<Gui::Graph>();
    group->AddChild(g);
    g->SetSize(100, 40);
    g->SetPosition(10, 10);
    const Engine::Vector2 centre = UIPosUtil::LocalToLogicPos(*g, true);
    EXPECT_FLOAT_EQ(centre.x, 20.0f + 50.0f); // corner scaled by the parent, half size not
    EXPECT_FLOAT_EQ(centre.y, 20.0f + 20.0f);
}

TEST_F(PosFixture, LogicPointToWorldThroughTheStageCamera)
{
    auto* g = toolkit.New<Gui::Graph>();
    panel->AddChild(g);
    g->SetSize(100, 40);
    // Near the lower edge: with half of 100 by 40 added, the centre is at (50, 1900) in the root.
    g->SetPosition(0, 1880);
    // Root (50, 1900) -> global (25, 950) -> screen (25, 10) -> world (0.25, 0.1).
    const Engine::Vector3 w = UIPosUtil::LocalToWorldPos(camera, toolkit.GetRoot(), *g, true);
    EXPECT_FLOAT_EQ(w.x, 0.25f);
    EXPECT_FLOAT_EQ(w.y, 0.1f);
}

// The local point and the positions up to the panel are added, 1 + 10 + 100 = 111 and 1 + 20 + 100
// = 121. The sum is then multiplied by the content scale of 0.5, so the result is in screen
// pixels.
TEST_F(PosFixture, UIToWorldPosSumsUpToThePanel)
{
    auto* inner = toolkit.New<Gui::Component>();
    panel->AddChild(inner);
    inner->SetPosition(100, 100);
    auto* g = toolkit.New<Gui::Graph>();
    inner->AddChild(g);
    g->SetPosition(10, 20);
    const Engine::Vector2 p = UIPosUtil::UIToWorldPos(toolkit.GetRoot(), *g, {1, 1});
    EXPECT_FLOAT_EQ(p.x, (111.0f) * 0.5f);
    EXPECT_FLOAT_EQ(p.y, (121.0f) * 0.5f);
}

} // namespace
