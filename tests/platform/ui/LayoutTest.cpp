// Boxes, pivots, relations, groups, the content scale and progress bars.
#include "GuiFixture.h"
#include "ui/Graph.h"
#include "ui/Group.h"
#include "ui/ProgressBar.h"

#include <gtest/gtest.h>

namespace
{

// The pivot is the middle of the box and, with the last argument true, the position names that
// point. A 100 by 40 box at (300, 200) therefore has its corner at (300 - 50, 200 - 20) = (250,
// 180). Scaling by 2 grows the box about the pivot, so the corner moves out to (200, 160).
TEST(GuiLayout, PivotAsAnchorPlacesThePivot)
{
    Gui::Toolkit toolkit;
    auto* g = toolkit.New<Gui::Graph>();
    toolkit.GetRoot().AddChild(g);
    g->SetSize(100, 40);
    g->SetPivot(0.5f, 0.5f, true);
    g->SetPosition(300, 200);
    EXPECT_EQ(g->LocalToRoot({0, 0}), (Gui::Vec2{250, 180}));
    g->SetScale(2.0f);
    EXPECT_EQ(g->LocalToRoot({0, 0}), (Gui::Vec2{200, 160}));
    // The position now names the corner of the unscaled box, so it reads (250, 180) although the
    // scaled corner is still drawn at (200, 160).
    g->SetPivot(0.5f, 0.5f, false); // the box stays where it is
    EXPECT_EQ(g->Position(), (Gui::Vec2{250, 180}));
}

// The scale is the smaller of width / 1080 and height / 1920, and the root's size is the screen's
// size divided by it. For 1920 by 1080 that is min(1.78, 0.5625) = 0.5625, so the root is 1920 /
// 0.5625 = 3413.33 wide and 1920 high.
TEST(GuiLayout, ContentScaleMatchesWidthOrHeight)
{
    struct Case
    {
        float w, h, scale, rootW, rootH;
    };
    const Case cases[] = {
        {1080, 1920, 1.0f, 1080, 1920},
        {540, 960, 0.5f, 1080, 1920},
        {1080, 2340, 1.0f, 1080, 2340},
        {1920, 1080, 0.5625f, 3413.333f, 1920},
    };
    for (const Case& c : cases)
    {
        Gui::Toolkit toolkit;
        toolkit.GetRoot().SetContentScale(1080, 1920);
        toolkit.GetRoot().SetScreenSize(c.w, c.h);
        EXPECT_NEAR(toolkit.GetRoot().ContentScaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(toolkit.GetRoot().Width(), c.rootW, 0.01f);
        EXPECT_NEAR(toolkit.GetRoot().Height(), c.rootH, 0.01f);
    }
}

TEST(GuiLayout, FullScreenObjectFollowsTheRoot)
{
    Gui::Toolkit toolkit;
    auto* panel = toolkit.New<Gui::Component>();
    toolkit.GetRoot().AddChild(panel);
    panel->MakeFullScreen();
    auto* right = toolkit.New<Gui::Graph>();
    panel->AddChild(right);
    right->SetPosition(980, 0);
    // The relation keeps the distance between the two right edges. The taller screen leaves x
    // alone; the one 540 wider moves it from 980 to 1520.
    right->AddRelation(Gui::Relation::RightRight);
    toolkit.GetRoot().SetScreenSize(1080, 2340);
    EXPECT_EQ(panel->Size(), (Gui::Vec2{1080, 2340}));
    toolkit.GetRoot().SetScreenSize(1620, 1920);
    EXPECT_FLOAT_EQ(panel->Width(), 1620.0f);
    EXPECT_FLOAT_EQ(right->X(), 1520.0f);
}

TEST(GuiLayout, GroupHidesFadesAndMovesItsMembers)
{
    Gui::Toolkit toolkit;
    auto* panel = toolkit.New<Gui::Component>();
    auto* group = toolkit.New<Gui::Group>();
    auto* a = toolkit.New<Gui::Graph>();
    panel->AddChild(a);
    panel->AddChild(group);
    // The group is a sibling of its member, not its parent: membership comes from this call alone.
    a->SetGroup(group);
    a->SetPosition(10, 10);
    group->SetAlpha(0.5f);
    a->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(a->EffectiveAlpha(), 0.25f);
    group->SetVisible(false);
    EXPECT_FALSE(a->IsShown());
    // A step relative to the group's own x moves the members by the same 5, even while the group
    // is hidden.
    group->SetPosition(group->X() + 5, group->Y());
    EXPECT_FLOAT_EQ(a->X(), 15.0f);
}

TEST(GuiLayout, ProgressBarShowsValueAsWidthAndTitle)
{
    Gui::Toolkit toolkit;
    GuiTest::AddTestPackage(toolkit,
                            {{"Bar", R"(<component size="200,20" kind="progressBar" titleType="valueAndMax">
      <children><graph name="bar" size="200,20"/><text name="title" size="200,20" autoSize="none"/></children>
      </component>)"}});
    auto* bar = dynamic_cast<Gui::ProgressBar*>(toolkit.CreateObject("Test", "Bar"));
    ASSERT_NE(bar, nullptr);
    bar->SetMax(100);
    bar->SetValue(25);
    EXPECT_FLOAT_EQ(bar->GetChild("bar")->Width(), 50.0f);
    EXPECT_EQ(bar->GetChild("title")->GetText(), "25/100");
    // A value above the maximum fills the bar to its full 200 but is itself kept: the tween below
    // starts from 400, so halfway to 50 it reads 225.
    bar->SetValue(400);
    EXPECT_FLOAT_EQ(bar->GetChild("bar")->Width(), 200.0f);
    bar->TweenValue(50, 1.0f).SetEase(Gui::Ease::Linear);
    toolkit.Update(0.5f);
    EXPECT_NEAR(bar->Value(), 225.0, 0.01);
    toolkit.Update(0.6f);
    EXPECT_DOUBLE_EQ(bar->Value(), 50.0);
}

} // namespace
