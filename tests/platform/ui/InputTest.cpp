// Hit testing from the topmost touchable object, click delivery, and disposal from inside a handler.
#include "GuiFixture.h"
#include "ui/Button.h"
#include "ui/Graph.h"

#include <gtest/gtest.h>

namespace
{

const char* Screen = R"(<component size="1080,1920">
  <children>
    <component name="A" item="Btn" xy="100,100"/>
    <component name="B" item="Btn" xy="150,100"/>
    <component name="Hidden" item="Btn" xy="500,100" visible="false"/>
    <component name="Off" item="Btn" xy="700,100" touchable="false"/>
    <component name="Check" item="CheckBtn" xy="100,400"/>
  </children>
</component>)";
const char* Btn = R"(<component size="200,100" kind="button"><children>
  <graph name="face" size="200,100" type="rect" fillColor="#FF0000"/></children></component>)";
const char* CheckBtn = R"(<component size="200,100" kind="button" mode="check"/>)";

struct InputFixture : ::testing::Test
{
    void SetUp() override
    {
        GuiTest::AddTestPackage(toolkit, {{"Screen", Screen}, {"Btn", Btn}, {"CheckBtn", CheckBtn}});
        screen = dynamic_cast<Gui::Component*>(toolkit.CreateObject("Test", "Screen"));
        toolkit.GetRoot().AddChild(screen);
    }
    void Tap(float x, float y)
    {
        toolkit.GetRoot().HandleTouch(Gui::TouchPhase::Begin, {x, y});
        toolkit.GetRoot().HandleTouch(Gui::TouchPhase::End, {x, y});
    }
    Gui::Toolkit toolkit;
    Gui::Component* screen = nullptr;
};

TEST_F(InputFixture, HitTestFindsTopmostShownTouchableObject)
{
    Gui::Root& root = toolkit.GetRoot();
    // A and B overlap between x 150 and 300: B was added later and is on top.
    EXPECT_EQ(root.HitTestAt({200, 150})->Parent(), screen->GetChild("B"));
    EXPECT_EQ(root.HitTestAt({120, 150})->Parent(), screen->GetChild("A"));
    EXPECT_EQ(root.HitTestAt({550, 150}), nullptr); // invisible
    EXPECT_EQ(root.HitTestAt({750, 150}), nullptr); // untouchable
    EXPECT_EQ(root.HitTestAt({50, 50}), nullptr); // nothing there
    screen->GetChild("A")->SetSortingOrder(5);
    EXPECT_EQ(root.HitTestAt({200, 150})->Parent(), screen->GetChild("A"));
}

// A button scaled to nothing (before it pops in) takes no press, neither where it will stand nor
// anywhere else; the button beneath it takes the press where it lies. Grown again, it takes its own.
TEST_F(InputFixture, AButtonScaledToNothingTakesNoPress)
{
    Gui::Root& root = toolkit.GetRoot();
    Gui::Object* b = screen->GetChild("B");
    Gui::Object* a = screen->GetChild("A");
    b->SetScale(0, 0);
    EXPECT_EQ(root.HitTestAt({200, 150})->Parent(), a) << "A lies beneath B";
    EXPECT_EQ(root.HitTestAt({320, 150}), nullptr) << "where B will stand";
    EXPECT_EQ(root.HitTestAt({50, 50}), nullptr) << "B's box at the screen's corner";
    EXPECT_EQ(root.HitTestAt({10, 10}), nullptr);
    b->SetScale(0, 1);
    EXPECT_EQ(root.HitTestAt({320, 150}), nullptr);
    b->SetScale(1, 1);
    EXPECT_EQ(root.HitTestAt({320, 150})->Parent(), b);
}

// A modal popup takes every press that misses its children, even where a button lies beneath it or
// beside it; hidden again, it takes none. A popup that takes no presses itself still keeps them from
// what lies beneath.
TEST_F(InputFixture, AModalPopupTakesThePressesBesideItsChildren)
{
    Gui::Root& root = toolkit.GetRoot();
    auto* popup = dynamic_cast<Gui::Component*>(toolkit.CreateObject("Test", "Screen"));
    ASSERT_NE(popup, nullptr);
    root.AddChild(popup);
    Gui::Object* a = popup->GetChild("A");
    // Only the popup's own button A stays; its other children leave.
    for (const char* other : {"B", "Hidden", "Off", "Check"})
    {
        popup->GetChild(other)->SetVisible(false);
    }
    popup->SetModal(true);
    // B of the screen beneath lies at x 150 to 350; the popup's A at 100 to 300.
    EXPECT_EQ(root.HitTestAt({50, 50}), popup) << "empty screen beside the popup";
    EXPECT_EQ(root.HitTestAt({320, 150}), popup) << "where the screen's button B lies beneath the popup";
    EXPECT_EQ(root.HitTestAt({120, 150})->Parent(), a) << "the popup's own button";
    popup->SetTouchable(false);
    EXPECT_EQ(root.HitTestAt({320, 150}), popup);
    EXPECT_EQ(root.HitTestAt({120, 150}), popup);
    popup->SetVisible(false);
    EXPECT_EQ(root.HitTestAt({250, 150})->Parent(), screen->GetChild("B"));
    EXPECT_EQ(root.HitTestAt({50, 50}), nullptr);
}

TEST_F(InputFixture, ClickBubblesFromTheHitChildToItsButton)
{
    std::vector<std::string> calls;
    screen->GetChild("B")->OnClick().Add([&](Gui::EventContext& c)
                                         { calls.push_back("B:" + c.initiator->Name()); });
    screen->OnClick().Add([&] { calls.push_back("screen"); });
    Tap(250, 150);
    EXPECT_EQ(calls, (std::vector<std::string>{"B:face", "screen"}));
}

TEST_F(InputFixture, ReleaseOutsideThePressedButtonDoesNotClickIt)
{
    int clicks = 0;
    screen->GetChild("A")->OnClick().Add([&] { ++clicks; });
    toolkit.GetRoot().HandleTouch(Gui::TouchPhase::Begin, {120, 150});
    EXPECT_TRUE(dynamic_cast<Gui::Button*>(screen->GetChild("A"))->Pressed());
    toolkit.GetRoot().HandleTouch(Gui::TouchPhase::End, {120, 900});
    EXPECT_FALSE(dynamic_cast<Gui::Button*>(screen->GetChild("A"))->Pressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputFixture, StopPropagationKeepsParentsFromTheClick)
{
    int parent = 0;
    screen->GetChild("B")->OnClick().Add([](Gui::EventContext& c) { c.StopPropagation(); });
    screen->OnClick().Add([&] { ++parent; });
    Tap(250, 150);
    EXPECT_EQ(parent, 0);
}

TEST_F(InputFixture, CheckButtonTogglesBeforeItsListenersRun)
{
    auto* check = dynamic_cast<Gui::Button*>(screen->GetChild("Check"));
    std::vector<bool> seen;
    check->OnClick().Add([&] { seen.push_back(check->Selected()); });
    Tap(150, 450);
    Tap(150, 450);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(InputFixture, UntouchableRootTakesNoPointer)
{
    toolkit.GetRoot().SetTouchable(false);
    int clicks = 0;
    screen->GetChild("A")->OnClick().Add([&] { ++clicks; });
    Tap(120, 150);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(toolkit.GetRoot().IsPointerOnUI({120, 150}));
}

TEST_F(InputFixture, DisposingFromOwnClickHandlerIsSafe)
{
    Gui::Object* a = screen->GetChild("A");
    int after = 0;
    a->OnClick().Add([&] { screen->Dispose(); });
    a->OnClick().Add([&] { ++after; }); // the second listener of the same click still runs
    Tap(120, 150);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(screen->IsDisposed());
    EXPECT_EQ(toolkit.GetRoot().NumChildren(), 0);
    toolkit.EndFrame();
    Tap(120, 150); // nothing left to hit; nothing dangles
    EXPECT_EQ(toolkit.GetRoot().HitTestAt({120, 150}), nullptr);
}

// A press held while what it pressed is disposed and destroyed (a popup closing under the finger):
// the release reaches only what remains and clicks nothing.
TEST_F(InputFixture, ReleaseAfterThePressedObjectWasDestroyedClicksNothing)
{
    Gui::Component* popup = dynamic_cast<Gui::Component*>(toolkit.CreateObject("Test", "Screen"));
    toolkit.GetRoot().AddChild(popup);
    int clicks = 0;
    int ends = 0;
    popup->GetChild("A")->OnClick().Add([&] { ++clicks; });
    screen->OnTouchEnd().Add([&] { ++ends; });
    toolkit.GetRoot().HandleTouch(Gui::TouchPhase::Begin, {120, 150});
    ASSERT_NE(toolkit.GetRoot().PressedObject(), nullptr); // the face of the popup's button A
    popup->Dispose();
    toolkit.EndFrame();
    toolkit.GetRoot().HandleTouch(Gui::TouchPhase::Move, {125, 150});
    toolkit.GetRoot().HandleTouch(Gui::TouchPhase::End, {125, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(toolkit.GetRoot().PressedObject(), nullptr);
    // The screen below was not under the press (the popup covered it) and hears nothing either.
    EXPECT_EQ(ends, 0);
}

TEST_F(InputFixture, ContentScaleMapsScreenPixelsToDesignUnits)
{
    toolkit.GetRoot().SetScreenSize(540, 960);
    EXPECT_FLOAT_EQ(toolkit.GetRoot().ContentScaleFactor(), 0.5f);
    int clicks = 0;
    screen->GetChild("A")->OnClick().Add([&] { ++clicks; });
    Tap(60, 75); // root (120, 150)
    EXPECT_EQ(clicks, 1);
}

} // namespace
