#pragma once
// Parent of the race triggers. Its fields are settings of the trigger editing tools; at run time it
// only puts every trigger below it on the "Ignore Raycast" layer, so ray casts pass through them.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "race/TriggerIdentifier.h"

class TrackTriggers : public Engine::Component {
public:
    TrackTriggers() = default;
    TrackTriggers(const TrackTriggers&) = default;

    TriggerType triggerType = TriggerType::FinishLine;
    Engine::Vector3 triggerSize{20.0f, 10.0f, 1.0f};
    bool autoSelect = false;
    Engine::Color finishColor{1.0f, 1.0f, 0.0f, 0.5f};
    Engine::Color sectorColor{1.0f, 1.0f, 0.0f, 0.5f};
    Engine::Color checkpointColor{1.0f, 1.0f, 0.0f, 0.5f};
    Engine::Color speedtrapColor{1.0f, 1.0f, 0.0f, 0.5f};
    Engine::Color rollingStartCountdownColor{1.0f, 1.0f, 0.0f, 0.5f};

protected:
    void Start() override;
};
