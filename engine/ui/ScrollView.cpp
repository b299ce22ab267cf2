/*
 * Stores a clamped scroll position and tells the listeners when it changes.
 */
#include "engine/ui/ScrollView.h"

#include "engine/math/Math.h"

namespace Engine {

void ScrollView::SetNormalizedPosition(Vector2 position) {
    // NaN becomes 0; if stored, it would never equal itself and every call would notify.
    const auto clamp = [](float v) { return v != v ? 0.0f : Math::Clamp01(v); };
    const Vector2 p{clamp(position.x), clamp(position.y)};
    if (p.x == position_.x && p.y == position_.y) return;
    position_ = p;
    onValueChanged_.Invoke(position_);
}

} // namespace Engine
