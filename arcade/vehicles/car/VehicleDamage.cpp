/*
 * Raises a car's explosion when one of its impact points crosses a collider on the chosen layers,
 * and lets track props break apart and come back. Start builds the layer mask, and
 * bInitVehicleDamage must have run before Update tests anything. A tested frame casts a line from
 * a point's last position to its present one, and the first hit raises VehicleExplosionAction. A
 * prop's Explosion frees its pieces; once disabled and enabled again, it keeps them hidden until
 * nothing overlaps its boxes.
 */
#include "arcade/vehicles/car/VehicleDamage.h"

#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

using Engine::Vector3;

void VehicleDamage::RegisterOperations() {
    Engine::MethodRegistry::Register("bInitVehicleDamage", &VehicleDamage::bInitVehicleDamage);
    Engine::MethodRegistry::Register("Invisibility", &VehicleDamage::Invisibility);
}

void VehicleDamage::OnCreate() { RegisterOperations(); }

void VehicleDamage::Start() {
    const RaceLinks& links = RaceLinks::Current();
    layerMask = 0;
    for (int entry : listLayersUsedBylayerMask) {
        const int layer = links.layerOfEntry ? links.layerOfEntry(entry) : entry;
        // The mask has 32 bits, so an entry outside 0 to 31 is dropped rather than shifted out of
        // range. Layers 8 and 10 give 256 + 1024 = 1280.
        if (layer >= 0 && layer < 32) layerMask |= 1 << layer;
    }
    if (!vehicleInfo) vehicleInfo = Engine::Ref<VehicleInfo>(GetComponent<VehicleInfo>());
    if (!carState) carState = Engine::Ref<CarState>(GetComponent<CarState>());
    lastPosList.resize(impactPosList.size());
    for (std::size_t i = 0; i < impactPosList.size(); ++i)
        if (impactPosList[i]) lastPosList[i] = impactPosList[i]->Position();
    refLifePoints = lifePoints;
}

// The whole set-up runs inside the first call, which answers true at once and leaves
// b_InitInProgress set. The next call just clears that flag and answers b_InitDone, without
// raising CustomInit again.
bool VehicleDamage::bInitVehicleDamage() {
    if (b_InitInProgress) {
        b_InitInProgress = false;
        return b_InitDone;
    }
    b_InitInProgress = true;
    if (Engine::Transform* parent = GetTransform().Parent())
        vehiclePrefabInit = Engine::Ref<VehicleNumberSource>(parent->GetSceneObject().GetComponent<VehicleNumberSource>());
    CustomInit.Invoke();
    b_InitDone = true;
    return true;
}

void VehicleDamage::Invisibility() {
    if (b_Invincibility) return;
    // Set before the event is raised, so a handler that calls back in returns at once.
    b_Invincibility = true;
    invisibilityEvent.Invoke();
}

bool VehicleDamage::IsTested() const {
    if (!b_InitDone || !vehiclePrefabInit || !vehiclePrefabInit->b_InitDone) return false;
    if (!vehicleInfo || !vehicleInfo->b_IsVehicleAvailableToMove || vehicleInfo->b_IsRespawn) return false;
    const bool human = carState && carState->carPlayerType == CarState::CarPlayerType::Human;
    // A computer car is tested just when it has number 0; a human's car is tested under any
    // number.
    if (!human && vehicleInfo->playerNumber != 0) return false;
    const auto& lapEntry = RaceLinks::Current().lapEntry;
    LapEntry entry;
    return lapEntry && lapEntry(vehicleInfo->playerNumber, entry) && !entry.isRaceComplete;
}

// While the car is not tested it may be moved anywhere (the grid, a respawn): the first tested
// frame starts from where the points are then, so a move never counts as a crossing.
void VehicleDamage::Update() {
    if (IsTested()) CheckLimitZones();
    else b_LastPosNull = true;
}

void VehicleDamage::CheckLimitZones() {
    // Points added after the start have no last position yet: every point starts afresh.
    if (lastPosList.size() != impactPosList.size()) {
        lastPosList.resize(impactPosList.size());
        b_LastPosNull = true;
    }
    if (b_LastPosNull) {
        for (std::size_t i = 0; i < impactPosList.size(); ++i)
            if (impactPosList[i]) lastPosList[i] = impactPosList[i]->Position();
        b_LastPosNull = false;
    }
    for (std::size_t i = 0; i < impactPosList.size(); ++i) {
        Engine::Transform* point = impactPosList[i].Get();
        // An inactive point still gets its last position updated by the closing loop, so switching
        // it on again casts no line across the way it was carried meanwhile.
        if (!point || !point->GetSceneObject().ActiveInHierarchy()) continue;
        const Vector3 now = point->Position();
        if ((now - lastPosList[i]).SqrMagnitude() < 1e-10f) continue;
        Engine::RaycastHit hit;
        // A line catches a zone thinner than the frame's travel: at 60 units a second and 60
        // frames a second a point moves 1 unit between tests.
        if (Engine::Physics::Linecast(lastPosList[i], now, hit, layerMask)) {
            // Set before the handlers run, so the next tested frame measures from wherever they
            // put the car. Leaving the loop at the first hit keeps it to one explosion a frame.
            b_LastPosNull = true;
            ImpactPosition = hit.point;
            VehicleExplosionAction.Invoke();
            break;
        }
    }
    for (std::size_t i = 0; i < impactPosList.size(); ++i)
        if (impactPosList[i]) lastPosList[i] = impactPosList[i]->Position();
}

// --- destructible props ---

void DestructiblePropsTag::OnEnable() {
    // The first enable only marks the prop as started and leaves its pieces as they were set up;
    // later enables wait for a free place.
    if (!m_Started) {
        m_Started = true;
        return;
    }
    StopAllRoutines();
    StartRoutine(WaitUntilFree());
}

void DestructiblePropsTag::OnDisable() {
    if (objCollider) objCollider->SetEnabled(false);
    for (auto& rb : rbList)
        if (rb) rb->GetSceneObject().SetActive(false);
}

void DestructiblePropsTag::Explosion(Vector3 pos, float carMag) {
    if (carMag < minimumCarMagnitude) return;
    carImpactMag = carMag;
    isAlreadyUsed = true;
    if (auto* box = GetComponent<Engine::BoxCollider>()) box->SetEnabled(false);
    // Every piece leaves the kinematic state before the push, since a kinematic body ignores
    // forces. With the default force of 1000, a carMag of 20 gives 1000 * 20 * 0.075 = 1500.
    for (auto& rb : rbList)
        if (rb) rb->SetIsKinematic(false);
    for (auto& rb : rbList)
        if (rb) rb->AddExplosionForce(force * carMag * 0.075f, pos, radius);
    DoSomethingAfterImpactEvent.Invoke();
}

void DestructiblePropsTag::DisableObject(Engine::SceneObject* obj) {
    if (obj) obj->SetActive(false);
}

int DestructiblePropsTag::CountOverlaps() const {
    const Engine::Transform& t = GetTransform();
    int n = static_cast<int>(Engine::Physics::OverlapBox(t.Position(), t.LocalScale() * 0.5f, t.Rotation(), m_LayerMask).size());
    // Place and rotation come from the piece, the size from overlapBoxList at the same index, so
    // both lists must keep the same order. A collider in two boxes counts twice, which is harmless
    // to WaitUntilFree, as it tests for zero.
    for (std::size_t i = 0; i < rbList.size() && i < overlapBoxList.size(); ++i) {
        if (!rbList[i] || !overlapBoxList[i]) continue;
        const Engine::Transform& piece = rbList[i]->GetTransform();
        n += static_cast<int>(
            Engine::Physics::OverlapBox(piece.Position(), overlapBoxList[i]->LocalScale() * 0.5f, piece.Rotation(), m_LayerMask).size());
    }
    return n;
}

Engine::Routine DestructiblePropsTag::WaitUntilFree() {
    while (true) {
        co_await Engine::Wait::EndOfFrame();
        if (CountOverlaps() == 0) break;
    }
    if (objCollider) objCollider->SetEnabled(true);
    for (auto& rb : rbList)
        if (rb) rb->GetSceneObject().SetActive(true);
}

} // namespace Arcade
