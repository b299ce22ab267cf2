#pragma once
// The reactions a knocked-over prop's event is wired to (its sound, a utility pole's wires, a
// flag's sway, a swap of colliders, a door's hinge), and the damage gauge that colours an image
// from a percentage.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class AudioClip;
class Hinge;
class Image;
class Text;
} // namespace Engine

namespace Arcade {

class DestructiblePropsTag;

class DestructibleAssistant : public Engine::Component {
public:
    std::vector<std::shared_ptr<const Engine::AudioClip>> audioClipList;
    // Entry 0 is switched off and entry 1 on.
    std::vector<Engine::Ref<Engine::SceneObject>> switchCollider;
    Engine::Ref<DestructiblePropsTag> destructibleProps;

    void OnCreate() override;
    void Start() override;
    void DisableWireUtilityPole();
    // The argument is the object carrying the audio source.
    void PlayAudioClipFromListRandomly(Engine::SceneObject* audioSource);
    // The argument is the object carrying the mesh renderer.
    void StopFlagOscillation(Engine::SceneObject* meshRenderer);
    void DisabledObjectAfterOneSecond();

private:
    Engine::Routine SwitchAfterOneSecond();
};

// Adjusts or breaks the hinge of a door-like prop.
class HingeAssistant : public Engine::Component {
public:
    Engine::Ref<Engine::Hinge> Hing;

    void OnCreate() override;
    void Start() override;
    // Degrees; nothing without a hinge.
    void NewlimitMin(float value);
    void NewlimitMax(float value);
    // The hinge goes and the object's velocity is zeroed.
    void ManuallyBreakHingJoint();
};

class CanvasDamage : public Engine::Component {
public:
    struct DamageParams {
        std::string Name;
        Engine::Ref<Engine::Image> Im;
        Engine::Ref<Engine::Text> Txt;
        Engine::Gradient ColorGradient;
    };
    int PlayerID = 0;
    std::vector<DamageParams> DamageList;

    // `value` is a percentage: 0 shows the gradient's end colour, 100 its start colour.
    void UpdateValue(int index, int value);
};

} // namespace Arcade
