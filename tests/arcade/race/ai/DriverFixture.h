/*
 * Assembles a car from its components and connects their references by hand, then hands back
 * pointers to all of them so that tests can set or read any part directly. A human car is built
 * the same way and differs only in its player type, so it has a driver as well.
 */
#pragma once
// A computer-driven arcade car on a hand-made track: the car's body with its controller (no
// wheels, no gravity), its state and record, the track-side adapter, its path follower and driver.
#include <string>

#include "arcade/race/ai/CarAI.h"
#include "arcade/race/ai/CarRaceVehicle.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/physics/Rigidbody.h"
#include "tests/arcade/race/track/TrackFixture.h"

namespace Arcade::Testing {

// Plain pointers that own nothing: copies refer to the same car, and they are good only while the
// track's scene lives.
struct DriverCar {
    Engine::SceneObject* obj = nullptr;
    Engine::Rigidbody* rb = nullptr;
    CarState* state = nullptr;
    VehicleInfo* info = nullptr;
    CarController* car = nullptr;
    CarRaceVehicle* vehicle = nullptr;
    VehiclePathFollow* follow = nullptr;
    CarAI* ai = nullptr;
};

// The player number also serves as object name suffix and grid position, so give each car on a
// track its own.
inline DriverCar AddDriverCar(HandTrack& t, int player, Engine::Vector3 at, bool human = false) {
    DriverCar d;
    d.obj = &t.ctx.CreateObject("Car" + std::to_string(player));
    d.obj->GetTransform().SetPosition(at);
    d.rb = &d.obj->AddComponent<Engine::Rigidbody>();
    d.rb->SetUseGravity(false);
    d.rb->SetMass(1000.0f);
    d.state = &d.obj->AddComponent<CarState>();
    d.state->carPlayerType = human ? CarState::CarPlayerType::Human : CarState::CarPlayerType::AI;
    d.info = &d.obj->AddComponent<VehicleInfo>();
    d.info->playerNumber = player;
    d.info->b_InitDone = true;
    d.car = &d.obj->AddComponent<CarController>();
    d.car->autoInit = false;
    d.car->rb = Engine::Ref<Engine::Rigidbody>(d.rb);
    d.car->carState = Engine::Ref<CarState>(d.state);
    d.car->vehicleInfo = Engine::Ref<VehicleInfo>(d.info);
    d.state->rb = Engine::Ref<Engine::Rigidbody>(d.rb);
    d.vehicle = &d.obj->AddComponent<CarRaceVehicle>();
    d.vehicle->startGridPosition = player;
    d.follow = &d.obj->AddComponent<VehiclePathFollow>();
    d.follow->vehicle = Engine::Ref<RaceVehicle>(d.vehicle);
    d.ai = &d.obj->AddComponent<CarAI>();
    // These two calls come last because they need the components and references set above.
    d.vehicle->Sync();
    d.follow->bInitVehiclePathFollow();
    return d;
}

} // namespace Arcade::Testing
