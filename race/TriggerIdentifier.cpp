/*
 * Starts the countdown when a competitor reaches a rolling-start trigger; entries into other
 * trigger types have no effect here.
 */
#include "race/TriggerIdentifier.h"

#include "engine/physics/Collider.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"

void TriggerIdentifier::OnEnterTrigger(Engine::Collider& other) {
    if (RaceCompetitor* competitor = other.GetComponentInParent<RaceCompetitor>()) CompetitorEntered(*competitor);
}

void TriggerIdentifier::CompetitorEntered(RaceCompetitor& competitor) {
    (void)competitor;
    if (triggerType != TriggerType::RollingStartCountdown) return;
    RaceManager* manager = RaceManager::instance;
    if (!manager || manager->raceStartMode != RaceStartMode::RollingStart) return;
    manager->StartCountdownSequence();
    // Reached only once the countdown was requested: an entry without a manager, or in another
    // start mode, leaves the trigger active.
    GetSceneObject().SetActive(false); // fires once
}
