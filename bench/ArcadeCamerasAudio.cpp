// The frame cost of what the players see and hear on the arcade test ground, 2 players and 14
// cars: the chase cameras, the visibility list and flags, the engine audio and the effect audio
// (skid, brake, surface and impact sounds, the velocity-change detector). Each frame runs in full
// first; then that frame's work of each group runs once more, timed on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/lib/ArcadeCarWatch.h"
#include "bench/ArcadeTestGround.h"
#include "app/lib/ContentLocation.h"
#include "arcade/SceneDescription.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/audio/AudioCarEngine.h"
#include "arcade/vehicles/audio/CarAudio.h"
#include "arcade/vehicles/audio/DetectVelocityVariation.h"
#include "arcade/vehicles/camera/ChaseCamera.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/effects/VehicleFlags.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSource.h"
#include "engine/physics/PhysicsScene.h"

namespace {

// Measures four groups of component callbacks on a live fourteen-car scene. Once the cars' set-up
// is complete, the callbacks are gathered into the groups; after each full loop step they are
// called again directly, and each group's pass gives one timing sample. The sorted samples then
// become mean and p99 counters. The repeated calls run on the same components the loop steps, not
// on copies.
struct Group {
    const char* name;
    std::vector<std::function<void()>> work;
    std::vector<double> costs; // microseconds per frame
};

// The callbacks hold raw component pointers found at the time of this call, so components created
// later are not timed, and the list must not be used once the loop that owns the scene is gone.
template <typename T>
void Each(std::vector<std::function<void()>>& work, void (T::*phase)()) {
    for (T* c : Engine::Object::FindAllInScene<T>(false)) work.push_back([c, phase] { (c->*phase)(); });
}

void CamerasAndAudioTwoPlayersFourteenCars(benchmark::State& state) {
    for (auto _ : state) {
        Engine::MainLoop loop;
        Engine::PhysicsScene::Install(loop);
        Engine::InputSource input(loop);
        if (!LoadArcadeTestGround(loop)) {
            // SkipWithError only marks the run as failed; the return is what leaves the function.
            state.SkipWithError("no content folder");
            return;
        }
        Vantor::ArcadeCarWatch::LinkGround(loop.GetWorld());
        const double step = Engine::Time::fixedDeltaTime();
        const std::vector<Arcade::CarController*> cars = SpawnFourteenCars(loop);
        while (!Vantor::ArcadeCarWatch::InitFlags()) loop.Step(step);

        // Filled after the wait on InitFlags, so the search sees the scene with its cars set up.
        Group groups[4] = {{"cameras", {}, {}}, {"visibility_and_flags", {}, {}}, {"engine_audio", {}, {}}, {"effect_audio", {}, {}}};
        // A group's cost covers just the phase named here; work the same component does in another
        // phase is not counted.
        Each<Arcade::CarF>(groups[0].work, &Arcade::CarF::PhysicsStep);
        Each<Arcade::VehiclesVisibleByTheCamList>(groups[1].work, &Arcade::VehiclesVisibleByTheCamList::Update);
        Each<Arcade::VehicleFlagOnCam>(groups[1].work, &Arcade::VehicleFlagOnCam::Update);
        Each<Arcade::AudioCarEngine>(groups[2].work, &Arcade::AudioCarEngine::Update);
        Each<Arcade::CarAudio>(groups[3].work, &Arcade::CarAudio::Update);
        Each<Arcade::DetectVelocityVariation>(groups[3].work, &Arcade::DetectVelocityVariation::PhysicsStep);
        // An empty group would still collect samples near zero and read as a very fast result, so
        // the run stops with an error instead.
        for (const Group& g : groups)
            if (g.work.empty()) {
                state.SkipWithError((std::string("nothing found for ") + g.name).c_str());
                return;
            }

        input.PressKey("UpArrow");
        input.PressKey("W");
        const int frames = 30 * 50;
        for (int s = 0; s < frames; ++s) {
            const float t = static_cast<float>(s) * 0.02f;
            // Cars 0 and 1 get no scripted command. For the others, i shifts the sine so they do
            // not move in unison, and the second argument is 1 for frames 0 to 449 of each 500,
            // then -2 for the last 50.
            for (std::size_t i = 2; i < cars.size(); ++i)
                cars[i]->CarMoveParameters(0.5f * std::sin(t + static_cast<float>(i)), s % 500 < 450 ? 1.0f : -2.0f);
            loop.Step(step);
            for (Group& g : groups) {
                const auto a = std::chrono::steady_clock::now();
                for (const auto& w : g.work) w();
                g.costs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
            }
        }
        double total = 0.0;
        for (Group& g : groups) {
            std::sort(g.costs.begin(), g.costs.end());
            double mean = 0.0;
            for (double c : g.costs) mean += c;
            mean /= static_cast<double>(g.costs.size());
            total += mean;
            state.counters[std::string(g.name) + "_us_mean"] = mean;
            // Relies on the sort above: with 1500 samples the index is 1485, which leaves 14
            // larger ones.
            state.counters[std::string(g.name) + "_us_p99"] = g.costs[g.costs.size() * 99 / 100];
            state.counters[std::string(g.name) + "_components"] = static_cast<double>(g.work.size());
        }
        state.counters["all_us_mean"] = total;
        Arcade::RaceLinks::Reset();
    }
}
// One iteration already yields 1500 samples per group. The time the library itself reports also
// includes loading, spawning and the full steps, so the counters are the figures to read.
BENCHMARK(CamerasAndAudioTwoPlayersFourteenCars)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
