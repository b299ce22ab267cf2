/*
 * Keeps the camera on a sphere around rotationCenter, described by currentDirection and
 * currentElevation in degrees and by currentDistance. Touches and setters change these numbers,
 * and the camera's position is then computed from them. CenterVinylOnScreen instead moves the
 * transform directly with tweens, so the first move of a drag reads the numbers back from where
 * the camera really is. Touches are handled in LateUpdate while canMove is set.
 */
#include "paint/screens/VinylCameraController.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Ease.h"
#include "engine/render/Screen.h"
#include "engine/render/Tweens.h"
#include "engine/render/TweenShortcuts.h"
#include "engine/render/VirtualCamera.h"
#include "garage/VinylStand.h"
#include "garage/cameras/CameraRotation.h"
#include "paint/VinylLayer.h"
#include "paint/screens/VinylScreenView.h"

namespace Game::Core::Camera {

namespace {
using Engine::Math;
using Engine::Vector3;

// Vectors shorter than 0.00001 become zero instead of being divided by a length near zero.
// Elevation and Direction then both give 0.
Vector3 SafeNormalized(Vector3 v) { return v.Magnitude() < 0.00001f ? Vector3{} : v / v.Magnitude(); }
// The vector points from the camera to the centre, so a camera above the centre has a negative y
// and gets a positive elevation: y = -0.5 gives 30 degrees. The clamp keeps a rounding error just
// past 1 from turning the arcsine into NaN.
float Elevation(Vector3 u) { return Math::Asin(Math::Clamp(-u.y, -1.0f, 1.0f)) * Math::Rad2Deg; }
float Direction(Vector3 u) { return Math::Atan2(u.x, u.z) * Math::Rad2Deg; }
} // namespace

Vector3 VinylCameraController::ViewVector(float direction, float elevation) {
    return Engine::Quaternion::Euler(elevation, direction, 0.0f) * Vector3::forward;
}

Engine::Transform* VinylCameraController::Camera() const {
    Engine::VirtualCamera* camera = virtualCamera.Get();
    return camera != nullptr ? &camera->GetTransform() : nullptr;
}

// Stores the angles as given, without limits, so callers clamp the elevation first if they need
// it. The up offset lifts both the camera and the point it looks at, which keeps the line of sight
// at exactly these angles.
void VinylCameraController::SetDirectionAndElevation(float direction, float elevation) {
    currentDirection = direction;
    currentElevation = elevation;
    Engine::Transform* cam = Camera();
    if (cam == nullptr) return;
    const Vector3 c = rotationCenter + Vector3{0.0f, rotationCenterUpOffset, 0.0f};
    cam->SetPosition(c - ViewVector(direction, elevation) * currentDistance);
    cam->LookAt(c);
}

void VinylCameraController::UpdateRotationCenter() {
    // Without a screen, a stand or a current vinyl, the centre stays at the world origin.
    rotationCenter = {};
    if (Client::VinylScreenView* screen = vinylScreenView.Get())
        if (Client::VinylStand* stand = screen->VinylStand())
            if (Game::Core::Vinyls::VinylLayer* layer = stand->CurrentVinyl()) rotationCenter = layer->GetTransform().Position();
}

void VinylCameraController::UpdateCameraPosition() {
    Engine::Transform* cam = Camera();
    if (cam == nullptr) return;
    // The position is measured from the unlifted centre; the up offset applies just to the point
    // looked at.
    cam->SetPosition(rotationCenter - ViewVector(currentDirection, currentElevation) * currentDistance);
    cam->LookAt(rotationCenter + Vector3{0.0f, rotationCenterUpOffset, 0.0f});
}

// A positive value moves the camera closer: from a distance of 5, a zoom of 1 gives 4, and the
// limits of 2 and 10 stop it there.
void VinylCameraController::ApplyZoom(float f) { SetCameraDistance(currentDistance - f); }
void VinylCameraController::SetCameraDistance(float d) {
    currentDistance = Math::Clamp(d, minDistance, maxDistance);
    UpdateCameraPosition();
}
void VinylCameraController::SetCameraAngles(float direction, float elevation) {
    currentDirection = direction;
    currentElevation = Math::Clamp(elevation, minElevationAngle, maxElevationAngle);
    UpdateCameraPosition();
}
void VinylCameraController::FocusOnVinyl(Vector3 p) {
    rotationCenter = p;
    UpdateCameraPosition();
}
void VinylCameraController::SmoothMoveToPosition(Vector3 p, float) { FocusOnVinyl(p); }
void VinylCameraController::SyncWithVinylPosition() {
    UpdateRotationCenter();
    UpdateCameraPosition();
}
void VinylCameraController::SetCanMove(bool value) {
    canMove = value;
    // The camera may be moved by other means while touch is off, so the next drag must read its
    // angles from the transform again.
    if (!value) isFirstMovement = true;
}

void VinylCameraController::CenterVinylOnScreen() {
    Client::VinylScreenView* screen = vinylScreenView.Get();
    Client::VinylStand* stand = screen != nullptr ? screen->VinylStand() : nullptr;
    Game::Core::Vinyls::VinylLayer* layer = stand != nullptr ? stand->CurrentVinyl() : nullptr;
    Engine::Transform* cam = Camera();
    if (layer == nullptr || cam == nullptr) return;
    const Vector3 at = layer->GetTransform().Position();
    rotationCenter = at;
    // The camera goes animationDistance behind the decal along its forward axis and up by the
    // offset, then turns to the decal itself. With the default 5 and 0.5 and a level decal, it
    // ends up looking down by about 5.7 degrees.
    const Vector3 target = at + Vector3{0.0f, rotationCenterUpOffset, 0.0f} - layer->GetTransform().Forward() * animationDistance;
    // Running tweens are stopped first; otherwise an older one would go on writing the same
    // transform towards its previous target.
    cameraMoveTween.Kill();
    cameraRotateTween.Kill();
    cameraMoveTween = Engine::DOMove(*cam, target, 0.8f).SetEase(Engine::Ease::OutCubic);
    const Engine::Quaternion from = cam->Rotation(), to = Engine::Quaternion::LookRotation(SafeNormalized(at - target));
    Engine::Ref<Engine::Transform> camRef(cam);
    // The getter and the setter share this progress value, and it must outlive this method because
    // the tween calls them on later frames.
    auto t = std::make_shared<float>(0.0f);
    cameraRotateTween = Engine::Tweens::To([t] { return *t; },
                                           [t, camRef, from, to](float v) {
                                               *t = v;
                                               if (Engine::Transform* c = camRef.Get()) c->SetRotation(Engine::Quaternion::Slerp(from, to, v));
                                           },
                                           1.0f, 0.8f)
                            .SetEase(Engine::Ease::OutCubic)
                            .SetTarget(this);
}

// Works out direction, elevation and distance from the camera's present place, with the decal as
// the new centre. A camera at (0, 3, -4) and a decal at the origin give direction 0, elevation
// about 36.9 and length 5. The camera itself does not move.
void VinylCameraController::SyncCoordinatesWithCurrentPosition(Vector3 decal) {
    rotationCenter = decal;
    Engine::Transform* cam = Camera();
    if (cam == nullptr) return;
    const Vector3 p = cam->Position();
    const Vector3 d = decal - p;
    const float length = d.Magnitude();
    const Vector3 u = SafeNormalized(d);
    float elevation = Elevation(u);
    currentDirection = Direction(u);
    // A camera lower than the decal plus minCameraHeightOffset gets its elevation from the height
    // it lacks. With the decal at height 1, the camera at 1.2 and 2 away horizontally, 0.3 is
    // lacking, and asin(0.3 / 2.06) gives about 8.4 degrees.
    if (p.y < decal.y + minCameraHeightOffset) {
        const float dx = p.x - decal.x, dz = p.z - decal.z;
        elevation = Math::Asin(Math::Clamp((decal.y + minCameraHeightOffset - p.y) /
                                               std::sqrt(dx * dx + dz * dz + minCameraHeightOffset * minCameraHeightOffset),
                                           -1.0f, 1.0f)) *
                    Math::Rad2Deg;
    }
    currentElevation = Math::Clamp(elevation, minElevationAngle, maxElevationAngle);
    // Differences of up to 0.5 are ignored: with a current distance of 5, a measured 5.3 leaves 5,
    // while 6 replaces it.
    if (std::fabs(length - currentDistance) > 0.5f) currentDistance = length;
}

// Unlike the method above, this keeps the stored rotationCenter, which must already be right, and
// takes the measured distance exactly.
void VinylCameraController::SyncCoordinatesWithCurrentCameraPosition() {
    Engine::Transform* cam = Camera();
    if (cam == nullptr) return;
    const Vector3 d = rotationCenter - cam->Position();
    const Vector3 u = SafeNormalized(d);
    currentElevation = Math::Clamp(Elevation(u), minElevationAngle, maxElevationAngle);
    currentDirection = Direction(u);
    currentDistance = d.Magnitude();
}

void VinylCameraController::ProcessTouches(const std::vector<Engine::Touch>& touches) {
    if (touches.size() == 1) {
        const Engine::Touch& touch = touches.front();
        if (touch.phase == Engine::TouchPhase::Began) {
            // Decided once, when the finger lands, and kept for the whole gesture, so a drag that
            // starts on a button and slides off it does not orbit the camera.
            isInteractingWithUI = CameraRotation::IsTouchOverInterface(touch);
            isFirstMovement = true;
        }
        if (isInteractingWithUI || touch.phase != Engine::TouchPhase::Moved) return;
        // Without this, the first step would start from old angles and the camera would jump if a
        // tween had moved it since.
        if (isFirstMovement) {
            SyncCoordinatesWithCurrentCameraPosition();
            isFirstMovement = false;
        }
        // Movement is taken as a share of the screen, so a drag turns equally far at any
        // resolution. The lower bound of 1 prevents a division by zero.
        const float w = static_cast<float>(std::max(1, Engine::Screen::Width()));
        const float h = static_cast<float>(std::max(1, Engine::Screen::Height()));
        // With a sensitivity of 1.5, a drag across half the width turns the camera by 270 degrees.
        // The direction is not wrapped and may go beyond 360.
        const float direction = currentDirection + rotationSensitivity * (touch.deltaPosition.x / w) * 360.0f;
        // The full height stands for the elevation range times the sensitivity. With limits of 4
        // and 70, a deltaPosition.y of a tenth of the height lowers the elevation by 1.5 * 66 *
        // 0.1 = 9.9 degrees.
        const float elevation = Math::Clamp(currentElevation + rotationSensitivity * -std::fabs(maxElevationAngle - minElevationAngle) *
                                                                   (touch.deltaPosition.y / h),
                                            minElevationAngle, maxElevationAngle);
        SetDirectionAndElevation(direction, elevation);
        return;
    }
    if (touches.size() == 2) {
        const Engine::Touch& a = touches[0];
        const Engine::Touch& b = touches[1];
        if (CameraRotation::IsTouchOverInterface(a) || CameraRotation::IsTouchOverInterface(b)) return;
        const float now = (a.position - b.position).Magnitude();
        // Subtracting each finger's delta gives where it was before, so no state has to be kept
        // between frames. Fingers spreading from 200 to 300 pixels apart bring the camera 1 unit
        // closer at the default sensitivity.
        const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Magnitude();
        currentDistance = Math::Clamp(currentDistance - (now - before) * zoomSensitivity, minDistance, maxDistance);
        UpdateCameraPositionBasedOnCurrentCoords();
        return;
    }
    // Reached with no touches or with three or more; the interface mark from the last
    // single-finger gesture ends here.
    isInteractingWithUI = false;
}

void VinylCameraController::OnEnable() {
    if (!virtualCamera) virtualCamera = GetComponent<Engine::VirtualCamera>();
    SetDirectionAndElevation(_directionValue, _elevationValue);
    // A positive _posY replaces the computed height. It is applied after the camera has been
    // turned, so the rotation stays that of the computed position.
    if (_posY > 0.0f)
        if (Engine::Transform* cam = Camera()) cam->SetPosition({cam->Position().x, _posY, cam->Position().z});
}

void VinylCameraController::Start() {
    if (!virtualCamera) virtualCamera = GetComponent<Engine::VirtualCamera>();
    if (!vinylScreenView) vinylScreenView = GetSceneObject().GetWorld().FindInScene<Client::VinylScreenView>(true);
    UpdateRotationCenter();
    UpdateCameraPosition();
}

void VinylCameraController::LateUpdate() {
    if (canMove) ProcessTouches(Engine::Input::Touches());
}

void VinylCameraController::OnDisable() {
    // The tweens would otherwise keep moving the camera after this component has been switched
    // off.
    cameraMoveTween.Kill();
    cameraRotateTween.Kill();
}

} // namespace Game::Core::Camera
