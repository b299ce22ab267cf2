#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace Engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = amount != amount ? 0.0f : Mathf::Clamp01(amount);
}

} // namespace Engine
