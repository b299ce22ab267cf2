/*
 * Returns a car to the road as a coroutine: fade the screen out, move or reset the car, fade back
 * in. A trigger entry or a direct call leads to StartRespawnAsync, which passes a weak handle to
 * the static Respawn, because the component may be gone after a wait. Respawn then picks the
 * branch: a free-roaming car is frozen, placed at the nearest point and released, while a racing
 * car is reset by its competitor. One static pointer holds the instance that others can reach.
 */
#include "race/windows/RespawnSystem.h"

#include "core/PostProcessEffect.h"
#include "engine/content/InjectionContainer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "platform/vehiclekit/CarController.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"

using Engine::Debug;
using Engine::Vector3;

namespace {
RespawnSystem* gInstance = nullptr; // not owned; the first respawn system of the scene
}

// OnRespawned is left out, so listeners of the original are not told about the copy's respawns.
// The static instance is not touched either; OnCreate does that.
RespawnSystem::RespawnSystem(const RespawnSystem& other)
    : Engine::Component(other), Engine::IInjectable(other), _respawnPoints(other._respawnPoints), _postProcessEffect(other._postProcessEffect),
      _raycastDownDistance(other._raycastDownDistance), carOf(other.carOf) {}

RespawnSystem::~RespawnSystem() {
    // Only the registered system clears the pointer. Others that already exist do not move up:
    // Instance() then gives null until another one runs OnCreate.
    if (gInstance == this) gInstance = nullptr;
}

RespawnSystem* RespawnSystem::Instance() { return gInstance; }

void RespawnSystem::Constructor(PostProcessEffect& postProcessEffect) { _postProcessEffect = &postProcessEffect; }

void RespawnSystem::InjectDependencies(Engine::InjectionContainer& container) {
    // Without a registered effect the field keeps what it had, and with an empty field the respawn
    // runs without a fade.
    if (PostProcessEffect* effect = container.TryResolve<PostProcessEffect>()) Constructor(*effect);
}

void RespawnSystem::OnCreate() {
    if (gInstance == nullptr) gInstance = this;
}

void RespawnSystem::OnEnterTrigger(Engine::Collider& other) {
    // Without carOf the trigger does nothing; objects for which it gives no car are ignored too.
    if (!carOf) return;
    std::optional<RespawnCar> car = carOf(other.GetSceneObject());
    if (!car) return;
    Debug::Log("[RespawnSystem] Respawn trigger entered", this);
    StartRespawnAsync(*car).Forget();
}

Engine::Transform* RespawnSystem::GetClosestRespawnPoint(Vector3 position) const {
    Engine::Transform* closest = nullptr;
    float best = 0.0f;
    for (const auto& ref : _respawnPoints) {
        Engine::Transform* point = ref.Get();
        if (point == nullptr) continue;
        // Squared lengths order the same way as lengths and save the root: distances 3 and 4
        // compare as 9 and 16.
        const float d = (point->Position() - position).SqrMagnitude();
        if (closest == nullptr || d < best) {
            closest = point;
            best = d;
        }
    }
    return closest;
}

// Freezes or frees the body and takes or returns the player's control. Either part may be missing.
// Releasing clears all constraints, including any set before the hold.
void RespawnSystem::Hold(const RespawnCar& car, bool hold) {
    if (Engine::Rigidbody* body = car.body.Get())
        body->SetConstraints(hold ? Engine::RigidbodyConstraints::FreezeAll : Engine::RigidbodyConstraints::None);
    if (Platform::VehicleKit::CarController* controller = car.car.Get()) controller->canControl = !hold;
}

Engine::Task<void> RespawnSystem::StartRespawnAsync(RespawnCar car) {
    return Respawn(Engine::Ref<RespawnSystem>(this), std::move(car));
}

Engine::Task<void> RespawnSystem::Respawn(Engine::Ref<RespawnSystem> self, RespawnCar car) {
    RespawnSystem* system = self.Get();
    if (system == nullptr) co_return;
    // Copied out of the system so that the fade can be undone at the end even if the system is
    // destroyed meanwhile.
    Engine::Ref<PostProcessEffect> effect = system->_postProcessEffect;
    if (PostProcessEffect* fade = effect.Get()) co_await fade->Fader().On();

    RaceManager* manager = RaceManager::instance;
    const bool freeRoam = !car.isCarInGamemode || (manager != nullptr && manager->raceType == RaceType::Free);
    // Read again because the component can be destroyed during the fade.
    system = self.Get();
    if (system != nullptr && freeRoam) {
        Hold(car, true);
        Platform::VehicleKit::CarController* controller = car.car.Get();
        // Without a controller the search starts from the world origin.
        const Vector3 from = controller != nullptr ? controller->GetTransform().Position() : Vector3::zero;
        Engine::Transform* point = system->GetClosestRespawnPoint(from);
        if (point == nullptr) {
            Debug::LogError("[RespawnSystem] No respawn point found.", system);
            Hold(car, false);
        } else {
            // The ray starts 5 above this target, so 7 above the point. With the default distance
            // of 20 it is 25 long and reaches 18 below the point. Ground at the point's own height
            // puts the car 0.5 above it; with no hit the car stays 2 above the point.
            Vector3 target = point->Position() + Vector3::up * 2.0f;
            Engine::RaycastHit hit;
            if (Engine::Physics::Raycast(target + Vector3::up * 5.0f, Vector3::down, hit,
                                         system->_raycastDownDistance + 5.0f, ~0))
                target = hit.point + Vector3::up * 0.5f;
            Debug::Log("[RespawnSystem] Move player to respawn position: " + target.ToString(), system);
            if (Engine::Rigidbody* body = car.body.Get()) {
                body->SetPosition(target);
                body->SetRotation(Engine::Quaternion::LookRotation(point->Forward(), Vector3::up));
            }
            // The car stays frozen at its new place, behind the fade, until this wait is over.
            co_await Engine::Delay(200);
            Hold(car, false);
            if (RespawnSystem* still = self.Get()) still->OnRespawned.Invoke();
        }
    } else if (manager != nullptr) {
        if (RaceCompetitor* player = manager->GetPlayerCompetitor()) player->ResetVehicle();
    }

    // Both branches end here, also when no point was found, so the screen does not stay dark.
    if (PostProcessEffect* fade = effect.Get()) co_await fade->Fader().Off();
}
