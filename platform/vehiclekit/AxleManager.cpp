/*
 * Answers questions about the axle list by scanning it on each call.
 */
#include "platform/vehiclekit/AxleManager.h"

#include "platform/vehiclekit/KitWheel.h"

namespace Platform::VehicleKit {

// The pointer leads into the vector, so adding or removing axles can invalidate it.
Axle* AxleManager::FirstSteeringAxle() {
    for (Axle& axle : axles)
        if (axle.isSteering) return &axle;
    return nullptr;
}

// Empty wheel slots are skipped, because the controller divides the drive torque by this count.
int AxleManager::PoweredWheelCount() const {
    int count = 0;
    for (const Axle& axle : axles) {
        if (!axle.isPowered) continue;
        if (axle.leftWheel) ++count;
        if (axle.rightWheel) ++count;
    }
    return count;
}

} // namespace Platform::VehicleKit
