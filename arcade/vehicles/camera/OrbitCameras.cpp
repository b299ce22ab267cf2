/*
 * Moves two kinds of camera. OrbitalCam gathers mouse and gamepad input in LateUpdate as the
 * velocities xRot and yRot, adds them to currentXRot and currentYRot, and writes those angles as
 * its rotation; zoom is the local z of Cam. The flag allowsCameraMovement decides who writes:
 * LateUpdate works only while it is set, and Glide clears it until its goal is reached.
 * NewCamPosition picks its goal from the list that InitVariableDependingVehicle stored. GarageCam
 * works on its own, carrying an object from point to point in a loop.
 */
#include "arcade/vehicles/camera/OrbitCameras.h"

#include <cmath>

#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/input/InfoInputs.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

using Engine::Math;

namespace {
constexpr float kGlideSeconds = 0.75f;

void SetPageBusy(bool busy) {
    if (InfoPlayerKQ* holder = InfoPlayerKQ::instance.Get()) holder->b_IsPageCustomPartInProcess = busy;
}

// Takes off a single turn: 370 becomes 10, but 800 becomes 440.
float WrapPitchOnce(float pitch) {
    if (pitch < -360.0f) pitch += 360.0f;
    if (pitch > 360.0f) pitch -= 360.0f;
    return pitch;
}

float Decay(float velocity, float fraction) {
    velocity = Math::Lerp(velocity, 0.0f, fraction);
    // Lerp alone only approaches zero, so a small remainder is cut off to bring the camera to
    // rest.
    return std::fabs(velocity) <= 0.01f ? 0.0f : velocity;
}

bool ButtonPressed(const InfoInputs::ButtonKey& key) {
    const float axis = Engine::Input::GetAxisRaw(key._AxisName);
    // Directions 1 and -1 need a deflection beyond 0.2, which ignores a slightly off-centre stick;
    // direction 0 accepts any deflection.
    switch (key._AxisPositiveOrNegative) {
    case 1: return axis > 0.2f;
    case -1: return axis < -0.2f;
    case 0: return axis != 0.0f;
    default: return false;
    }
}
} // namespace

void OrbitalCam::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("EnableOrbitalMovement", &OrbitalCam::EnableOrbitalMovement);
    R::Register("DisableOrbitalMovement", &OrbitalCam::DisableOrbitalMovement);
    R::Register("NewCamPosition", &OrbitalCam::NewCamPosition);
}

// Switching the orbit object on or off cuts a glide short; the movement then waits for EnableOrbitalMovement.
void OrbitalCam::OnEnable() { StopAllRoutines(); }
void OrbitalCam::OnDisable() { StopAllRoutines(); }

bool OrbitalCam::EnableOrbitalMovement() {
    InitOrbitalCamera();
    return true;
}

void OrbitalCam::InitOrbitalCamera() {
    // The limits are copied once only, so a later call keeps the values Zoom has since moved
    // towards the vehicle's own.
    if (firstTime) {
        currentMinScroll = MinScroll;
        currentMaxScroll = MaxScroll;
        firstTime = false;
    }
    timer = 0.0f;
    currentXRot = initPosition.x;
    currentYRot = initPosition.y;
    ApplyRotation();
    if (Engine::Transform* cam = Cam.Get()) {
        Engine::Vector3 p = cam->LocalPosition();
        // initPosition holds pitch, yaw and a positive distance; the camera sits on the negative z
        // side, hence the sign.
        p.z = -initPosition.z;
        cam->SetLocalPosition(p);
    }
    allowsCameraMovement = true;
    SetPageBusy(false);
}

void OrbitalCam::DisableOrbitalMovement() {
    allowsCameraMovement = false;
    SetPageBusy(false);
}

// A limit of -1 or an empty list selects this component's own default. The zoom limits in use are
// not touched here; Zoom glides them to the new values.
void OrbitalCam::InitVariableDependingVehicle(float _minScroll, float _maxScroll, const std::vector<Engine::Vector3>& _specialPosList) {
    refMinScroll = _minScroll == -1.0f ? MinScroll : _minScroll;
    refMaxScroll = _maxScroll == -1.0f ? MaxScroll : _maxScroll;
    refSpecialPosList = _specialPosList.empty() ? SpecialPosList : _specialPosList;
}

void OrbitalCam::NewCamPosition(int index) {
    if (index < 0 || index >= static_cast<int>(refSpecialPosList.size())) return;
    // Two glides must not write the same angles. The new one starts from wherever the old one had
    // come to.
    StopAllRoutines();
    StartRoutine(Glide(refSpecialPosList[static_cast<std::size_t>(index)], true));
}

void OrbitalCam::NewCamVectorThreePosition(Engine::Vector3 newVec) {
    StopAllRoutines();
    StartRoutine(Glide(newVec, false));
}

void OrbitalCam::ApplyRotation() {
    GetTransform().SetRotation(Engine::Quaternion::Euler(currentXRot, currentYRot, 0.0f));
}

float OrbitalCam::GamepadZoomValue() const {
    const InfoInputs* table = InfoInputs::instance.Get();
    if (!table || table->ListOfInputsForEachPlayer.empty()) return 0.0f;
    const auto& buttons = table->ListOfInputsForEachPlayer[0].listOfButtons;
    auto pressed = [&](int slot) {
        return slot >= 0 && slot < static_cast<int>(buttons.size()) && ButtonPressed(buttons[static_cast<std::size_t>(slot)]);
    };
    // Zooming in wins when both buttons are held.
    if (pressed(gamepadZoomInInputID)) return gamepadScrollSpeed;
    if (pressed(gamepadZoomOutInputID)) return -gamepadScrollSpeed;
    return 0.0f;
}

// LateUpdate calls this twice a frame, for the wheel and for the gamepad. A zero v still matters:
// it keeps the camera within the limits while they glide, without resetting the idle timer.
void OrbitalCam::Zoom(float v, float dt) {
    if (v != 0.0f) {
        timer = 0.0f;
        isAutoModeEnable = false;
    }
    Engine::Transform* cam = Cam.Get();
    const float z = cam ? cam->LocalPosition().z : 0.0f;
    // z is negative, so a positive v brings the camera nearer. With limits 2 and 6, z at -3 and a
    // push of 2, the sum of -1 is held at -2.
    const float goal = Math::Clamp(z + v * ScollSpeed, -currentMaxScroll, -currentMinScroll);
    const float glide = Math::Clamp01(10.0f * dt);
    if (currentMinScroll != refMinScroll) currentMinScroll = Math::Lerp(currentMinScroll, refMinScroll, glide);
    if (currentMaxScroll != refMaxScroll) currentMaxScroll = Math::Lerp(currentMaxScroll, refMaxScroll, glide);
    camScrollZPos = goal;
    if (cam) {
        Engine::Vector3 p = cam->LocalPosition();
        // From a frame time of 0.01 s upwards the fraction is 1 and the goal is reached at once.
        p.z = Math::Lerp(p.z, goal, Math::Clamp01(100.0f * dt));
        cam->SetLocalPosition(p);
    }
}

void OrbitalCam::LateUpdate() {
    if (!allowsCameraMovement) return;
    const float dt = Engine::Time::deltaTime();
    // Mouse
    const bool mouse = Engine::Input::GetMouseButton(0);
    if (mouse) {
        xRot -= dt * Engine::Input::GetAxis("Mouse Y") * CamSpeed;
        yRot += dt * Engine::Input::GetAxis("Mouse X") * CamSpeed;
        timer = 0.0f;
        isAutoModeEnable = false;
    }
    isMousePressed = mouse;
    Zoom(Engine::Input::MouseScrollDelta().y, dt);
    // Gamepad
    const float hor = Engine::Input::GetAxis("KQOrbitalHorPad"), ver = Engine::Input::GetAxis("KQOrbitalVertPad");
    // A held mouse button takes precedence over the stick.
    const bool pad = (std::fabs(hor) > 0.2f || std::fabs(ver) > 0.2f) && !mouse;
    if (pad) {
        xRot -= dt * ver * camSpeedGamepad * (invertPadScrollHorAxis ? -1.0f : 1.0f);
        yRot += dt * hor * camSpeedGamepad * (invertPadScrollVerAxis ? -1.0f : 1.0f);
        timer = 0.0f;
        isAutoModeEnable = false;
    }
    isGamePadPressed = pad;
    Zoom(GamepadZoomValue(), dt);
    // Rotation
    currentXRot = Math::Clamp(WrapPitchOnce(currentXRot + xRot), MinXLimit, MaxXLimit);
    currentYRot = Math::Clamp(currentYRot + yRot, MinYLimit, MaxYLimit);
    ApplyRotation();
    // During the sweep yRot is set afresh each frame, so the velocities decay only outside it.
    if (!isAutoModeEnable) {
        const float fraction = Math::Clamp01(dt * DampSpeed);
        xRot = Decay(xRot, fraction);
        yRot = Decay(yRot, fraction);
    }
    // Sweep
    if (mouse || pad || !AutoRotation) return;
    // Mouse and gamepad input reset the timer, so the sweep starts only after WaitBeforeAutoMode
    // seconds without any.
    if (timer < WaitBeforeAutoMode) timer += dt;
    if (timer > WaitBeforeAutoMode) {
        isAutoModeEnable = true;
        // The exact comparison works because the clamp above returns the limit itself; the sweep
        // turns round there.
        if (currentYRot == MinYLimit) multiplier = 1.0f;
        else if (currentYRot == MaxYLimit) multiplier = -1.0f;
        yRot = multiplier * dt * AutoMoveSpeed;
        currentYRot += yRot;
        // Pitch eases to its sweep value at 2 degrees a second.
        currentXRot = Math::MoveTowards(currentXRot, targetAutoMoveXPos, 2.0f * dt);
    }
}

// Blends from the current angles and zoom to the goal, whose z is a positive distance. From z -4
// to a goal of 6, halfway gives -4 + (-6 + 4) * 0.5 = -5.
Engine::Routine OrbitalCam::Glide(Engine::Vector3 goal, bool wrapPitch) {
    allowsCameraMovement = false;
    Engine::Transform* cam = Cam.Get();
    const float z0 = cam ? cam->LocalPosition().z : 0.0f;
    const float pitch0 = currentXRot, yaw0 = currentYRot;
    float t = 0.0f;
    while (t < 1.0f) {
        co_await Engine::Wait::NextFrame();
        t += Engine::Time::deltaTime() / kGlideSeconds;
        // Holding the timer at zero makes the idle wait for the sweep begin after the glide.
        timer = 0.0f;
        // The last step can carry t past 1; the clamp keeps the blend from going beyond the goal.
        const float e = Math::Clamp01(SpecialPosCurve.Evaluate(t));
        currentXRot = pitch0 + (goal.x - pitch0) * e;
        if (wrapPitch) currentXRot = WrapPitchOnce(currentXRot);
        currentYRot = yaw0 + (goal.y - yaw0) * e;
        if (Engine::Transform* c = Cam.Get()) {
            Engine::Vector3 p = c->LocalPosition();
            p.z = z0 + (-goal.z - z0) * e;
            c->SetLocalPosition(p);
        }
        ApplyRotation();
    }
    allowsCameraMovement = true;
}

void GarageCam::OnEnable() {
    if (isAvailable) StartRoutine(Loop());
}

// currentTextTarget is kept, so enabling again resumes from the last point reached.
void GarageCam::OnDisable() { StopAllRoutines(); }

Engine::Routine GarageCam::Loop() {
    // Enabled as its scene is built, before its points are given: the loop waits for them.
    while (posList.empty()) co_await Engine::Wait::NextFrame();
    while (!posList.empty()) {
        const std::size_t n = posList.size();
        // The list may have changed since the last leg, so an index that no longer fits starts
        // again at the first point.
        if (currentTextTarget < 0 || static_cast<std::size_t>(currentTextTarget) >= n) currentTextTarget = 0;
        // An object already set is kept; movingObject decides only when there is none.
        if (!objToMove) objToMove = movingObject == MovingObject::Target ? target : Camera;
        // With three points, 2 leads back to 0; a single point leads to itself and the object
        // stays there.
        const std::size_t from = static_cast<std::size_t>(currentTextTarget), to = (from + 1) % n;
        float t = 0.0f;
        while (t < 1.0f) {
            // A leg without a length is taken in one frame.
            t = durationBetweenTwoPoints > 0.0f ? t + Engine::Time::deltaTime() / durationBetweenTwoPoints : 1.0f;
            Engine::Transform* a = posList[from].Get();
            Engine::Transform* b = posList[to].Get();
            if (Engine::Transform* moving = objToMove.Get(); moving && a && b)
                moving->SetPosition(Engine::Vector3::Lerp(a->Position(), b->Position(), Math::Clamp01(animCurve.Evaluate(t))));
            // Aimed after the move, so the camera faces the target from this frame's positions,
            // whichever of the two is moving.
            if (Engine::Transform* cam = Camera.Get(); cam && target) cam->LookAt(*target);
            co_await Engine::Wait::NextFrame();
        }
        currentTextTarget = static_cast<int>(to);
    }
}

} // namespace Arcade
