#pragma once
// Forward rays of a computer car that see obstacles in its path and choose which way to swerve:
// away from the side whose sensors see it, or by the second sensor's hit normal when both sides see
// it equally. At least two sensors are needed; fewer are rejected at creation with an error.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {
class Rigidbody;
}

namespace Dorvex {

class Sensors : public Engine::Component {
public:
    struct Sensor {
        float weight = 0.0f;                        // 1 while the ray hits an obstacle
        Engine::Ref<Engine::Transform> sensorPoint; // the ray starts here along its forward axis
        float direction = 0.0f;                     // -1, 0, +1: side of the car
        Engine::RaycastHit hit;
    };

    Sensors() = default;
    Sensors(const Sensors&) = default;

    std::vector<Sensor> sensorArray;
    float turnmultiplyer = 1.0f;
    float sensorLength = 10.0f;
    float SensorTurnAmount = 0.0f;
    bool obstacleInPath = false;
    float ObstacleAngle = 0.0f;
    std::string IgnoreSensorTag = "Road";

    bool IsobstacleInPath() const;
    static float SensorValue(const std::vector<Sensor>& sensors);
    bool IsValid() const { return valid_; }
    // One sensing pass (what each physics step runs).
    void Sense();

protected:
    void OnCreate() override;
    void PhysicsStep() override { Sense(); }

private:
    bool valid_ = true;
    Engine::Ref<Engine::Rigidbody> ownBody_; // the car's body, whose colliders are not obstacles
};

} // namespace Dorvex
