/*
 * Declares a component that drives the ZarvekPerformanceController beside it, with switches for
 * when it acts and a flag against repeated work.
 */
#pragma once
// Applies the stored tuning levels once when the car object is enabled or started.
#include <string>

#include "core/catalog/CarPerformanceData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ZarvekPerformanceController;

class ZarvekPerformanceApplier : public Engine::Component {
public:
    ZarvekPerformanceApplier() = default;
    ZarvekPerformanceApplier(const ZarvekPerformanceApplier&) = default;

    bool applyOnStart = true;
    bool applyOnEnable = true;
    // Also lifts the once-only guard, so repeated calls apply again.
    bool debugMode = false;

    void ApplyPerformance();
    void ForceApplyPerformance();
    // Applies nothing itself; it lets the next ApplyPerformance, or the next enable with
    // applyOnEnable set, do the work again.
    void ResetAppliedFlag() { _isApplied = false; }
    void ApplySpecificUpgrade(PerformanceName name);
    void ResetToBaseValues();
    std::string GetPerformanceInfo() const;
    void LogCurrentPerformance() const;
    bool IsApplied() const { return _isApplied; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Start() override;

private:
    Engine::Ref<ZarvekPerformanceController> _performanceController; // on the same object
    bool _isApplied = false;
};
