#pragma once
// The single-player race kinds, stored as 32-bit integers.

namespace Client {

enum class GameMode : int {
    Circuit = 0,
    Elimination = 1,
    TimeAttack = 2,
    Duel = 3,
    Drift = 4,
    PointToPoint = 5,
    Test = 6,
    Parking = 7,
};

} // namespace Client
