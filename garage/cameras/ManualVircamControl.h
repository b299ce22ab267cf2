#pragma once
// Turns and zooms a virtual camera by touch around the car being customised, with the placement rules
// of the garage orbit camera but without idle turn or states. It moves only while CanMove is set. The
// vinyl camera orbits the decal being edited once a decal point is set. A drag switches off the preset
// cameras of the body-kit and paint screens so the view follows the finger. Main thread only.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "garage/cameras/CameraRotation.h"

namespace Engine {
class VirtualCamera;
struct Touch;
} // namespace Engine

class ManualVircamControl : public Engine::Component {
public:
    Engine::Ref<Engine::VirtualCamera> virtualCamera;
    float minElevationAngle = 4.0f;
    float maxElevationAngle = 70.0f;
    bool disableNegativeElevation = false;
    float rotationSensitivity = 1.5f;
    float rotationCenterUpOffset = 0.0f;
    Engine::Vector3 m_rotationCenter;
    float m_distanceFromCenter = 6.0f;
    float m_zoomSpeed = 0.01f;
    float distanceFromCenterMin = 4.0f;
    float m_distanceFromCenterMax = 7.0f;
    float _directionValue = 286.0f;
    float _elevationValue = 12.5f;
    float _posY = 0.0f;
    // Screens whose preset camera a drag switches off; each is a component that implements
    // IPresetCameraView (others are ignored). Optional.
    Engine::Ref<Engine::Component> _bodyPartsView;
    Engine::Ref<Engine::Component> _paintScreenView;
    bool IsVinylCamera = false;
    Engine::Ref<Engine::Component> m_uiRaycaster; // optional
    bool CanMove = false;

    // Placement around the offset centre at the current distance (height floor when asked).
    void SetDirectionAndElevation(float direction, float elevation);
    void SetDecalPosition(Engine::Vector3 position) { m_decalPosition = position; }
    void SetRotationCenter(Engine::Vector3 center);
    Engine::Vector3 GetRotationCenter() const { return m_rotationCenter; }
    Engine::Vector3 GetRotationCenterWithOffset() const { return GetRotationCenterWithOffset(m_rotationCenter); }
    Engine::Vector3 GetRotationCenterWithOffset(Engine::Vector3 center) const;
    // Clamped; does not move the camera.
    void SetDistanceFromCenter(float distance);
    void ApplyZoom(float amount);
    void UpdateCameraPositionBasedOnCurrentCoords();
    void UpdateCameraPosition();
    void SyncCameraCoordinates();
    void DisableUIRaycast();
    void EnableUIRaycast();

    CameraRotation::SphCoord CurrentCoord() const { return m_currentCoord; }
    float DistanceFromCenter() const { return m_distanceFromCenter; }
    const std::optional<Engine::Vector3>& DecalPosition() const { return m_decalPosition; }

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    Engine::Transform& CameraTransform() const;
    void Drag(const Engine::Touch& touch);
    void TurnAroundDecal(Engine::Vector3 decal, Engine::Vector2 delta);
    void SwitchOffPresetCameras();

    CameraRotation::SphCoord m_currentCoord;
    std::optional<Engine::Vector3> m_decalPosition;
    bool m_isInteractingWithUI = false;
    bool m_wasTouchingUI = false;
};
