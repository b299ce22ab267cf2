#pragma once
// What bought performance levels raise on a car. Kept apart from the customisation sections so the
// car controller can answer without knowing the garage.

namespace Arcade {

class ICustomPerformanceCar {
public:
    virtual ~ICustomPerformanceCar() = default;
    virtual void VehicleCustomizationUpdateMaxSpeed(float percentage) = 0;
    virtual void VehicleCustomizationUpdateAcceleration(float percentage) = 0;
    virtual void VehicleCustomizationUpdateBrakeForce(float percentage) = 0;
};

} // namespace Arcade
