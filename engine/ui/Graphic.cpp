/*
 * Applies a fade's final alpha at once, unclamped, leaving the tint alone.
 */
#include "engine/ui/Graphic.h"

namespace Engine {

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    (void)ignoreTimeScale;
    color_.a = alpha;
    lastCrossFadeDuration_ = duration;
}

} // namespace Engine
