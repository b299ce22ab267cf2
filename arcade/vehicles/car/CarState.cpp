/*
 * Classifies a car's motion on each update and answers lookups in the surface table. Update copies
 * the rigidbody velocity before running the checks; the force check reads the direction just set,
 * and the skid check reads the copied velocity, so that order matters. A check without its
 * component keeps the last result or falls back to a neutral one.
 */
#include "arcade/vehicles/car/CarState.h"

#include <cmath>

#include "arcade/vehicles/car/CarController.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Arcade {

const char* RoadTypeName(RoadType type) {
    // Indexed by the enum's value, so the names must keep the order of RoadType and match
    // kRoadTypeCount.
    static const char* const names[kRoadTypeCount] = {"Default", "Asphalt", "Dust", "Dirt", "Ice", "Mud",
                                                      "Sand",    "Gravel",  "Rock", "Grass", "RT10"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < kRoadTypeCount ? names[i] : "Default";
}

const char* CarDirectionName(CarState::CarDirection d) {
    switch (d) {
    case CarState::CarDirection::Forward: return "Forward";
    case CarState::CarDirection::Backward: return "Backward";
    default: return "Stop";
    }
}

void CarState::Init() {
    rb = Engine::Ref<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
    carController = Engine::Ref<CarController>(GetComponent<CarController>());
}

void CarState::Update() {
    if (Engine::Rigidbody* body = rb.Get()) currentRBVelocity = body->Velocity();
    CarDirectionCheck();
    CarForceApplyCheck();
    CarTouchedSurfaceCheck();
    CarSkidCheck();
}

void CarState::CarDirectionCheck() {
    if (!rb) return;
    const CarController* c = carController.Get();
    const float v = c ? c->forwardRBVel : 0.0f;
    // Speeds within 1.1 either way count as Stop, so jitter near standstill does not flip the
    // direction.
    if (v > 1.1f) carDirection = CarDirection::Forward;
    else if (v < -1.1f) carDirection = CarDirection::Backward;
    else carDirection = CarDirection::Stop;
}

// Braking means acceleration against the travel direction: -1 is Brake while moving Forward but
// Accelerate while moving Backward. At Stop the input is ignored.
void CarState::CarForceApplyCheck() {
    const CarController* c = carController.Get();
    const float a = c ? c->acceleration : 0.0f;
    switch (carDirection) {
    case CarDirection::Forward:
        carForceApply = a > 0.0f ? CarForceApply::Accelerate : a < 0.0f ? CarForceApply::Brake : CarForceApply::Nothing;
        break;
    case CarDirection::Backward:
        carForceApply = a < 0.0f ? CarForceApply::Accelerate : a > 0.0f ? CarForceApply::Brake : CarForceApply::Nothing;
        break;
    case CarDirection::Stop: carForceApply = CarForceApply::Nothing; break;
    }
}

void CarState::CarTouchedSurfaceCheck() {
    const CarController* c = carController.Get();
    if (!c) return;
    carTouchedSurface = c->IsCarOnTheGround(2) ? CarTouchedSurface::IsGround : CarTouchedSurface::InAir;
}

void CarState::CarSkidCheck() {
    const Engine::Rigidbody* body = rb.Get();
    if (!body) return;
    // The absolute value treats slides to either side alike: -8 along the right axis is a Skid,
    // 6.9 is not.
    const float sideways = std::fabs(Engine::Vector3::Dot(body->GetTransform().Right(), currentRBVelocity));
    carSkid = sideways >= 7.0f ? CarSkid::Skid : CarSkid::NoSkid;
}

// The pointer aims into surfaceList, so changing that list can invalidate it.
const SurfaceData::SurfaceParams* SurfaceData::Find(RoadType type) const {
    for (const SurfaceParams& p : surfaceList)
        if (p.roadType == type) return &p;
    return nullptr;
}

float SurfaceData::SpeedAmount(RoadType type) const {
    const SurfaceParams* p = Find(type);
    return p ? p->speedAmount : 1.0f;
}

float SurfaceData::GripAmount(RoadType type) const {
    const SurfaceParams* p = Find(type);
    return p ? p->gripAmount : 1.0f;
}

} // namespace Arcade
