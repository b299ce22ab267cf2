#pragma once
// `vantor test-drive`: from the garage, opens the car selection screen, taps the tile of the first
// car that offers a test drive and is not owned, presses its test-drive button, lets the autopilot
// drive the car round the free-ride road for a short while, leaves through the ride's garage button
// and prints the route, the coins and the car the garage shows on return.
#include "app/lib/RaceRun.h"

namespace Vantor {

// Game seconds the car is driven before the ride is left.
inline constexpr double kTestDriveSeconds = 20.0;

// 0 once the drive is back in the garage with the player's own car on the stand and the test car
// still not owned; 1 when no car offers a test drive, the ride does not start or return, or the
// garage comes back changed.
int RunTestDrive(const RaceRunContext& context);

} // namespace Vantor
