// Transitions: key frames, hooks, reverse play, loops, stop and jump to end.
#include "ui/Transition.h"

#include "GuiFixture.h"

#include <gtest/gtest.h>

namespace
{

// G moves from x 0 to 100 at a steady pace over one second, so x is 100 times the elapsed time.
// The hook falls at x 50, and the alpha is set at the very end.
const char* Box = R"(<component size="400,400">
  <children><graph name="G" xy="0,0" size="10,10"/></children>
  <transition name="Move">
    <item time="0" target="G" type="xy" tween="true" ease="Linear" duration="1" start="0,0" end="100,0"/>
    <item time="0.5" type="hook" label="Half"/>
    <item time="1" target="G" type="alpha" value="0.25"/>
  </transition>
</component>)";

struct TransitionFixture : ::testing::Test
{
    void SetUp() override
    {
        GuiTest::AddTestPackage(toolkit, {{"Box", Box}});
        // The box is not added to the root: its transitions are driven by the toolkit's update all
        // the same.
        box = dynamic_cast<Gui::Component*>(toolkit.CreateObject("Test", "Box"));
        move = box->GetTransition("Move");
        g = box->GetChild("G");
    }
    Gui::Toolkit toolkit;
    Gui::Component* box = nullptr;
    Gui::Transition* move = nullptr;
    Gui::Object* g = nullptr;
};

// The hook records x 50, so the values for that moment are applied before the hook is called. The
// update to 0.75 shows that it does not run again, and the step past the end stops at x 100
// instead of overshooting.
TEST_F(TransitionFixture, HookRunsOnceAtItsLabelThenCompletion)
{
    std::vector<std::string> events;
    move->SetHook("Half", [&] { events.push_back("hook@" + std::to_string(static_cast<int>(g->X()))); });
    move->Play([&] { events.push_back("done"); });
    EXPECT_TRUE(move->Playing());
    toolkit.Update(0.25f);
    EXPECT_NEAR(g->X(), 25.0f, 0.01f);
    toolkit.Update(0.25f);
    toolkit.Update(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"hook@50"}));
    toolkit.Update(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"hook@50", "done"}));
    EXPECT_FALSE(move->Playing());
    EXPECT_FLOAT_EQ(g->X(), 100.0f);
    EXPECT_FLOAT_EQ(g->Alpha(), 0.25f);
}

TEST_F(TransitionFixture, ReversePlayRunsBackAndPassesTheHook)
{
    int hooks = 0;
    move->SetHook("Half", [&] { ++hooks; });
    // Reverse play puts G at its end position at once, before any update. After 0.75 seconds x is
    // 100 - 75 = 25, and the hook has been passed on the way.
    move->PlayReverse();
    EXPECT_FLOAT_EQ(g->X(), 100.0f);
    toolkit.Update(0.75f);
    EXPECT_NEAR(g->X(), 25.0f, 0.01f);
    toolkit.Update(0.5f);
    EXPECT_FLOAT_EQ(g->X(), 0.0f);
    EXPECT_EQ(hooks, 1);
    EXPECT_FALSE(move->Playing());
}

TEST_F(TransitionFixture, LoopsRepeatAndStopEndsAtTheEnd)
{
    int done = 0;
    // Two rounds but one completion call, made after the last round. The update that ends the
    // first round also starts the second, so x is back at 0.
    move->Play([&] { ++done; }, 2);
    toolkit.Update(1.0f);
    EXPECT_TRUE(move->Playing());
    EXPECT_FLOAT_EQ(g->X(), 0.0f); // second round started
    toolkit.Update(1.0f);
    EXPECT_EQ(done, 1);
    move->Play([&] { ++done; }, -1);
    toolkit.Update(0.3f);
    // A count of -1 repeats without end, so this play has to be stopped. The first argument moves
    // G to its end values and the second holds back the completion call, leaving the count at 1.
    move->Stop(true, false);
    EXPECT_FLOAT_EQ(g->X(), 100.0f);
    EXPECT_EQ(done, 1);
}

// The alpha key at the end of the timeline is applied as well as the tween's end value, without
// any update in between.
TEST_F(TransitionFixture, JumpToEndSetsFinalValuesWithoutCallbacks)
{
    int done = 0;
    move->Play([&] { ++done; });
    move->JumpToEnd();
    EXPECT_FALSE(move->Playing());
    EXPECT_FLOAT_EQ(g->X(), 100.0f);
    EXPECT_FLOAT_EQ(g->Alpha(), 0.25f);
    EXPECT_EQ(done, 0);
}

// The step to 0.6 crosses the hook, so the owner is disposed in the middle of the transition's own
// update. That must end the play without a completion call.
TEST_F(TransitionFixture, HookMayDisposeTheOwner)
{
    toolkit.GetRoot().AddChild(box);
    int done = 0;
    move->SetHook("Half", [&] { box->Dispose(); });
    move->Play([&] { ++done; });
    toolkit.Update(0.6f);
    EXPECT_TRUE(box->IsDisposed());
    EXPECT_FALSE(move->Playing());
    // The box and its transition are gone after this, so the check below reads a local count
    // instead of them.
    toolkit.EndFrame();
    toolkit.Update(1.0f);
    EXPECT_EQ(done, 0);
}

// The callback starts the same transition from inside its own completion, so the finished play
// must already be over when it is called. The first two calls replay and the third does not; the
// updates left over must add no round.
TEST_F(TransitionFixture, CompletionMayReplay)
{
    int rounds = 0;
    // The function captures itself by reference and is handed to the transition again, so it must
    // outlive the plays.
    std::function<void()> again = [&]
    {
        if (++rounds < 3)
        {
            move->Play(again);
        }
    };
    move->Play(again);
    for (int i = 0; i < 5; ++i)
    {
        toolkit.Update(1.0f);
    }
    EXPECT_EQ(rounds, 3);
}

// Nothing calls Play here. The rotation item names no target and so acts on the component itself:
// half a second of a one second turn gives 180 degrees.
TEST(GuiTransition, AutoPlayStartsAtConstruction)
{
    Gui::Toolkit toolkit;
    GuiTest::AddTestPackage(toolkit, {{"Spin", R"(<component size="10,10">
      <transition name="Rot" autoPlay="true" autoPlayRepeat="-1">
        <item time="0" type="rotation" tween="true" ease="Linear" duration="1" start="0" end="360"/>
      </transition></component>)"}});
    auto* spin = dynamic_cast<Gui::Component*>(toolkit.CreateObject("Test", "Spin"));
    EXPECT_TRUE(spin->GetTransition("Rot")->Playing());
    toolkit.Update(0.5f);
    EXPECT_NEAR(spin->Rotation(), 180.0f, 0.01f);
}

} // namespace
