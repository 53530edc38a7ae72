// The stepping rule: the first frame moves, the end is exact, a zero duration ends at once.
#include "framework/Tween/EasedStepper.h"

#include <gtest/gtest.h>

using Framework::Tween::Ease;
using Framework::Tween::EasedStepper;

TEST(EasedStepper, FirstStepAlreadyAdvances)
{
    // Half of the duration gives QuadIn(0.5) = 0.25. A stepper that gave the start value first
    // would return 0 here.
    EasedStepper stepper(1.0f, Ease::QuadIn);
    const auto progress = stepper.Step(0.5f);
    ASSERT_TRUE(progress.has_value());
    EXPECT_FLOAT_EQ(*progress, 0.25f);
}

// 0.3 + 0.3 passes the duration, so the elapsed time is held at exactly 0.5 and the curve is read
// at 1. Only the step after that gives no value, which tells the caller to set the target itself.
TEST(EasedStepper, TargetIsDueOneStepAfterTheDurationIsReached)
{
    EasedStepper stepper(0.5f, Ease::ExpoIn);
    EXPECT_TRUE(stepper.Step(0.3f).has_value());
    const auto last = stepper.Step(0.3f);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(*last, Ease::ExpoIn(1.0f));
    EXPECT_EQ(stepper.Elapsed(), 0.5f);
    EXPECT_FALSE(stepper.Step(0.3f).has_value());
}

TEST(EasedStepper, ZeroOrNegativeDurationEndsAtTheFirstStep)
{
    for (const float duration : {0.0f, -1.0f})
    {
        EasedStepper stepper(duration, Ease::Linear);
        // An empty result at once: no progress is given for a duration of 0 or -1.
        EXPECT_FALSE(stepper.Step(0.016f).has_value());
    }
}

TEST(EasedStepper, EmptyEaseIsLinear)
{
    EasedStepper stepper(1.0f, nullptr);
    EXPECT_FLOAT_EQ(*stepper.Step(0.25f), 0.25f);
}
