#pragma once
// The car's hub of destruction events: impact points that cross a limit zone raise the explosion,
// which the respawn answers with its two parts; and the track's destructible props.
#include <vector>

#include "arcade/vehicles/car/VehicleAction.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class Collider;
struct Collision;
class Rigidbody;
class Transform;
} // namespace Engine

namespace Arcade {

class CarState;
class VehicleInfo;
class VehicleNumberSource;

class VehicleDamage : public Engine::Component {
public:
    bool b_InitDone = false;
    bool b_InitInProgress = false;
    Engine::Ref<VehicleNumberSource> vehiclePrefabInit;
    Engine::Ref<VehicleInfo> vehicleInfo;
    Engine::Ref<CarState> carState;
    VehicleAction<> VehicleExplosionAction;
    VehicleAction<> VehicleRespawnPart1;
    VehicleAction<> VehicleRespawnPart2;
    VehicleAction<int> VehicleLoseLife, VehicleWinLife;
    VehicleAction<> CustomInit;
    Engine::Vector3 respawnPoint;
    int lifePoints = 10;
    int refLifePoints = 10;
    bool IsLifePointInitialized = true;
    std::vector<Engine::Ref<Engine::Transform>> impactPosList;
    std::vector<Engine::Vector3> lastPosList;
    bool b_LastPosNull = true;
    Engine::Vector3 ImpactPosition;
    std::vector<int> listLayersUsedBylayerMask;
    int layerMask = 0;
    bool b_Invincibility = false;
    VehicleAction<> invisibilityEvent;

    void OnCreate() override;
    void Start() override;
    void Update() override;

    bool bInitVehicleDamage();
    void Invisibility();
    // The limit-zone test of one frame (when the car is tested at all).
    void CheckLimitZones();
    bool IsTested() const;

    void LifeUpdate(int, int, int, float) {}
    void UILifeGaugeUpdate(int) {}
    void UpdateDamageParticleFx(int) {}
    void InitBloodFx() {}
    void InitUIBulletDelegate() {}
    void SetInvisibility(bool) {}

    static void RegisterOperations();
};

class DestructiblePropsTag : public Engine::Component {
public:
    bool m_Started = false;
    int m_LayerMask = 0;
    Engine::Ref<Engine::Collider> objCollider;
    bool isAlreadyUsed = false;
    std::vector<Engine::Ref<Engine::Rigidbody>> rbList;
    std::vector<Engine::Ref<Engine::Transform>> overlapBoxList;
    float minimumCarMagnitude = 20.0f;
    float force = 1000.0f;
    float radius = 5.0f;
    VehicleAction<> DoSomethingAfterImpactEvent;
    float carImpactMag = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Explosion(Engine::Vector3 pos, float carMag);
    void DisableObject(Engine::SceneObject* obj);
    // Colliders of the cars' layers inside the prop's boxes now.
    int CountOverlaps() const;

private:
    Engine::Routine WaitUntilFree();
};

// Relays the car body's trigger entries and collisions as actions.
class OnTriggerFeedback : public Engine::Component {
public:
    VehicleAction<Engine::Collider*> CarOnTriggerEnterAction;
    VehicleAction<const Engine::Collision&> CarOnCollisionEnterAction;
    void OnEnterTrigger(Engine::Collider& other) override { CarOnTriggerEnterAction.Invoke(&other); }
    void OnContactBegin(const Engine::Collision& collision) override { CarOnCollisionEnterAction.Invoke(collision); }
};

// On a car's trigger collider.
class VehicleTriggerTag : public Engine::Component {};

} // namespace Arcade
