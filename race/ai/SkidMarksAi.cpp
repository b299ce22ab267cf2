#include "race/ai/SkidMarksAi.h"

#include "engine/math/Math.h"
#include "race/ai/AiCarContrtoller.h"

namespace Dorvex {

void SkidMarksAi::OnCreate() {
    if (!carController) carController = GetComponentInParent<AiCarContrtoller>(true);
    trailEmitting = false;
    if (AiCarContrtoller* c = carController.Get()) trailWidth = c->skidWidth;
}

void SkidMarksAi::Update() {
    AiCarContrtoller* c = carController.Get();
    trailEmitting = c && c->grounded && c->SkidEnable < Engine::Math::Abs(c->carVelocity.x);
    smokePlaying = trailEmitting;
}

} // namespace Dorvex
