/*
 * Bounds the fill amount, catching NaN by its inequality to itself.
 */
#include "engine/ui/Image.h"

#include "engine/math/Math.h"

namespace Engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = amount != amount ? 0.0f : Math::Clamp01(amount);
}

} // namespace Engine
