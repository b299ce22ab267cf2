/*
 * Keeps a tally per computer driver and turns it into a line of text. Watch filters the cars,
 * tests the ground with OnAsphalt and passes the finding to Sample, which updates the driver's
 * record in drivers_. Sample itself measures the distance to the centre line through
 * DistanceToLoop.
 */
#include "app/lib/RoadWatch.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "race/RaceCompetitor.h"
#include "race/ai/ReverseWhenStuck.h"
#include "race/vehicle/TestTracks.h"

namespace Vantor {

RoadWatch::RoadWatch(std::vector<Engine::Vector3> centreLine) : centreLine_(std::move(centreLine)) {}

// Projects the point on each segment and keeps the smallest distance, with heights dropped. For a
// segment from (0,0,0) to (10,0,0) and the point (4,5,3), t is 40/100 = 0.4, the nearest point is
// (4,0,0) and the distance is 3.
float RoadWatch::DistanceToLoop(const std::vector<Engine::Vector3>& loop, Engine::Vector3 point) {
    if (loop.empty()) return 0.0f;
    const auto flat = [](Engine::Vector3 v) { return Engine::Vector3(v.x, 0.0f, v.z); };
    const Engine::Vector3 p = flat(point);
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Engine::Vector3 a = flat(loop[i]);
        // The modulo joins the last point to the first. A loop of one point gives a segment of
        // zero length, for which t stays 0.
        const Engine::Vector3 ab = flat(loop[(i + 1) % loop.size()]) - a;
        const float length2 = ab.SqrMagnitude();
        const float t = length2 > 0.0f ? std::clamp(Engine::Vector3::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, (p - (a + ab * t)).Magnitude());
    }
    return best;
}

// The ray starts 1.5 above the position and is 6 long, so it ends 4.5 below it.
bool RoadWatch::OnAsphalt(Engine::Vector3 position) {
    // From above the car's body down through it: the first collider without a body is the ground.
    const auto hits = Engine::Physics::RaycastAll(position + Engine::Vector3(0.0f, 1.5f, 0.0f), Engine::Vector3(0.0f, -1.0f, 0.0f),
                                                  6.0f, Engine::Physics::DefaultRaycastLayers,
                                                  Engine::TriggerQuery::Ignore);
    for (const Engine::RaycastHit& hit : hits) {
        if (hit.rigidbody || !hit.collider) continue;
        // Compares the material's address, so a copy that looks the same does not count as
        // asphalt.
        return hit.collider->SharedMaterial() == &Client::TestTracks::Asphalt();
    }
    return false; // nothing below: off the ground altogether
}

void RoadWatch::Sample(const std::string& name, Engine::Vector3 position, bool onRoad, bool reversing) {
    auto it = std::find_if(drivers_.begin(), drivers_.end(), [&](const Driver& d) { return d.Name == name; });
    if (it == drivers_.end()) {
        drivers_.push_back(Driver{name});
        // push_back may move the records, so the iterator is taken again.
        it = std::prev(drivers_.end());
    }
    Driver& d = *it;
    ++d.Samples;
    if (!onRoad) ++d.OffRoadSamples;
    d.MaxOffCentre = std::max(d.MaxOffCentre, DistanceToLoop(centreLine_, position));
    // Counts the start of a run, not its frames: no, yes, yes, no, yes gives 2.
    if (reversing && !d.Reversing) ++d.ReverseRuns;
    d.Reversing = reversing;
}

void RoadWatch::Watch(const RaceCompetitor& competitor) {
    if (competitor.IsPlayer() || !competitor.IsRaceActive()) return;
    const Engine::SceneObject& car = competitor.GetSceneObject();
    if (!car.ActiveInHierarchy()) return;
    const auto* reverse = car.GetComponent<Dorvex::ReverseWhenStuck>();
    const Engine::Vector3 at = competitor.GetTransform().Position();
    Sample(competitor.competitorInformation.name, at, OnAsphalt(at), reverse && reverse->TakingReverse);
}

const RoadWatch::Driver* RoadWatch::Find(const std::string& name) const {
    for (const Driver& d : drivers_)
        if (d.Name == name) return &d;
    return nullptr;
}

std::string RoadWatch::Describe(const Driver& d) {
    char offCentre[32];
    std::snprintf(offCentre, sizeof offCentre, "%.1f m", static_cast<double>(d.MaxOffCentre));
    const std::string stuck = d.ReverseRuns == 0 ? "never stuck"
                              : d.ReverseRuns == 1 ? "backed out of a jam once"
                                                   : "backed out of a jam " + std::to_string(d.ReverseRuns) + " times";
    // Tested before StayedOnRoad, which is also false without samples and would lead to "left the
    // road".
    if (d.Samples == 0) return "was not seen racing";
    const std::string where = std::string("at most ") + offCentre + " off the centre line, " + stuck;
    if (d.StayedOnRoad()) return "stayed on the road (" + where + ")";
    return "left the road (" + std::to_string(d.OffRoadSamples) + " of " + std::to_string(d.Samples) +
           " frames off the asphalt, " + where + ")";
}

} // namespace Vantor
