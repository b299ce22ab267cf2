/*
 * Casts a ray along each side spring in use and turns the hit distance into a horizontal push on
 * the rigidbody. Init has to run first, because it builds the layer mask and the length limits;
 * PhysicsStep does nothing until then. UpdateSpringAndMove takes the force from GetSuspensionForce
 * and scales it by speed and by the collision prediction. WheelParams carries the spring state
 * between steps, so compression is measured against the previous evaluation.
 */
#include "arcade/vehicles/car/CarSide.h"

#include <algorithm>

#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace Arcade {

using Engine::Math;
using Engine::Vector3;

// Entries that resolve outside 0 to 31 are dropped, since they have no bit in the mask. Without a
// layer table, entries 9 and 15 give 512 + 32768 = 33280.
int CarSide::InitLayerMask(const std::vector<int>& layerList) const {
    int mask = 0;
    const RaceLinks& links = RaceLinks::Current();
    for (int entry : layerList) {
        const int layer = links.layerOfEntry ? links.layerOfEntry(entry) : entry;
        if (layer >= 0 && layer < 32) mask |= 1 << layer;
    }
    return mask;
}

void CarSide::Init() {
    wheelLayer = InitLayerMask(wheelLayerMaskList);
    if (!rb) rb = Engine::Ref<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
    if (!carController) carController = Engine::Ref<CarController>(GetComponent<CarController>());
    for (WheelParams& w : wheelsList) {
        if (w.spring) {
            w.minLength = w.restLength - w.springTravel;
            w.maxLength = w.restLength;
        }
        // Starting as hit lets a spring cast on its first step, even off a scheduled frame.
        hitDetectedList.push_back(true);
    }
    UpdateValue();
    isInitDone = true;
}

void CarSide::UpdateValue() {
    for (WheelParams& w : wheelsList) {
        w.minLength = w.restLength - w.springTravel;
        w.maxLength = w.restLength;
    }
}

void CarSide::PhysicsStep() {
    if (!isInitDone) return;
    CalculateSpringsUsingSingleRaycast();
    // Refreshed after the cast, so a changed restLength or springTravel takes effect on the next
    // step.
    UpdateValue();
}

float CarSide::SpeedShare() const {
    const float top = carController ? carController->maxSpeed : 0.0f;
    const float speed = rb ? rb->Velocity().Magnitude() : 0.0f;
    return top > 0.0f ? Math::Clamp(speed / top, 0.0f, 1.0f) : 0.0f;
}

void CarSide::CalculateSpringsUsingSingleRaycast() {
    const bool scheduled = carController ? carController->IsScheduledFrame() : true;
    const float share = SpeedShare();
    for (std::size_t i = 0; i < wheelsList.size(); ++i) {
        WheelParams& w = wheelsList[i];
        if (i >= hitDetectedList.size()) hitDetectedList.resize(wheelsList.size(), true);
        if (w.spring && w.isUsed) {
            // A spring that hit last time casts again on the next step; one that missed waits for
            // a scheduled frame.
            if (scheduled || hitDetectedList[i]) {
                Engine::RaycastHit hit;
                const float length = w.maxLength + 2.0f * w.wheelRadius;
                if (Engine::Physics::Raycast(w.spring->Position(), w.spring->Forward(), hit, length, wheelLayer,
                                             Engine::TriggerQuery::Ignore)) {
                    if (hit.distance != w.lastDistance) {
                        UpdateSpringAndMove(hit.distance, w, static_cast<int>(i));
                        w.lastDistance = hit.distance;
                        w.isObstacle = true;
                    }
                    w.hitPoint = hit.point;
                    w.distanceToObstacle = hit.distance;
                    hitDetectedList[i] = true;
                } else {
                    w.isObstacle = false;
                    hitDetectedList[i] = false;
                }
            } else {
                hitDetectedList[i] = false;
            }
        }
        // Entries 0 and 2 keep their template stiffness; the others stiffen with speed.
        if (i != 0 && i != 2) w.springStiffness = share * 100000.0f;
    }
}

Vector3 CarSide::GetSuspensionForce(float hitDistance, WheelParams& w) const {
    const float dt = Engine::Time::fixedDeltaTime();
    w.lastLength = w.springLength;
    // With rest 0.5, travel 0.3 and radius 0.1, a hit at 0.5 gives length 0.3, so the spring term
    // is stiffness times 0.2.
    w.springLength = Math::Clamp(hitDistance - 2.0f * w.wheelRadius, w.minLength, w.maxLength);
    w.springVelocity = (w.lastLength - w.springLength) / dt;
    w.springForce = w.springStiffness * (w.restLength - w.springLength);
    w.damperForce = w.damperStiffeness * w.springVelocity;
    Vector3 push;
    if (const Engine::Transform* obj = w.wheelObj.Get()) {
        // The two cross products leave the reversed, flattened forward of wheelObj, so the push
        // has no vertical part.
        const Vector3 across = Vector3::Cross(obj->Forward().Normalized(), Vector3::up).Normalized();
        push = Vector3::Cross(across, Vector3::up).Normalized();
    }
    // Only a shortening spring pushes; one that holds or extends returns zero.
    if (w.lastLength > w.springLength) return push * (w.springForce + w.damperForce);
    return {};
}

void CarSide::UpdateSpringAndMove(float hitDistance, WheelParams& w, int) {
    if (!rb || !w.wheelObj) return;
    const bool predicted = RaceLinks::Current().collisionPredicted &&
                           RaceLinks::Current().collisionPredicted(GetSceneObject());
    // At half of maxSpeed the force is scaled by 0.5 with a predicted collision and by 0.05
    // otherwise; a standing car gets none.
    const Vector3 force = GetSuspensionForce(hitDistance, w) * (SpeedShare() * (predicted ? 1.0f : 0.1f));
    rb->AddForceAtPosition(force, w.wheelObj->Position());
}

bool CarSide::AnyContact() const {
    return std::any_of(wheelsList.begin(), wheelsList.end(), [](const WheelParams& w) { return w.isObstacle; });
}

} // namespace Arcade
