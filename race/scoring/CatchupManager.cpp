/*
 * Pushes the race leader backwards on each physics step by an amount that grows with its lead over
 * the last car.
 */
#include "race/scoring/CatchupManager.h"

#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"

float CatchupManager::SlowdownFor(float gap) const {
    if (catchupStrength <= 0.0f) return 0.0f;
    const float span = maxCatchupRange - minCatchupRange;
    // With a range of 100 to 300 and strength 4, a gap of 200 gives t = 0.5 and a slowdown of 2.5;
    // a zero span gives 0 instead of dividing by zero.
    const float t = span == 0.0f ? 0.0f : Engine::Math::Clamp01((gap - minCatchupRange) / span);
    return t * (catchupStrength + 1.0f);
}

void CatchupManager::PhysicsStep() {
    // Cleared first so that each early return leaves slowedLeader and slowdown reading as no
    // slowdown.
    slowedLeader.Reset();
    slowdown = gap = 0.0f;
    RaceManager* race = RaceManager::instance;
    if (!race || catchupStrength <= 0.0f || race->activeCompetitorCount < 2) return;
    RaceCompetitor* leader = race->GetCompetitorInPosition(1);
    RaceCompetitor* last = race->GetCompetitorInLastPosition();
    if (!leader || !last || leader == last) return;
    gap = leader->totalDistance - last->totalDistance;
    const float pull = SlowdownFor(gap);
    if (pull <= 0.0f) return;
    if (Engine::Rigidbody* body = leader->Body()) {
        body->AddRelativeForce(Engine::Vector3{0.0f, 0.0f, -pull}, Engine::ForceMode::Acceleration);
        slowedLeader = leader;
        slowdown = pull;
    }
}
