/*
 * Tweens this object towards a remembered target. Each Follow aims at where the target stands at
 * that moment, so a moving target needs repeated calls.
 */
#include "paint/DecalFollower.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TweenShortcuts.h"

namespace Game::MainMenu::Garage {

void DecalFollower::BindDecalTransform(Engine::Transform& transform) {
    _manipulatorTransform = &transform;
    GetSceneObject().SetActive(true);
}

void DecalFollower::Follow() {
    Engine::Transform* target = _manipulatorTransform.Get();
    if (target == nullptr) return;
    Engine::DOMove(GetTransform(), target->Position(), _duration);
}

} // namespace Game::MainMenu::Garage
