#pragma once
// A minimap marker that hovers flat over its car and turns with it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/RaceSeams.h"

class MinimapIcon : public Engine::Component, public IRaceCompetitorMarker {
public:
    MinimapIcon() = default;
    MinimapIcon(const MinimapIcon&) = default;

    Engine::Ref<Engine::Transform> target;
    float heightAboveTarget = 10.0f;
    float xRotation = 90.0f; // degrees

    // The race made this marker for the competitor: it follows the competitor's car.
    void FollowCompetitor(RaceCompetitor& competitor) override;

protected:
    void Update() override;
};
