#pragma once
// Keeps a race together: slows the leader, whoever it is, in proportion to how far ahead of the last
// active competitor it is.
#include "engine/core/Component.h"

class CatchupManager : public Engine::Component {
public:
    CatchupManager() = default;
    CatchupManager(const CatchupManager&) = default;

    float catchupStrength = 0.1f;
    float minCatchupRange = 10.0f;  // metres of gap below which nothing happens
    float maxCatchupRange = 100.0f; // metres of gap from which the full slowdown applies

    // The backward acceleration (m/s², mass-independent) for a gap between first and last.
    float SlowdownFor(float gap) const;

protected:
    void PhysicsStep() override;
};
