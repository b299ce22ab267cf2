/*
 * Works in two parts that meet in one flag. PredictNextPosition moves a box ahead of the car on
 * each physics step, tests it for overlaps and leaves the answer in collisionDetected. AutoTurn
 * casts a ray and applies its push at ForcePos, reading that flag to choose between half and full
 * force. Both build their layer masks in Start through the car controller, so without a controller
 * the mask is 0.
 */
#include "arcade/race/ai/PredictNextPosition.h"

#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace Arcade {

using Engine::Vector3;

void PredictNextPosition::Start() {
    layerCollision = controller ? controller->InitLayerMask(layerList) : 0;
    // A box assigned beforehand is kept; otherwise the first child of entry 0 supplies it.
    if (!m_Collider && !predictionList.empty() && predictionList[0] && predictionList[0]->ChildCount() > 0)
        m_Collider = Engine::Ref<Engine::BoxCollider>(predictionList[0]->GetChild(0)->GetSceneObject().GetComponent<Engine::BoxCollider>());
    // DetectCollision takes half of this local scale as the box's half extents, so the scale must
    // match the body collider's.
    if (m_Collider && refBodyCollider) m_Collider->GetTransform().SetLocalScale(refBodyCollider->GetTransform().LocalScale());
}

void PredictNextPosition::PhysicsStep() {
    PredictPosition();
    DetectCollision();
}

void PredictNextPosition::PredictPosition() {
    if (predictionList.empty() || !predictionList[0] || !controller || !controller->rb) return;
    const Engine::Rigidbody& rb = *controller->rb;
    const float step = Engine::Time::fixedDeltaTime();
    const Vector3 w = rb.AngularVelocity();
    // The turn covers three physics steps, whatever howManyFramePrediction says. At 1 rad/s and a
    // 0.02 s step it is 0.06 rad, about 3.4 degrees.
    const float turn = w.Magnitude() * step * 3.0f * Engine::Math::Rad2Deg;
    // A car that hardly turns has no usable axis to normalize, so it keeps its present rotation.
    const Engine::Quaternion ahead = w.Magnitude() > 1e-5f ? Engine::Quaternion::AngleAxis(turn, w.Normalized()) : Engine::Quaternion::identity;
    predictionList[0]->SetPosition(GetTransform().Position() + rb.Velocity() * (step * static_cast<float>(howManyFramePrediction)));
    predictionList[0]->SetRotation(controller->GetTransform().Rotation() * ahead);
}

void PredictNextPosition::DetectCollision() {
    if (!m_Collider) {
        collisionDetected = false;
        return;
    }
    const auto found = Engine::Physics::OverlapBox(m_Collider->GetBounds().center, m_Collider->GetTransform().LocalScale() * 0.5f,
                                                  GetTransform().Rotation(), layerCollision);
    int count = 0;
    Engine::Rigidbody* rb = controller ? controller->rb.Get() : nullptr;
    for (Engine::Collider* c : found) {
        if (!c) continue;
        // A prop ahead is knocked over, not braked for; once down it is a wall only on the walls' layer.
        DestructiblePropsTag* prop = c->GetSceneObject().GetComponent<DestructiblePropsTag>();
        if (prop && !prop->isAlreadyUsed) {
            if (rb) prop->Explosion(rb->GetTransform().Position(), rb->Velocity().Magnitude());
            continue;
        }
        // The mask may take in more layers than count as walls: by default 14 and 16 are tested,
        // but only 14 raises the flag.
        if (c->GetSceneObject().Layer() != layerMaskRef) continue;
        ++count;
        if (!rb || prop) continue;
        // This runs once per wall collider, so two walls touched in one step slow a car from 40 to
        // 36 and then to 32.4.
        if (rb->Velocity().Magnitude() > 30.0f) rb->SetVelocity(rb->Velocity() * 0.9f);
        rb->AddForceAtPosition(-1.0f * rb->Velocity(), rb->GetTransform().Position());
    }
    collisionDetected = count >= 1;
}

void AutoTurn::Start() {
    borderLayer = CarControl ? CarControl->InitLayerMask(layerMaskList) : 0;
    isInitDone = true;
}

void AutoTurn::PhysicsStep() {
    if (isInitDone) CalculateSpring();
}

void AutoTurn::CalculateSpring() {
    const int number = CarControl && CarControl->vehicleInfo ? CarControl->vehicleInfo->playerNumber : 0;
    const auto frame = Engine::Time::frameCount();
    // Cars take turns casting, each in one frame of four: number 5 casts when the frame count
    // leaves remainder 1. Adding 4 before the second modulo keeps negative values in 0 to 3. After
    // a hit the ray is cast on each step until it comes back clear.
    const bool scheduled = ((frame % 4) + 4) % 4 == ((number % 4) + 4) % 4;
    if (!scheduled && !hitDectected) return;
    Engine::RaycastHit hit;
    hitDectected = Engine::Physics::Raycast(GetTransform().Position(), GetTransform().Forward(), hit, RayDistance, borderLayer);
    if (!hitDectected || !CarControl || !CarControl->rb || !ForcePos) return;
    // A prop by the road is no border to push away from.
    if (hit.collider && hit.collider->GetSceneObject().GetComponent<DestructiblePropsTag>()) return;
    Engine::Rigidbody& rb = *CarControl->rb;
    // At half of maxSpeed the default 100000 gives 50000, or 25000 while the predicted box touches
    // no wall. A maxSpeed of 0 gives no push.
    const float ratio = CarControl->maxSpeed > 0.0f ? rb.Velocity().Magnitude() / CarControl->maxSpeed : 0.0f;
    float force = static_cast<float>(ForceApply) * ratio;
    if (!(predictNextPosition && predictNextPosition->collisionDetected)) force *= 0.5f;
    rb.AddForceAtPosition(ForcePos->Forward() * force, ForcePos->Position());
}

} // namespace Arcade
