// Cost of advancing 1,000 concurrent tweens for 600 frames, against a plain loop that evaluates
// the same easing curves (the floor).
#include "tween/TweenManager.h"

#include <array>
#include <benchmark/benchmark.h>
#include <vector>

namespace
{

// Times two ways of moving 1,000 floats from 0 to 1 along mixed easing curves. BM_TweenManager
// drives them through getter and setter callbacks handed to a manager, BM_PlainEaseLoop through a
// flat array of structs. Both pick the duration and the curve from the same index, so their
// per_tween_frame counters can be compared directly.
constexpr int Tweens = 1000;
constexpr int Frames = 600;
constexpr float Frame = 1.0f / 60.0f;

constexpr std::array<Tween::Ease, 10> Eases = {
    Tween::Ease::Linear,  Tween::Ease::InQuad,  Tween::Ease::OutQuad, Tween::Ease::InOutQuad,
    Tween::Ease::InQuart, Tween::Ease::InQuint, Tween::Ease::InCirc,  Tween::Ease::OutSine,
    Tween::Ease::InBack,  Tween::Ease::OutBack,
};

// Durations long enough that no tween completes within the frames, so all 1,000 run every frame.
float DurationOf(int i)
{
    // 600 frames of 1/60 s come to about 10 s, and the shortest duration is 11 s. Durations run
    // from 11 to 17 s and repeat every seven tweens.
    return 11.0f + static_cast<float>(i % 7);
}

void BM_TweenManager(benchmark::State& state)
{
    // Must not be resized below: the tween callbacks hold references to its elements.
    std::vector<float> values(Tweens, 0.0f);
    for (auto _ : state)
    {
        state.PauseTiming();
        // Made afresh in each iteration while the timer is paused, so that creating the tweens is
        // not counted.
        Tween::TweenManager tweens;
        tweens.SetCapacity(512, 512);
        for (int i = 0; i < Tweens; ++i)
        {
            float& v = values[static_cast<std::size_t>(i)];
            v = 0.0f;
            tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, DurationOf(i))
                .SetEase(Eases[static_cast<std::size_t>(i) % Eases.size()]);
        }
        state.ResumeTiming();
        for (int f = 0; f < Frames; ++f)
        {
            tweens.Update(Frame, Frame);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    // An iteration is 600,000 tween steps. The inverted rate is the time for one step: an
    // iteration of 6 ms shows as 10 ns.
    state.counters["per_tween_frame"] =
        benchmark::Counter(static_cast<double>(Tweens) * Frames,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenManager)->Unit(benchmark::kMillisecond);

void BM_PlainEaseLoop(benchmark::State& state)
{
    struct Plain
    {
        float start;
        float change;
        float elapsed;
        float duration;
        Tween::Ease ease;
        float* target;
    };
    std::vector<float> values(Tweens, 0.0f);
    std::vector<Plain> plain(Tweens);
    for (auto _ : state)
    {
        for (int i = 0; i < Tweens; ++i)
        {
            values[static_cast<std::size_t>(i)] = 0.0f;
            plain[static_cast<std::size_t>(i)] = {0.0f,
                                                  1.0f,
                                                  0.0f,
                                                  DurationOf(i),
                                                  Eases[static_cast<std::size_t>(i) % Eases.size()],
                                                  &values[static_cast<std::size_t>(i)]};
        }
        for (int f = 0; f < Frames; ++f)
        {
            for (Plain& p : plain)
            {
                // The ratio passed on stays below 1: after the last frame it is at most about 10 /
                // 11, or 0.91.
                p.elapsed += Frame;
                *p.target = p.start + p.change * Tween::Evaluate(p.ease, p.elapsed / p.duration);
            }
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["per_tween_frame"] =
        benchmark::Counter(static_cast<double>(Tweens) * Frames,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainEaseLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
