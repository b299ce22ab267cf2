#include "race/scene/CameraManager.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "race/RaceCompetitor.h"
#include "race/scene/MinimapCamera.h"
#include "race/scene/ReplaySeams.h"
#include "race/scene/TrackCameras.h"
#include "race/track/TrackLayout.h"

CameraManager* CameraManager::instance = nullptr;
RaceEvent<const CameraTarget::CameraSettings&> CameraManager::OnCameraChange;
RaceEvent<> CameraManager::OnTrackCamerasEnabled;

void CameraManager::OnCreate() {
    instance = this;
    startBlendTime_ = blendTime;
    trackCameras.clear();
    trackCameraDistances.clear();
    if (TrackCameras* group = Engine::Object::FindInScene<TrackCameras>())
        for (Engine::VirtualCamera* camera : group->GetVirtualTrackCameras()) trackCameras.emplace_back(camera);
    if (TrackLayout* layout = Engine::Object::FindInScene<TrackLayout>())
        for (const auto& camera : trackCameras)
            trackCameraDistances.push_back(layout->GetClosestDistanceToTransform(camera->GetTransform()));
}

void CameraManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int CameraManager::GetClosestTrackCameraAtDistance(float distance) const {
    int best = 0;
    float bestGap = 0.0f;
    for (std::size_t i = 0; i < trackCameraDistances.size(); ++i) {
        const float gap = std::fabs(trackCameraDistances[i] - distance);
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
    if (!trackCamerasActive) return;
    RaceCompetitor* competitor = focusedCompetitor.Get();
    if (!competitor) return;
    trackCameraIndex = GetClosestTrackCameraAtDistance(competitor->GetDistanceOnTrack());
    EnableOnlyTrackCamera(trackCameraIndex);
}

Engine::VirtualCamera* CameraManager::CarCamera(CameraType type) const {
    switch (type) {
    case CameraType::Follow: return followCamera.Get();
    case CameraType::Interior: return interiorCamera.Get();
    case CameraType::Mount: return mountCamera.Get();
    }
    return nullptr;
}

void CameraManager::EnableTrackCameras() {
    if (trackCamerasActive) return;
    trackCamerasActive = true;
    for (CameraType type : {CameraType::Follow, CameraType::Interior, CameraType::Mount})
        if (Engine::VirtualCamera* camera = CarCamera(type)) camera->SetPriority(0);
    for (const auto& camera : trackCameras)
        if (camera) camera->SetPriority(10);
    blendTime = 0.0f;
    if (audio) audio->TransitionToDefaultSnapshot();
    OnTrackCamerasEnabled.Invoke();
}

void CameraManager::DisableTrackCameras() {
    if (!trackCamerasActive) return;
    trackCamerasActive = false;
    for (CameraType type : {CameraType::Follow, CameraType::Interior, CameraType::Mount})
        if (Engine::VirtualCamera* camera = CarCamera(type)) camera->SetPriority(10);
    for (const auto& camera : trackCameras)
        if (camera) camera->SetPriority(0);
    blendTime = startBlendTime_;
    ApplyCameraTarget();
}

void CameraManager::ApplyCameraTarget() {
    Engine::Transform* vehicle = focusedVehicle_.Get();
    if (!vehicle) return;
    const std::vector<CameraTarget*> targets = vehicle->GetComponentsInChildren<CameraTarget>(false);
    if (targets.empty()) return;
    if (cameraTargetIndex < 0 || cameraTargetIndex >= static_cast<int>(targets.size())) cameraTargetIndex = 0;
    CameraTarget& target = *targets[static_cast<std::size_t>(cameraTargetIndex)];
    for (CameraType type : {CameraType::Follow, CameraType::Interior, CameraType::Mount})
        if (Engine::VirtualCamera* camera = CarCamera(type)) {
            const bool active = type == target.cameraType;
            camera->SetPriority(active && !trackCamerasActive ? 10 : 0);
            if (active) {
                camera->SetFollow(&target.GetTransform());
                camera->SetLookAt(&target.GetTransform());
            }
        }
    OnCameraChange.Invoke(target.cameraSettings);
}

void CameraManager::Focus(Engine::Transform& vehicle) {
    focusedVehicle_ = &vehicle;
    focusedCompetitor = vehicle.GetComponent<RaceCompetitor>();
    if (!trackCamerasActive) ApplyCameraTarget();
    for (const auto& camera : trackCameras)
        if (camera) {
            camera->SetFollow(&vehicle);
            camera->SetLookAt(&vehicle);
        }
    if (MinimapCamera* minimap = minimapCamera.Get()) minimap->target = &vehicle;
}

void CameraManager::TargetPlayerVehicle() {
    for (std::size_t i = 0; i < vehicleTargets.size(); ++i) {
        Engine::Transform* vehicle = vehicleTargets[i].Get();
        if (vehicle && vehicle->HasTag("Player")) {
            vehicleTargetIndex = static_cast<int>(i);
            Focus(*vehicle);
            return;
        }
    }
}

void CameraManager::CycleVehicleTargetIndex(int dir) {
    const int count = static_cast<int>(vehicleTargets.size());
    if (count == 0) return;
    vehicleTargetIndex = ((vehicleTargetIndex + dir) % count + count) % count;
    if (Engine::Transform* vehicle = vehicleTargets[static_cast<std::size_t>(vehicleTargetIndex)].Get())
        Focus(*vehicle);
}
