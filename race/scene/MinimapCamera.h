#pragma once
// The minimap's overhead camera: follows the player's car at half its far clipping distance, turning
// with the car's heading.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/RaceEvent.h"

class RaceCompetitor;

class MinimapCamera : public Engine::Component {
public:
    MinimapCamera() = default;
    MinimapCamera(const MinimapCamera&) = default;

    Engine::Ref<Engine::Transform> target;
    bool followPosition = true;
    bool followRotation = true;
    float height = 100.0f;

    void SetCameraTarget(RaceCompetitor& playerCompetitor);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RaceEvent<RaceCompetitor&>::Id spawnListener_ = 0;
};
