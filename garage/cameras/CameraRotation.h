#pragma once
// The garage's orbit camera: circles a centre point (the car's position marker) on a sphere, turns by
// itself while nobody touches the screen, turns under one finger, zooms with two, and runs timed
// moves (rotate to a pose, move the centre and distance). A small state machine: one update and one
// transition operation per state, run every frame; the touch handling runs after the frame's updates.
//
// Directions and elevations are in degrees; a positive elevation looks down on the centre. The
// interface raycaster is any component whose enabled flag gates the interface's hit testing; it is
// switched off while a finger drags the camera so the drag presses no button. Main thread only.
#include <array>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/RoutineHandle.h"

namespace Engine {
class Routine;
struct Touch;
} // namespace Engine

class CameraRotation : public Engine::Component {
public:
    struct SphCoord {
        float direction = 0.0f;
        float elevation = 0.0f;
    };

    enum class State : int {
        Idle = 0,
        ForcedRotation = 1,
        LerpFromForcedRotation = 2,
        ForcedFixPosition = 3,
        RotationToTargetPosition = 4,
        RotationToPositionChangeCenter = 5,
        CustomVirtualCamera = 6,
    };
    static constexpr int StateCount = 7;

    // --- settings ---
    float idleSecondsToFullCircle = 60.0f;
    float secondsToReturnToIdleFromFixedPosition = 15.0f;
    float secondsToReturnToIdleFromForcedRotation = 3.0f;
    float holdSecondsToFixPosition = 0.1f;
    float holdMovementToleranceDegrees = 1.0f;
    float horizontalSpeedSmoothingFactor01 = 0.7f;
    float newForcedRotationSmoothFactor = 10.0f;
    float minElevationAngle = 4.0f;
    float maxElevationAngle = 70.0f;
    bool disableNegativeElevation = false;
    float rotationSensitivity = 1.5f;
    float rotationCenterUpOffset = 0.0f;
    Engine::AnimationCurve curveRotationToPosition = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool canIdle = true;
    float m_zoomSpeed = 0.01f;
    float distanceFromCenterMin = 4.0f;
    float m_distanceFromCenterMax = 7.0f;
    Engine::Ref<Engine::Component> m_uiRaycaster; // optional

    CameraRotation() = default;
    CameraRotation(const CameraRotation& other);
    ~CameraRotation() override;

    // The live orbit camera; null when none exists.
    static CameraRotation* instance();

    // Places the camera at `direction`, `elevation` around the offset centre at the current distance.
    void SetDirectionAndElevation(float direction, float elevation);
    // Around the centre (raised by the offset when `withOffset`), without the height floor.
    void SetDirectionAndElevation(float direction, float elevation, bool withOffset);
    void GetCurrentDirectionAndElevation(SphCoord& coord) const;
    static void CalcDirectionAndElevation(const Engine::Transform& transform, SphCoord& coord);
    // Where a one-finger drag of `delta` pixels takes `current`: a screen width turns the direction
    // by 360 degrees, a screen height moves the elevation across its range (clamped to it).
    static SphCoord Dragged(SphCoord current, Engine::Vector2 delta, float sensitivity, float minElevation,
                            float maxElevation);

    void RotateToPosition(Engine::Quaternion rotation, float duration);
    void RotateToPosition(SphCoord target, float duration);
    void PrepareRotateToPosition(SphCoord target, float duration);
    void RotateToPositionChangeCenterAndDistance(SphCoord position, Engine::Vector3 centerShift, float distanceCoefficient,
                                                 float duration, bool blockForceRotation);
    void RotateToPositionSetCenterAndDistance(SphCoord position, Engine::Vector3 newCenter, float distanceCoefficient,
                                              float duration, bool blockForceRotation);
    void RotateToPositionResetCenterAndDistance(SphCoord position, float duration, bool stopAfter);

    // Centre = the scene object "CarPositionMarker", or the camera's own position without one.
    void ResetCenter();
    void SetCenter(Engine::Vector3 center);
    Engine::Vector3 GetRotationCenterWithOffset() const { return GetRotationCenterWithOffset(m_rotationCenter); }
    Engine::Vector3 GetRotationCenterWithOffset(Engine::Vector3 center) const;

    void SetIdle() { SetState(State::Idle); }
    void Stop() { SetState(State::ForcedFixPosition); }
    void SetCustomVirtualCamera() { SetState(State::CustomVirtualCamera); }
    float distanceFromCenter() const { return m_distanceFromCenter; }
    void SetDistanceFromCenter(float distance);
    // The time-out is clamped to 0..3 s; 0 switches to `next` at once.
    void SetStateWithTimeout(State state, float timeout, State next);
    void SetState(State state);
    void ApplyZoom(float amount);
    void ResetIdleTimer() { idleTimer = 0.0f; }
    void DisableUIRaycast();
    void EnableUIRaycast();

    // --- read by tests and the garage scene ---
    State CurrentState() const { return m_state; }
    SphCoord CurrentCoord() const { return m_currentCoord; }
    Engine::Vector3 RotationCenter() const { return m_rotationCenter; }
    float CenterDistanceSetup() const { return m_centerDistanceSetup; }
    float PartPassedOfStateTime() const { return m_partPassedOfStateTime; }
    bool HasStateTables() const { return tablesBuilt_; }
    float IdleTimer() const { return idleTimer; }

    // Shared with the manual camera control.
    // The world forward axis turned by Euler(elevation, direction, 0).
    static Engine::Vector3 DirectionVector(float direction, float elevation);
    // The event system's pointer-over-interface answer (no interface raycast runs headlessly).
    static bool IsTouchOverInterface(const Engine::Touch& touch);
    static constexpr float MinHeight = 0.15f;

    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    using StateOp = void (CameraRotation::*)();

    void Place(SphCoord coord);
    void HandleTouches();
    void StopTimedStates();
    Engine::Routine TimedState(float timeout, State next);

    void IdleUpdate();
    void ForcedRotationUpdate();
    void ForcedRotationTransition();
    void LerpFromForcedRotationUpdate();
    void RotationToTargetUpdate();
    void RotationToPositionChangeCenterUpdate();
    void NoOp() {}

    State m_state = State::Idle;
    float m_partPassedOfStateTime = 0.0f;
    Engine::Vector3 m_rotationCenter;
    float m_distanceFromCenter = 6.6f;
    SphCoord m_currentCoord;
    float idleTimer = 0.0f;
    std::array<StateOp, StateCount> m_stateUpdates{};
    std::array<StateOp, StateCount> m_stateTransitions{};
    bool tablesBuilt_ = false;
    SphCoord m_forcedRotationInitialCoord;
    float m_forcedRotationHoldSeconds = 0.0f;
    float m_forcedRotationCurrentSpeed = 0.0f;
    Engine::Vector3 m_centerPositionStart, m_centerPositionEnd;
    float m_centerDistanceStart = 0.0f, m_centerDistanceEnd = 0.0f, m_centerDistanceSetup = 0.0f;
    SphCoord m_rotationToTargetPositionStart, m_rotationToTargetPositionTarget;
    bool m_isInteractingWithUI = false;
    bool m_wasTouchingUI = false;
    // The running timed state; a copy of the camera starts without one.
    struct OwnRoutine {
        Engine::RoutineHandle handle;
        OwnRoutine() = default;
        OwnRoutine(const OwnRoutine&) {}
        OwnRoutine& operator=(const OwnRoutine&) { return *this; }
    } timedRoutine_;
};
