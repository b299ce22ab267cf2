/*
 * Sets up and drives the camera rig of a car. CameraSelector finds the rig with the car's player
 * number, binds it through InitCamera and runs the functions listed for a view; SetCameraView
 * passes a preset on to CarF::NewCameraView. From then on PhysicsStep turns the rig, places it and
 * adjusts its field of view in fixed steps, unless the view is fixed to its target. Two flags
 * order a view change: the selector's IsProcessDone admits one at a time, and IsSubProcessDone
 * holds the next function back until the last has finished.
 */
#include "arcade/vehicles/camera/ChaseCamera.h"

#include <cmath>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/vehicles/car/CarSide.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

using Engine::Math;
using Engine::Quaternion;
using Engine::Vector3;

namespace {
int Players() { return InfoRememberMainMenuSelection::Selection().HowManyPlayer; }
} // namespace

// --- the rig ---

bool CarF::InitCamera(Engine::SceneObject& vehicle) {
    rb = Engine::Ref<Engine::Rigidbody>(vehicle.GetComponent<Engine::Rigidbody>());
    carSide = Engine::Ref<CarSide>(vehicle.GetComponent<CarSide>());
    carState = Engine::Ref<CarState>(vehicle.GetComponent<CarState>());
    vehicleInfo = Engine::Ref<VehicleInfo>(vehicle.GetComponent<VehicleInfo>());
    // The camera is looked for on the first child of the Pivot's first child.
    Engine::Transform* holder = Pivot && Pivot->ChildCount() > 0 ? Pivot->GetChild(0) : nullptr;
    Engine::Transform* camObj = holder && holder->ChildCount() > 0 ? holder->GetChild(0) : nullptr;
    cam = Engine::Ref<Engine::Camera>(camObj ? camObj->GetSceneObject().GetComponent<Engine::Camera>() : nullptr);
    // A rig without its camera still follows; only the field of view has nothing to widen.
    if (cam) fieldOfViewRef = cam->FieldOfView();
    IsInitDone = true;
    return true;
}

// The second car counts as a player only in a two-player game. A car without VehicleInfo gets -1
// and passes only when forced or marked Human.
bool CarF::IsItAPlayer() const {
    if (!IsInitDone) return false;
    if (forceIsItAPlayer) return true;
    if (carState && carState->carPlayerType == CarState::CarPlayerType::Human) return true;
    const int number = vehicleInfo ? vehicleInfo->playerNumber : -1;
    return number == 0 || (number == 1 && Players() == 2);
}

void CarF::NewCameraView(const CamPreset& preset) {
    IsProcessDone = false;
    IsCamFixed = preset.IsCamFixed;
    target = preset.Target;
    lookAtTarget = preset.LookAtTarget;
    refdistance = preset.DistanceToTarget;
    refHeight = preset.HeightToTarget;
    rotationDamping = preset.RotationDamp;
    heightDamping = preset.HeightDamp;
    rotSpeed = preset.SpeedRot;
    IsCamViewTransitionSmoothed = preset.SmoothTransition;
    SmoothSpeed = preset.SmoothSpeedView;
    // Without smoothing the distance and height jump to the preset. With it PositionRule moves
    // them there, so going from 4 to 6 at a speed of 4 takes half a second.
    if (!IsCamViewTransitionSmoothed) {
        distance = refdistance;
        height = refHeight;
    }
    Engine::Transform& t = GetTransform();
    if (IsCamFixed && target) {
        // Parented with zero offsets, the rig is carried by the target, and PhysicsStep leaves it
        // alone.
        t.SetParent(target.Get(), true);
        if (Pivot) Pivot->SetLocalPosition({});
        t.SetLocalPosition({});
        t.SetLocalRotation(Quaternion::identity);
    } else {
        t.SetParent(nullptr, true);
        if (!IsCamViewTransitionSmoothed && target) {
            // With a zero dt the heading does not turn, so the first placement uses the old one.
            // Facing the look-at target from there changes the heading, and the second placement
            // puts the rig at its full distance along the new one.
            t.SetPosition(PositionRule(false, 0.0f));
            RotationRule(false, 0.0f);
            t.SetPosition(PositionRule(false, 0.0f));
        }
    }
    IsProcessDone = true;
}

Vector3 CarF::PositionRule(bool damped, float dt) {
    Engine::Transform& t = GetTransform();
    wantedRotationAngle = target->EulerAngles().y;
    if (IsCamViewTransitionSmoothed) height = Math::MoveTowards(height, refHeight, dt * SmoothSpeed);
    const float wantedHeight = target->Position().y + height;
    currentRotationAngle = t.EulerAngles().y;
    currentRotationAngle += Math::DeltaAngle(currentRotationAngle, wantedRotationAngle) * Math::Clamp01(rotationDamping * dt);
    // The clamp keeps a long step from overshooting the wanted height.
    const float currentHeight = damped ? Math::Lerp(t.Position().y, wantedHeight, Math::Clamp01(heightDamping * dt)) : wantedHeight;
    if (IsCamViewTransitionSmoothed) distance = Math::MoveTowards(distance, refdistance, dt * SmoothSpeed);
    const float a = currentRotationAngle * Math::Deg2Rad;
    const Vector3 p = target->Position();
    // At heading 0 the sine is 0 and the cosine is 1, so a distance of 4 puts the rig 4 units back
    // along z.
    return {p.x - std::sin(a) * distance, currentHeight, p.z - std::cos(a) * distance};
}

void CarF::RotationRule(bool damped, float dt) {
    if (!lookAtTarget) return;
    Engine::Transform& t = GetTransform();
    const Vector3 dir = lookAtTarget->Position() - t.Position();
    // So short a direction gives no usable heading, so the rotation stays as it is.
    if (dir.SqrMagnitude() < 1e-10f) return;
    const Quaternion goal = Quaternion::LookRotation(dir);
    if (!damped) {
        t.SetRotation(goal);
        return;
    }
    bool obstacle = false;
    if (carSide)
        for (const auto& w : carSide->wheelsList) obstacle = obstacle || w.isObstacle;
    // An obstacle at any wheel halves the turning: with rotSpeed 15 and a step of 0.02 s the
    // fraction is 0.3, or 0.15 with an obstacle.
    t.SetRotation(Quaternion::Slerp(t.Rotation(), goal, (obstacle ? 0.5f : 1.0f) * dt * rotSpeed));
}

void CarF::FollowStep(float dt) {
    if (b_Pause || !target) return;
    // A speed of 60 gives 1 and 30 gives 0.5; the pivot curves are read at this ratio.
    speedRatio = rb ? rb->Velocity().Magnitude() / 60.0f : 0.0f;
    Vector3 goal = offsetCamPosition.empty() ? Vector3() : offsetCamPosition[0];
    float rate = 0.2f;
    if (carState) {
        // Offset 0 serves forward driving and straight reversing, while 1 and 2 serve reversing to
        // the left and to the right. The target drifts there at 0.2 units a second in reverse and
        // at 1 in any other direction.
        if (carState->carDirection != CarState::CarDirection::Backward) {
            rate = 1.0f;
        } else if (offsetCamPosition.size() >= 3) {
            if (carState->steeringDir == CarSteeringDirection::Left) goal = offsetCamPosition[1];
            else if (carState->steeringDir == CarSteeringDirection::Right) goal = offsetCamPosition[2];
        }
    }
    target->SetLocalPosition(Vector3::MoveTowards(target->LocalPosition(), goal, rate * dt));
    if (!IsProcessDone) return;
    // Turning comes first because PositionRule takes its heading from the rotation just set.
    RotationRule(true, dt);
    Engine::Transform& t = GetTransform();
    t.SetPosition(Vector3::Lerp(t.Position(), PositionRule(true, dt), Math::Clamp01(dt * smoothSpeed)));
}

void CarF::FieldOfViewStep(float dt) {
    if (!isFOVSpeedEffectEnabled || !rb || !cam) return;
    // With the defaults, two players above a speed of 5 aim for 60 - 15 + 5 = 50 degrees, reached
    // from 60 in two seconds at 5 degrees a second.
    float goal = fieldOfViewRef;
    if (Players() == 2) goal += offset2P_FOV;
    if (rb->Velocity().Magnitude() > 5.0f) goal += increaseFOVWhenVehicleAccelerate;
    cam->SetFieldOfView(Math::MoveTowards(cam->FieldOfView(), goal, dt * changeFOVSpeed));
}

void CarF::PhysicsStep() {
    if (IsCamFixed || !IsInitDone || !IsItAPlayer()) return;
    const float dt = Engine::Time::fixedDeltaTime();
    FollowStep(dt);
    FieldOfViewStep(dt);
}

void CarF::UpdateCamDistanceDependingSpeedAxisZ() {
    if (IsCamFixed || !Pivot) return;
    Vector3 p = Pivot->LocalPosition();
    p.z = -CamDistanceDependingSpeedAxisZ.Evaluate(speedRatio);
    Pivot->SetLocalPosition(p);
}

void CarF::UpdateCamDistanceDependingSpeedAxisY() {
    if (IsCamFixed || !Pivot) return;
    Vector3 p = Pivot->LocalPosition();
    p.y = -CamDistanceDependingSpeedAxisY.Evaluate(speedRatio);
    Pivot->SetLocalPosition(p);
}

// --- presets ---

void VehicleCamPreset::SetCameraView(int n, CameraSelector& cameraSelector) {
    cameraSelector.IsSubProcessDone = false;
    if (PlayerCamera && n >= 0 && n < static_cast<int>(PresetList.size())) PlayerCamera->NewCameraView(PresetList[static_cast<std::size_t>(n)]);
    // Set even when the index was out of range or no rig is bound; otherwise ApplyRoutine would go
    // on waiting.
    cameraSelector.IsSubProcessDone = true;
}

// --- the selector ---

void CameraSelector::OnCreate() { Engine::MethodRegistry::Register("bInitCamSystem", &CameraSelector::bInitCamSystem); }

void CameraSelector::OnDestroy() {
    // The key handler captures this selector, so the subscription must end before the selector
    // does.
    if (keySubscription_) VehicleSide::Get().Unsubscribe(keySubscription_);
    keySubscription_ = 0;
}

std::string CameraSelector::PreferenceKey() const {
    const int number = vehicleInfo ? vehicleInfo->playerNumber : -1;
    return number == 0 ? "CamP1" : number == 1 ? "CamP2" : "";
}

// Meant to be polled: the first call starts the routine, and later ones return false until it has
// ended. The call that then finds it done clears b_InitInProgress, so a further call starts over.
bool CameraSelector::bInitCamSystem() {
    if (!b_InitInProgress) {
        b_InitDone = false;
        b_InitInProgress = true;
        StartRoutine(InitRoutine());
        return b_InitDone;
    }
    if (!b_InitDone) return false;
    b_InitInProgress = false;
    return true;
}

Engine::Routine CameraSelector::InitRoutine() {
    vehicleInfo = Engine::Ref<VehicleInfo>(GetComponent<VehicleInfo>());
    VehicleCamPreset* presets = GetComponent<VehicleCamPreset>();
    const int number = vehicleInfo ? vehicleInfo->playerNumber : -1;
    if ((number == 0 || number == 1) && !PlayerViewList.empty()) {
        for (CarF* rig : Engine::Object::FindAllInScene<CarF>(false)) {
            if (rig->PlayerID != number) continue;
            // The preset component must know its rig before a view is applied below, because
            // SetCameraView reaches no camera without it.
            if (presets) presets->PlayerCamera = Engine::Ref<CarF>(rig);
            Engine::Ref<CarF> r(rig);
            // The wait also ends when the rig is destroyed, since InitCamera could then no longer
            // be called on it.
            co_await Engine::Wait::Until([this, r] { return !r || r->InitCamera(GetSceneObject()); });
            const std::string key = PreferenceKey();
            if (Engine::Preferences::HasKey(key)) defaultPreset = Engine::Preferences::GetInt(key);
            else Engine::Preferences::SetInt(key, defaultPreset);
            // A stored index may no longer fit the list: 5 with three views falls back to 0.
            if (defaultPreset < 0 || defaultPreset >= static_cast<int>(PlayerViewList.size())) defaultPreset = 0;
            CallCorvuEvents(PlayerViewList[static_cast<std::size_t>(defaultPreset)]);
            selectedPreset = defaultPreset;
        }
    }
    if (number >= 0 && number < Players())
        keySubscription_ = VehicleSide::Get().SubscribeKeyDown(number, KQInputKeyCameraView, [this] { OnCameraViewKey(); });
    b_InitDone = true;
}

void CameraSelector::OnCameraViewKey() {
    // A key press during a running view change is dropped, not queued.
    if (!IsProcessDone || PlayerViewList.empty()) return;
    if (PauseManager::instance && PauseManager::instance->Bool_IsGamePaused) return;
    if (InfoPlayerKQ::instance && !InfoPlayerKQ::instance->b_IsAvailableToDoSomething) return;
    const int count = static_cast<int>(PlayerViewList.size());
    const auto bypassed = [this](int view) {
        return view >= 0 && view < static_cast<int>(CamList.size()) && CamList[static_cast<std::size_t>(view)].bypassThisCam;
    };
    // One full cycle at most: with every view bypassed the view stays as it is.
    int next = selectedPreset;
    bool found = false;
    for (int i = 0; i < count; ++i) {
        // With three views and view 2 shown, 0 is tried first, then 1, and 2 itself last.
        next = (next + 1) % count;
        if (!bypassed(next)) {
            found = true;
            break;
        }
    }
    if (!found) {
        Engine::Debug::LogWarning("[CameraSelector] Every camera view is bypassed");
        return;
    }
    selectedPreset = next;
    CallCorvuEvents(PlayerViewList[static_cast<std::size_t>(selectedPreset)]);
    const std::string key = PreferenceKey();
    if (!key.empty()) Engine::Preferences::SetInt(key, selectedPreset);
}

void CameraSelector::CallCorvuEvents(int iD) {
    if (!IsProcessDone || iD < 0 || iD >= static_cast<int>(CamList.size())) return;
    IsProcessDone = false;
    StartRoutine(ApplyRoutine(iD));
}

Engine::Routine CameraSelector::ApplyRoutine(int iD) {
    // This is a copy, so a change to CamList during the waits cannot disturb the loop.
    const auto events = CamList[static_cast<std::size_t>(iD)].corvuEventsList;
    for (const auto& e : events) {
        if (e) e(*this);
        co_await Engine::Wait::Until([this] { return IsSubProcessDone; });
    }
    IsProcessDone = true;
}

} // namespace Arcade
