// UI tweens: values and objects, delay, ease, completion, pause and kill.
#include "ui/Graph.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

namespace
{

// Moves time only through Update with chosen seconds, so each check lands at a known point of a
// tween. Tweens are reached by the handle from their creation or by their target, and their
// callbacks count into locals of the test. The tests follow a tween from its delay through
// completion or kill to the disposal of its target.
TEST(GuiTween, MovesObjectAndCompletesOnce)
{
    Gui::Toolkit toolkit;
    auto* g = toolkit.New<Gui::Graph>();
    int done = 0;
    toolkit.Tweens().Move(*g, {100, 50}, 1.0f).SetEase(Gui::Ease::Linear).OnComplete([&] { ++done; });
    toolkit.Update(0.5f);
    EXPECT_NEAR(g->X(), 50.0f, 0.01f);
    toolkit.Update(0.6f);
    // The tween already ended, as 0.5 + 0.6 passes 1.0; a second completion would make done 2
    // here.
    toolkit.Update(0.6f);
    EXPECT_EQ(g->Position(), (Gui::Vec2{100, 50}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(toolkit.Tweens().Count(), 0u);
}

TEST(GuiTween, DelayPauseAndKill)
{
    Gui::Toolkit toolkit;
    auto* g = toolkit.New<Gui::Graph>();
    auto fade = toolkit.Tweens().Fade(*g, 0.0f, 1.0f).SetEase(Gui::Ease::Linear).SetDelay(0.5f);
    toolkit.Update(0.4f);
    EXPECT_FLOAT_EQ(g->Alpha(), 1.0f);
    toolkit.Update(0.6f); // 0.5 s into the fade
    EXPECT_NEAR(g->Alpha(), 0.5f, 0.01f);
    fade.SetPaused(true);
    toolkit.Update(5.0f);
    EXPECT_NEAR(g->Alpha(), 0.5f, 0.01f);
    int done = 0;
    fade.OnComplete([&] { ++done; });
    fade.Kill(false);
    EXPECT_FALSE(fade.IsAlive());
    EXPECT_EQ(done, 0);
    fade.SetPaused(false).SetDelay(1); // a dead handle ignores everything
}

TEST(GuiTween, KillWithCompletionJumpsToTheEnd)
{
    Gui::Toolkit toolkit;
    auto* g = toolkit.New<Gui::Graph>();
    int done = 0;
    toolkit.Tweens().Scale(*g, {2, 3}, 1.0f).OnComplete([&] { ++done; });
    // No Update has run, so the end scale and the callback can only come from this kill.
    toolkit.Tweens().Kill(g, true);
    EXPECT_EQ(g->ScaleX(), 2.0f);
    EXPECT_EQ(g->ScaleY(), 3.0f);
    EXPECT_EQ(done, 1);
}

TEST(GuiTween, DisposingTheTargetFromItsCompletionIsSafe)
{
    Gui::Toolkit toolkit;
    auto* g = toolkit.New<Gui::Graph>();
    toolkit.GetRoot().AddChild(g);
    auto value = toolkit.Tweens().ToValue(0, 10, 0.1f);
    value.OnComplete([&] { g->Dispose(); });
    toolkit.Tweens().Move(*g, {5, 5}, 1.0f);
    toolkit.Update(0.2f);
    EXPECT_TRUE(g->IsDisposed());
    EXPECT_FALSE(toolkit.Tweens().IsTweening(g));
    toolkit.EndFrame();
    // The move had time left, so a tween still held for the disposed object would be stepped here.
    toolkit.Update(1.0f);
}

} // namespace
