// One frame of 1,000 endless tweens of floats, as a busy menu screen keeps running.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Tweens.h"

namespace {

constexpr int kTweens = 1000;

void BM_TweenFrame(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::MainLoop loop;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        // The vector is never resized after this, so the pointers held by the getters and setters
        // stay valid through every step.
        float* v = &values[static_cast<std::size_t>(i)];
        // Durations run from 0.5 to 1.499, so the tweens don't all turn round in the same frame.
        Engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetEase(Engine::Ease::InOutSine);
    }
    // One step outside the timed loop keeps first-frame work out of the result.
    loop.Step(1.0 / 60.0);
    for (auto _ : state) loop.Step(1.0 / 60.0);
    // The inverted rate gives seconds per tween.
    state.counters["per_tween"] =
        benchmark::Counter(kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(values.data());
}

} // namespace

BENCHMARK(BM_TweenFrame);
