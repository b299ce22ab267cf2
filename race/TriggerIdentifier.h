#pragma once
// Marker on a race trigger volume: what the trigger is (finish line, sector...) and its identity.
// The competitor that enters handles every type but the rolling-start trigger, which acts itself.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

enum class TriggerType { FinishLine, Sector, Checkpoint, SpeedTrap, RollingStartCountdown };

class TriggerIdentifier : public Engine::Component {
public:
    TriggerIdentifier() = default;
    TriggerIdentifier(const TriggerIdentifier&) = default;

    TriggerType triggerType = TriggerType::FinishLine;
    Engine::Color triggerColor{0.0f, 0.0f, 0.0f, 0.0f};
    float addedTime = 10.0f; // seconds a checkpoint adds to the time limit
    int triggerId = 0;

    void OnEnterTrigger(Engine::Collider& other) override;
    // A competitor's car reached this trigger (the physics entry and scripted drives both come here).
    void CompetitorEntered(class RaceCompetitor& competitor);
};
