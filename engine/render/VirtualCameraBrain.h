#pragma once
// Puts the live virtual camera (VirtualCamera::Live) on the real camera of its object, blending from
// the one before over the default blend time. Headless: nothing is drawn, the settings are kept.
#include "engine/core/Component.h"

namespace Engine {

class VirtualCameraBrain : public Component {
public:
    VirtualCameraBrain() = default;
    VirtualCameraBrain(const VirtualCameraBrain&) = default;

    // Seconds; 0 cuts.
    float DefaultBlendTime() const { return defaultBlendTime_; }
    void SetDefaultBlendTime(float seconds) { defaultBlendTime_ = seconds < 0.0f ? 0.0f : seconds; }

private:
    float defaultBlendTime_ = 0.5f;
};

} // namespace Engine
