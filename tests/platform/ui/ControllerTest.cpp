// Controller pages and the gears they drive.
#include "ui/Controller.h"

#include "GuiFixture.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>

namespace
{

// Builds small components from markup, switches their controller pages and checks how gears change
// a child's position, text, look and visibility. Two tests share Card, whose one text child has
// four gears on the same controller. A gear lists pages by index or by name and pairs them with
// its values in order. Ordinary gears act during the page switch, while a tweened one needs the
// toolkit's Update to move. Each test makes its own toolkit, so nothing carries over.
const char* Card = R"(<component size="400,400">
  <controller name="CState" pages="closed,open,gone"/>
  <children>
    <text name="Txt" xy="10,10" text="Closed">
      <gear kind="xy" controller="CState" pages="1" values="50,60"/>
      <gear kind="text" controller="CState" pages="1,gone" values="Open|Gone"/>
      <gear kind="display" controller="CState" pages="0,1"/>
      <gear kind="look" controller="CState" pages="1" values="0.5,0,1,0"/>
    </text>
  </children>
</component>)";

TEST(GuiController, PageSwitchAppliesGears)
{
    Gui::Toolkit toolkit;
    GuiTest::AddTestPackage(toolkit, {{"Card", Card}});
    auto* card = dynamic_cast<Gui::Component*>(toolkit.CreateObject("Test", "Card"));
    Gui::Controller* c = card->GetController("CState");
    Gui::Object* txt = card->GetChild("Txt");
    int changes = 0;
    // Added after the card is built, so only the switches made below are counted: to page 1 and to
    // page 2.
    c->OnChanged().Add([&] { ++changes; });

    EXPECT_EQ(c->SelectedIndex(), 0);
    EXPECT_EQ(txt->GetText(), "Closed");
    // Page open has index 1, so this one switch sets off all the gears that list page 1: position,
    // text and look change, and the child stays visible.
    c->SetSelectedPage("open");
    EXPECT_EQ(txt->Position(), (Gui::Vec2{50, 60}));
    EXPECT_EQ(txt->GetText(), "Open");
    EXPECT_FLOAT_EQ(txt->Alpha(), 0.5f);
    EXPECT_TRUE(txt->Grayed());
    EXPECT_FALSE(txt->Touchable());
    EXPECT_TRUE(txt->IsShown());
    // The display gear lists pages 0 and 1 only, so page 2 hides the child. The text gear names
    // this page gone and takes its second value, so it still applies to a hidden child.
    c->SetSelectedIndex(2);
    EXPECT_FALSE(txt->IsShown());
    EXPECT_EQ(txt->GetText(), "Gone");
    EXPECT_EQ(txt->Position(), (Gui::Vec2{10, 10})); // the default of pages without a value
    EXPECT_EQ(c->PreviousIndex(), 1);
    c->SetSelectedIndex(2); // same page: no change
    c->SetSelectedIndex(7); // out of range: no change
    EXPECT_EQ(changes, 2);
}

TEST(GuiController, ChangeByCodeIsKeptForThePage)
{
    Gui::Toolkit toolkit;
    GuiTest::AddTestPackage(toolkit, {{"Card", Card}});
    auto* card = dynamic_cast<Gui::Component*>(toolkit.CreateObject("Test", "Card"));
    Gui::Controller* c = card->GetController("CState");
    Gui::Object* txt = card->GetChild("Txt");
    c->SetSelectedIndex(1);
    // Moving the child while page 1 is selected replaces that page's 50,60 with 99,98. Page 0
    // keeps its own 10,10, so going there and back must bring up both positions.
    txt->SetPosition(99, 98);
    c->SetSelectedIndex(0);
    EXPECT_EQ(txt->Position(), (Gui::Vec2{10, 10}));
    c->SetSelectedIndex(1);
    EXPECT_EQ(txt->Position(), (Gui::Vec2{99, 98}));
}

TEST(GuiController, TweenedGearMovesOverTime)
{
    Gui::Toolkit toolkit;
    GuiTest::AddTestPackage(toolkit, {{"Card", R"(<component size="400,400">
      <controller name="C" pages="a,b"/>
      <children><graph name="G" xy="0,0" size="10,10">
        <gear kind="xy" controller="C" pages="1" values="100,0" tween="true" ease="Linear" duration="1"/>
      </graph></children></component>)"}});
    auto* card = dynamic_cast<Gui::Component*>(toolkit.CreateObject("Test", "Card"));
    card->GetController("C")->SetSelectedIndex(1);
    Gui::Object* g = card->GetChild("G");
    // The page has already changed, but the tweened gear has not moved the child yet.
    EXPECT_FLOAT_EQ(g->X(), 0.0f);
    // Half of the 1 s duration with linear easing gives 50 of 100.
    toolkit.Update(0.5f);
    EXPECT_NEAR(g->X(), 50.0f, 0.01f);
    // Goes past the end, to 1.1 s in total; the position stops at 100 and does not overshoot.
    toolkit.Update(0.6f);
    EXPECT_FLOAT_EQ(g->X(), 100.0f);
}

} // namespace
