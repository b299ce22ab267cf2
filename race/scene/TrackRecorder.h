#pragma once
// A track author's tool on a recording car: writes where the car runs across the road (racing line)
// and how fast (target speed) at each node into the track layout's profile.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Rigidbody;
}
class RaceCompetitor;
class TrackLayout;

class TrackRecorder : public Engine::Component {
public:
    TrackRecorder() = default;
    TrackRecorder(const TrackRecorder&) = default;

    Engine::Ref<TrackLayout> track;
    Engine::Ref<RaceCompetitor> competitor;
    Engine::Ref<Engine::Rigidbody> rigid;
    bool recordRacingLine = false;
    bool recordTargetSpeed = false;

    // The node's values at that position of the layout's node list; 0 outside it.
    float GetRacingLineForIndex(int index) const;
    float GetTargetSpeedForIndex(int index) const;
    // One recording step (what every frame does).
    void RecordStep();

protected:
    void Start() override;
    void Update() override { RecordStep(); }
};
