// The UI tween sequence: steps in order, a step ending on its last entry, and the safe edges.
#include "ui_shell/ItemEx/GTweenSequence.h"

#include "ui/Toolkit.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Game::UI::ItemEx::GTweenSequence;
using Game::UI::ItemEx::SequenceInfo;

namespace
{
// A toolkit that moves only when a test tells it to, with a running total of the seconds handed to
// it, so callbacks can stamp the moment they ran.
struct SequenceClock
{
    Gui::Toolkit toolkit;
    float now = 0.0f;
    // Frames of 1/60 s until `seconds` have passed.
    void Run(float seconds)
    {
        // Adding a half rounds to the nearest whole frame: 0.1 s gives 6.5, cut to 6 frames, and
        // 0.25 s gives 15.5, cut to 15.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i)
        {
            // Callbacks run inside Update, before now is raised, so a recorded time lies one frame
            // before the end of the frame that fired it. The time checks allow for this.
            toolkit.Update(1.0f / 60.0f);
            now += 1.0f / 60.0f;
        }
    }
};
} // namespace

TEST(GTweenSequence, EmptyPlayCompletesAtOnce)
{
    int done = 0;
    auto seq = GTweenSequence::CreateSequ();
    // The handler must be set before Play, because an empty sequence completes inside that call.
    seq->OnComplete([&] { ++done; });
    seq->Play();
    EXPECT_EQ(done, 1);
    // Completion is reported once; playing the finished sequence again leaves the count at 1.
    seq->Play();
    EXPECT_EQ(done, 1);
}

TEST(GTweenSequence, ThreeStepsPlayInOrderAndCompleteAfterTheThird)
{
    SequenceClock clock;
    std::vector<std::pair<std::string, float>> events;
    auto seq = GTweenSequence::CreateSequ();
    for (const char* name : {"a", "b", "c"})
    {
        // The name is captured by value because the loop variable is gone when the callback runs.
        // The list and the clock outlive the sequence's run, so references do.
        seq->Append(SequenceInfo(clock.toolkit.Tweens().ToValue(0, 1, 0.1f),
                                 [&events, &clock, name] { events.emplace_back(name, clock.now); }));
    }
    seq->OnComplete([&] { events.emplace_back("done", clock.now); });
    clock.Run(0.5f); // nothing moves before Play: the tweens wait paused
    EXPECT_TRUE(events.empty());
    const float start = clock.now;
    seq->Play();
    seq.reset(); // the playing sequence keeps itself
    clock.Run(0.5f);
    ASSERT_EQ(events.size(), 4u);
    const char* order[] = {"a", "b", "c", "done"};
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(events[i].first, order[i]);
    }
    // Three tweens of 0.1 s end near 0.1, 0.2 and 0.3 s after Play. The tolerance of 0.05 is three
    // frames.
    EXPECT_NEAR(events[0].second - start, 0.1f, 0.05f);
    EXPECT_NEAR(events[3].second - start, 0.3f, 0.06f);
    // Exact equality is meant: completion runs in the same update as the third step's callback, so
    // both read the same clock value.
    EXPECT_EQ(events[2].second, events[3].second);
}

TEST(GTweenSequence, StepEndsOnItsLastEntryEvenWhenTheFirstIsLonger)
{
    SequenceClock clock;
    std::vector<std::string> events;
    auto seq = GTweenSequence::CreateSequ();
    Gui::TweenHandle longOne = clock.toolkit.Tweens().ToValue(0, 1, 1.0f);
    seq->Append(SequenceInfo(longOne, [&] { events.push_back("first"); }));
    // This entry joins the step opened above instead of adding one, so the 1.0 s and 0.2 s tweens
    // start together and the 0.2 s one, being last, ends the step.
    seq->AppendTweenSyn(
        SequenceInfo(clock.toolkit.Tweens().ToValue(0, 1, 0.2f), [&] { events.push_back("second"); }));
    Gui::TweenHandle next = clock.toolkit.Tweens().ToValue(0, 1, 0.1f);
    seq->Append(SequenceInfo(next, [&] { events.push_back("next"); }));
    seq->Play();
    // 15 frames are past the 0.2 s end of the step but short of 0.3 s, when the next step's tween
    // can end at the earliest.
    clock.Run(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"second"}));
    EXPECT_TRUE(longOne.IsAlive()); // started with its step, still running
    EXPECT_GT(longOne.Value(), 0.0f);
    clock.Run(0.15f);
    // At 0.4 s in total the next step is over, while the long tween has 0.6 s left, so its
    // callback is still absent.
    EXPECT_EQ(events, (std::vector<std::string>{"second", "next"}));
}

TEST(GTweenSequence, SafeEdgesDoNothing)
{
    SequenceClock clock;
    int calls = 0;
    {
        // Joining with no step to join.
        auto seq = GTweenSequence::CreateSequ();
        seq->AppendTweenSyn(SequenceInfo(clock.toolkit.Tweens().ToValue(0, 1, 0.1f), [&] { ++calls; }));
        EXPECT_EQ(seq->StepCount(), 0u);
        seq->OnComplete([&] { ++calls; });
        seq->Play();
        // The one call is the completion handler's. The refused entry leaves the sequence empty,
        // so Play completes at once.
        EXPECT_EQ(calls, 1);
    }
    calls = 0;
    {
        // A kill before Play ends the waiting tweens; nothing runs, and a later Play does nothing.
        auto seq = GTweenSequence::CreateSequ();
        Gui::TweenHandle t = clock.toolkit.Tweens().ToValue(0, 1, 0.1f);
        seq->Append(SequenceInfo(t, [&] { ++calls; }));
        seq->OnComplete([&] { ++calls; });
        seq->Kill();
        EXPECT_FALSE(t.IsAlive());
        seq->Play();
        clock.Run(0.3f);
        EXPECT_EQ(calls, 0);
    }
    {
        // A kill from a step's own callback stops the rest.
        auto seq = GTweenSequence::CreateSequ();
        // The callback is stored in the sequence it kills. A shared pointer captured there would
        // make the sequence own itself, so it holds a weak one.
        std::weak_ptr<GTweenSequence> weak = seq;
        seq->Append(SequenceInfo(clock.toolkit.Tweens().ToValue(0, 1, 0.1f),
                                 [&]
                                 {
                                     ++calls;
                                     weak.lock()->Kill();
                                 }));
        // The callbacks add 1, 10 and 100, so a wrong total tells which of them ran: 11 would mean
        // the second step, 101 the completion.
        seq->Append(SequenceInfo(clock.toolkit.Tweens().ToValue(0, 1, 0.1f), [&] { calls += 10; }));
        seq->OnComplete([&] { calls += 100; });
        seq->Play();
        clock.Run(0.4f);
        EXPECT_EQ(calls, 1);
    }
}
