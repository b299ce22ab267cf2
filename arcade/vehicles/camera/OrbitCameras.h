/*
 * Declares two camera components whose tuning values and running state are mostly public fields
 * with defaults given in place. OrbitalCam holds its angles and zoom as plain floats and does its
 * per-frame work in LateUpdate, the pass that runs after the ordinary updates. GarageCam overrides
 * no per-frame method: its movement is a routine, and its entry points are OnEnable and OnDisable.
 */
#pragma once
// The garage's cameras: the orbit camera that the player turns and zooms around the shown car (and
// that sweeps by itself when left alone), and the showcase camera that travels a loop of points.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Routine.h"

namespace Engine {
// Named only, because this header handles transforms through Ref; a source file that calls into
// one needs the full header.
class Transform;
}

namespace Arcade {

class OrbitalCam : public Engine::Component {
public:
    bool allowsCameraMovement = false;
    // Change this together with the zoom limits: the default distance of 18 lies inside the
    // default range of MinScroll 10 to MaxScroll 20.
    Engine::Vector3 initPosition{0.0f, 0.0f, 18.0f}; // pitch, yaw, distance
    float CamSpeed = 30.0f, camSpeedGamepad = 5.0f, DampSpeed = 5.0f;
    Engine::Ref<Engine::Transform> Cam;
    float ScollSpeed = 3.0f;
    float MinScroll = 10.0f, MaxScroll = 20.0f;
    float camScrollZPos = 0.0f;
    float xRot = 0.0f, yRot = 0.0f;
    float currentXRot = 0.0f, currentYRot = 0.0f;
    float WaitBeforeAutoMode = 2.0f, timer = 0.0f;
    float multiplier = 1.0f, AutoMoveSpeed = 1.0f;
    float MinXLimit = 0.0f, MaxXLimit = 180.0f, MinYLimit = -45.0f, MaxYLimit = 115.0f;
    bool AutoRotation = true;
    float targetAutoMoveXPos = 10.0f;
    std::vector<Engine::Vector3> SpecialPosList;
    // Time and value both run from 0 to 1, so the curve can serve as a blend factor, slow at both
    // ends and 0.5 at half time.
    Engine::AnimationCurve SpecialPosCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    bool isAutoModeEnable = false;
    float refMinScroll = 10.0f, refMaxScroll = 20.0f;
    std::vector<Engine::Vector3> refSpecialPosList;
    float currentMinScroll = 0.0f, currentMaxScroll = 0.0f;
    bool firstTime = true;
    bool isMousePressed = false, isGamePadPressed = false;
    int gamepadZoomInInputID = 5, gamepadZoomOutInputID = 6;
    float gamepadScrollSpeed = 0.05f;
    bool invertPadScrollHorAxis = false, invertPadScrollVerAxis = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool EnableOrbitalMovement();
    void InitOrbitalCamera();
    void DisableOrbitalMovement();
    void InitVariableDependingVehicle(float _minScroll, float _maxScroll, const std::vector<Engine::Vector3>& _specialPosList);
    void NewCamPosition(int index);
    void NewCamVectorThreePosition(Engine::Vector3 newVec);

    // One zoom step with an input source's value.
    void Zoom(float v, float dt);
    // Player 0's zoom buttons: +gamepadScrollSpeed, -gamepadScrollSpeed or 0.
    float GamepadZoomValue() const;

private:
    void ApplyRotation();
    // The goal is taken by value because a routine outlives the call that starts it; a reference
    // could dangle after the first wait.
    Engine::Routine Glide(Engine::Vector3 goal, bool wrapPitch);
};

class GarageCam : public Engine::Component {
public:
    // The numbers are spelled out, so reordering the names does not change the value behind each.
    enum class MovingObject { Camera = 0, Target = 1 };
    std::vector<Engine::Ref<Engine::Transform>> posList;
    Engine::Ref<Engine::Transform> target, Camera;
    int currentTextTarget = 0;
    float durationBetweenTwoPoints = 3.0f;
    Engine::AnimationCurve animCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool isAvailable = true;
    MovingObject movingObject = MovingObject::Camera;
    Engine::Ref<Engine::Transform> objToMove;

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Loop();
};

} // namespace Arcade
