#pragma once
// Flashes a car's lights on the side toward its target (left or right of the car) while active, as a
// turn signal pointing the way; all its lights are off otherwise.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FlashLight : public Engine::Component {
public:
    FlashLight() = default;
    FlashLight(const FlashLight&) = default;

    Engine::Ref<Engine::Transform> tTarget;
    bool isActive = false;
    std::vector<Engine::Ref<Engine::SceneObject>> leftLights, rightLights;
    float flashInterval = 0.5f; // seconds on, then as long off

    // The side the lights flash on: -1 left, 1 right, 0 none (inactive or without a target).
    int FlashingSide() const;

protected:
    void Update() override;

private:
    void SetLights(const std::vector<Engine::Ref<Engine::SceneObject>>& lights, bool on);
    float timer_ = 0.0f;
    bool lit_ = false;
};
