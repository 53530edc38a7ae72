// Value tweens: stepping, delay, options, loops, time scale, handles and capacity.
#include "TweenFixture.h"

using Tween::Ease;
using Tween::LoopType;

using TweenBasics = TweenFixture;

// Steps single value tweens by chosen amounts of time and checks the animated value, the hook
// counts and the state the handle reports. A tween reads its start through a getter and writes
// through a setter, and its options are chained onto the returned handle before the first update.
// Linear easing is set where a value in mid-flight should follow from simple proportion. The later
// tests cover handles that outlast their tween or manager, growth past the set capacity, and
// tweens created during an update.
TEST_F(TweenBasics, FirstUpdateAlreadyAdvances)
{
    ValueTo(1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenBasics, EndsExactlyOnTargetAndCompletesOnce)
{
    int starts = 0;
    int completes = 0;
    value = 0.1f;
    auto tween =
        ValueTo(0.7f, 0.5f).SetEase(Ease::InBack).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
    Run(0.3f, 0.1f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NE(value, 0.7f);
    Run(1.0f, 0.1f);
    // Compared exactly, although neither 0.1 nor 0.7 is exact in binary: the last write must be
    // the target itself, not a start plus a rounded change.
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenBasics, ZeroDurationSetsTargetAtFirstUpdate)
{
    int completes = 0;
    auto tween = ValueTo(3.0f, 0.0f).OnComplete([&] { ++completes; });
    // Creating the tween writes nothing; even with zero duration the target is set by the next
    // update.
    EXPECT_EQ(value, 0.0f);
    tweens.Update(Frame, Frame);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenBasics, DefaultEaseIsOutQuad)
{
    ValueTo(1.0f, 1.0f);
    tweens.Update(0.5f, 0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenBasics, DelayHoldsTheStartAndTakesTheValueWhenItStarts)
{
    ValueTo(10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    tweens.Update(0.25f, 0.25f);
    // Changed during the delay, before the tween has read its start. It reads 2 when the delay
    // ends at 0.5 s, so halfway to 10 is 6; a start read at creation would give 5.
    value = 2.0f;
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 6.0f);
}

TEST_F(TweenBasics, RelativeAddsToTheStartValue)
{
    value = 5.0f;
    // The end value counts as a change: 5 - 2 = 3.
    ValueTo(-2.0f, 1.0f).SetRelative();
    Run(1.0f, 0.5f);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenBasics, FromStartsAtTheFixedValue)
{
    value = 50.0f;
    // From replaces the current 50 as the start. Halfway from -250 to 100 is -75.
    ValueTo(100.0f, 1.0f).From(-250.0f).SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, -75.0f);
}

TEST_F(TweenBasics, BlendableTweensOnOneValueAddUp)
{
    value = 1.0f;
    // For a blendable tween the end value is an amount to add, and each tween applies just its own
    // share. Two that overlap therefore sum to -26 instead of overwriting each other.
    ValueTo(-20.0f, 1.0f).SetBlendable().SetEase(Ease::Linear);
    ValueTo(-6.0f, 0.5f).SetBlendable().SetEase(Ease::Linear);
    Run(1.0f, 0.25f);
    // The shares are added step by step, so rounding calls for a tolerance.
    EXPECT_NEAR(value, 1.0f - 26.0f, 1e-4f);
}

TEST_F(TweenBasics, YoyoLoopsEndBackAtTheStart)
{
    ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // Lands on the turning point, which still shows the end value. The next 0.25 s already runs
    // backwards, to 0.75.
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    Run(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenBasics, RestartLoopsJumpBackToTheStart)
{
    ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    // One update crosses the loop's end, and the 0.25 s left over carries into the next loop
    // instead of being dropped.
    tweens.Update(1.25f, 1.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // Goes past the 3 s of all three loops. The last one rests at the target and does not jump
    // back.
    Run(2.0f, 0.25f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenBasics, InfiniteYoyoNeverCompletes)
{
    int completes = 0;
    auto tween = ValueTo(1.0f, 0.5f)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Yoyo)
                     .OnComplete([&] { ++completes; });
    // Both start at the opposite extreme, so the final checks pass only if the value really got
    // near each end.
    float lowest = 1.0f;
    float highest = 0.0f;
    // 6000 frames are 100 s, or 200 passes of 0.5 s. The value moves about 0.033 per frame, so
    // some frame falls within 0.05 of each end.
    for (int i = 0; i < 6000; ++i)
    {
        tweens.Update(Frame, Frame);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(highest, 0.95f);
}

TEST_F(TweenBasics, UnscaledTweenRunsWhileTimeIsStopped)
{
    float scaled = 0.0f;
    tweens.To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    // The first argument is scaled time and the second unscaled. Zero scaled time stops the
    // ordinary tween while the unscaled one advances by 0.5.
    tweens.Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenBasics, PausedTweenHoldsUntilPlay)
{
    auto tween = ValueTo(1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Update(0.25f, 0.25f);
    tween.Pause();
    // Time that passes during the pause is not made up later: the value goes on from 0.25 to 0.5
    // after Play.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenBasics, RestartReplaysFromTheStartValue)
{
    value = 2.0f;
    auto tween = ValueTo(4.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    tween.Restart();
    // Restart puts the start value back at once, without waiting for an update.
    EXPECT_FLOAT_EQ(value, 2.0f);
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenBasics, VectorsAndColoursTweenPerComponent)
{
    Tween::Color colour{1.0f, 1.0f, 1.0f, 0.0f};
    tweens
        .To([&] { return colour; }, [&](Tween::Color c) { colour = c; }, Tween::Color{0.7f, 0.7f, 0.7f, 1.0f},
            0.4f)
        .SetEase(Ease::Linear);
    PointTo({2.0f, 4.0f, -6.0f}, 1.0f).SetEase(Ease::Linear);
    // This is half of the colour's 0.4 s and a fifth of the point's 1 s. Red goes from 1 to 0.85
    // on its way to 0.7, and y reaches a fifth of 4.
    tweens.Update(0.2f, 0.2f);
    EXPECT_FLOAT_EQ(colour.r, 0.85f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    EXPECT_FLOAT_EQ(point.y, 0.8f);
    EXPECT_FLOAT_EQ(point.z, -1.2f);
}

TEST_F(TweenBasics, HandleOfAFinishedTweenIsSafe)
{
    auto tween = ValueTo(1.0f, 0.1f);
    Run(0.5f);
    EXPECT_FALSE(tween.IsActive());
    // None of these calls may revive the finished tween: it still reports complete after Restart
    // and Pause.
    tween.Kill(true);
    tween.Restart();
    tween.Pause();
    EXPECT_TRUE(tween.IsComplete());
    // A default handle refers to no tween, yet it accepts calls and reports inactive.
    Tween::TweenHandle empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenBasics, HandleOutlivesItsManager)
{
    Tween::TweenHandle tween;
    {
        // The manager is destroyed with the tween halfway, so the handle must report neither
        // active nor complete. Even killing with completion afterwards does not make it complete.
        Tween::TweenManager local;
        tween = local.To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
        local.Update(0.5f, 0.5f);
    }
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
    tween.Kill(true);
    EXPECT_FALSE(tween.IsComplete());
}

TEST_F(TweenBasics, MoreTweensThanTheCapacityAllRun)
{
    // The capacity is no upper limit: twenty tweens run although room for two was asked for.
    tweens.SetCapacity(2, 2);
    // Sized up front because the tweens hold references to the elements.
    std::vector<float> values(20, 0.0f);
    for (float& v : values)
    {
        tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f);
    }
    EXPECT_EQ(tweens.ActiveCount(), 20);
    Run(1.0f);
    for (float v : values)
    {
        EXPECT_EQ(v, 1.0f);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenBasics, TweenMadeDuringUpdateStartsNextUpdate)
{
    float second = 0.0f;
    // Zero duration makes this tween complete within the first update, so its hook adds the second
    // tween while the manager is still updating. That one gets none of the current 0.5 s and is
    // halfway only after the next update.
    ValueTo(1.0f, 0.0f)
        .OnComplete(
            [&] {
                tweens.To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f)
                    .SetEase(Ease::Linear);
            });
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(second, 0.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(second, 0.5f);
}
