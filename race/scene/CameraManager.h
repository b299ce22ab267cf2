#pragma once
// The race camera manager: shows the race through one of the watched car's camera positions (on the
// follow, interior or mounted camera) or through the fixed track-side cameras, of which the one
// nearest to the watched car's route distance is live. The change-camera input steps through the
// car's camera positions, remembered under "LastCameraIndex"; past the last one it wraps to the
// first, or hands over to the track-side cameras when `cycleTrackCameras` is set or a replay runs.
// Pressed under the track-side cameras, it goes back to the car's cameras.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/RaceEvent.h"
#include "race/RaceSeams.h"
#include "race/scene/CameraTarget.h"

namespace Engine {
class VirtualCamera;
class VirtualCameraBrain;
} // namespace Engine
class IInputManager;
class IRaceAudio;
class MinimapCamera;
class RaceCompetitor;

class CameraManager : public Engine::Component, public IRaceCameras {
public:
    CameraManager() = default;
    CameraManager(const CameraManager&) = default;

    static constexpr const char* LastCameraIndexKey = "LastCameraIndex";

    // The first camera manager created; null when there is none. Does not own.
    static CameraManager* instance;
    // The car camera position that became active.
    static RaceEvent<const CameraTarget::CameraSettings&> OnCameraChange;
    // The track-side cameras took over (the race panel hides its rear view then).
    static RaceEvent<> OnTrackCamerasEnabled;

    // The three car cameras, by CameraType; each may be empty.
    Engine::Ref<Engine::VirtualCamera> followCamera, interiorCamera, mountedCamera;
    Engine::Ref<Engine::VirtualCameraBrain> vircamBrain; // found in the scene at creation
    Engine::Ref<MinimapCamera> minimapCamera;            // found in the scene at creation
    Engine::Ref<RaceCompetitor> competitor;              // the watched car's
    std::vector<Engine::Ref<Engine::Transform>> vehicleTargets;
    int vehicleTargetIndex = 0;
    // The watched car's camera positions; none before a car is watched.
    std::optional<std::vector<Engine::Ref<CameraTarget>>> cameraTargets;
    int cameraTargetIndex = 0; // "LastCameraIndex" at creation when stored
    std::vector<Engine::Ref<Engine::VirtualCamera>> trackCameras;
    int trackCameraIndex = 0;
    std::vector<float> trackCameraDistances;
    bool cycleTrackCameras = false;
    IInputManager* inputManager = nullptr; // not owned; InputManager::instance() at start when unset
    bool trackCamsActive = false;
    float defaultBlendTime = 0.0f; // the brain's, taken at start
    IRaceAudio* audio = nullptr;   // not owned; null = no race audio

    // Index of the track camera whose route distance is nearest (ties to the earlier); 0 for none.
    int GetClosestTrackCameraAtDistance(float distance) const;
    void AddTargetVehicle(Engine::Transform& vehicle) override { vehicleTargets.emplace_back(&vehicle); }
    void TargetPlayerVehicle() override;
    void CycleCameraIndex(int dir);
    void CycleVehicleTargetIndex(int dir);
    // Watches the vehicle at `vehicleTargetIndex`.
    void UpdateTarget();
    void EnableTrackCameras();
    void DisableTrackCameras();
    // The car cameras on (track-side cameras off, blends as the brain's default) or the reverse.
    void ToggleVehicleCameras(bool toggle);

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void EnableOnlyTrackCamera(int index);
    Engine::VirtualCamera* CarCamera(CameraType type) const;
};
