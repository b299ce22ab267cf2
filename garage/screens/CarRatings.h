#pragma once
// The four ratings the garage shows for a car: the catalogue's ratings raised by the car's own
// stored tuning levels (20 points of a rating per level of a kind that raises it). Derived on every
// read, so the loaded catalogue is never changed.
#include <string>

#include "core/catalog/CarPerformanceData.h"

class GameSession;
class PlayerBehaviour;
namespace Server {
struct TuningData;
}

struct CarRatings {
    static constexpr int PointsPerLevel = 20;

    float Speed = 0.0f;   // (CarMaxSpeed + raise) / 100
    float Boost = 0.0f;   // (CarBoost + raise) / 100
    float Control = 0.0f; // (CarControl + raise) / 100
    float Nitro = 0.0f;   // the car's Nitro level

    // Zeros for a car without a catalogue record.
    static CarRatings Of(const PlayerBehaviour& car, GameSession* session);
    // The car's tuning catalogue, or null.
    static const CarPerformanceData* PerformanceData(const PlayerBehaviour& car);
    // The stored level of `name` on the car's own saved record; 0 when it is not owned.
    static int Level(const PlayerBehaviour& car, GameSession* session, PerformanceName name);
    static int LevelOf(const Server::TuningData& tuning, PerformanceName name);
};
