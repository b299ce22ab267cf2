/*
 * Tilts a car's body model and lays trails under its wheels. Each frame Update writes the roll and
 * then the pitch into separate Euler axes of the same body transform. CarSkidmark works in the
 * physics step: Init builds parallel lists with one entry per wheel, and PhysicsStep starts a
 * trail in a free slot, ends it when a skid, a drift or a surface ends, and moves the live ones to
 * the wheels' hit points. Init has to run before any trail appears.
 */
#include "arcade/vehicles/car/CarBodyEffects.h"

#include "arcade/vehicles/car/CarController.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"

namespace Arcade {

using Engine::Math;

void CarBodyFakeMovement::Start() {
    // References that are already set are kept; the lookup on the car's own object only fills the
    // gaps.
    if (!rb) rb = Engine::Ref<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
    if (!carController) carController = Engine::Ref<CarController>(GetComponent<CarController>());
    if (!carState) carState = Engine::Ref<CarState>(GetComponent<CarState>());
}

void CarBodyFakeMovement::Update() {
    CarFakeRoll();
    CarFakePitch();
}

float CarBodyFakeMovement::SidewayForce() const {
    const Engine::Rigidbody* body = rb.Get();
    const CarController* car = carController.Get();
    if (!body) return 0.0f;
    // The first wheel's spring gives the sideways axis; a car without wheels or without that
    // spring falls back to its own right axis.
    const Engine::Transform* spring = car && !car->wheelsList.empty() ? car->wheelsList[0].spring.Get() : nullptr;
    const Engine::Vector3 right = spring ? spring->Right() : GetTransform().Right();
    return Engine::Vector3::Dot(right, body->Velocity());
}

void CarBodyFakeMovement::CarFakeRoll() {
    Engine::Transform* body = grp_Body.Get();
    if (!body) return;
    const Engine::Vector3 e = body->LocalEulerAngles();
    // fakeRollMax bounds the speed, not the angle: with the default 1.5 the roll stays within 1.5
    // * 0.35 = 0.525 degrees. Sliding right at 1 gives -0.35.
    body->SetLocalEulerAngles({e.x, e.y, -Math::Clamp(SidewayForce(), -fakeRollMax, fakeRollMax) * 0.35f});
}

void CarBodyFakeMovement::CarFakePitch() {
    Engine::Transform* body = grp_Body.Get();
    const CarController* car = carController.Get();
    if (!body) return;
    const float speed = rb ? rb->Velocity().Magnitude() : 0.0f;
    // Share of top speed from 0 to 1; a missing controller or a top speed of 0 gives 0 rather than
    // a division by zero.
    const float r = car && car->maxSpeed > 0.0f ? Math::Clamp01(speed / car->maxSpeed) : 0.0f;
    float target = 0.0f, rate = 5.0f;
    switch (carState ? carState->moveDir : CarMoveDirection::center) {
    // At half of top speed with the default maximum of 12, forward aims at -6 degrees and backward
    // at +6. With no direction held, the body returns to level at 5 degrees per second.
    case CarMoveDirection::forward: target = -r * fakePitchMax, rate = pitchSpeed; break;
    case CarMoveDirection::backward: target = r * fakePitchMax, rate = pitchSpeed; break;
    case CarMoveDirection::center: break;
    }
    // The pitch runs in its own field, so the angle read back from the transform never feeds the
    // next step.
    bodyXAxis = Math::MoveTowards(bodyXAxis, target, rate * Engine::Time::deltaTime());
    const Engine::Vector3 e = body->LocalEulerAngles();
    body->SetLocalEulerAngles({bodyXAxis, e.y, e.z});
}

void CarSkidmark::OnCreate() { Engine::MethodRegistry::Register("StopSkidMark", &CarSkidmark::StopSkidMark); }

void CarSkidmark::Start() { Init(); }

void CarSkidmark::Init() {
    carState = Engine::Ref<CarState>(GetComponent<CarState>());
    carController = Engine::Ref<CarController>(GetComponent<CarController>());
    carLastPos = GetTransform().Position();
    // Cleared first so that a second Init does not append another set of wheels; the three lists
    // must stay the same length because one index serves them all.
    Grp_Wheels.clear();
    listCurrentTrail.clear();
    lastSurfaceList.clear();
    if (const CarController* car = carController.Get())
        for (const auto& wheel : car->wheelsList) {
            Grp_Wheels.push_back(wheel.spring);
            listCurrentTrail.emplace_back();
            lastSurfaceList.push_back(RoadType::Default);
        }
    isInitDone = true;
}

// The first entry for the surface wins. Null means that the surface has no trail, and the wheel
// then leaves none.
Engine::SceneObject* CarSkidmark::SelectTrailDependingSurface(RoadType currentSurface) const {
    for (const TrailParams& t : trailList)
        if (t.surface == currentSurface) return t.objTrail.Get();
    return nullptr;
}

void CarSkidmark::SetParticles(bool on) {
    if (Engine::SceneObject* group = grpParticle.Get()) group->SetActive(on);
}

// The trail stays in the world where it is.
void CarSkidmark::FinishTrail(std::size_t wheel) {
    if (Engine::SceneObject* trail = listCurrentTrail[wheel].Get()) trail->GetTransform().SetParent(nullptr, true);
    // An empty slot is what lets PhysicsStep start a new trail for this wheel.
    listCurrentTrail[wheel] = {};
}

void CarSkidmark::PhysicsStep() {
    const CarController* car = carController.Get();
    const CarState* state = carState.Get();
    if (!isInitDone || !isSkidmarkAllowed || !car || !state) return;
    // The smaller count keeps the indices valid if the controller's wheel list changes after Init.
    const std::size_t wheels = std::min(car->wheelsList.size(), listCurrentTrail.size());
    const bool skidding = state->carSkid == CarState::CarSkid::Skid || state->carDrift == CarState::CarDrift::Drift;
    if (skidding)
        for (std::size_t i = 0; i < wheels; ++i) {
            const Engine::SceneObject* model = SelectTrailDependingSurface(car->wheelsList[i].surface);
            Engine::Transform* parent = Grp_Wheels[i].Get();
            if (model && parent && !listCurrentTrail[i]) {
                Engine::SceneObject& trail = Engine::Object::Instantiate(*model, parent);
                trail.SetActive(true);
                listCurrentTrail[i] = Engine::Ref<Engine::SceneObject>(&trail);
            }
            if (i == 0) SetParticles(true);
        }
    // An end is a change since the previous step. If a skid ends while a drift goes on, the trails
    // are still cut here, and the next step starts new ones.
    const bool skidEnded = state->carSkid == CarState::CarSkid::NoSkid && lastFrameSkid == CarState::CarSkid::Skid;
    const bool driftEnded = state->carDrift == CarState::CarDrift::NoDrift && lastFrameDrift == CarState::CarDrift::Drift;
    for (std::size_t i = 0; i < wheels; ++i) {
        const RoadType surface = car->wheelsList[i].surface;
        // The trail is chosen by surface, so a wheel that rolls onto another one drops its trail
        // now and gets the matching kind on the next step, if it still skids.
        if (skidEnded || driftEnded || surface != lastSurfaceList[i]) {
            FinishTrail(i);
            lastSurfaceList[i] = surface;
            if (i == 0) SetParticles(false);
        }
    }
    const Engine::Vector3 pos = GetTransform().Position();
    // The step times its own length, so the lead grows with the square of the movement: 0.5 moved
    // puts the trail 0.25 ahead, 0.1 moved only 0.01.
    const Engine::Vector3 d = (pos - carLastPos) * Engine::Vector3::Distance(pos, carLastPos);
    for (std::size_t i = 0; i < wheels; ++i)
        if (Engine::SceneObject* trail = listCurrentTrail[i].Get())
            trail->GetTransform().SetPosition(car->wheelsList[i].hitPoint + Engine::Vector3{0.0f, OffsetYPosition, 0.0f} + d);
    carLastPos = pos;
    // Stored last, since the end checks above need the previous step's values.
    lastFrameSkid = state->carSkid;
    lastFrameDrift = state->carDrift;
}

// PhysicsStep returns early until isSkidmarkAllowed is set again. The surfaces are brought up to
// date here, so a later restart does not mistake an old one for a change.
bool CarSkidmark::StopSkidMark() {
    isSkidmarkAllowed = false;
    const CarController* car = carController.Get();
    for (std::size_t i = 0; i < listCurrentTrail.size(); ++i) {
        FinishTrail(i);
        if (car && i < car->wheelsList.size() && i < lastSurfaceList.size()) lastSurfaceList[i] = car->wheelsList[i].surface;
    }
    SetParticles(false);
    return true;
}

} // namespace Arcade
