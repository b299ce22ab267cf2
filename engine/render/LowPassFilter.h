#pragma once
// A low-pass filter on an object's sound: the cut-off frequency and resonance are kept (no samples
// are filtered here).
#include "engine/core/Component.h"

namespace Engine {

class LowPassFilter : public Component {
public:
    // Hertz, 10..22000.
    float CutOffFrequency() const { return cutOff_; }
    void SetCutOffFrequency(float hz) { cutOff_ = hz < 10.0f ? 10.0f : (hz > 22000.0f ? 22000.0f : hz); }
    // 0..10.
    float Resonance() const { return resonance_; }
    void SetResonance(float q) { resonance_ = q < 0.0f ? 0.0f : (q > 10.0f ? 10.0f : q); }

private:
    float cutOff_ = 5000.0f;
    float resonance_ = 1.0f;
};

} // namespace Engine
