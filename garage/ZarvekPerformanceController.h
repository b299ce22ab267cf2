#pragma once
// Maps a car's six tuning levels onto its vehicle-kit settings. The kit settings the template was
// authored with are read once as base values; every tuned value is computed from a base and a
// level, so applying a level again gives the same result (gear ratios and every steering axle's
// lock included: both keep their own bases here).
//
// The levels are those of the car this component sits on (its PlayerBehaviour's catalogue index),
// read from the session's owned-car records; a car the player does not own reads all zero.
#include <string>
#include <vector>

#include "core/catalog/CarPerformanceData.h"
#include "core/data/TuningData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Platform::VehicleKit {
class CarController;
class CarEngine;
class Gearbox;
class Differential;
class Stability;
class Nitrous;
class KitWheel;
} // namespace Platform::VehicleKit

class ZarvekPerformanceController : public Engine::Component {
public:
    ZarvekPerformanceController() = default;
    ZarvekPerformanceController(const ZarvekPerformanceController&) = default;

    // Kit parts; each taken from the car at creation when not set, each may be missing.
    Engine::Ref<Platform::VehicleKit::CarController> _carController;
    Engine::Ref<Platform::VehicleKit::CarEngine> _engine;
    Engine::Ref<Platform::VehicleKit::Gearbox> _gearbox;
    Engine::Ref<Platform::VehicleKit::Differential> _differential;
    Engine::Ref<Platform::VehicleKit::Stability> _stability;
    Engine::Ref<Platform::VehicleKit::Nitrous> _nos;

    // Per-level factors (authored per car).
    float engineTorqueMultiplier = 1.1f;
    float engineRPMMultiplier = 1.05f;
    float turboPSIMultiplier = 1.15f;
    float turboCoefficientMultiplier = 1.08f;
    float gearRatioMultiplier = 1.05f;
    float steerAngleMultiplier = 1.03f;
    float nitroMultiplier = 1.12f;
    bool debugMode = false;

    void SaveBaseValues();
    void ForceSaveBaseValues();
    void ApplyAllUpgrades();
    void ApplySpecificUpgrade(PerformanceName name);
    void ApplyEngineUpgrade(int level);
    void ApplyTurboUpgrade(int level);
    void ApplyTiresUpgrade(int level);
    void ApplyTransmissionUpgrade(int level);
    void ApplySuspensionUpgrade(int level);
    void ApplyNitroUpgrade(int level);
    void UpdateMaxSpeed();
    void UpdateEngineCurve(float maxRPM);
    void UpgradeWheelFriction(Platform::VehicleKit::KitWheel* wheel, int level);
    void UpgradeSuspensionSettings(Platform::VehicleKit::KitWheel* wheel, int level);
    void ResetToBaseValues();
    std::string GetPerformanceInfo() const;
    void LogCurrentPerformance() const;

    // The levels this controller applies; nothing without a session.
    bool TryGetLevels(Server::TuningData& levels) const;

    // Base values, for diagnostics and tests.
    float BaseEngineTorque() const { return _baseEngineTorque; }
    float BaseMaxRPM() const { return _baseMaxRPM; }
    float BaseMaxSpeed() const { return _baseMaxSpeed; }
    float BaseGearRatio() const { return _baseGearRatio; }
    float BaseSteerAngle() const { return _baseSteerAngle; }
    bool BaseValuesSaved() const { return _baseValuesSaved; }

    // The levels text for a set of levels ("Engine: 1/10, ...").
    static std::string FormatInfo(const Server::TuningData& levels);

protected:
    void OnCreate() override;
    void Start() override;

private:
    void Debug(const std::string& line) const;

    float _baseEngineTorque = 0.0f;
    float _baseMaxRPM = 0.0f;
    float _baseTurboPSI = 0.0f;
    float _baseTurboCoefficient = 0.0f;
    float _baseGearRatio = 0.0f;
    float _baseSteerAngle = 0.0f; // the first steering axle's lock, degrees
    float _baseNitroMultiplier = 0.0f;
    float _baseMaxSpeed = 0.0f;   // km/h
    std::vector<float> _baseGearRatios;
    std::vector<float> _baseAxleSteerAngles; // per axle, in axle order (0 for axles that do not steer)
    bool _baseValuesSaved = false;
};
