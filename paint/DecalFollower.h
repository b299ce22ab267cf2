#pragma once
// Moves its own object to a target transform by a short tween; every decal layer carries one, and
// the placement handle drives the layer through it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
}

namespace Game::MainMenu::Garage {

class DecalFollower : public Engine::Component {
public:
    float _duration = 0.1f;
    Engine::Ref<Engine::Transform> _manipulatorTransform;

    // Remembers the target and activates the follower's object.
    void BindDecalTransform(Engine::Transform& transform);
    // Tweens to the target's current world position; nothing without a target.
    void Follow();
    Engine::Transform* Target() const { return _manipulatorTransform.Get(); }
};

} // namespace Game::MainMenu::Garage
