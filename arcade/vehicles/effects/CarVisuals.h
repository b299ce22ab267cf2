#pragma once
// A car's visual components: reflection probes of computer cars switched on only near a player's
// car, brake lights that hold each change for a quarter of a second, trails hidden while the car is
// blown up, and two data records (the wheel particle table, the probe marker).
#include <cstdint>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "arcade/vehicles/car/CarState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class MeshRenderer;
class ReflectionProbe;
} // namespace Engine

namespace Arcade {

class CarController;
class VehicleDamage;
class VehicleInfo;

class CarReflectionProbeManager : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::ReflectionProbe>> vehicleList;
    std::vector<float> intensityRefList;
    int firstVehicleCheck = 1;
    int howManyPlayer = 1;
    std::vector<Engine::Vector3> playerPos;
    float detectionDistance = 30.0f;
    bool isInitDone = false;

    void Start() override;
    void Update() override;

private:
    Engine::Routine InitRoutine();
};

class CarReflectionProbe : public Engine::Component {
public:
    bool isInitDone = false;
    Engine::Ref<Engine::ReflectionProbe> reflectionProbe;
    Engine::Ref<VehicleInfo> vehicleInfo;
};

class VehicleTrail : public Engine::Component {
public:
    Engine::Ref<VehicleDamage> vehicleDamage;
    Engine::Ref<VehicleInfo> vehicleInfo;
    std::vector<Engine::Ref<Engine::SceneObject>> trailsList;

    void Start() override;
    void OnDestroy() override;
    void VehicleExplosion();
    void ResetTrail();

private:
    Engine::Routine ResetTrailRoutine();
    int explosionToken_ = 0, respawnToken_ = 0;
};

class WheelSurfaceParticle : public Engine::Component {
public:
    struct ParticleParams {
        Engine::Ref<Engine::SceneObject> objParticle;
        RoadType surface = RoadType::Default;
        bool onSurface = true;
        bool onDrift = true;
    };
    struct ParticleWheelParams {
        std::string name;
        bool isEnable = true;
        std::vector<ParticleParams> particleList;
    };
    bool isInitDone = false;
    Engine::Ref<CarController> carController;
    std::vector<ParticleWheelParams> particleWheelParams;
    std::vector<RoadType> lastSurfaceList;
    std::vector<bool> lastStateDriftList;
    bool isVehicleOnGround = true;
};

} // namespace Arcade

namespace KQ::Generics {

class VehicleLights : public Engine::Component {
public:
    struct TaillLightParams {
        Engine::Ref<Engine::MeshRenderer> brakeLightMR;
        int materialID = 0;
    };
    Engine::Ref<Arcade::CarController> carController;
    Engine::Ref<Arcade::CarState> carState;
    std::vector<TaillLightParams> brakeLightsList;
    bool allowBrakeLightChangeState = true;
    Arcade::MethodList brakeLightInitEvent, brakeLightOnEvent, brakeLightOffEvent;
    bool isBrakeLightOn = false;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void BrakeLightOn();
    void BrakeLightOff();

private:
    void Switch(bool on);
    // The quarter-second hold of a change, counted in the frames after it (a routine per change
    // would cost a coroutine frame each time the driver brakes).
    void StartHold();
    void EndHold();
    struct HoldState {
        bool running = false;
        float held = 0.0f;
        std::int64_t startFrame = 0;
        HoldState() = default;
        // A copy of the car starts with no hold running, as a routine would not be copied either.
        HoldState(const HoldState&) {}
        HoldState& operator=(const HoldState&) {
            running = false;
            return *this;
        }
    };
    HoldState hold_;
};

} // namespace KQ::Generics
