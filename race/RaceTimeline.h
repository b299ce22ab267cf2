#pragma once
// A race sequence (the countdown, the finishing shot) played by the engine's timeline director on
// the same object; the timeline's markers call the race manager by method name.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/RaceSeams.h"

namespace Engine {
class TimelinePlayer;
}

class RaceTimeline : public Engine::Component, public IRaceSequence {
public:
    RaceTimeline() = default;
    RaceTimeline(const RaceTimeline&) = default;

    Engine::Ref<Engine::TimelinePlayer> director; // the object's own when empty

    // From the start, also when it played before.
    void Play() override;
    double PlayTime() const override;

private:
    Engine::TimelinePlayer* Director() const;
};
