#pragma once
// Keeps a race together: slows the leader, whoever it is, in proportion to how far ahead of the last
// active competitor it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RaceCompetitor;

class CatchupManager : public Engine::Component {
public:
    CatchupManager() = default;
    CatchupManager(const CatchupManager&) = default;

    float catchupStrength = 0.1f;
    float minCatchupRange = 10.0f;  // metres of gap below which nothing happens
    float maxCatchupRange = 100.0f; // metres of gap from which the full slowdown applies

    // The backward acceleration (m/s², mass-independent) for a gap between first and last.
    float SlowdownFor(float gap) const;

    // What the last physics step did, for the displays and the headless run to read: the leader it
    // slowed (empty when it slowed nobody), by how much, and the gap to the last active car.
    Engine::Ref<RaceCompetitor> slowedLeader;
    float slowdown = 0.0f;
    float gap = 0.0f;

protected:
    void PhysicsStep() override;
};
