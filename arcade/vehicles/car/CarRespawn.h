#pragma once
// Putting a car back on the track: the sequence around the damage component's three actions, the
// player's screen fade, the zones where no car may reappear and the ghost blinking afterwards.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class CanvasGroup;
class Transform;
} // namespace Engine

namespace Arcade {

class CarController;
class VehicleDamage;
class VehicleInfo;

class CarRespawnV : public Engine::Component {
public:
    Engine::Ref<VehicleDamage> vehicleDamage;
    Engine::Ref<VehicleInfo> vehicleInfo;
    int KQInputKeyRespawn = 7;
    bool isManualRespawnAllowed = false;

    void Start() override;
    void OnDestroy() override;

    Engine::Routine RespawnRoutine();
    void VehicleExplosionAction();
    void OnGetKeyPressedRespawnAction();
    Engine::Routine MinimumDelayBetweenTwoRespawn();
    Engine::Vector3 GetClosestCheckpoint() const { return {}; }
    Engine::Quaternion NewRotationAfterRespawn() const { return Engine::Quaternion::identity; }
    Engine::Quaternion NewRotationAfterRespawnDist(float) const { return Engine::Quaternion::identity; }

private:
    Engine::Routine AllowManualRespawnWhenTheRaceRuns();
    int explosionToken_ = 0;
    std::uint64_t keySubscription_ = 0;
};

// One player's full-screen black panel.
class RespawnScreen : public Engine::Component {
public:
    int PlayerID = 0;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    bool IsProcessDone = true;

    void FadeIn();
    void FadeOut();

private:
    Engine::Routine FadeInRoutine();
    Engine::Routine FadeOutRoutine();
};

// A trigger zone of the track where no car may reappear; its marker is used instead.
class ExcludeRespawnZoneTag : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> respawnPosition;
};

class CarInvisibility : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> colliderList, bodyList;
    int vehicleRef_Layer = 9;
    int invisibilityRef_Layer = 15;
    Engine::Ref<VehicleDamage> vehicleDamage;
    Engine::Ref<CarController> carController;
    Engine::Ref<Engine::Transform> refForOverlapBoxSize;

    void Start() override;
    void OnDestroy() override;
    void Invisibility();
    bool CheckIfCarInCollisionWithAnotherCar() const;
    int VehicleLayer() const { return vehicleLayer_; }
    int GhostLayer() const { return ghostLayer_; }

private:
    Engine::Routine InvisibilityRoutine();
    int vehicleLayer_ = 9, ghostLayer_ = 15;
    int token_ = 0;
};

// Seconds of unpaused scaled time: the framework's pause holds them.
Engine::Routine WaitUnpaused(float seconds);

} // namespace Arcade
