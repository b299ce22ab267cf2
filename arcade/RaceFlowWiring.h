#pragma once
// Joins the race flow to the parts that live beside it (the world's grid and minimap, the tutorial,
// the track preview, the result pages and their podiums), which the flow cannot include.

namespace Arcade {

void WireRaceFlow();

} // namespace Arcade
