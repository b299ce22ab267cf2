/*
 * Races three AI cars round the oval circuit and checks laps, distance from the centre line and
 * repeatability. RunThreeCarRace builds a fresh world, lets the cars settle, starts them and steps
 * the physics while recording the worst offset. The test runs it twice with equal input and
 * compares where the cars end up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "race/ai/AiCarContrtoller.h"
#include "race/ai/AiCarFactory.h"
#include "race/ai/WaypointProgressTracker.h"
#include "tests/race/ai/OvalCircuit.h"
#include "tests/support/PhysicsTestContext.h"

using namespace Dorvex;

namespace {

// Laps and positions are in order of creation, so two runs can be compared by index; the offset is
// the worst of the three cars.
struct RaceResult {
    std::vector<float> laps;
    float worstOffset = 0.0f;
    std::vector<Engine::Vector3> finalPositions;
};

RaceResult RunThreeCarRace(float seconds) {
    Engine::Testing::PhysicsTestContext ctx;
    WaypointCircuit& circuit = OvalCircuit::Build(ctx.GetWorld());
    std::vector<AiCarContrtoller*> cars;
    for (int i = 0; i < 3; ++i) {
        AiCarSpec spec;
        // Fixed seeds 1 to 3 differ between the cars but repeat in the second run.
        spec.statsSeed = static_cast<std::uint32_t>(i + 1);
        // A staggered grid on the right-hand straight: x is 37, 43, 37, three metres either side
        // of the centre line at 40, and z is 0, -10, -20.
        Engine::Vector3 at{i % 2 == 0 ? 37.0f : 43.0f, 0.9f, -10.0f * static_cast<float>(i)};
        cars.push_back(&AiCarFactory::Create(ctx.GetWorld(), "AI " + std::to_string(i), &circuit, at,
                                             Engine::Quaternion::identity, spec));
    }
    ctx.Simulate(1.0f); // settle while held
    for (AiCarContrtoller* car : cars) car->start_Vehicle();
    RaceResult result;
    // At 0.02 s a step, 90 s is 4500 steps.
    const int steps = static_cast<int>(seconds / 0.02f);
    for (int s = 0; s < steps; ++s) {
        ctx.SimulateSingleStep();
        for (AiCarContrtoller* car : cars)
            result.worstOffset = std::max(result.worstOffset,
                                          OvalCircuit::DistanceFromCentreLine(car->GetTransform().Position()));
    }
    for (AiCarContrtoller* car : cars) {
        auto* tracker = car->GetComponent<WaypointProgressTracker>();
        // The distance keeps growing past a full lap, so the quotient counts laps, with fractions.
        result.laps.push_back(tracker->progressDistance / circuit.Length());
        result.finalPositions.push_back(car->GetTransform().Position());
    }
    return result;
}

TEST(WaypointRaceTest, ThreeDriversLapThreeTimesOnTheRoadDeterministically) {
    RaceResult first = RunThreeCarRace(90.0f);
    for (float laps : first.laps) EXPECT_GE(laps, 3.0f);
    EXPECT_LT(first.worstOffset, 7.0f); // the road is 16 m wide
    RaceResult second = RunThreeCarRace(90.0f);
    for (std::size_t i = 0; i < first.finalPositions.size(); ++i) {
        // Compared without tolerance, since the smallest difference in the simulation would break
        // determinism.
        EXPECT_EQ(first.finalPositions[i].x, second.finalPositions[i].x);
        EXPECT_EQ(first.finalPositions[i].z, second.finalPositions[i].z);
    }
}

} // namespace
