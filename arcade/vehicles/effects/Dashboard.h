#pragma once
// A player's car shows its gear, engine needle and speed on the dashboards marked for its player
// (a screen-space one of the player's half of the screen, or the cockpit canvas of the car).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class Image;
class Rigidbody;
class Transform;
} // namespace Engine

namespace Arcade {

class AudioCarEngine;
class CarController;
class CarState;
class CurrentText;
class VehicleInfo;

class CanvasRPMTag : public Engine::Component {
public:
    bool CanvasInsideVehicle = false;
    Engine::Ref<VehicleInfo> VInfo;
    int PlayerID = 0;
    Engine::Ref<Engine::Transform> Needle;
    Engine::Ref<CurrentText> TxtGear, TxtSpeed;
    Engine::Ref<Engine::Image> imMaxRPM;
    int ReturnPlayerID() const;
};

class DisplayGearRPMAndSpeed : public Engine::Component {
public:
    enum class SpeedType { KmH = 0, MPH = 1, Custom = 2 };

    bool AutoInit = true;
    bool IsInitDone = false;
    Engine::Ref<AudioCarEngine> CarEngine;
    Engine::Ref<CarController> carController;
    Engine::Ref<CarState> carState;
    Engine::Ref<Engine::Rigidbody> rb;
    std::vector<Engine::Ref<Engine::SceneObject>> CanvasRpmModuleList;
    std::vector<Engine::Ref<Engine::Transform>> NeedleList;
    std::vector<Engine::Ref<CurrentText>> TxtGearList, TxtSpeedList;
    std::string sNeutral = "N", sFirstGear = "1", sRevers = "R";
    SpeedType speedType = SpeedType::KmH;
    float customSpeedMultiplier = 3.6f;
    float KMHorMPH = 0.0f;
    std::string sKMHorMPH = " km/h";
    int playerID = 0;
    float needleRotationMinRPM = 150.0f;
    float needleRotationMaxRPM = -90.0f;
    float needleRefRotationMaxRPM = -90.0f;
    float needleZ = 150.0f;
    float speedNeedle = 250.0f;

    void OnCreate() override;
    void Start() override;
    void Update() override;

    bool BAudioCarEngineRoutine();
    void RPMmoduleState(bool isEnabled);
    void InitMaxRPMRedBorer(CanvasRPMTag& canvasRPM) const;

    // What the widgets show now.
    std::string GearText() const;
    std::string SpeedText() const;
    float SpeedMultiplier() const;

private:
    Engine::Routine InitRoutine();
    std::string gearText_, speedText_;
    bool textsShown_ = false;
};

// The cockpit's steering wheel follows the steering direction of a human-driven car: it turns toward
// the straight, full-left or full-right pose at `speed` degrees a second.
class SteeringWheel : public Engine::Component {
public:
    Engine::Ref<CarState> carState;
    Engine::Ref<Engine::Transform> steeringWheel;
    Engine::Ref<Engine::Transform> steeringWheelRef01; // straight
    Engine::Ref<Engine::Transform> steeringWheelRef02; // full left
    Engine::Ref<Engine::Transform> steeringWheelRef03; // full right
    float maxRotationAngle = 150.0f;                   // kept with the component; the poses decide
    float speed = 360.0f;

    // The car it sits in, when nothing gave it one.
    void Start() override;
    void Update() override;
};

} // namespace Arcade
