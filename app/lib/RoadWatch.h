#pragma once
// Watches the computer drivers of a headless race for the report: whether each stayed on the road
// (asphalt under the car's centre in every frame it raced), how far it strayed from the road's centre
// line, and how often it had to back out of a jam. It only looks; nothing in the race changes.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

class RaceCompetitor;

namespace Vantor {

class RoadWatch {
public:
    struct Driver {
        std::string Name;
        int Samples = 0;         // frames watched while the car raced
        int OffRoadSamples = 0;  // of them, frames without asphalt under the car
        float MaxOffCentre = 0;  // metres, horizontal, from the centre line
        int ReverseRuns = 0;     // times it backed out of a jam
        bool Reversing = false;  // backing out in the last frame watched

        bool StayedOnRoad() const { return Samples > 0 && OffRoadSamples == 0; }
    };

    // `centreLine`: the road's centre line as a closed loop, in driving order (may be empty).
    explicit RoadWatch(std::vector<Engine::Vector3> centreLine = {});

    // One frame of one car: where it is, whether the ground under it is road, whether it is
    // backing out. Drivers are kept in the order they were first seen.
    void Sample(const std::string& name, Engine::Vector3 position, bool onRoad, bool reversing);
    // Samples a computer driver's car in the scene (nothing for the player or a car out of the race).
    void Watch(const RaceCompetitor& competitor);

    const std::vector<Driver>& Drivers() const { return drivers_; }
    const Driver* Find(const std::string& name) const;
    // One line about the driver, e.g. "stayed on the road (at most 2.4 m off the centre line, never
    // stuck)".
    static std::string Describe(const Driver& driver);

    // Horizontal distance from `point` to the closed polyline `loop`; 0 for an empty loop.
    static float DistanceToLoop(const std::vector<Engine::Vector3>& loop, Engine::Vector3 point);
    // True when the first static ground below `position` (within a few metres) is asphalt.
    static bool OnAsphalt(Engine::Vector3 position);

private:
    std::vector<Engine::Vector3> centreLine_;
    std::vector<Driver> drivers_;
};

} // namespace Vantor
