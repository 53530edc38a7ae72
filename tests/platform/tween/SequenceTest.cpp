// Sequences: order of items, insertion and join, intervals, callbacks and loops.
#include "TweenFixture.h"

using Tween::Ease;
using Tween::LoopType;

// Builds sequences from value tweens, callbacks and intervals, steps the manager by hand and
// checks the values and the order of hook calls. The slots give overlapping children separate
// targets, so one cannot overwrite another. Hooks made by Note push names into the fixture's log,
// which a test clears between phases to look at one stretch of time. Step sizes are binary
// fractions such as 0.125, which floats hold exactly, so updates land right on item boundaries.
class Sequences : public TweenFixture
{
protected:
    std::vector<float> slots = std::vector<float>(4, 0.0f);

    // The lambdas hold a reference to the vector's element, so slots must not be resized while
    // such a tween is alive.
    Tween::TweenHandle SlotTo(int slot, float end, float duration)
    {
        float& v = slots[static_cast<std::size_t>(slot)];
        return tweens.To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
};

TEST_F(Sequences, ItemsRunInTimelineOrderWithInsertAndJoin)
{
    auto sequence = tweens.Sequence();
    // The timeline is A from 0 to 0.5, B joined to it from 0 to 0.25, the callback at 0.5, C from
    // 0.5 to 1 and D from 0.125 to 0.375. Insert leaves the end at 1 because D finishes earlier.
    sequence.Append(SlotTo(0, 1.0f, 0.5f).OnStart(Note("A start")).OnComplete(Note("A done")))
        .Join(SlotTo(1, 1.0f, 0.25f).OnStart(Note("B start")).OnComplete(Note("B done")))
        .AppendCallback(Note("callback"))
        .Append(SlotTo(2, 1.0f, 0.5f).OnStart(Note("C start")).OnComplete(Note("C done")))
        .Insert(0.125f, SlotTo(3, 1.0f, 0.25f).OnStart(Note("D start")).OnComplete(Note("D done")))
        .OnStart(Note("start"))
        .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);

    // This step lands exactly on D's start: its start hook fires, but no time has passed for it,
    // so its slot is still 0.
    tweens.Update(0.125f, 0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "A start", "B start", "D start"}));
    EXPECT_FLOAT_EQ(slots[3], 0.0f);
    log.clear();
    // Three more steps reach 0.5. B ends at 0.25 and D at 0.375, then A's end, the callback and
    // C's start share one instant and must keep this order.
    Run(0.375f, 0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"B done", "D done", "A done", "callback", "C start"}));
    EXPECT_FLOAT_EQ(slots[2], 0.0f);
    log.clear();
    Run(0.5f, 0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"C done", "done"}));
    EXPECT_EQ(slots, (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(Sequences, LaterStepStartsFromTheEarlierStepsEndValue)
{
    value = 1.0f;
    tweens.Sequence()
        .Insert(0.0f, ValueTo(1.3f, 0.125f).SetEase(Ease::Linear))
        .Insert(0.125f, ValueTo(1.0f, 0.125f).SetEase(Ease::Linear));
    // A single update crosses from the first step into the second, so the first must write its end
    // value before the second reads its start. Halfway from 1.3 to 1.0 is 1.15; a start read when
    // the sequence was built would give 1.0.
    tweens.Update(0.1875f, 0.1875f);
    EXPECT_FLOAT_EQ(value, 1.15f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(Sequences, DelayOfAnInsertedTweenCountsFromItsInsertionTime)
{
    auto sequence =
        tweens.Sequence().Insert(0.25f, ValueTo(1.0f, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear));
    // Insertion time 0.25, delay 0.25 and duration 0.5 add up to 1. The tween therefore only
    // begins to move at 0.5 and is halfway at 0.75.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(Sequences, IntervalDelaysTheCallbackAfterIt)
{
    tweens.Sequence().AppendInterval(0.5f).AppendCallback(Note("after"));
    tweens.Update(0.25f, 0.25f);
    EXPECT_TRUE(log.empty());
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(log, std::vector<std::string>{"after"});
}

TEST_F(Sequences, DelayedCallRunsOnceAfterItsDelay)
{
    tweens.DelayedCall(0.5f, Note("call"));
    Run(0.25f, 0.125f);
    EXPECT_TRUE(log.empty());
    // Runs well past the delay, to 1.25 s in total, to show that the call does not repeat.
    Run(1.0f, 0.125f);
    EXPECT_EQ(log, std::vector<std::string>{"call"});
}

TEST_F(Sequences, ChildUpdateHookSeesEveryStep)
{
    int updates = 0;
    float seen = -1.0f;
    tweens.Sequence().Append(ValueTo(1.0f, 0.5f)
                                 .OnUpdate(
                                     [&]
                                     {
                                         ++updates;
                                         seen = value;
                                     }));
    // Four steps give four hook calls. The hook has to run after the setter, or the last value
    // seen would fall short of 1.
    Run(0.5f, 0.125f);
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(seen, 1.0f);
}

TEST_F(Sequences, InfiniteRestartLoopReplaysFromTheFixedStart)
{
    float alpha = 1.0f;
    int loops = 0;
    auto sequence = tweens.Sequence()
                        .Append(ValueTo(100.0f, 0.5f).From(10.0f).SetEase(Ease::Linear))
                        .Append(tweens.To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.5f))
                        .AppendCallback([&] { ++loops; })
                        .SetLoops(-1, LoopType::Restart);
    // One cycle lasts 1 s, so this is 0.25 s into the second. The first step is halfway from 10 to
    // 100, at 55, and alpha is back at 1 because its step has not begun again.
    Run(1.25f, 0.125f);
    EXPECT_FLOAT_EQ(value, 55.0f);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    // Reaches 3 s, the end of the third cycle, so the callback has run once per cycle.
    Run(1.75f, 0.125f);
    EXPECT_EQ(loops, 3);
    EXPECT_TRUE(sequence.IsActive());
}

TEST_F(Sequences, YoyoLoopGoesBackAndCompletesOnce)
{
    int completes = 0;
    tweens.Sequence()
        .Append(ValueTo(1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(SlotTo(0, 2.0f, 0.5f))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completes; });
    // The way back starts at 1 s and plays the items in reverse. At 1.25 s the slot is halfway
    // down from 2, while the value waits at 1 for its turn.
    Run(1.25f, 0.125f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FLOAT_EQ(slots[0], 1.0f);
    // At 1.75 s the slot is back at 0 and the value is halfway down.
    Run(0.5f, 0.125f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(slots[0], 0.0f);
    Run(1.0f, 0.125f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}
