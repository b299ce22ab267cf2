#pragma once
// Keeps a scaled effect looking the same: particle gravity is scaled by the object's height, and the
// effects start over so the change shows from their first frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class ParticleSystem;
}

class ParticleScaleAdjust : public Engine::Component {
public:
    ParticleScaleAdjust() = default;
    ParticleScaleAdjust(const ParticleScaleAdjust&) = default;

    std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems;

    // The object's local vertical scale as read at start.
    float StartScaleY() const { return startScaleY_; }

protected:
    void Start() override;

private:
    float startScaleY_ = 1.0f;
};
