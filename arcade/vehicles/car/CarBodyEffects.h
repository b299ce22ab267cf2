#pragma once
// Two looks of a car that read its physics and change nothing in it: the body's sway (a roll with
// the sideways speed, a pitch with the speed and the driver's direction) and the skid trails laid
// under the wheels while the car skids or drifts, one kind per surface.
#include <vector>

#include "arcade/vehicles/car/CarState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Rigidbody;
class Transform;
} // namespace Engine

namespace Arcade {

class CarController;

class CarBodyFakeMovement : public Engine::Component {
public:
    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Ref<CarController> carController;
    Engine::Ref<CarState> carState;
    Engine::Ref<Engine::Transform> grp_Body;
    float bodyXAxis = 0.0f;
    float fakeRollMax = 1.5f;
    float pitchSpeed = 5.0f;
    float fakePitchMax = 12.0f;

    void Start() override;
    void Update() override;
    void CarFakeRoll();
    void CarFakePitch();
    // The car's sideways speed; 0 without a rigid body.
    float SidewayForce() const;
};

class CarSkidmark : public Engine::Component {
public:
    struct TrailParams {
        Engine::Ref<Engine::SceneObject> objTrail;
        RoadType surface = RoadType::Default;
    };
    bool isInitDone = false;
    float OffsetYPosition = 0.16f;
    CarState::CarSkid lastFrameSkid = CarState::CarSkid::NoSkid;
    CarState::CarDrift lastFrameDrift = CarState::CarDrift::NoDrift;
    Engine::Ref<Engine::SceneObject> grpParticle;
    std::vector<TrailParams> trailList;
    std::vector<Engine::Ref<Engine::Transform>> Grp_Wheels;
    std::vector<Engine::Ref<Engine::SceneObject>> listCurrentTrail;
    std::vector<RoadType> lastSurfaceList;
    Engine::Ref<CarController> carController;
    Engine::Ref<CarState> carState;
    Engine::Vector3 carLastPos;
    bool isSkidmarkAllowed = true;

    void OnCreate() override;
    void Start() override;
    void PhysicsStep() override;
    void Init();
    Engine::SceneObject* SelectTrailDependingSurface(RoadType currentSurface) const;
    bool StopSkidMark();

private:
    void FinishTrail(std::size_t wheel);
    void SetParticles(bool on);
};

} // namespace Arcade
