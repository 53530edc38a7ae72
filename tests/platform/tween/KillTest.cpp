// Kills by handle, id, target and all, with and without completion, and hooks that kill.
#include "TweenFixture.h"

using Tween::Ease;

using Kills = TweenFixture;

// Starts tweens on the fixture's shared value and point, steps them with Update or Run, kills
// them, and compares the end values and the hook names collected in log. A plain kill leaves the
// value where it is and runs no completion hook, while a kill with completion first takes the
// tween to its end. Most tests keep running afterwards to show that a killed tween neither moves
// nor completes again.
TEST_F(Kills, WithoutCompletionKeepsTheValueAndRunsNoHook)
{
    auto tween = ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("done"));
    tweens.Update(0.25f, 0.25f);
    tween.Kill();
    Run(1.0f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
}

TEST_F(Kills, WithCompletionJumpsToTheEndAndCompletesOnce)
{
    auto tween = ValueTo(1.0f, 1.0f).OnComplete(Note("done"));
    tweens.Update(0.25f, 0.25f);
    tween.Kill(true);
    EXPECT_EQ(value, 1.0f);
    // The handle outlives the tween, and a second kill through it must do nothing.
    tween.Kill(true);
    Run(1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(Kills, UnstartedTweenKilledWithCompletionStartsAndEnds)
{
    value = 3.0f;
    // The end of a relative tween is known only once it starts: 3 + 2 = 5. The kill therefore has
    // to start it first, which also runs the start hook.
    ValueTo(2.0f, 1.0f).SetRelative().SetId("X").OnStart(Note("start")).OnComplete(Note("done"));
    EXPECT_EQ(tweens.Kill("X", true), 1);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "done"}));
}

TEST_F(Kills, SequenceWithCompletionRunsEveryRemainingStepOnce)
{
    value = 1.0f;
    auto sequence =
        tweens.Sequence()
            .Insert(0.0f, ValueTo(1.3f, 0.125f).OnComplete(Note("up")))
            .Insert(0.125f, ValueTo(1.0f, 0.125f).OnComplete(Note("down")))
            .InsertCallback(0.2f, Note("callback"))
            .Insert(0.125f, PointTo({0.0f, 1.0f, 0.0f}, 0.5f).SetDelay(0.5f).OnComplete(Note("late")))
            .SetId("Mark12")
            .OnComplete(Note("done"));
    // At 0.1875 "up" has ended at 0.125, "down" is halfway, the callback at 0.2 is ahead and
    // "late" would begin at 0.625. The kill runs "down" before the callback, although it would
    // have ended later, at 0.25.
    tweens.Update(0.1875f, 0.1875f);
    EXPECT_EQ(log, std::vector<std::string>{"up"});
    EXPECT_EQ(tweens.Kill("Mark12", true), 1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(point, (Tween::Vec3{0.0f, 1.0f, 0.0f}));
    sequence.Kill(true);
    EXPECT_EQ(tweens.Kill("Mark12", true), 0);
    Run(2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"up", "down", "callback", "late", "done"}));
}

TEST_F(Kills, ByIdLeavesOtherIds)
{
    ValueTo(1.0f, 1.0f).SetId("Mark3");
    ValueTo(1.0f, 1.0f).SetId("Mark3");
    ValueTo(1.0f, 1.0f).SetId("Mark30");
    // Ids are compared whole, so "Mark30" is no match although it begins with "Mark3".
    EXPECT_EQ(tweens.Kill("Mark3"), 2);
    EXPECT_FALSE(tweens.IsTweening("Mark3"));
    EXPECT_TRUE(tweens.IsTweening("Mark30"));
}

TEST_F(Kills, AllButRewardAnimLetsCoinFlightsFinish)
{
    int coins = 0;
    for (int i = 0; i < 3; ++i)
    {
        tweens.Sequence()
            .Append(PointTo({1.0f, 1.0f, 0.0f}, 0.5f))
            .SetId("RewardAnim")
            .OnComplete([&] { ++coins; });
    }
    auto other = ValueTo(1.0f, 0.5f).SetId("Shake4").OnComplete(Note("shake"));
    auto plain = ValueTo(1.0f, 0.5f).OnComplete(Note("plain"));
    tweens.Update(Frame, Frame);
    // The two are the tween with another id and the one with no id; both stop without their hooks.
    EXPECT_EQ(tweens.KillAllExcept("RewardAnim"), 2);
    Run(1.0f);
    EXPECT_EQ(coins, 3);
    EXPECT_EQ(point, (Tween::Vec3{1.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(other.IsActive());
    EXPECT_FALSE(plain.IsComplete());
}

TEST_F(Kills, ByTargetMatchesOnlyThatTarget)
{
    int a = 0;
    int b = 0;
    ValueTo(1.0f, 1.0f).SetTarget(&a);
    ValueTo(1.0f, 1.0f).SetTarget(&b);
    EXPECT_EQ(tweens.KillTarget(&a), 1);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(Kills, AllWithCompletionSkipsTweensKilledByAHook)
{
    // Declared ahead of the hook that captures it by reference; it is assigned before KillAll runs
    // that hook.
    Tween::TweenHandle second;
    ValueTo(1.0f, 1.0f)
        .OnComplete(
            [&]
            {
                log.push_back("first");
                second.Kill();
            });
    second = PointTo({1.0f, 0.0f, 0.0f}, 1.0f).OnComplete(Note("second"));
    // The second tween was already killed by the hook, so it is neither completed nor counted.
    EXPECT_EQ(tweens.KillAll(true), 1);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(Kills, CompletionHookStartsATweenWithTheSameId)
{
    const auto restart = [this]
    {
        log.push_back("done");
        // Runs while the outer kill is still completing the same id. It must not complete the old
        // tween again, and the outer kill must spare the tween started on the next line.
        tweens.Kill("Show");
        ValueTo(0.0f, 0.5f).SetId("Show");
    };
    ValueTo(1.0f, 0.5f).SetId("Show").OnComplete(restart);
    EXPECT_EQ(tweens.Kill("Show", true), 1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(tweens.IsTweening("Show"));
    Run(1.0f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(Kills, CompletionHookDuringUpdateStartsATweenWithTheSameId)
{
    ValueTo(1.0f, 0.25f)
        .SetId("Hide")
        .OnComplete(
            [this]
            {
                // Asks for completion from within the completion hook; if the finishing tween
                // still matched, this would call itself without end.
                tweens.Kill("Hide", true);
                ValueTo(5.0f, 0.25f).SetId("Hide").OnComplete(Note("second"));
            });
    Run(0.25f, 0.125f);
    // The new tween was started during the last step but has not moved yet, otherwise the value
    // would have left 1.
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(tweens.IsTweening("Hide"));
    Run(0.5f, 0.125f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(log, std::vector<std::string>{"second"});
}

TEST_F(Kills, UpdateHookKillingItsOwnTweenCompletesOnce)
{
    Tween::TweenHandle self;
    // The hook reads self when it runs, by which time the assignment is done. The update in
    // progress must then neither overwrite the end value nor complete a second time.
    self = ValueTo(1.0f, 1.0f).OnUpdate([&] { self.Kill(true); }).OnComplete(Note("done"));
    Run(0.5f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(Kills, ByIdReachesATweenInsideASequence)
{
    int sequenceDone = 0;
    tweens.Sequence()
        .Insert(0.0f, ValueTo(1.0f, 1.0f).SetId("ShadowNode_Show_2").OnComplete(Note("shown")))
        .Insert(0.5f, PointTo({1.0f, 0.0f, 0.0f}, 1.0f))
        .OnComplete([&] { ++sequenceDone; });
    Run(0.25f);
    // Only the inner tween ends; the sequence carries on with its other step.
    EXPECT_EQ(tweens.Kill("ShadowNode_Show_2", true), 1);
    EXPECT_EQ(value, 1.0f);
    ValueTo(0.0f, 0.5f).SetId("ShadowNode_Hide_2").SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_EQ(value, 0.0f);
    // The sequence reaches 1.75 and passes its end at 1.5. Had it still driven the killed tween,
    // the value would not stay at 0.
    Run(1.0f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(point.x, 1.0f);
    EXPECT_EQ(sequenceDone, 1);
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
}
