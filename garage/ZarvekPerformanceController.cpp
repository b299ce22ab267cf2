/*
 * Turns six upgrade levels into settings on the car's kit parts. SaveBaseValues takes a snapshot
 * of the untuned settings, TryGetLevels fetches the levels from the session, and the Apply methods
 * write the results straight into the parts. The snapshot has to come before the first write, so
 * the methods that scale from a base call SaveBaseValues themselves. Factors from Pow compound
 * without limit, whereas settings blended by T level off at 10. When a part that a step depends on
 * is missing, that step does nothing.
 */
#include "garage/ZarvekPerformanceController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameSession.h"
#include "core/data/CarSaveModel.h"
#include "core/data/SavedCarContainer.h"
#include "engine/log/Debug.h"
#include "engine/physics/WheelCollider.h"
#include "garage/PlayerBehaviour.h"
#include "platform/vehiclekit/AxleManager.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/CarEngine.h"
#include "platform/vehiclekit/Differential.h"
#include "platform/vehiclekit/Gearbox.h"
#include "platform/vehiclekit/KitWheel.h"
#include "platform/vehiclekit/Nitrous.h"
#include "platform/vehiclekit/Stability.h"

using namespace Platform::VehicleKit;

namespace {

constexpr const char* LogTag = "[ZarvekPerformanceController] ";

// Interpolation weight of a level: stops growing at level 10.
float T(int level) { return std::clamp(static_cast<float>(level) / 10.0f, 0.0f, 1.0f); }
// Compounds per level and, unlike T, has no cap: 1.1 at level 3 gives 1.331, and level 12 is still
// larger than level 10. Level 0 gives 1, which leaves the base unchanged.
float Pow(float factor, int level) { return std::pow(factor, static_cast<float>(level)); }

// Every argument travels as a double, so a format must use %f-style fields even for whole numbers;
// levels are printed with %.0f for that reason. Arguments the format does not use are ignored, and
// text beyond 255 characters is cut off.
std::string Fmt(const char* format, double a, double b = 0.0, double c = 0.0, double d = 0.0, double e = 0.0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d, e);
    return buffer;
}

// Visits left then right on each axle and skips unset wheels, so f always receives a non-null
// pointer.
template <typename F>
void ForEachWheel(AxleManager& axles, F&& f) {
    for (Axle& axle : axles.axles) {
        if (KitWheel* left = axle.leftWheel.Get()) f(left);
        if (KitWheel* right = axle.rightWheel.Get()) f(right);
    }
}

} // namespace

// Only fills references that are still unset, so parts assigned beforehand win over the lookup.
// This has to happen before SaveBaseValues, which reads through these references.
void ZarvekPerformanceController::OnCreate() {
    if (!_carController) _carController = GetComponent<CarController>();
    if (!_engine) _engine = GetComponentInChildren<CarEngine>(true);
    if (!_gearbox) _gearbox = GetComponentInChildren<Gearbox>(true);
    if (!_differential) _differential = GetComponentInChildren<Differential>(true);
    if (!_stability) _stability = GetComponentInChildren<Stability>(true);
    if (!_nos) _nos = GetComponentInChildren<Nitrous>(true);
}

// An Apply method that scales from a base and runs before Start takes the snapshot itself; this
// call then returns at once.
void ZarvekPerformanceController::Start() { SaveBaseValues(); }

// Callers whose text needs several values test debugMode first as well, so that Fmt does not run
// when logging is off.
void ZarvekPerformanceController::Debug(const std::string& line) const {
    if (debugMode) Engine::Debug::Log(LogTag + line);
}

// Runs once until ForceSaveBaseValues clears the flag. The flag is set even if parts are absent; a
// base whose part is absent at this moment keeps its earlier value, which is 0 on a fresh
// controller.
void ZarvekPerformanceController::SaveBaseValues() {
    if (_baseValuesSaved) return;
    if (CarEngine* engine = _engine.Get()) {
        _baseEngineTorque = engine->maxTorque;
        _baseMaxRPM = engine->maxRPM;
        _baseTurboPSI = engine->maxTurboPSI;
        _baseTurboCoefficient = engine->turboCoefficient;
    }
    if (Differential* differential = _differential.Get()) _baseGearRatio = differential->finalDriveRatio;
    if (Gearbox* gearbox = _gearbox.Get()) _baseGearRatios = gearbox->gearRatios;
    CarController* car = _carController.Get();
    if (AxleManager* axles = car ? car->GetAxleManager() : nullptr) {
        _baseAxleSteerAngles.clear();
        bool haveFirst = false;
        for (const Axle& axle : axles->axles) {
            // Non-steering axles get a 0 entry so that the list index equals the axle index. With
            // a front axle steering at 35 and a fixed rear axle the list is {35, 0} and
            // _baseSteerAngle is 35.
            _baseAxleSteerAngles.push_back(axle.isSteering ? axle.maxSteerAngle : 0.0f);
            if (axle.isSteering && !haveFirst) {
                _baseSteerAngle = axle.maxSteerAngle;
                haveFirst = true;
            }
        }
    }
    if (Nitrous* nos = _nos.Get()) _baseNitroMultiplier = nos->torqueMultiplier;
    if (car) _baseMaxSpeed = car->maxSpeed;
    _baseValuesSaved = true;
    if (debugMode) {
        Engine::Debug::Log(std::string(LogTag) + "Base values saved for " + GetSceneObject().Name() + ":");
        Engine::Debug::Log(Fmt("Engine Torque: %.0fNM, MaxRPM: %.0f", _baseEngineTorque, _baseMaxRPM));
        Engine::Debug::Log(Fmt("Turbo PSI: %.1f, Coefficient: %.2f", _baseTurboPSI, _baseTurboCoefficient));
        Engine::Debug::Log(Fmt("Gear Ratio: %.2f, Steer Angle: %.1f", _baseGearRatio, _baseSteerAngle));
        Engine::Debug::Log(Fmt("Nitro Multiplier: %.2f, Max Speed: %.0f", _baseNitroMultiplier, _baseMaxSpeed));
    }
}

// Call this only while the parts hold untuned settings, because whatever they hold becomes the new
// base. With torque 400 already raised to 440 by level 1, a fresh snapshot stores 440 and the next
// level 1 apply yields 484.
void ZarvekPerformanceController::ForceSaveBaseValues() {
    _baseValuesSaved = false;
    SaveBaseValues();
}

// False means there is no session, and levels is then left untouched. True does not mean a record
// was found: without a match the levels stay as reset below.
bool ZarvekPerformanceController::TryGetLevels(Server::TuningData& levels) const {
    GameSession* session = GameSession::Instance();
    if (!session) return false;
    levels = {};
    const PlayerBehaviour* car = GetComponent<PlayerBehaviour>();
    if (!car) {
        // Not on a player car: the session's current car is the only one there is to ask about.
        levels.Engine = session->Engine();
        levels.Turbo = session->Turbo();
        levels.Tires = session->Tires();
        levels.Transmission = session->Transmission();
        levels.Suspension = session->Suspension();
        levels.Nitro = session->Nitro();
        return true;
    }
    if (SavedCarContainer* cars = session->SavedCarContainer())
        for (const Client::CarSaveModel& saved : cars->Cars())
            if (saved.CarIndex == car->CarIndex) {
                // The first record with a matching index wins.
                levels = saved.Tuning;
                break;
            }
    return true;
}

// Without a session the snapshot is still taken but no setting changes. UpdateMaxSpeed fetches the
// levels again for itself, so it does not depend on the local copy here.
void ZarvekPerformanceController::ApplyAllUpgrades() {
    SaveBaseValues();
    Server::TuningData levels;
    if (!TryGetLevels(levels)) return;
    ApplyEngineUpgrade(levels.Engine);
    ApplyTurboUpgrade(levels.Turbo);
    ApplyTiresUpgrade(levels.Tires);
    ApplyTransmissionUpgrade(levels.Transmission);
    ApplySuspensionUpgrade(levels.Suspension);
    ApplyNitroUpgrade(levels.Nitro);
    UpdateMaxSpeed();
    if (debugMode) {
        Engine::Debug::Log(std::string(LogTag) + "All upgrades applied to " + GetSceneObject().Name());
        LogCurrentPerformance();
    }
}

// Reapplies one category from the session's level. The top speed is left alone; UpdateMaxSpeed has
// to be called separately when it should follow.
void ZarvekPerformanceController::ApplySpecificUpgrade(PerformanceName name) {
    Server::TuningData levels;
    if (!TryGetLevels(levels)) return;
    switch (name) {
    case PerformanceName::Engine: ApplyEngineUpgrade(levels.Engine); break;
    case PerformanceName::Turbo: ApplyTurboUpgrade(levels.Turbo); break;
    case PerformanceName::Tires: ApplyTiresUpgrade(levels.Tires); break;
    case PerformanceName::Transmission: ApplyTransmissionUpgrade(levels.Transmission); break;
    case PerformanceName::Suspension: ApplySuspensionUpgrade(levels.Suspension); break;
    case PerformanceName::Nitro: ApplyNitroUpgrade(levels.Nitro); break;
    default: break;
    }
}

void ZarvekPerformanceController::ApplyEngineUpgrade(int level) {
    CarEngine* engine = _engine.Get();
    if (!engine) return;
    SaveBaseValues();
    // Base 400 with factor 1.1 at level 2 gives 400 * 1.21 = 484. Scaling the base rather than the
    // current value is what keeps repeated calls from compounding.
    engine->maxTorque = _baseEngineTorque * Pow(engineTorqueMultiplier, level);
    engine->maxRPM = _baseMaxRPM * Pow(engineRPMMultiplier, level);
    // The curve's keys are placed relative to the rev limit, so it has to be rebuilt after maxRPM
    // changes.
    UpdateEngineCurve(engine->maxRPM);
    if (debugMode)
        Debug(Fmt("Engine upgraded to level %.0f. Torque: %.0fNM (base: %.0f), MaxRPM: %.0f (base: %.0f)", level,
                  engine->maxTorque, _baseEngineTorque, engine->maxRPM, _baseMaxRPM));
}

// The multiplier peaks at 60% of r and falls to 0.85 at r. For r = 7000 the keys after minRPM lie
// at 2100, 4200, 5600 and 7000. They are in ascending order only while minRPM is below 30% of r.
void ZarvekPerformanceController::UpdateEngineCurve(float r) {
    CarEngine* engine = _engine.Get();
    if (!engine) return;
    engine->torqueCurve = Engine::AnimationCurve({{engine->minRPM, 0.8f},
                                                  {0.3f * r, 0.9f},
                                                  {0.6f * r, 1.0f},
                                                  {0.8f * r, 0.95f},
                                                  {r, 0.85f}});
}

void ZarvekPerformanceController::ApplyTurboUpgrade(int level) {
    CarEngine* engine = _engine.Get();
    if (!engine) return;
    SaveBaseValues();
    // Level 0 only switches the turbo off. A later positive level computes pressure and
    // coefficient from the bases again, so leftover values have no influence on it.
    engine->turboCharged = level > 0;
    if (level <= 0) return; // pressure and coefficient keep what they have
    engine->maxTurboPSI = _baseTurboPSI * Pow(turboPSIMultiplier, level);
    engine->turboCoefficient = _baseTurboCoefficient * Pow(turboCoefficientMultiplier, level);
    if (debugMode)
        Debug(Fmt("Turbo upgraded to level %.0f. PSI: %.1f (base: %.1f), Coefficient: %.2f (base: %.2f)", level,
                  engine->maxTurboPSI, _baseTurboPSI, engine->turboCoefficient, _baseTurboCoefficient));
}

void ZarvekPerformanceController::UpgradeWheelFriction(KitWheel* wheel, int level) {
    if (!wheel) return;
    // Linear and uncapped: level 5 gives x = 1.5 and the curve {2, 3, 4, 4.5}. The numbers are
    // absolute, so the wheel's previous friction is replaced in both directions and no base value
    // is involved.
    const float x = 1.0f + 0.1f * static_cast<float>(level);
    const KitFrictionCurve curve{2.0f, 2.0f * x, 4.0f, 3.0f * x};
    wheel->forwardFriction = curve;
    wheel->sidewaysFriction = curve;
}

// Without an axle manager the stability settings are skipped too, not just the wheels.
void ZarvekPerformanceController::ApplyTiresUpgrade(int level) {
    CarController* car = _carController.Get();
    AxleManager* axles = car ? car->GetAxleManager() : nullptr;
    if (!axles) return;
    ForEachWheel(*axles, [&](KitWheel* wheel) { UpgradeWheelFriction(wheel, level); });
    if (Stability* stability = _stability.Get()) {
        stability->steeringHelper = true;
        stability->tractionHelper = true;
        // Both strengths run from 0.1 at level 0 through 0.3 at level 5 to 0.5 at level 10 and
        // above. The helpers are switched on even at level 0.
        stability->steerHelperStrength = stability->tractionHelperStrength = 0.1f + 0.4f * T(level);
    }
    Debug(Fmt("Tires upgraded to level %.0f", level));
}

void ZarvekPerformanceController::ApplyTransmissionUpgrade(int level) {
    Gearbox* gearbox = _gearbox.Get();
    Differential* differential = _differential.Get();
    // Both parts are required, so that the gear ratios and the final drive change together or not
    // at all.
    if (!gearbox || !differential) return;
    SaveBaseValues();
    // The same factor goes into each gear and into the final drive, so the overall ratio grows
    // with its square: 1.05 at level 2 is 1.1025 per part and about 1.216 combined.
    const float factor = Pow(gearRatioMultiplier, level);
    // From the kept base ratios, so a second apply does not compound.
    if (_baseGearRatios.size() != gearbox->gearRatios.size()) _baseGearRatios = gearbox->gearRatios;
    for (std::size_t i = 0; i < gearbox->gearRatios.size(); ++i) gearbox->gearRatios[i] = _baseGearRatios[i] * factor;
    differential->finalDriveRatio = _baseGearRatio * factor;
    const float t = T(level);
    // The shift points move apart with the level: 5500 and 2750 at level 0, 6000 and 2375 at level
    // 5, 6500 and 2000 from level 10.
    gearbox->shiftUpRPM = 5500.0f + 1000.0f * t;
    gearbox->shiftDownRPM = 2750.0f - 750.0f * t;
    if (debugMode)
        Debug(Fmt("Transmission upgraded to level %.0f. Final Drive: %.2f (base: %.2f)", level,
                  differential->finalDriveRatio, _baseGearRatio));
}

void ZarvekPerformanceController::UpgradeSuspensionSettings(KitWheel* wheel, int level) {
    Engine::WheelCollider* collider = wheel ? wheel->GetWheelCollider() : nullptr;
    if (!collider) return;
    const float t = T(level);
    // The spring is read, changed and written back whole, so any field not set here keeps its
    // value. Level 5 gives spring 42500, damper 5500 and distance 0.4.
    Engine::JointSpring spring = collider->SuspensionSpring();
    spring.spring = 35000.0f + 15000.0f * t;
    spring.damper = 4500.0f + 2000.0f * t;
    collider->SetSuspensionSpring(spring);
    collider->SetSuspensionDistance(0.3f + 0.2f * t);
}

void ZarvekPerformanceController::ApplySuspensionUpgrade(int level) {
    CarController* car = _carController.Get();
    AxleManager* axles = car ? car->GetAxleManager() : nullptr;
    if (!axles) return;
    SaveBaseValues();
    const float t = T(level);
    const float steerFactor = Pow(steerAngleMultiplier, level);
    for (std::size_t i = 0; i < axles->axles.size(); ++i) {
        Axle& axle = axles->axles[i];
        if (KitWheel* left = axle.leftWheel.Get()) UpgradeSuspensionSettings(left, level);
        if (KitWheel* right = axle.rightWheel.Get()) UpgradeSuspensionSettings(right, level);
        axle.antiRollForce = 500.0f + 1000.0f * t;
        if (axle.isSteering) {
            // Each steering axle from its own authored lock.
            const float base = i < _baseAxleSteerAngles.size() ? _baseAxleSteerAngles[i] : _baseSteerAngle;
            axle.maxSteerAngle = base * steerFactor;
        }
    }
    if (debugMode)
        Debug(Fmt("Suspension upgraded to level %.0f. Steer Angle: %.1f (base: %.1f)", level,
                  _baseSteerAngle * steerFactor, _baseSteerAngle));
}

void ZarvekPerformanceController::ApplyNitroUpgrade(int level) {
    Nitrous* nos = _nos.Get();
    if (!nos) return;
    SaveBaseValues();
    const float t = T(level);
    nos->torqueMultiplier = _baseNitroMultiplier * Pow(nitroMultiplier, level);
    // Duration goes from 3 to 8 and regeneration from 1 to 2, both stopping at level 10; level 5
    // gives 5.5 and 1.5. The torque multiplier above keeps growing past that.
    nos->duration = 3.0f + 5.0f * t;
    nos->regenerationRate = 1.0f + t;
    if (debugMode)
        Debug(Fmt("Nitro upgraded to level %.0f. Multiplier: %.2f (base: %.2f)", level, nos->torqueMultiplier,
                  _baseNitroMultiplier));
}

// Uses the session's levels, not those last passed to an Apply method, so a level applied by hand
// does not count here.
void ZarvekPerformanceController::UpdateMaxSpeed() {
    CarController* car = _carController.Get();
    if (!car) return;
    SaveBaseValues();
    Server::TuningData levels;
    if (!TryGetLevels(levels)) return;
    // The bonuses add up instead of compounding: engine 5, turbo 3 and transmission 2 give 1 + 0.5
    // + 0.24 + 0.24 = 1.98, so a base of 200 becomes 396.
    car->maxSpeed = (1.0f + 0.1f * levels.Engine + 0.08f * levels.Turbo + 0.12f * levels.Transmission) * _baseMaxSpeed;
    if (debugMode) Debug(Fmt("Max speed updated: %.0f km/h (base: %.0f)", car->maxSpeed, _baseMaxSpeed));
}

void ZarvekPerformanceController::ResetToBaseValues() {
    // If nothing was saved yet, the current settings become the base first; otherwise the zero
    // defaults would be written into the parts.
    SaveBaseValues();
    if (CarEngine* engine = _engine.Get()) {
        engine->maxTorque = _baseEngineTorque;
        engine->maxRPM = _baseMaxRPM;
        engine->maxTurboPSI = _baseTurboPSI;
        engine->turboCoefficient = _baseTurboCoefficient;
        engine->turboCharged = false;
        UpdateEngineCurve(_baseMaxRPM);
    }
    if (Differential* differential = _differential.Get()) differential->finalDriveRatio = _baseGearRatio;
    CarController* car = _carController.Get();
    if (AxleManager* axles = car ? car->GetAxleManager() : nullptr)
        if (Axle* first = axles->FirstSteeringAxle()) first->maxSteerAngle = _baseSteerAngle;
    if (Nitrous* nos = _nos.Get()) nos->torqueMultiplier = _baseNitroMultiplier;
    if (car) car->maxSpeed = _baseMaxSpeed;
    Debug("Reset to base values");
}

// The "/10" is fixed text, not a limit, so a level of 12 prints as "12/10".
std::string ZarvekPerformanceController::FormatInfo(const Server::TuningData& l) {
    return "Engine: " + std::to_string(l.Engine) + "/10, Turbo: " + std::to_string(l.Turbo) +
           "/10, Tires: " + std::to_string(l.Tires) + "/10, Transmission: " + std::to_string(l.Transmission) +
           "/10, Suspension: " + std::to_string(l.Suspension) + "/10, Nitro: " + std::to_string(l.Nitro) + "/10";
}

// Without a session the caller gets a plain message in place of the levels, not an empty string.
std::string ZarvekPerformanceController::GetPerformanceInfo() const {
    Server::TuningData levels;
    if (!TryGetLevels(levels)) return "GameSession not found";
    return FormatInfo(levels);
}

// Does not test debugMode itself, so a direct call logs whenever a session exists.
void ZarvekPerformanceController::LogCurrentPerformance() const {
    Server::TuningData l;
    if (!TryGetLevels(l)) return;
    Engine::Debug::Log(std::string(LogTag) + "Current levels - Engine: " + std::to_string(l.Engine) +
                       ", Turbo: " + std::to_string(l.Turbo) + ", Tires: " + std::to_string(l.Tires) +
                       ", Transmission: " + std::to_string(l.Transmission) +
                       ", Suspension: " + std::to_string(l.Suspension) + ", Nitro: " + std::to_string(l.Nitro));
}
