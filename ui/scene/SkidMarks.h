#pragma once
// Leaves a skid trail behind a wheel and plays the skid sound while the wheel slides sideways: a
// trail starts above `onSlip` and the skid ends at or below `offSlip`; in between nothing changes.
// Finished trails stay in the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioSource;
class WheelCollider;
struct WheelHit;
} // namespace Engine

class SkidMarks : public Engine::Component {
public:
    SkidMarks() = default;
    SkidMarks(const SkidMarks&) = default;

    Engine::Ref<Engine::WheelCollider> CorrespondingCollider;
    Engine::Ref<Engine::SceneObject> skidMarkPrefab; // template of the trail
    float onSlip = 0.07f;
    float offSlip = 0.01f;
    Engine::Ref<Engine::AudioSource> skidSound;
    bool debug = false; // log the slip every frame
    bool skiding = false;
    Engine::Ref<Engine::SceneObject> skid, road; // the current trail and road effect
    Engine::Ref<Engine::SceneObject> roadFX;     // template of the road effect, optional

    // One frame's step from the wheel's ground contact (a default hit while in the air).
    void UpdateSkid(const Engine::WheelHit& hit);

protected:
    void Update() override;
};
