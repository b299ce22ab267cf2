/*
 * Keeps one manager registered as the race's camera service and decides which virtual camera shows
 * the watched car. UpdateTarget collects a car's camera positions, and CycleCameraIndex turns the
 * stored index into a live camera by priority. The track-side cameras are a separate mode held in
 * trackCamsActive: entering it lowers the car cameras, and Update then keeps just the nearest
 * track camera enabled. Start must have read the brain's blend time before the first mode switch,
 * because the switch overwrites it.
 */
#include "race/scene/CameraManager.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/VirtualCameraBrain.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/scene/InputManager.h"
#include "race/scene/MinimapCamera.h"
#include "race/scene/ReplaySeams.h"
#include "race/scene/TrackCameras.h"
#include "race/track/TrackLayout.h"

CameraManager* CameraManager::instance = nullptr;
RaceEvent<const CameraTarget::CameraSettings&> CameraManager::OnCameraChange;
RaceEvent<> CameraManager::OnTrackCamerasEnabled;

namespace {
constexpr CameraType kCarCameras[] = {CameraType::Follow, CameraType::Interior, CameraType::Mount};

bool ReplayRuns() {
    const RaceManager* race = RaceManager::instance;
    return race && race->raceState == RaceState::Replay;
}
} // namespace

void CameraManager::OnCreate() {
    // A later manager removes its own scene object and returns before registering, so the first
    // one stays current.
    if (instance && instance != this) {
        Engine::Object::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    IRaceCameras::SetCurrent(this);
    vircamBrain = Engine::Object::FindInScene<Engine::VirtualCameraBrain>();
    if (!vircamBrain) Engine::Debug::LogWarning("No Vircam Brain was found in the scene!", this);
    minimapCamera = Engine::Object::FindInScene<MinimapCamera>();
    trackCameras.clear();
    trackCameraDistances.clear();
    if (TrackCameras* group = Engine::Object::FindInScene<TrackCameras>()) {
        for (Engine::VirtualCamera* camera : group->GetVirtualTrackCameras()) trackCameras.emplace_back(camera);
        // Distances are pushed in the order of trackCameras, so one index serves both lists.
        // Without a layout the distances stay empty and the closest index is always 0, the first
        // track camera.
        if (TrackLayout* layout = Engine::Object::FindInScene<TrackLayout>())
            for (const auto& camera : trackCameras)
                trackCameraDistances.push_back(layout->GetClosestDistanceToTransform(camera->GetTransform()));
    }
    // The stored index is taken as it is and may lie outside the car's list; CycleCameraIndex
    // brings it into range once a car is watched.
    if (Engine::Preferences::HasKey(LastCameraIndexKey))
        cameraTargetIndex = Engine::Preferences::GetInt(LastCameraIndexKey);
}

void CameraManager::Start() {
    if (!inputManager) inputManager = InputManager::instance();
    if (Engine::VirtualCameraBrain* brain = vircamBrain.Get()) defaultBlendTime = brain->DefaultBlendTime();
}

void CameraManager::OnDestroy() {
    // A rejected duplicate also ends up here and must not clear the registration of the manager in
    // use.
    if (instance != this) return;
    instance = nullptr;
    if (IRaceCameras::Current() == this) IRaceCameras::SetCurrent(nullptr);
}

int CameraManager::GetClosestTrackCameraAtDistance(float distance) const {
    int best = 0;
    float bestGap = 0.0f;
    for (std::size_t i = 0; i < trackCameraDistances.size(); ++i) {
        const float gap = std::fabs(trackCameraDistances[i] - distance);
        // The strict comparison leaves a tie with the earlier camera. With cameras at 100, 400 and
        // 900 and a car at 600, the gaps are 500, 200 and 300, so index 1 wins.
        if (i == 0 || gap < bestGap) {
            best = static_cast<int>(i);
            bestGap = gap;
        }
    }
    return best;
}

void CameraManager::EnableOnlyTrackCamera(int index) {
    for (std::size_t i = 0; i < trackCameras.size(); ++i)
        if (Engine::VirtualCamera* camera = trackCameras[i].Get())
            camera->SetEnabled(static_cast<int>(i) == index);
}

void CameraManager::Update() {
    const RaceManager* race = RaceManager::instance;
    // With a race manager present the button counts only in the Race state; without one it always
    // counts.
    if (inputManager && (!race || race->raceState == RaceState::Race) &&
        inputManager->GetButtonDown(0, InputAction::ChangeCamera))
        CycleCameraIndex(1);

    if (!trackCamsActive) return;
    RaceCompetitor* watched = competitor.Get();
    if (!watched) return;
    trackCameraIndex = GetClosestTrackCameraAtDistance(watched->GetDistanceOnTrack());
    EnableOnlyTrackCamera(trackCameraIndex);
}

Engine::VirtualCamera* CameraManager::CarCamera(CameraType type) const {
    switch (type) {
    case CameraType::Follow: return followCamera.Get();
    case CameraType::Interior: return interiorCamera.Get();
    case CameraType::Mount: return mountedCamera.Get();
    }
    return nullptr;
}

void CameraManager::CycleCameraIndex(int dir) {
    // Under the track-side cameras any call, even with 0, means going back to the car.
    // DisableTrackCameras clears the flag before it calls this method again, so the second pass
    // goes on to the car positions below.
    if (trackCamsActive) {
        DisableTrackCameras();
        return;
    }
    if (!cameraTargets) return;
    const int last = static_cast<int>(cameraTargets->size()) - 1;
    // Stored before wrapping: the next race turns a stored count into the first position (or the
    // track-side cameras), and -1 into the last.
    cameraTargetIndex += dir;
    Engine::Preferences::SetInt(LastCameraIndexKey, cameraTargetIndex);
    // With three positions, a step from 2 stores 3, which is past the last index 2, so the index
    // becomes 0. It is reset before the track-side cameras take over, so leaving them shows the
    // first position.
    if (cameraTargetIndex > last) {
        cameraTargetIndex = 0;
        if (cycleTrackCameras || ReplayRuns()) {
            EnableTrackCameras();
            return;
        }
    }
    if (cameraTargetIndex < 0) cameraTargetIndex = last;
    // For an empty list `last` is -1 and the index may still be -1 here, so this check has to come
    // before the list is read.
    if (cameraTargets->empty()) {
        Engine::Debug::LogWarning("The targetted vehicle does not have any camera targets!", this);
        return;
    }
    CameraTarget* target = (*cameraTargets)[static_cast<std::size_t>(cameraTargetIndex)].Get();
    if (!target) return; // the car lost that camera position
    // The camera of the chosen type gets priority 10 and the other car cameras 0, which makes it
    // the one the brain shows. Two positions of the same type share one camera, which is simply
    // moved to the new target.
    for (CameraType type : kCarCameras) {
        Engine::VirtualCamera* camera = CarCamera(type);
        if (!camera) continue;
        if (type == target->cameraType) {
            camera->SetPriority(10);
            camera->SetFollow(&target->GetTransform());
            camera->SetLookAt(&target->GetTransform());
        } else {
            camera->SetPriority(0);
        }
    }
    OnCameraChange.Invoke(target->cameraSettings);
}

void CameraManager::EnableTrackCameras() {
    if (trackCamsActive) return;
    trackCamsActive = true;
    // This also sets the brain's blend time to zero, so the view cuts to the track side instead of
    // gliding there.
    ToggleVehicleCameras(false);
    if (audio) audio->TransitionToDefaultSnapshot();
    OnTrackCamerasEnabled.Invoke();
}

void CameraManager::DisableTrackCameras() {
    if (!trackCamsActive) return;
    trackCamsActive = false;
    // Raises all the car cameras to 10 at first; the zero step that follows lowers those that do
    // not match the current position.
    ToggleVehicleCameras(true);
    CycleCameraIndex(0);
}

void CameraManager::ToggleVehicleCameras(bool toggle) {
    if (Engine::VirtualCameraBrain* brain = vircamBrain.Get()) brain->SetDefaultBlendTime(toggle ? defaultBlendTime : 0.0f);
    for (CameraType type : kCarCameras)
        if (Engine::VirtualCamera* camera = CarCamera(type)) camera->SetPriority(toggle ? 10 : 0);
    for (const auto& camera : trackCameras)
        if (camera) camera->SetPriority(toggle ? 0 : 10);
}

void CameraManager::UpdateTarget() {
    if (vehicleTargetIndex < 0 || vehicleTargetIndex >= static_cast<int>(vehicleTargets.size())) return;
    Engine::Transform* vehicle = vehicleTargets[static_cast<std::size_t>(vehicleTargetIndex)].Get();
    if (!vehicle) return;
    competitor = vehicle->GetComponent<RaceCompetitor>();
    // The old car's positions are dropped before the step below, which reads this list. An empty
    // list still counts as a watched car and leads to the warning there.
    cameraTargets.emplace();
    for (CameraTarget* target : vehicle->GetComponentsInChildren<CameraTarget>(false)) cameraTargets->emplace_back(target);
    // Skipped under the track-side cameras, because even a zero step would switch them off; they
    // are aimed at the new car below instead.
    if (!trackCamsActive) CycleCameraIndex(0);
    for (const auto& camera : trackCameras)
        if (camera) {
            camera->SetFollow(vehicle);
            camera->SetLookAt(vehicle);
        }
    if (MinimapCamera* minimap = minimapCamera.Get()) minimap->target = vehicle;
}

void CameraManager::TargetPlayerVehicle() {
    // Every car tagged "Player" in turn: the last one stays watched.
    for (std::size_t i = 0; i < vehicleTargets.size(); ++i) {
        Engine::Transform* vehicle = vehicleTargets[i].Get();
        if (vehicle && vehicle->HasTag("Player")) {
            vehicleTargetIndex = static_cast<int>(i);
            UpdateTarget();
        }
    }
}

void CameraManager::CycleVehicleTargetIndex(int dir) {
    const int count = static_cast<int>(vehicleTargets.size());
    if (count == 0) return;
    vehicleTargetIndex = (vehicleTargetIndex + dir) % count;
    // The remainder keeps the sign in C++: with four cars, a step of -1 from 0 gives -1, which
    // becomes 3, while +1 from 3 gives 0.
    if (vehicleTargetIndex < 0) vehicleTargetIndex = count - 1;
    UpdateTarget();
}
