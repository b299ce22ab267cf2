#pragma once
// Joins a vehicle's customisation to the race side: a car's set-up pushes its bought levels into
// its controller, and in a race scene a car waits for its record before it puts its looks on.

namespace Arcade {

// Gives the hooks that are not given yet; more calls change nothing.
void LinkVehicleCustomization();

} // namespace Arcade
