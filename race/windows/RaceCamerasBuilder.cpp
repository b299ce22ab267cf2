/*
 * Creates the race scene's camera objects under one root and hands back pointers to the parts
 * other code needs. Build makes the view, the three car cameras, the track-side cameras and the
 * minimap, then connects the car cameras and audio to a camera manager. AddCameraTargets does the
 * car's half, giving it the typed mounting points that describe where each car camera belongs.
 */
#include "race/windows/RaceCamerasBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/VirtualCameraBrain.h"
#include "race/scene/CameraManager.h"
#include "race/scene/CameraTarget.h"
#include "race/scene/MinimapCamera.h"
#include "race/scene/TrackCameras.h"
#include "race/windows/CameraLookInput.h"
#include "race/windows/OrbitalFollow.h"

using Engine::SceneObject;
using Engine::Vector3;

namespace {

constexpr int kTrackSideCameras = 6;
constexpr float kTrackSideOffset = 14.0f; // metres to the left of the road
constexpr float kTrackSideHeight = 5.0f;

// Without a parent the object stays at the top level, as the "RaceCameras" root does.
SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& go = SceneObject::Create(name);
    if (parent) go.GetTransform().SetParent(&parent->GetTransform(), false);
    return go;
}

Engine::VirtualCamera& CarCamera(const std::string& name, SceneObject& parent) {
    return Make(name, &parent).AddComponent<Engine::VirtualCamera>();
}

// Adds one mounting point, with `local` measured in the holder's space. An empty snapshot name
// means that the position names no mix of its own.
void Position(SceneObject& holder, const char* name, Vector3 local, CameraType type, std::string snapshot,
              bool rearView) {
    SceneObject& go = Make(name, &holder);
    go.GetTransform().SetLocalPosition(local);
    auto& target = go.AddComponent<CameraTarget>();
    target.cameraType = type;
    target.cameraSettings = {std::move(snapshot), rearView};
}

} // namespace

RaceCameras RaceCamerasBuilder::Build(const std::vector<Vector3>& route, IRaceAudio* audio) {
    RaceCameras built;
    SceneObject& root = Make("RaceCameras");

    SceneObject& view = Make("MainCamera", &root);
    view.AddComponent<Engine::Camera>();
    view.AddComponent<Engine::VirtualCameraBrain>();

    Engine::VirtualCamera& follow = CarCamera("FollowCamera", root);
    follow.GetSceneObject().AddComponent<OrbitalFollow>();
    follow.GetSceneObject().AddComponent<CameraLookInput>();
    built.Follow = &follow;
    built.Interior = &CarCamera("InteriorCamera", root);
    built.Mounted = &CarCamera("MountedCamera", root);
    // Until a car is watched, the follow camera has the view.
    built.Interior->SetPriority(0);
    built.Mounted->SetPriority(0);

    SceneObject& trackSide = Make("TrackCameras", &root);
    built.TrackSide = &trackSide.AddComponent<TrackCameras>();
    if (route.size() >= 2) {
        // The constant sets the spacing, not an exact count: 12 points give step 2 and six
        // cameras, 20 points give step 3 and seven. With six points or fewer the step is 1, since
        // a step of 0 would never end the loop.
        const std::size_t step = route.size() > kTrackSideCameras ? route.size() / kTrackSideCameras : 1;
        for (std::size_t i = 0; i < route.size(); i += step) {
            // The index wraps, so the last point looks towards the first and closes the loop.
            const Vector3 along = (route[(i + 1) % route.size()] - route[i]).Normalized();
            // Driving along +z with +y up gives -x. The second normalisation matters on slopes,
            // where the cross product is shorter than 1 and would pull the camera closer to the
            // road.
            const Vector3 left = Vector3::Cross(along, Vector3::up).Normalized();
            // Dividing by the step numbers the cameras 0, 1, 2 and so on, whatever the spacing.
            SceneObject& go = Make("TrackCamera " + std::to_string(i / step), &trackSide);
            go.GetTransform().SetPosition(route[i] + left * kTrackSideOffset + Vector3(0.0f, kTrackSideHeight, 0.0f));
            go.AddComponent<Engine::VirtualCamera>().SetPriority(0);
        }
    }

    SceneObject& minimap = Make("MinimapCamera", &root);
    // A quarter turn about x points the camera straight down at the track.
    minimap.GetTransform().SetEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    minimap.AddComponent<Engine::Camera>().SetFarClipPlane(400.0f);
    built.Minimap = &minimap.AddComponent<MinimapCamera>();

    auto& manager = Make("CameraManager", &root).AddComponent<CameraManager>();
    manager.followCamera = &follow;
    manager.interiorCamera = built.Interior;
    manager.mountedCamera = built.Mounted;
    manager.audio = audio;
    built.Manager = &manager;
    return built;
}

void RaceCamerasBuilder::AddCameraTargets(SceneObject& car) {
    // The search includes inactive children, so hidden positions count too. It also makes a second
    // call on the same car harmless, as the first call's targets are found.
    if (!car.GetComponentsInChildren<CameraTarget>(true).empty()) return;
    SceneObject& holder = Make("CameraTargets", &car);
    Position(holder, "FollowTarget", Vector3(0.0f, 1.2f, 0.0f), CameraType::Follow, "", false);
    // Slightly off the centre line, at -0.35 on x, unlike the other two positions, which sit at 0.
    Position(holder, "InteriorTarget", Vector3(-0.35f, 1.1f, 0.1f), CameraType::Interior, InteriorSnapshot, true);
    Position(holder, "MountedTarget", Vector3(0.0f, 0.6f, 2.1f), CameraType::Mount, "", false);
}
