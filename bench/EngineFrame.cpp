// One frame of a scene of 1,000 objects, each with a component that updates every frame.
#include <benchmark/benchmark.h>

#include "engine/core/MainLoop.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace {

class Spinner : public Engine::Component {
public:
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

constexpr int kObjects = 1000;

void BM_EngineFrame(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::MainLoop loop;
    for (int i = 0; i < kObjects; ++i) loop.GetWorld().CreateSceneObject("Spinner").AddComponent<Spinner>();
    loop.Step(1.0 / 60.0); // starts everything
    for (auto _ : state) loop.Step(1.0 / 60.0);
    // Inverted rates: seconds per frame and per component update.
    state.counters["per_frame"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["per_update"] =
        benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["updating"] = static_cast<double>(loop.GetWorld().UpdatingCount());
}
BENCHMARK(BM_EngineFrame);

} // namespace
