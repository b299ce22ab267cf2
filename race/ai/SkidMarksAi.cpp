#include "race/ai/SkidMarksAi.h"

#include "engine/math/Mathf.h"
#include "race/ai/AiCarContrtoller.h"

namespace Dorvex {

void SkidMarksAi::Awake() {
    if (!carController) carController = GetComponentInParent<AiCarContrtoller>(true);
    trailEmitting = false;
    if (AiCarContrtoller* c = carController.Get()) trailWidth = c->skidWidth;
}

void SkidMarksAi::Update() {
    AiCarContrtoller* c = carController.Get();
    trailEmitting = c && c->grounded && c->SkidEnable < Engine::Mathf::Abs(c->carVelocity.x);
    smokePlaying = trailEmitting;
}

} // namespace Dorvex
