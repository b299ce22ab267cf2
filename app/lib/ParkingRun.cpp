/*
 * Takes the parking scene through a chain of waits: car placed, loading screen gone, throttle,
 * brakes, garage back. Each wait steps the game through `context.Step` and adds the returned
 * seconds to one running `elapsed`, so the phases share a single time limit instead of having one
 * each. A wait that runs out logs an error and ends the run with code 1; code 0 needs the garage
 * back. A car without a vehicle controller is no failure: the pedal writes then do nothing and the
 * phases still take their time.
 */
#include "app/lib/ParkingRun.h"

#include <cstdio>
#include <string>

#include "core/LoadingUIController.h"
#include "core/SceneLoader.h"
#include "core/WorldStreamer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "garage/PlayerBehaviour.h"
#include "platform/vehiclekit/CarController.h"
#include "race/installers/ParkingGameInstaller.h"

namespace Vantor {

namespace {

void Say(const std::string& line) { Engine::Debug::Log("[Vantor] " + line); }

std::string Vector(Engine::Vector3 v) {
    char text[80];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

// Rounded to whole degrees in 0..359, so that -0.0001 and 359.9999 read the same.
std::string Angles(Engine::Vector3 euler) {
    auto whole = [](float degrees) {
        // The cast cuts towards zero, so half a degree is added away from zero first: 89.6 becomes
        // 90.1, then 90. The remainder keeps the sign of its left side, so -90 stays -90 here and
        // the next line turns it into 270.
        int d = static_cast<int>(degrees < 0.0f ? degrees - 0.5f : degrees + 0.5f) % 360;
        return d < 0 ? d + 360 : d;
    };
    return "(" + std::to_string(whole(euler.x)) + ", " + std::to_string(whole(euler.y)) + ", " +
           std::to_string(whole(euler.z)) + ")";
}

} // namespace

int DriveParking(const RaceRunContext& context, double elapsed) {
    SceneLoader* loader = SceneLoader::Instance();
    const auto fail = [&](const std::string& why) {
        Engine::Debug::LogError("[Vantor] " + why + " within " + std::to_string(static_cast<int>(context.TimeLimit)) +
                                " s of game time");
        return 1;
    };
    // Frames until `done`; false when the time limit came first.
    const auto runUntil = [&](auto done) {
        // `done` is tested before the limit, so a condition that already holds passes even with
        // the time used up. It runs ahead of each step, which lets callers put per-frame work in
        // it, as the braking phase does.
        while (!done()) {
            if (elapsed >= context.TimeLimit) return false;
            elapsed += context.Step();
        }
        return true;
    };

    // The installer places the car one frame after the scene's container is built.
    Engine::Ref<ParkingGameInstaller> installer;
    Engine::Ref<PlayerBehaviour> car;
    const bool placed = runUntil([&] {
        if (!installer) installer = Engine::Ref<ParkingGameInstaller>(Engine::Object::FindInScene<ParkingGameInstaller>());
        if (ParkingGameInstaller* i = installer.Get()) car = Engine::Ref<PlayerBehaviour>(i->PlayerCar());
        return car.Get() != nullptr;
    });
    if (!placed) return fail("No car was placed in the parking scene");
    {
        const PlayerBehaviour& c = *car.Get();
        const Engine::Transform& t = c.GetTransform();
        Say("Parking: car " + std::to_string(c.CarIndex) + " (" + c.Name() + ") placed at spot " + std::to_string(installer.Get()->SpawnIndex()) + " " +
            Vector(t.Position()) + ", rotation " + Angles(t.EulerAngles()) +
            (c.GetSceneObject().ActiveInHierarchy() ? ", in play" : ", inactive"));
    }

    // The readiness step hides the loading screen; nobody drives behind it.
    if (loader) loader->StartFakeGrivoLoading(Engine::Object::FindInScene<WorldStreamer>(true));
    const bool shown = runUntil([&] {
        const LoadingUIController* screen = loader ? loader->LoadingScreen() : nullptr;
        // With no loader or no loading screen there is nothing to wait for, and the wait ends at
        // once.
        return !screen || !screen->IsShown();
    });
    if (!shown) return fail("The parking scene's loading screen did not go");

    // A short drive across the lot: some throttle, then the brakes until it stands.
    const auto controller = [&] {
        // Looked up afresh on each use: once the car is gone this gives null and `pedals` skips
        // its writes.
        return car.Get() ? car.Get()->GetComponent<Platform::VehicleKit::CarController>() : nullptr;
    };
    if (auto* kit = controller()) {
        kit->StartEngine();
        kit->controlMode = Platform::VehicleKit::ControlMode::AI;
    } else {
        Engine::Debug::LogWarning("[Vantor] The parked car has no vehicle controller; it stands where it was placed");
    }
    const auto pedals = [&](float throttle, float brake, float handbrake) {
        if (auto* k = controller()) {
            k->throttleInput = throttle;
            k->brakeInput = brake;
            k->handbrakeInput = handbrake;
            k->steerInput = 0.0f;
        }
    };
    // Both deadlines are fixed when the drive starts: from 30 s elapsed, the throttle ends at 32
    // and the braking at 34. A time limit of 33 would let the first wait pass and fail the second.
    const double driveUntil = elapsed + kParkingDriveSeconds, standUntil = driveUntil + kParkingBrakeSeconds;
    pedals(0.4f, 0.0f, 0.0f);
    if (!runUntil([&] { return elapsed >= driveUntil; })) return fail("The parking drive did not end");
    const bool stood = runUntil([&] {
        // The brake pedal held at a standstill would engage reverse: the handbrake holds it there.
        const auto* k = controller();
        const bool rolling = k && k->ForwardSpeed() > 0.3f;
        // Set again before each step, because the speed decides which brake is on: at 5 the pedal
        // is full and the handbrake off, at 0.3 or less they swap. No controller counts as not
        // rolling.
        pedals(0.0f, rolling ? 1.0f : 0.0f, rolling ? 0.0f : 1.0f);
        return elapsed >= standUntil;
    });
    if (!stood) return fail("The parking drive did not end");
    if (const PlayerBehaviour* c = car.Get()) {
        const Engine::Transform& t = c->GetTransform();
        const auto* k = controller();
        const float speed = k ? k->SpeedKmh() : 0.0f;
        char kmh[32];
        std::snprintf(kmh, sizeof kmh, "%.1f km/h", static_cast<double>(speed));
        Say("Parking: the car stands at " + Vector(t.Position()) + ", rotation " + Angles(t.EulerAngles()) + ", " + kmh);
    } else {
        return fail("The parked car went away");
    }
    // Lets go of the handbrake that the last pass of the braking wait may have left on.
    pedals(0.0f, 0.0f, 0.0f);

    // Out the way the pause menu's exit goes.
    if (!loader) return fail("No scene loader to leave the parking scene with");
    loader->LoadMenuScene();
    if (!runUntil([&] { return context.InGarage(); })) return fail("The garage did not come back after parking");
    Say("Back in the garage after parking");
    return 0;
}

} // namespace Vantor
