/*
 * Moves, places and switches the cameras of a scene. CameraMove orbits a target from two angles
 * and a distance that input changes each frame, and DragCamera finds that orbit and turns its
 * canDrag flag on or off. CPCameraManager looks its cameras up by name at the end of its first
 * frame and then keeps one enabled at a time; TrailerCamera drives it from a trigger zone and
 * locks manual switching while the player is inside. The remaining components act once at start,
 * on a call or on a trigger.
 */
#include "ui/scene/SceneCameras.h"

#include <cstddef>

#include "engine/core/MethodRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"

namespace {
// The initializer runs during static initialization and exists for its side effect: it makes these
// methods callable by the given strings, so the strings must stay as their callers spell them.
const bool registered = [] {
    Engine::MethodRegistry::Register("EnableDrag", &DragCamera::EnableDrag);
    Engine::MethodRegistry::Register("ActivateCam", &CPCameraManager::ActivateCam);
    Engine::MethodRegistry::Register("NextCam", &CPCameraManager::NextCam);
    Engine::MethodRegistry::Register("setRandomPos", &RandomTargetPosition::setRandomPos);
    return true;
}();

constexpr float kPlayerFindDelay = 0.3f; // seconds: the player's car is placed after the camera starts
// A fixed factor, not the frame time: a touch moving 10 units at xSpeed 175 turns the camera 10 *
// 175 * 0.02 = 35 degrees.
constexpr float kAxisStep = 0.02f;

bool IsPlayer(const Engine::Collider& other) { return other.GetSceneObject().HasTag("Player"); }

// Disables every camera before enabling the chosen one, so two are not left on together. Empty
// slots are skipped, and an index past the end leaves all of them off.
void ShowOnly(std::vector<Engine::Ref<Engine::Camera>>& cams, std::size_t index) {
    for (auto& cam : cams)
        if (Engine::Camera* c = cam.Get()) c->SetEnabled(false);
    if (index < cams.size())
        if (Engine::Camera* c = cams[index].Get()) c->SetEnabled(true);
}
} // namespace

// --- CameraMove ---

float CameraMove::ClampAngle(float angle, float min, float max) {
    // With limits 10 and 80, -370 folds to -10 and clamps to 10.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Engine::Math::Clamp(angle, min, max);
}

void CameraMove::Start() { StartRoutine(StartSteps()); }

Engine::Routine CameraMove::StartSteps() {
    const Engine::Vector3 angles = GetTransform().EulerAngles();
    // The names cross over: x holds the turn about the y axis, y the tilt about the x axis.
    x = angles.y;
    y = angles.x;
    // Adds to the constraints already set, so physics cannot turn the camera against the rotation
    // Update writes.
    if (auto* body = GetComponent<Engine::Rigidbody>())
        body->SetConstraints(body->Constraints() | Engine::RigidbodyConstraints::FreezeRotation);
    co_await Engine::Wait::Seconds(kPlayerFindDelay);
    // A garage camera keeps its assigned target. Elsewhere the tagged player replaces it, and if
    // none is found Update does nothing.
    if (!isGarage) {
        Engine::SceneObject* player = Engine::SceneObject::FindWithTag("Player");
        target = player ? &player->GetTransform() : nullptr;
    }
    // Replaces the starting turn read above, along with any drag made during the wait; the tilt is
    // kept.
    x = newXValue;
}

void CameraMove::Update() {
    Engine::Transform* t = target.Get();
    // canDrag gates the whole step: while it is false the camera neither turns nor follows its
    // target.
    if (!canDrag || !t || !GetComponent<Engine::Camera>()) return;

    // The scroll step is proportional to the distance, so an axis value of -0.1 at distance 1.0
    // gives 0.9.
    distance = Engine::Math::Clamp(distance + Engine::Input::GetAxis("Mouse ScrollWheel") * distance, minDistance,
                                   maxDistance);

    const int touches = Engine::Input::TouchCount();
    if (touches == 1) {
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        if (touch.phase == Engine::TouchPhase::Moved) {
            x += touch.deltaPosition.x * xSpeed * kAxisStep;
            y -= touch.deltaPosition.y * ySpeed * kAxisStep;
        }
    } else if (touches > 1) {
        const Engine::Touch a = Engine::Input::GetTouch(0);
        const Engine::Touch b = Engine::Input::GetTouch(1);
        if (a.phase == Engine::TouchPhase::Moved || b.phase == Engine::TouchPhase::Moved) {
            curDist = (a.position - b.position).Magnitude();
            // The zoom follows how far the fingers moved this frame, its sign how their spacing changed.
            const float moved = (a.deltaPosition - b.deltaPosition).Magnitude() * pinchSpeed / 10.0f;
            distance += curDist > lastDist ? moved : -moved;
            lastDist = curDist;
        }
    }
    // Exactly two touches also orbit by the pointer axes; with three or more, only the zoom above
    // applies.
    if (touches == 2) {
        x += Engine::Input::GetAxis("Mouse X") * xSpeed * kAxisStep;
        y -= Engine::Input::GetAxis("Mouse Y") * ySpeed * kAxisStep;
    }
    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

    const Engine::Quaternion rotation = Engine::Quaternion::Euler(y, x, 0.0f);
    // Steps back from the target by the distance along the rotated view axis, then shifts by
    // yOffset on the world's vertical.
    const Engine::Vector3 desired =
        rotation * Engine::Vector3(0.0f, 0.0f, -distance) + t->Position() + Engine::Vector3(0.0f, yOffset, 0.0f);
    Engine::Transform& self = GetTransform();
    self.SetPosition(Engine::Vector3::Lerp(self.Position(), desired, static_cast<float>(cameraSpeed)));
    self.SetRotation(rotation);
}

// --- DragCamera ---

void DragCamera::EnableDrag(bool state) {
    if (CameraMove* move = cm.Get()) move->canDrag = state;
}

void DragCamera::Start() { StartRoutine(FindOrbit()); }

Engine::Routine DragCamera::FindOrbit() {
    co_await Engine::Wait::EndOfFrame();
    // An orbit assigned beforehand is kept; the search by name only fills an empty reference.
    if (!cm)
        if (Engine::SceneObject* orbit = Engine::SceneObject::Find("Camera-4-Orbit"))
            cm = orbit->GetComponent<CameraMove>();
    if (!cm) SetEnabled(false);
}

// --- MenuCamera ---

void MenuCamera::Start() {
    // Matches any scene whose name contains "Garage", with that capital letter.
    if (GetSceneObject().GetWorld().ActiveScene().Name().find("Garage") != std::string::npos)
        GetSceneObject().SetActive(false);
}

// --- CameraController ---

void CameraController::UpdateCameraPosition(const Engine::Collider& carCollider) { SetCameraTarget(carCollider); }

void CameraController::SetCameraTarget(const Engine::Collider& carCollider) {
    const Engine::Vector3 extents = carCollider.GetBounds().extents;
    // The extents are added along the world axes without the car's rotation: extents (1, 0.5, 2)
    // with offset 3 shift the camera by (3, 1.5, 6).
    GetTransform().SetPosition(carCollider.GetTransform().Position() + extents * _cameraOffset);
}

// --- CPCameraManager ---

void CPCameraManager::ActivateCam(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Cams.size()) {
        Engine::Debug::LogWarning("[Cameras] No camera " + std::to_string(index), this);
        return;
    }
    // CameraID is not changed here, so a later NextCam goes on from its own last camera.
    ShowOnly(Cams, static_cast<std::size_t>(index));
}

void CPCameraManager::NextCam() {
    if (!canChangeCamera) return;
    const int count = static_cast<int>(Cams.size());
    // Wraps after the last camera: with three, 0, 1, 2, then 0 again. An empty list gives 0, which
    // ShowOnly ignores.
    CameraID = CameraID >= count - 1 ? 0 : CameraID + 1;
    ShowOnly(Cams, static_cast<std::size_t>(CameraID));
}

void CPCameraManager::Start() {
    // Empty slots hold the places until the lookup, so each index in Cams matches the same index
    // in camerasName, even for a name that is not found.
    Cams.assign(camerasName.size(), nullptr);
    StartRoutine(FindCameras());
}

// The named cameras may be created by other objects' starts: look them up once the frame is done.
Engine::Routine CPCameraManager::FindCameras() {
    co_await Engine::Wait::EndOfFrame();
    for (std::size_t i = 0; i < camerasName.size() && i < Cams.size(); ++i) {
        Engine::SceneObject* go = Engine::SceneObject::Find(camerasName[i]);
        Cams[i] = go ? go->GetComponent<Engine::Camera>() : nullptr;
        if (!Cams[i]) Engine::Debug::LogWarning("[Cameras] No camera named \"" + camerasName[i] + "\"", this);
    }
    // A negative CameraID leaves the cameras as the scene set them.
    if (CameraID >= 0) ShowOnly(Cams, static_cast<std::size_t>(CameraID));
}

// --- TrailerCamera ---

void TrailerCamera::Start() {
    if (Engine::SceneObject* points = checkPoints.Get()) points->SetActive(false);
    manager = Engine::Object::FindInScene<CPCameraManager>();
}

void TrailerCamera::OnEnterTrigger(Engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (CPCameraManager* m = manager.Get()) {
        m->ActivateCam(cameraIndex);
        // The flag stops NextCam only; ActivateCam ignores it, so leaving the zone can still
        // switch back to camera 0.
        m->canChangeCamera = false;
    }
    if (Engine::SceneObject* points = checkPoints.Get()) points->SetActive(true);
    if (Engine::SceneObject* arrow = helpArrow.Get()) Engine::Object::Destroy(arrow);
}

void TrailerCamera::OnLeaveTrigger(Engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (CPCameraManager* m = manager.Get()) {
        m->ActivateCam(0);
        m->canChangeCamera = true;
    }
}

// --- RandomTargetPosition ---

void RandomTargetPosition::setRandomPos() {
    const float a = static_cast<float>(Engine::Random::Range(-200, 200));
    // One draw serves both axes, so -50 gives (-50, 0, -50); the height is reset to 0.
    GetTransform().SetPosition({a, 0.0f, a});
}

void RandomTargetPosition::OnEnterTrigger(Engine::Collider& other) {
    (void)other;
    Engine::Debug::Log("yes", this);
    setRandomPos();
}
