#pragma once
// A framework car's small public record of what it is doing, and the scene's surface table.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Rigidbody;
class AudioClip;
} // namespace Engine

namespace Arcade {

class CarController;

enum class CarSteeringDirection { Left = 0, Right = 1, Center = 2 };
enum class CarMoveDirection { forward = 0, backward = 1, center = 2 };
enum class RoadType { Default = 0, Asphalt, Dust, Dirt, Ice, Mud, Sand, Gravel, Rock, Grass, RT10 };
inline constexpr int kRoadTypeCount = 11;
const char* RoadTypeName(RoadType type);

class CarState : public Engine::Component {
public:
    enum class CarPlayerType { Human = 0, AI = 1 };
    enum class CarDirection { Forward = 0, Backward = 1, Stop = 2 };
    enum class CarForceApply { Accelerate = 0, Brake = 1, Nothing = 2 };
    enum class CarTouchedSurface { IsGround = 0, InAir = 1, OnBack = 2 };
    enum class CarDrift { NoDrift = 0, Drift = 1 };
    enum class CarSkid { NoSkid = 0, Skid = 1 };
    enum class CarGear { Neutral = 0, Gear1, Gear2, Gear3, Gear4, Gear5, Revers };
    enum class CarRespawn { Nothing = 0, Respawn = 1 };

    CarPlayerType carPlayerType = CarPlayerType::Human;
    CarSteeringDirection steeringDir = CarSteeringDirection::Left;
    CarSteeringDirection lastSteeringDir = CarSteeringDirection::Left;
    CarMoveDirection moveDir = CarMoveDirection::forward;
    CarMoveDirection lastMoveDir = CarMoveDirection::forward;
    CarDirection carDirection = CarDirection::Forward;
    CarForceApply carForceApply = CarForceApply::Nothing;
    CarTouchedSurface carTouchedSurface = CarTouchedSurface::IsGround;
    CarDrift carDrift = CarDrift::NoDrift;
    CarSkid carSkid = CarSkid::NoSkid;
    CarGear carGear = CarGear::Neutral;
    CarRespawn carRespawn = CarRespawn::Nothing;
    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Ref<CarController> carController;
    Engine::Vector3 currentRBVelocity;

    void Start() override { Init(); }
    void Update() override;

    void Init();
    void CarDirectionCheck();
    void CarForceApplyCheck();
    void CarTouchedSurfaceCheck();
    void CarSkidCheck();
};

const char* CarDirectionName(CarState::CarDirection d);

// The scene's surface table, shared by its cars.
class SurfaceData : public Engine::Component {
public:
    struct SurfaceParams {
        RoadType roadType = RoadType::Asphalt;
        float speedAmount = 1.0f;
        float gripAmount = 1.0f;
        std::shared_ptr<const Engine::AudioClip> aSurface;
        std::shared_ptr<const Engine::AudioClip> aSkidmark;
        float skidmarkPitch = 1.0f;
        std::shared_ptr<const Engine::AudioClip> aBrake;

        SurfaceParams() = default;
        SurfaceParams(RoadType type, float grip, float speed) : roadType(type), speedAmount(speed), gripAmount(grip) {}
    };
    struct TerrainLayerParams {
        int layer = 0; // the terrain's texture layer
        RoadType roadType = RoadType::Asphalt;
    };
    std::vector<SurfaceParams> surfaceList;
    std::vector<TerrainLayerParams> terrainLayerList;

    // The first entry of that road type; null when the table has none (the amounts then count as 1).
    const SurfaceParams* Find(RoadType type) const;
    float SpeedAmount(RoadType type) const;
    float GripAmount(RoadType type) const;
};

// On a road piece's collider object: the surface its wheels report. A tag with an ID other than 0
// belongs to a road variant and starts switched off unless `activeOnAwake` is set.
class RoadTag : public Engine::Component {
public:
    int ID = 0;
    RoadType roadType = RoadType::Asphalt;
    bool activeOnAwake = false;
    void OnCreate() override {
        if (ID != 0 && !activeOnAwake) GetSceneObject().SetActive(false);
    }
};

// On a curb's collider object.
class CurbTag : public Engine::Component {};

// On the driver figure shown inside a car.
class TagCharacterInsideVehicle : public Engine::Component {};

} // namespace Arcade
