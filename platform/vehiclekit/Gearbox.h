#pragma once
// The kit car's gearbox: forward ratios, a reverse ratio, automatic shift points and a neutral that
// disconnects the engine (a parked or stopped car sits in neutral).
#include <vector>

#include "engine/core/Component.h"

namespace Platform::VehicleKit {

enum class GearDirection { Forward = 0, Reverse = 1 };

class Gearbox : public Engine::Component {
public:
    Gearbox() = default;
    Gearbox(const Gearbox&) = default;

    // --- settings ---
    std::vector<float> gearRatios{3.2f, 2.1f, 1.5f, 1.15f, 0.92f, 0.78f};
    float reverseRatio = 3.0f;   // magnitude; the sign comes from the direction
    bool automatic = true;
    float shiftUpRPM = 5500.0f;
    float shiftDownRPM = 2750.0f;
    float shiftTime = 0.2f;      // seconds without drive while a shift is under way

    // --- state ---
    int currentGear = 0;         // index into gearRatios
    GearDirection direction = GearDirection::Forward;
    bool neutralEngaged = false;
    float shiftTimer = 0.0f;     // > 0 while shifting

    int GearCount() const { return static_cast<int>(gearRatios.size()); }
    // Signed ratio of the engaged gear (negative in reverse); 0 in neutral, while shifting or when the
    // gear has no ratio.
    float CurrentRatio() const;
    // Ratio of forward gear `gear` whatever is engaged; 0 outside the gears.
    float RatioOf(int gear) const;
    bool IsShifting() const { return shiftTimer > 0.0f; }
    void ShiftUp();
    void ShiftDown();
    void SetDirection(GearDirection newDirection);
    // Automatic shifting and the shift timer. `roadRPM` is the engine speed the road speed gives in
    // the engaged gear: shifting on it, not on a spinning wheel, keeps the box from hunting.
    void Step(float roadRPM, float dt);
};

} // namespace Platform::VehicleKit
