/*
 * Answers through the installed object, or through a do-nothing one while none is set.
 */
#include "arcade/menus/core/VehicleSide.h"

namespace Arcade {

namespace {
VehicleSide quiet;
VehicleSide* installed = nullptr;
} // namespace

VehicleSide& VehicleSide::Get() { return installed ? *installed : quiet; }
void VehicleSide::Set(VehicleSide* side) { installed = side; }

} // namespace Arcade
