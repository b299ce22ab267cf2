#include "arcade/race/ai/CarRaceVehicle.h"

#include "arcade/race/ai/CarAI.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/track/Path.h"
#include "arcade/race/track/VehiclePathFollow.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarRespawn.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Arcade {

using Engine::Vector3;

void CarRaceVehicle::OnCreate() { Sync(); }

void CarRaceVehicle::Update() { Sync(); }

template <typename T> T* CarRaceVehicle::Held(Engine::Ref<T>& held) const {
    if (T* found = held.Get()) return found;
    T* found = GetComponent<T>();
    held = found;
    return found;
}

void CarRaceVehicle::Sync() {
    if (const auto* info = Held(heldInfo_)) {
        playerNumber = info->playerNumber;
        b_IsRespawn = info->b_IsRespawn;
        b_IsVehicleAvailableToMove = info->b_IsVehicleAvailableToMove;
        b_InitDone = info->b_InitDone;
    }
    if (const auto* state = Held(heldState_)) carPlayerType = state->carPlayerType == CarState::CarPlayerType::AI ? 1 : 0;
    hasDriver = Held(heldDriver_) != nullptr;
}

Vector3 CarRaceVehicle::Velocity() const {
    const auto* car = Held(heldCar_);
    const Engine::Rigidbody* rb = car ? car->rb.Get() : nullptr;
    return rb ? rb->Velocity() : Vector3::zero;
}

RaceVehicle::CarDirection CarRaceVehicle::Direction() const {
    const auto* state = GetComponent<CarState>();
    if (!state) return CarDirection::Forward;
    switch (state->carDirection) {
    case CarState::CarDirection::Backward: return CarDirection::Backward;
    case CarState::CarDirection::Stop: return CarDirection::Stop;
    default: return CarDirection::Forward;
    }
}

bool CarRaceVehicle::AltPathSensorBlocked() const {
    auto* ai = GetComponent<CarAI>();
    return ai && ai->detectCarAltPath && ai->detectCarAltPath->IsCollisionDetected();
}

bool CarRaceVehicle::Surface(int& mostUsed, float& grip) const {
    const auto* car = GetComponent<CarController>();
    if (!car) return false;
    // The car counts its wheels by road type; the track's turn profiles follow the entries of the
    // surface table, so the race reads the entry of that road type (the first, as the car's own grip
    // does). A ground the table lacks counts as its first entry.
    mostUsed = 0;
    if (const SurfaceData* table = car->surfaceData.Get())
        for (std::size_t i = 0; i < table->surfaceList.size(); ++i)
            if (static_cast<int>(table->surfaceList[i].roadType) == car->mostUseSurface) {
                mostUsed = static_cast<int>(i);
                break;
            }
    grip = car->gripAmountDependingSurface;
    return true;
}

void CarRaceVehicle::StartRespawn() {
    RaceVehicle::StartRespawn();
    // A car with its own respawn sequence explodes into it: put back on the path where the lap
    // counter last had it, as a ghost, the lap badge told through the damage's respawn steps.
    if (auto* damage = GetComponent<VehicleDamage>(); damage && GetComponent<CarRespawnV>() && RaceLinks::Current().respawnTrack) {
        damage->VehicleExplosionAction.Invoke();
        return;
    }
    // The lap badge sees this respawn as the damage's respawn: locked through it and free again
    // after it. Without that, a car penalised at the line stays "respawning" for the badge and
    // no lap of it counts again.
    auto* badge = GetSceneObject().GetComponentInChildren<LapCounterBadge>(true);
    if (badge) badge->VehicleRespawnPart1();
    struct Part2 {
        LapCounterBadge* badge;
        ~Part2() {
            if (badge) badge->VehicleRespawnPart2();
        }
    } part2{badge};
    // Back on the path where the follower has the car, facing along it, at rest.
    auto* follow = GetComponent<VehiclePathFollow>();
    Path* path = follow ? follow->Track.Get() : nullptr;
    if (!path || !(path->pathLength > 0.0f)) return;
    const float d = follow->progressDistance;
    const Vector3 at = path->PositionOnPath(d);
    Vector3 ahead = path->PositionOnPath(d + 2.0f) - at;
    ahead.y = 0.0f;
    Engine::Transform& t = GetTransform();
    t.SetPosition(at + Vector3{0.0f, 0.5f, 0.0f});
    if (ahead.SqrMagnitude() > 1e-6f) t.SetRotation(Engine::Quaternion::LookRotation(ahead.Normalized()));
    if (auto* car = GetComponent<CarController>(); car && car->rb) {
        car->rb->SetVelocity(Vector3::zero);
        car->rb->SetAngularVelocity(Vector3::zero);
    }
}

void CarRaceVehicle::Explode(Vector3 impact) {
    RaceVehicle::Explode(impact);
    StartRespawn();
}

void CarRaceVehicle::InitVehiclePosition(Vector3 pos) {
    if (auto* car = GetComponent<CarController>()) car->InitVehiclePosition(pos);
    else RaceVehicle::InitVehiclePosition(pos);
}

void CarRaceVehicle::InitVehicleGyroPosition(Engine::Quaternion rot) {
    if (auto* car = GetComponent<CarController>()) car->InitVehicleGyroPosition(rot);
    else RaceVehicle::InitVehicleGyroPosition(rot);
}

void CarRaceVehicle::InitVehicleOffsetPosition(Vector3 offset) {
    // The follower takes the driving offset; the car controller's own receiver only reports it.
    RaceVehicle::InitVehicleOffsetPosition(offset);
}

} // namespace Arcade
