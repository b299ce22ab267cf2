/*
 * Multiplies each system's gravity once by the object's local y scale, so a scale of 0.5 halves
 * it, then restarts the system from time zero.
 */
#include "ui/scene/ParticleScaleAdjust.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

void ParticleScaleAdjust::Start() {
    startScaleY_ = GetTransform().LocalScale().y;
    for (const auto& ref : particleSystems) {
        Engine::ParticleSystem* ps = ref.Get();
        if (!ps) continue; // a slot left empty by content
        ps->Main().gravityModifierMultiplier *= startScaleY_;
        ps->Simulate(0.0f, true, true);
        ps->Play();
    }
}
