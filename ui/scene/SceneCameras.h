#pragma once
// Small camera components of the scenes: an orbit camera driven by touches and pointer axes, its
// drag switch, a menu camera that leaves the garage, a camera placed by a car's collider, a set of
// fixed cameras switched by trigger zones, and a target that jumps away when touched.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
class Collider;
class Routine;
class SceneObject;
class Transform;
} // namespace Engine

class CameraMove : public Engine::Component {
public:
    CameraMove() = default;
    CameraMove(const CameraMove&) = default;

    Engine::Ref<Engine::Transform> target;
    float distance = 1.5f;
    int cameraSpeed = 5;
    float xSpeed = 175.0f;
    float ySpeed = 75.0f;
    float pinchSpeed = 0.0f;
    float lastDist = 0.0f;
    float curDist = 0.0f;
    int yMinLimit = 10;
    int yMaxLimit = 80;
    float minDistance = 0.5f;
    float maxDistance = 1.5f;
    float x = 0.0f; // degrees about the vertical axis
    float y = 0.0f; // degrees about the horizontal axis
    bool canDrag = false;
    bool isGarage = false;
    float newXValue = -15.0f;
    float yOffset = 0.0f;

    // Folds one turn outside -360 .. 360, then clamps.
    static float ClampAngle(float angle, float min, float max);

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine StartSteps();
};

class DragCamera : public Engine::Component {
public:
    DragCamera() = default;
    DragCamera(const DragCamera&) = default;

    Engine::Ref<CameraMove> cm;

    void EnableDrag(bool state);

protected:
    void Start() override;

private:
    Engine::Routine FindOrbit();
};

class MenuCamera : public Engine::Component {
public:
    MenuCamera() = default;
    MenuCamera(const MenuCamera&) = default;

protected:
    void Start() override;
};

class CameraController : public Engine::Component {
public:
    CameraController() = default;
    CameraController(const CameraController&) = default;

    float _cameraOffset = 0.0f;

    void UpdateCameraPosition(const Engine::Collider& carCollider);
    void SetCameraTarget(const Engine::Collider& carCollider);
};

class CPCameraManager : public Engine::Component {
public:
    CPCameraManager() = default;
    CPCameraManager(const CPCameraManager&) = default;

    std::vector<Engine::Ref<Engine::Camera>> Cams;
    std::vector<std::string> camerasName;
    bool canChangeCamera = false;
    int CameraID = 0;

    // An index outside Cams is logged and leaves the cameras as they are.
    void ActivateCam(int index);
    void NextCam();

protected:
    void Start() override;

private:
    Engine::Routine FindCameras();
};

class TrailerCamera : public Engine::Component {
public:
    TrailerCamera() = default;
    TrailerCamera(const TrailerCamera&) = default;

    Engine::Ref<CPCameraManager> manager;
    int cameraIndex = 0;
    Engine::Ref<Engine::SceneObject> helpArrow;
    Engine::Ref<Engine::SceneObject> checkPoints;

protected:
    void Start() override;
    void OnEnterTrigger(Engine::Collider& other) override;
    void OnLeaveTrigger(Engine::Collider& other) override;
};

class RandomTargetPosition : public Engine::Component {
public:
    RandomTargetPosition() = default;
    RandomTargetPosition(const RandomTargetPosition&) = default;

    // Somewhere on the diagonal x = z, from -200 to 199.
    void setRandomPos();

protected:
    void OnEnterTrigger(Engine::Collider& other) override;
};
