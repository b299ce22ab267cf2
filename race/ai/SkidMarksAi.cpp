#include "race/ai/SkidMarksAi.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/SphereCollider.h"
#include "race/ai/AiCarContrtoller.h"
#include "race/ai/DorvexSuspension.h"

namespace Dorvex {

void SkidMarksAi::OnCreate() {
    if (!carController) carController = GetComponentInParent<AiCarContrtoller>(true);
    trailEmitting = false;
    if (AiCarContrtoller* c = carController.Get()) trailWidth = c->skidWidth;
    // On the road under the wheel: the wheel's radius is its sphere collider's, two levels up, or,
    // once the spring has taken the wheel's physical parts off, the spring's.
    float radius = 0.0f;
    if (Engine::Transform* parent = GetTransform().Parent())
        if (Engine::Transform* grand = parent->Parent()) {
            if (auto* sphere = grand->GetComponent<Engine::SphereCollider>()) radius = sphere->Radius();
            else if (auto* spring = grand->GetComponentInParent<DorvexSuspension>()) radius = spring->wheelRadius;
        }
    GetTransform().SetLocalPosition({0.0f, 0.03f - radius, 0.0f});
}

void SkidMarksAi::Update() {
    AiCarContrtoller* c = carController.Get();
    trailEmitting = c && c->grounded && c->SkidEnable < Engine::Math::Abs(c->carVelocity.x);
    smokePlaying = trailEmitting;
    if (trailEmitting) emittedSeconds += Engine::Time::deltaTime();
}

} // namespace Dorvex
