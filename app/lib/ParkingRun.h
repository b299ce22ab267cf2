#pragma once
// The parking part of `vantor race --mode Parking`: once the mode screen has set the parking mode
// and the level's scene is on its way, waits for the parking installer to put the player's car on
// the level's spot, drives it a few metres across the lot and stops it, prints where it stands, and
// leaves for the garage the way the pause menu's exit does.
#include "app/lib/RaceRun.h"

namespace Vantor {

// Game seconds of the drive: throttle, then brakes until the car stands.
inline constexpr double kParkingDriveSeconds = 2.0;
inline constexpr double kParkingBrakeSeconds = 2.0;

// The exit code as RunRace's; `elapsed` is the game time already spent, counted against the limit.
int DriveParking(const RaceRunContext& context, double elapsed);

} // namespace Vantor
