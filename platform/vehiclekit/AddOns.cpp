/*
 * Looks up the nitrous at creation unless one is already set, then hands it out.
 */
#include "platform/vehiclekit/AddOns.h"

#include "platform/vehiclekit/Nitrous.h"

namespace Platform::VehicleKit {

void AddOns::OnCreate() {
    if (!nitrous) nitrous = GetComponentInChildren<Nitrous>(true);
}

Nitrous* AddOns::GetNitrous() const { return nitrous.Get(); }

} // namespace Platform::VehicleKit
