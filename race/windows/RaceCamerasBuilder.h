#pragma once
// Builds the race scene's cameras in code, in the active scene: the real camera with the brain, the
// follow camera (turned by the look inputs), the interior and mounted cameras, track-side cameras
// beside the route, the minimap camera, and the camera manager over them. Also the camera positions
// a car brings to a race.
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {
class SceneObject;
class VirtualCamera;
} // namespace Engine
class CameraManager;
class IRaceAudio;
class MinimapCamera;
class TrackCameras;

struct RaceCameras {
    CameraManager* Manager = nullptr;
    Engine::VirtualCamera* Follow = nullptr;
    Engine::VirtualCamera* Interior = nullptr;
    Engine::VirtualCamera* Mounted = nullptr;
    TrackCameras* TrackSide = nullptr;
    MinimapCamera* Minimap = nullptr;
};

class RaceCamerasBuilder {
public:
    // The snapshot of the race mix that the interior camera position asks for.
    static constexpr const char* InteriorSnapshot = "Interior";

    // Track-side cameras stand beside every few points of `route` (a closed loop in driving order;
    // none for fewer than two points). `audio` (not owned, may be null) is the mix the manager
    // switches to its default under the track-side cameras. Pointers stay valid while the objects live.
    static RaceCameras Build(const std::vector<Engine::Vector3>& route, IRaceAudio* audio);
    // Follow, interior (with the rear view and the interior mix) and mounted positions under a
    // "CameraTargets" object of the car; a car that has camera positions keeps its own.
    static void AddCameraTargets(Engine::SceneObject& car);
};
