#pragma once
// What UI pictures and labels share: a colour and whether touches stop on them.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Touches pass through a graphic that is not a raycast target.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // Moves the alpha at once (nothing animates here); the duration is recorded for tests.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    float LastCrossFadeDuration() const { return lastCrossFadeDuration_; }

protected:
    Graphic() = default;

private:
    Color color_ = Color::white;
    bool raycastTarget_ = true;
    float lastCrossFadeDuration_ = 0.0f;
};

} // namespace Engine
