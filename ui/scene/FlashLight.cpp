/*
 * Each frame picks the side the target lies on, darkens the other side and blinks the chosen one.
 */
#include "ui/scene/FlashLight.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

int FlashLight::FlashingSide() const {
    const Engine::Transform* target = tTarget.Get();
    if (!isActive || !target) return 0;
    const Engine::Transform& self = GetTransform();
    // The sign of the offset along the car's right axis: 3 units to the left gives -3, hence -1. A
    // target straight ahead gives 0 and counts as right.
    return Engine::Vector3::Dot(target->Position() - self.Position(), self.Right()) < 0.0f ? -1 : 1;
}

void FlashLight::SetLights(const std::vector<Engine::Ref<Engine::SceneObject>>& lights, bool on) {
    for (const auto& light : lights)
        if (Engine::SceneObject* go = light.Get(); go && go->ActiveSelf() != on) go->SetActive(on);
}

void FlashLight::Update() {
    const int side = FlashingSide();
    if (side == 0) {
        // Restarting from dark means the first flash comes one full interval after activation.
        timer_ = 0.0f;
        lit_ = false;
        SetLights(leftLights, false);
        SetLights(rightLights, false);
        return;
    }
    timer_ += Engine::Time::deltaTime();
    if (timer_ >= flashInterval) {
        timer_ = 0.0f;
        lit_ = !lit_;
    }
    SetLights(side < 0 ? rightLights : leftLights, false);
    SetLights(side < 0 ? leftLights : rightLights, lit_);
}
