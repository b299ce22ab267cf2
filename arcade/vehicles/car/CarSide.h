#pragma once
// Invisible horizontal springs that push a framework car off walls and other cars beside or ahead
// of it, harder when the race's collision predictor expects a collision.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Rigidbody;
class Transform;
} // namespace Engine

namespace Arcade {

class CarController;

class CarSide : public Engine::Component {
public:
    struct WheelParams {
        bool isUsed = true;
        std::string name;
        Engine::Ref<Engine::Transform> spring;
        float restLength = 0.0f;
        float springTravel = 0.0f;
        float springStiffness = 0.0f;
        float damperStiffeness = 0.0f;
        float minLength = 0.0f;
        float maxLength = 0.0f;
        float lastLength = 0.0f;
        float springLength = 0.0f;
        float springVelocity = 0.0f;
        float springForce = 0.0f;
        float damperForce = 0.0f;
        float wheelRadius = 0.0f;
        Engine::Ref<Engine::Transform> wheelObj;
        float wheelRoationDir = 1.0f;
        bool wheelAllowRotationY = false;
        float currentWheelRotationY = 0.0f;
        float maxWheelRotationY = 30.0f;
        Engine::Vector3 hitPoint;
        bool isObstacle = false;
        float distanceToObstacle = 0.0f;
        Engine::Vector3 spherecastOffsetPos;
        float lastDistance = 0.0f;
    };

    bool isInitDone = false;
    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Ref<CarController> carController;
    std::vector<WheelParams> wheelsList;
    std::vector<bool> hitDetectedList;
    std::vector<int> wheelLayerMaskList;
    int wheelLayer = 0;

    void Start() override { Init(); }
    void PhysicsStep() override;

    void Init();
    int InitLayerMask(const std::vector<int>& layerList) const;
    void UpdateValue();
    void CalculateSpringsUsingSingleRaycast();
    void UpdateSpringAndMove(float hitDistance, WheelParams& wheelParams, int ID);
    Engine::Vector3 GetSuspensionForce(float hitDistance, WheelParams& wheelParams) const;
    // Whether any side spring touches something (read by the chase camera and the car audio).
    bool AnyContact() const;

private:
    float SpeedShare() const;
};

} // namespace Arcade
