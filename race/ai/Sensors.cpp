/*
 * Casts one ray per sensor in the physics step and condenses the hits into a turn sign,
 * turnmultiplyer. Sense first refreshes the weights and sides, then derives obstacleInPath and the
 * weighted sum from them, so these results are only as recent as the last pass.
 */
#include "race/ai/Sensors.h"

#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Dorvex {

void Sensors::OnCreate() {
    ownBody_ = GetComponentInParent<Engine::Rigidbody>(true);
    if (sensorArray.size() < 2) {
        valid_ = false;
        Engine::Debug::LogError("[Sensors] " + GetSceneObject().Name() + ": needs at least 2 sensors, has " +
                                    std::to_string(sensorArray.size()) + "; sensors disabled",
                                this);
        SetEnabled(false);
    }
}

bool Sensors::IsobstacleInPath() const {
    for (const Sensor& s : sensorArray)
        if (s.weight == 1.0f) return true;
    return false;
}

// Hits on both sides cancel out: -1 + 1 = 0. A centred sensor adds nothing either, so a zero sum
// does not mean a clear path.
float Sensors::SensorValue(const std::vector<Sensor>& sensors) {
    float sum = 0.0f;
    for (const Sensor& s : sensors) sum += s.weight * s.direction;
    return sum;
}

void Sensors::Sense() {
    if (!valid_) return;
    Engine::Rigidbody* own = ownBody_.Get();
    for (Sensor& s : sensorArray) {
        // Cleared first, so that the early continues below leave the sensor reading as clear.
        s.weight = 0.0f;
        Engine::Transform* point = s.sensorPoint.Get();
        if (!point) continue;
        float x = point->LocalPosition().x;
        s.direction = x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f);
        Engine::RaycastHit nearest;
        if (!Engine::Physics::Raycast(point->Position(), point->Forward(), nearest, sensorLength,
                                      Engine::Physics::DefaultRaycastLayers, Engine::TriggerQuery::Ignore))
            continue;
        if (own && nearest.rigidbody == own) {
            // A sensor inside the own body: look past it.
            nearest.collider = nullptr;
            for (const Engine::RaycastHit& h : Engine::Physics::RaycastAll(
                     point->Position(), point->Forward(), sensorLength, Engine::Physics::DefaultRaycastLayers,
                     Engine::TriggerQuery::Ignore))
                if (h.rigidbody != own) {
                    nearest = h;
                    break;
                }
            if (!nearest.collider) continue;
        }
        // A ray that meets the ignored tag first counts as clear.
        if (nearest.collider && nearest.collider->HasTag(IgnoreSensorTag)) continue;
        s.hit = nearest;
        s.weight = 1.0f;
    }
    obstacleInPath = IsobstacleInPath();
    SensorTurnAmount = SensorValue(sensorArray);
    if (SensorTurnAmount == 0.0f && obstacleInPath) {
        // Index 1 exists because OnCreate rejects shorter arrays. A normal pointing right gives
        // -1, the same sign as an obstacle seen on the left; an exact zero keeps the previous
        // sign.
        ObstacleAngle = Engine::Vector3::Dot(sensorArray[1].hit.normal, GetTransform().Right());
        if (ObstacleAngle > 0.0f) turnmultiplyer = -1.0f;
        else if (ObstacleAngle < 0.0f) turnmultiplyer = 1.0f;
    } else {
        turnmultiplyer = SensorTurnAmount >= 0.0f ? 1.0f : -1.0f;
    }
}

} // namespace Dorvex
