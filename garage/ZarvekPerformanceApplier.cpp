/*
 * Passes tuning requests to the ZarvekPerformanceController found in OnCreate and remembers in
 * _isApplied whether the full set has been applied. OnEnable and Start both lead to
 * ApplyPerformance, where that flag keeps the second call from repeating the work. Single upgrades
 * and resets go straight to the controller and leave the flag alone.
 */
#include "garage/ZarvekPerformanceApplier.h"

#include "core/GameSession.h"
#include "engine/log/Debug.h"
#include "garage/ZarvekPerformanceController.h"

void ZarvekPerformanceApplier::OnCreate() { _performanceController = GetComponent<ZarvekPerformanceController>(); }

void ZarvekPerformanceApplier::OnEnable() {
    if (applyOnEnable && !_isApplied) ApplyPerformance();
}

void ZarvekPerformanceApplier::Start() {
    if (applyOnStart) ApplyPerformance();
}

void ZarvekPerformanceApplier::ApplyPerformance() {
    ZarvekPerformanceController* controller = _performanceController.Get();
    if (!controller) {
        Engine::Debug::LogError("[ZarvekPerformanceApplier] ZarvekPerformanceController not found!");
        return;
    }
    // With both switches on, whichever callback runs first applies and the other returns here. In
    // debug mode a repeated call gets through, applies again and logs the levels.
    if (_isApplied && !debugMode) return;
    controller->ApplyAllUpgrades();
    _isApplied = true;
    if (debugMode) {
        Engine::Debug::Log("[ZarvekPerformanceApplier] Performance applied to " + GetSceneObject().Name());
        LogCurrentPerformance();
    }
}

void ZarvekPerformanceApplier::ForceApplyPerformance() {
    // Cleared first, or the guard in ApplyPerformance would turn the call away.
    _isApplied = false;
    ApplyPerformance();
}

void ZarvekPerformanceApplier::ApplySpecificUpgrade(PerformanceName name) {
    if (ZarvekPerformanceController* controller = _performanceController.Get()) controller->ApplySpecificUpgrade(name);
}

void ZarvekPerformanceApplier::ResetToBaseValues() {
    // _isApplied keeps its value, so after a reset outside debug mode use ForceApplyPerformance or
    // ResetAppliedFlag to get the upgrades back.
    if (ZarvekPerformanceController* controller = _performanceController.Get()) controller->ResetToBaseValues();
}

std::string ZarvekPerformanceApplier::GetPerformanceInfo() const {
    if (ZarvekPerformanceController* controller = _performanceController.Get()) return controller->GetPerformanceInfo();
    GameSession* session = GameSession::Instance();
    if (!session) return "GameSession not found";
    // Without a controller the levels come from the session. The braces fill by position, so the
    // order of these six calls matters.
    Server::TuningData levels{session->Engine(), session->Turbo(), session->Tires(),
                              session->Transmission(), session->Suspension(), session->Nitro()};
    return ZarvekPerformanceController::FormatInfo(levels);
}

void ZarvekPerformanceApplier::LogCurrentPerformance() const {
    ZarvekPerformanceController* controller = _performanceController.Get();
    Server::TuningData l;
    // Logs nothing when the controller is absent or cannot supply levels.
    if (!controller || !controller->TryGetLevels(l)) return;
    Engine::Debug::Log("[ZarvekPerformanceApplier] Current levels - Engine: " + std::to_string(l.Engine) +
                       ", Turbo: " + std::to_string(l.Turbo) + ", Tires: " + std::to_string(l.Tires) +
                       ", Transmission: " + std::to_string(l.Transmission) +
                       ", Suspension: " + std::to_string(l.Suspension) + ", Nitro: " + std::to_string(l.Nitro));
}
