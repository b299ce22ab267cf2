// The path-following ambient source's search for the spot nearest the car on a 2 km path (a spot
// every 2 m): steady, the car moving a metre along the path per search, so the windowed search
// finds it; and after a teleport, every search jumping 1 km so that the window misses and the full
// search runs.
#include <benchmark/benchmark.h>

#include <cmath>

#include "arcade/vehicles/audio/AudioSourceFollowPath.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

// A 2 km line of 20 legs zig-zagging 100 m each, as a river or a long straight with bends.
struct TwoKilometres {
    Engine::MainLoop loop;
    Arcade::AudioSourceFollowPath* source = nullptr;
    Engine::Transform* car = nullptr;

    TwoKilometres() {
        Engine::SceneObject& path = loop.GetWorld().CreateSceneObject("Crowd");
        source = &path.AddComponent<Arcade::AudioSourceFollowPath>();
        for (int k = 0; k <= 20; ++k)
            source->spotPosList.push_back({static_cast<float>(k) * 99.5f, 0.0f, k % 2 == 0 ? 0.0f : 10.0f});
        source->GenerateSpotPosList();
        car = &loop.GetWorld().CreateSceneObject("Car").GetTransform();
        source->targetList.push_back(Engine::Ref<Engine::Transform>(car));
    }
    // About `d` metres along the path, a few metres beside it.
    static Engine::Vector3 Along(float d) { return {std::fmod(d, 1990.0f), 0.0f, 8.0f}; }
};

void SteadySearch(benchmark::State& state) {
    TwoKilometres path;
    float d = 0.0f;
    path.car->SetPosition(path.Along(d));
    path.source->FindClosestPoint();
    for (auto _ : state) {
        d += 1.0f;
        path.car->SetPosition(path.Along(d));
        benchmark::DoNotOptimize(path.source->FindClosestPoint());
    }
    state.counters["spots"] = static_cast<double>(path.source->spotInfoList.size());
}
BENCHMARK(SteadySearch);

void SearchAfterTeleport(benchmark::State& state) {
    TwoKilometres path;
    float d = 0.0f;
    for (auto _ : state) {
        d += 1000.0f;
        path.car->SetPosition(path.Along(d));
        benchmark::DoNotOptimize(path.source->FindClosestPoint());
    }
    state.counters["spots"] = static_cast<double>(path.source->spotInfoList.size());
}
BENCHMARK(SearchAfterTeleport);

} // namespace
