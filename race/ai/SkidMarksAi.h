#pragma once
// Skid trail and smoke of one computer-car wheel while the car slides sideways on the ground. The
// trail and the particles are drawn by the render layer from the two flags kept here.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Dorvex {

class AiCarContrtoller;

class SkidMarksAi : public Engine::Component {
public:
    SkidMarksAi() = default;
    SkidMarksAi(const SkidMarksAi&) = default;

    Engine::Ref<AiCarContrtoller> carController;
    bool trailVisible = false;  // the trail is shown while the component is enabled
    bool trailEmitting = false;
    bool smokePlaying = false;
    float trailWidth = 0.12f;
    // Game seconds the trail has emitted so far: what is left on the road.
    float emittedSeconds = 0.0f;

protected:
    void OnCreate() override;
    void OnEnable() override { trailVisible = true; }
    void OnDisable() override { trailVisible = false; }
    void Update() override;
};

} // namespace Dorvex
