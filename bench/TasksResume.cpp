// Resuming many routines that wait one frame, as a race's cars and effects do every frame.
#include <benchmark/benchmark.h>

#include "engine/tasks/FrameTime.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Waits.h"

namespace {

Engine::Routine EveryFrame(long& resumes) {
    for (;;) {
        co_await Engine::Wait::NextFrame();
        ++resumes;
    }
}

void ResumeNextFrameRoutines(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Engine::Scheduler scheduler;
    Engine::Scheduler::SetCurrent(&scheduler);
    long resumes = 0;
    for (int i = 0; i < count; ++i) scheduler.StartRoutine(EveryFrame(resumes));
    Engine::FrameTime clock;
    for (auto _ : state) {
        clock.time += 0.02;
        clock.unscaledTime += 0.02;
        ++clock.frameCount;
        scheduler.BeginFrame(clock);
        scheduler.RunUpdate();
    }
    benchmark::DoNotOptimize(resumes);
    // Items are resumes: the reported time per item is the cost of one resume.
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_resume"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    scheduler.StopAll();
    Engine::Scheduler::SetCurrent(nullptr);
}

} // namespace

BENCHMARK(ResumeNextFrameRoutines)->Arg(10000);
