/*
 * Computes a rectangle from its anchors, sizeDelta, pivot and the parent's size, worked out afresh
 * up the chain of parents on every call, and solves the same formula backwards to set a size.
 */
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetSceneObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::GetRect() const {
    Vector2 parentSize;
    if (const RectTransform* parent = ParentRect()) {
        const Rect r = parent->GetRect();
        parentSize = {r.width, r.height};
    }
    // Parent width 400, anchors 0.25 to 0.75 and sizeDelta 20 give 220; a pivot of 0.5 puts x at
    // -110.
    const Vector2 size{sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * parentSize.x,
                       sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * parentSize.y};
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize;
    if (const RectTransform* parent = ParentRect()) {
        const Rect r = parent->GetRect();
        parentSize = {r.width, r.height};
    }
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // For a size of 300 with that same parent and anchors, sizeDelta becomes 300 - 200 = 100.
    sizeDelta_[i] = size - (anchorMax_[i] - anchorMin_[i]) * parentSize[i];
}

} // namespace Engine
