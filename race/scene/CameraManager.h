#pragma once
// The race camera manager: the cameras of the car in focus (follow, interior, mount) or the fixed
// track-side cameras, of which the one nearest to the focused car's route distance is live.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/RaceEvent.h"
#include "race/scene/CameraTarget.h"

namespace Engine {
class VirtualCamera;
}
class IRaceAudio;
class MinimapCamera;
class RaceCompetitor;

class CameraManager : public Engine::Component {
public:
    CameraManager() = default;
    CameraManager(const CameraManager&) = default;

    // The scene's camera manager; null when there is none. Does not own.
    static CameraManager* instance;
    // The car camera position that became active.
    static RaceEvent<const CameraTarget::CameraSettings&> OnCameraChange;
    // The track-side cameras took over (the race panel hides its rear view then).
    static RaceEvent<> OnTrackCamerasEnabled;

    std::vector<Engine::Ref<Engine::Transform>> vehicleTargets;
    std::vector<Engine::Ref<Engine::VirtualCamera>> trackCameras;
    std::vector<float> trackCameraDistances;
    int trackCameraIndex = 0;
    // The three car cameras, by CameraType.
    Engine::Ref<Engine::VirtualCamera> followCamera, interiorCamera, mountCamera;
    Engine::Ref<MinimapCamera> minimapCamera;
    IRaceAudio* audio = nullptr; // not owned; null = no race audio
    float blendTime = 0.5f;      // seconds between car cameras; 0 while the track cameras are live
    int vehicleTargetIndex = 0;
    int cameraTargetIndex = 0;   // the focused car's active camera position
    bool trackCamerasActive = false;
    Engine::Ref<RaceCompetitor> focusedCompetitor;

    // Index of the track camera whose route distance is nearest (ties to the earlier); 0 for none.
    int GetClosestTrackCameraAtDistance(float distance) const;
    void AddTargetVehicle(Engine::Transform& vehicle) { vehicleTargets.emplace_back(&vehicle); }
    void TargetPlayerVehicle();
    void CycleVehicleTargetIndex(int dir);
    void EnableTrackCameras();
    void DisableTrackCameras();
    // Re-applies the focused car's active camera position.
    void ApplyCameraTarget();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Focus(Engine::Transform& vehicle);
    void EnableOnlyTrackCamera(int index);
    Engine::VirtualCamera* CarCamera(CameraType type) const;
    Engine::Ref<Engine::Transform> focusedVehicle_;
    float startBlendTime_ = 0.5f;
};
