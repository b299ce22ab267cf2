#pragma once
// The track-layout computer driver: follows a point that runs ahead of the car along the track
// layout, on the racing line or on an evasive offset, aims at the nodes' target speeds (slower while
// the car is turning hard), avoids slower cars seen by its sensors, backs out when stuck and fires
// the nitro now and then. Its requests go to the car's IAIInput. In this game it is the autopilot of
// the player's car after the finish (and during a rolling start).
//
// Idle without a track layout in the scene; the physics step does nothing without a competitor on
// the car, and nothing is sent without an input receiver.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/RandomSource.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Rigidbody;
}
class IAiCompetitor;
class IAiRace;
class Sensor;
class TrackLayout;
class TrackNode;
struct AIDifficultyLevelSettings;

namespace Client {

class IAIInput;

enum class CountdownRevMode { None = 0, Full = 1, Repeat = 2 };

class AIController : public Engine::Component {
public:
    AIController() = default;
    AIController(const AIController&) = default;

    float throttleSensitivity = 0.8f;
    float brakeSensitivity = 0.25f;
    float steerSensitivity = 0.5f;
    float cautiousSpeedFactor = 0.1f;
    float cautiousAngularVelocity = 15.0f;
    float minCautiousAngle = 10.0f, maxCautiousAngle = 50.0f;
    float boostProbability = 0.25f;
    float speedModifier = 1.0f;
    float cautiousImpactTime = 2.0f; // seconds
    float minAvoidDistance = 50.0f;  // metres
    float evasiveActionDuration = 5.0f;
    CountdownRevMode countdownRevMode = CountdownRevMode::None;
    Engine::Vector3 forwardSensorSize{1.0f, 1.0f, 100.0f};
    Engine::Vector3 forwardSensorOffset;
    Engine::Vector3 sidewaysSensorSize{1.0f, 1.0f, 10.0f};
    Engine::Vector3 sidewaysSensorOffset;
    Engine::Ref<Sensor> frontSensor, leftSensor, rightSensor; // made at start, children of the car
    Engine::Ref<TrackLayout> track;
    Engine::Ref<Engine::Transform> followTarget; // a scene object of its own, destroyed with the driver
    Engine::Vector3 targetOffsetPosition;
    float targetOffset = 0.0f;
    float targetOffset2 = 0.0f;
    float targetSpeed = 0.0f;  // km/h
    float currentSpeed = 0.0f; // km/h
    float evasiveTimer = 0.0f; // game time
    float threatDistance = 0.0f;
    float stuckTimer = 0.0f, reverseTimer = 0.0f, reverseAttemptResetTimer = 0.0f;
    int reverseAttempts = 0;
    bool reversing = false;
    float lastBoostTime = 0.0f; // game time
    float boostResetTimer = 0.0f;
    Engine::Vector3 vehicleDimensions;
    Engine::Ref<Engine::Rigidbody> rigid;
    IAiCompetitor* competitor = nullptr; // a component of the car (or null); found at start
    IAIInput* input = nullptr;           // a component of the car (or null); found at start
    float throttleInput = 0.0f, steerInput = 0.0f, brakeInput = 0.0f;
    int boostInput = 0;

    // Seed of the nitro draws.
    std::uint32_t randomSeed = 0;

    void SetDifficultyLevel(const AIDifficultyLevelSettings& settings);
    // Seconds to reach something `distance` metres away at a closing speed of `averageSpeed`.
    static float CalculateImpactTime(float distance, float averageSpeed);

protected:
    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void PhysicsStep() override;
    void Update() override;
    void OnDestroy() override;

private:
    IAiRace* Race() const;
    Sensor& MakeSensor(const char* name, Engine::Vector3 center, Engine::Vector3 size);
    void Awareness(const TrackNode& node, float now);
    void Recovery(float dt);
    float CarDistanceOnLayout(TrackLayout& layout) const;

    bool started_ = false;
    Engine::ObjectRef race_; // the scene's race component, found at start
    Engine::RandomSource random_;
};

} // namespace Client
