/*
 * Each late update reads the touches: one finger turns the camera, two change its distance, and
 * any other count switches the interface raycaster back on. Direction, elevation and distance are
 * stored, and the camera transform is rebuilt from them. Code that moves the transform by other
 * means therefore needs SyncCameraCoordinates, or the next ordinary drag starts from the old
 * angles. When no virtual camera is set, the component moves its own object.
 */
#include "garage/cameras/ManualVircamControl.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"
#include "garage/cameras/IPresetCameraView.h"

using Engine::Math;
using Engine::Vector3;

Engine::Transform& ManualVircamControl::CameraTransform() const {
    if (Engine::VirtualCamera* camera = virtualCamera.Get()) return camera->GetTransform();
    return GetTransform();
}

Vector3 ManualVircamControl::GetRotationCenterWithOffset(Vector3 center) const {
    return center + Vector3::up * rotationCenterUpOffset;
}

void ManualVircamControl::SetDirectionAndElevation(float direction, float elevation) {
    const Vector3 v = CameraRotation::DirectionVector(direction, elevation);
    const Vector3 c = GetRotationCenterWithOffset();
    // The vector points from the camera to the centre, hence the minus. The floor below raises
    // only the height, and LookAt comes after it so the camera still faces the centre; the stored
    // angles remain the requested ones.
    Vector3 position = c - v * m_distanceFromCenter;
    if (disableNegativeElevation && position.y < CameraRotation::MinHeight) position.y = CameraRotation::MinHeight;
    Engine::Transform& t = CameraTransform();
    t.SetPosition(position);
    t.LookAt(c);
    m_currentCoord = {direction, elevation};
}

void ManualVircamControl::SetRotationCenter(Vector3 center) {
    m_rotationCenter = center;
    UpdateCameraPositionBasedOnCurrentCoords();
}

void ManualVircamControl::SetDistanceFromCenter(float distance) {
    m_distanceFromCenter = Math::Clamp(distance, distanceFromCenterMin, m_distanceFromCenterMax);
}

void ManualVircamControl::ApplyZoom(float amount) {
    // A positive amount brings the camera closer: distance 6 and amount 0.5 give 5.5.
    m_distanceFromCenter = Math::Clamp(m_distanceFromCenter - amount, distanceFromCenterMin, m_distanceFromCenterMax);
    UpdateCameraPositionBasedOnCurrentCoords();
}

void ManualVircamControl::UpdateCameraPositionBasedOnCurrentCoords() {
    const Vector3 v = CameraRotation::DirectionVector(m_currentCoord.direction, m_currentCoord.elevation);
    Engine::Transform& t = CameraTransform();
    t.SetPosition(m_rotationCenter - v * m_distanceFromCenter);
    t.LookAt(GetRotationCenterWithOffset());
}

// Raises both the position and the look point by the centre offset, and applies no height floor.
void ManualVircamControl::UpdateCameraPosition() {
    const Vector3 v = CameraRotation::DirectionVector(m_currentCoord.direction, m_currentCoord.elevation);
    const Vector3 c = GetRotationCenterWithOffset();
    Engine::Transform& t = CameraTransform();
    t.SetPosition(c - v * m_distanceFromCenter);
    t.LookAt(c);
}

// Inverts the placement: distance and angles are recovered from where the camera stands. A unit
// vector of (0, -0.5, 0.866) towards the centre gives direction 0 and elevation 30. The distance
// is stored unclamped, so the next zoom may pull it into range.
void ManualVircamControl::SyncCameraCoordinates() {
    const Vector3 c = GetRotationCenterWithOffset();
    const Vector3 p = CameraTransform().Position();
    const float r = Vector3::Distance(c, p);
    // A camera sitting on the centre has no direction; the zero vector avoids a division by zero
    // and yields zero angles.
    const Vector3 u = r <= 1e-5f ? Vector3::zero : (c - p) / r;
    m_distanceFromCenter = r;
    m_currentCoord = {std::atan2(u.x, u.z) * Math::Rad2Deg, std::asin(-u.y) * Math::Rad2Deg};
}

void ManualVircamControl::DisableUIRaycast() {
    if (Engine::Component* raycaster = m_uiRaycaster.Get()) raycaster->SetEnabled(false);
}

void ManualVircamControl::EnableUIRaycast() {
    if (Engine::Component* raycaster = m_uiRaycaster.Get()) raycaster->SetEnabled(true);
}

// Every enabling starts again from the configured angles. A positive _posY then replaces just the
// height, after the camera has been aimed, so the stored angles do not reflect it.
void ManualVircamControl::OnEnable() {
    SetDirectionAndElevation(_directionValue, _elevationValue);
    if (_posY > 0.0f) {
        Engine::Transform& t = CameraTransform();
        Vector3 position = t.Position();
        position.y = _posY;
        t.SetPosition(position);
    }
}

void ManualVircamControl::Start() {
    // The vinyl camera waits for the vinyl manipulator to let it move.
    if (!IsVinylCamera) CanMove = true;
}

void ManualVircamControl::LateUpdate() {
    if (!CanMove) return;
    const int count = Engine::Input::TouchCount();
    if (count == 1) {
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        // Where the finger lands decides for the whole gesture: one that began on the interface
        // stays ignored even after sliding off it, until a new touch begins or the touch count is
        // neither one nor two.
        if (touch.phase == Engine::TouchPhase::Began) {
            m_isInteractingWithUI = CameraRotation::IsTouchOverInterface(touch);
            m_wasTouchingUI = m_isInteractingWithUI;
            if (m_isInteractingWithUI) return;
        } else if (m_isInteractingWithUI) {
            return;
        }
        Drag(touch);
    } else if (count == 2) {
        const Engine::Touch a = Engine::Input::GetTouch(0);
        const Engine::Touch b = Engine::Input::GetTouch(1);
        if (CameraRotation::IsTouchOverInterface(a) || CameraRotation::IsTouchOverInterface(b)) return;
        DisableUIRaycast();
        // Subtracting the deltas gives last frame's finger positions. Fingers that spread from 200
        // to 300 pixels apart at zoom speed 0.01 shorten the distance by 1, say from 6 to 5.
        const float previous = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Magnitude();
        const float current = (a.position - b.position).Magnitude();
        m_distanceFromCenter = Math::Clamp(m_distanceFromCenter - (current - previous) * m_zoomSpeed,
                                            distanceFromCenterMin, m_distanceFromCenterMax);
        UpdateCameraPositionBasedOnCurrentCoords();
    } else {
        // Also reached with three or more fingers, not just when the screen is released.
        m_isInteractingWithUI = false;
        m_wasTouchingUI = false;
        EnableUIRaycast();
    }
}

void ManualVircamControl::Drag(const Engine::Touch& touch) {
    // A finger resting on the screen does not move this camera.
    if (touch.phase != Engine::TouchPhase::Moved) return;
    DisableUIRaycast();
    const Engine::Vector2 d = touch.deltaPosition;
    if (IsVinylCamera && m_decalPosition.has_value()) {
        TurnAroundDecal(*m_decalPosition, d);
    } else {
        const CameraRotation::SphCoord to =
            CameraRotation::Dragged(m_currentCoord, d, rotationSensitivity, minElevationAngle, maxElevationAngle);
        SetDirectionAndElevation(to.direction, to.elevation);
    }
    SwitchOffPresetCameras();
}

// Orbits the decal at the camera's present distance from it. The angles are measured from the
// transform because the stored ones may refer to the car's centre instead.
void ManualVircamControl::TurnAroundDecal(Vector3 q, Engine::Vector2 d) {
    Engine::Transform& t = CameraTransform();
    const Vector3 p = t.Position();
    const Vector3 toDecal = q - p;
    const float r = toDecal.Magnitude();
    const Vector3 u = r <= 1e-5f ? Vector3::zero : toDecal / r;
    float yaw = std::atan2(u.x, u.z) * Math::Rad2Deg;
    float pitch = std::asin(-u.y) * Math::Rad2Deg;
    // With sensitivity 1.5 and a range of 4 to 70, a drag of a tenth of the screen height changes
    // the pitch by 1.5 * -66 * 0.1 = -9.9 degrees before clamping; a tenth of the width turns the
    // yaw by 54.
    pitch = Math::Clamp(pitch + rotationSensitivity * -Math::Abs(maxElevationAngle - minElevationAngle) *
                                     (d.y / static_cast<float>(Engine::Screen::Height())),
                         minElevationAngle, maxElevationAngle);
    yaw += rotationSensitivity * (d.x / static_cast<float>(Engine::Screen::Width())) * 360.0f;
    const Vector3 v = CameraRotation::DirectionVector(yaw, pitch);
    Vector3 position = q - v * r;
    if (disableNegativeElevation && position.y < CameraRotation::MinHeight) position.y = CameraRotation::MinHeight;
    t.SetPosition(position);
    if (r > 1e-5f) t.LookAt(q);
    m_currentCoord = {yaw, pitch};
}

void ManualVircamControl::SwitchOffPresetCameras() {
    for (const Engine::Ref<Engine::Component>* ref : {&_bodyPartsView, &_paintScreenView}) {
        // The cast gives null both for an unset reference and for a component that is not a preset
        // view, so one test covers the two.
        auto* view = dynamic_cast<IPresetCameraView*>(ref->Get());
        if (view == nullptr) continue;
        if (Engine::VirtualCamera* preset = view->VirtualCamera()) preset->GetSceneObject().SetActive(false);
    }
}
