/*
 * Stores an intensity and a size for other code to read; the setter raises a negative intensity to
 * 0, while the size is taken unchecked.
 */
#pragma once
// A reflection probe's settings; nothing is captured.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Engine {

class ReflectionProbe : public Component {
public:
    float Intensity() const { return intensity_; }
    void SetIntensity(float value) { intensity_ = value < 0.0f ? 0.0f : value; }
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size) { size_ = size; }

private:
    float intensity_ = 1.0f;
    Vector3 size_{10.0f, 10.0f, 10.0f};
};

} // namespace Engine
