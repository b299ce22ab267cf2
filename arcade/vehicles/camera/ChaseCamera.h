/*
 * Divides the work among three components: CameraSelector decides which view is shown,
 * VehicleCamPreset holds the numbers of each view, and CarF moves the rig by them. A view passes
 * through two lists: selectedPreset picks an entry of PlayerViewList, and that entry is the index
 * into CamList whose functions are run. CarF does not follow anything until InitCamera has bound
 * it to a car.
 */
#pragma once
// Each local player's chase camera: the car's selector binds the player's rig, restores the last
// chosen view ("CamP1", "CamP2") and cycles the views on the camera-view key; the rig follows the
// car with a damped heading and height, shifts its target when reversing and widens its view at speed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class Camera;
class Rigidbody;
class Transform;
} // namespace Engine

namespace Arcade {

class CarSide;
class CarState;
class VehicleInfo;
class CameraSelector;

struct CamPreset {
    std::string Name;
    bool IsCamFixed = false;
    Engine::Ref<Engine::Transform> Target, LookAtTarget;
    float DistanceToTarget = 4.0f, HeightToTarget = 2.0f;
    // Damping rates: multiplied by the step time, they give the part of the remaining gap closed
    // in that step.
    float RotationDamp = 3.0f, HeightDamp = 2.0f;
    float SpeedRot = 15.0f;
    bool SmoothTransition = false;
    float SmoothSpeedView = 4.0f;
};

class CarF : public Engine::Component {
public:
    bool IsInitDone = false;
    // Compared with the car's playerNumber when the selector looks for its rig.
    int PlayerID = 0;
    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Ref<CarSide> carSide;
    Engine::Ref<CarState> carState;
    Engine::Ref<VehicleInfo> vehicleInfo;
    bool IsCamFixed = false;
    Engine::Ref<Engine::Transform> target, lookAtTarget;
    // The ref values are what the preset asks for; distance and height are the ones in use, and
    // catch up at SmoothSpeed when the transition is smoothed.
    float distance = 4.0f, refdistance = 4.0f;
    float height = 2.0f, refHeight = 2.0f;
    float rotationDamping = 3.0f, heightDamping = 2.0f;
    bool b_Pause = false;
    float wantedRotationAngle = 0.0f, currentRotationAngle = 0.0f;
    float rotSpeed = 15.0f;
    bool IsCamViewTransitionSmoothed = false;
    // Units per second for distance and height. The separate smoothSpeed is the rate at which the
    // whole rig closes on its computed position.
    float SmoothSpeed = 4.0f;
    // In order: forward or straight reverse, reversing left, reversing right. With fewer than
    // three entries the two side offsets are not used.
    std::vector<Engine::Vector3> offsetCamPosition{{}, {}, {}};
    bool IsProcessDone = true;
    Engine::AnimationCurve CamDistanceDependingSpeedAxisZ, CamDistanceDependingSpeedAxisY;
    Engine::Ref<Engine::Transform> Pivot;
    float smoothSpeed = 30.0f;
    float speedRatio = 0.0f;
    bool isFOVSpeedEffectEnabled = true;
    float fieldOfViewRef = 60.0f;
    Engine::Ref<Engine::Camera> cam;
    float changeFOVSpeed = 5.0f;
    float increaseFOVWhenVehicleAccelerate = 5.0f;
    float offset2P_FOV = -15.0f;
    bool forceIsItAPlayer = false;

    void PhysicsStep() override;

    bool InitCamera(Engine::SceneObject& vehicle);
    void NewCameraView(const CamPreset& preset);
    bool IsItAPlayer() const;
    void UpdateCamDistanceDependingSpeedAxisZ();
    void UpdateCamDistanceDependingSpeedAxisY();

    // The rules of one step, damped or at once.
    Engine::Vector3 PositionRule(bool damped, float dt);
    void RotationRule(bool damped, float dt);
    void FollowStep(float dt);
    void FieldOfViewStep(float dt);
};

class VehicleCamPreset : public Engine::Component {
public:
    Engine::Ref<CarF> PlayerCamera;
    std::vector<CamPreset> PresetList;
    int CurrentSelectedPreset = 0;
    bool IsCameraEditingEnable = false;

    void SetCameraView(int n, CameraSelector& cameraSelector);
    // These wrappers fix the preset number, which makes them fit corvuEventsList, whose functions
    // receive only the selector.
    void SetCameraViewZero(CameraSelector& s) { SetCameraView(0, s); }
    void SetCameraViewOne(CameraSelector& s) { SetCameraView(1, s); }
    void SetCameraViewTwo(CameraSelector& s) { SetCameraView(2, s); }
    void SetCameraViewThree(CameraSelector& s) { SetCameraView(3, s); }
    void SetCameraViewFour(CameraSelector& s) { SetCameraView(4, s); }
};

class CameraSelector : public Engine::Component {
public:
    struct CamParams {
        std::string _Name;
        bool bypassThisCam = false;
        std::vector<std::function<void(CameraSelector&)>> corvuEventsList;
    };

    bool b_InitDone = false;
    bool b_InitInProgress = false;
    int selectedPreset = 0;
    // An index into PlayerViewList, replaced by the stored preference when there is one.
    int defaultPreset = 1;
    std::vector<CamParams> CamList;
    std::vector<int> PlayerViewList;
    // False from the start of a view change until its last function has finished; requests made
    // meanwhile are ignored.
    bool IsProcessDone = true;
    // A listed function that works over several frames can hold this false to delay the next one.
    bool IsSubProcessDone = true;
    int KQInputKeyCameraView = 10;
    Engine::Ref<VehicleInfo> vehicleInfo;

    void OnCreate() override;
    void OnDestroy() override;

    bool bInitCamSystem();
    void CallCorvuEvents(int iD);
    void OnCameraViewKey();
    // "CamP1" for player 0, "CamP2" for player 1, "" for any other car.
    std::string PreferenceKey() const;

private:
    Engine::Routine InitRoutine();
    Engine::Routine ApplyRoutine(int iD);
    std::uint64_t keySubscription_ = 0;
};

} // namespace Arcade
