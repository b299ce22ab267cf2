#pragma once
// The orbit camera of the vinyl screen: one finger orbits a centre, two fingers pinch to zoom, and
// a few operations aim at the current decal. Distance and elevation stay within their limits.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/TweenHandle.h"

namespace Engine {
class VirtualCamera;
class Transform;
struct Touch;
} // namespace Engine
namespace Client {
class VinylScreenView;
}

namespace Game::Core::Camera {

class VinylCameraController : public Engine::Component {
public:
    Engine::Ref<Engine::VirtualCamera> virtualCamera;
    float rotationSensitivity = 1.5f;
    float zoomSensitivity = 0.01f;
    float minDistance = 2.0f, maxDistance = 10.0f;
    float minElevationAngle = 4.0f, maxElevationAngle = 70.0f;
    float rotationCenterUpOffset = 0.5f;
    float animationDistance = 5.0f;
    float minCameraHeightOffset = 0.5f;
    float _directionValue = 0.0f, _elevationValue = 30.0f;
    float _posY = 0.0f;
    Engine::Ref<Client::VinylScreenView> vinylScreenView;
    float currentDirection = 0.0f, currentElevation = 30.0f, currentDistance = 5.0f;
    Engine::Vector3 rotationCenter;
    bool canMove = true;
    bool isInteractingWithUI = false, isFirstMovement = true;

    // The view vector for a direction and an elevation in degrees.
    static Engine::Vector3 ViewVector(float direction, float elevation);

    void SetDirectionAndElevation(float direction, float elevation);
    void UpdateRotationCenter();
    void UpdateCameraPosition();
    void UpdateCameraPositionBasedOnCurrentCoords() { UpdateCameraPosition(); }
    void ApplyZoom(float f);
    void SetCameraDistance(float d);
    void SetAnimationDistance(float d) { animationDistance = d; }
    void SetCameraAngles(float direction, float elevation);
    void FocusOnVinyl(Engine::Vector3 p);
    void SmoothMoveToPosition(Engine::Vector3 p, float duration);
    void SyncWithVinylPosition();
    void SetCanMove(bool value);
    void CenterVinylOnScreen();
    void SyncCoordinatesWithCurrentPosition(Engine::Vector3 decal);
    // One frame of touch input (the frame's touches).
    void ProcessTouches(const std::vector<Engine::Touch>& touches);

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Engine::Transform* Camera() const;
    void SyncCoordinatesWithCurrentCameraPosition();

    Engine::TweenHandle cameraMoveTween, cameraRotateTween;
};

} // namespace Game::Core::Camera
