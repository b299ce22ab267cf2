#pragma once
// The layout rectangle of a UI object, beside its Transform: anchors in the parent's rectangle
// (0..1), the pivot inside its own rectangle, the pivot's offset from the anchors and the size beyond
// the anchors' span. Nothing is drawn; screens read and write these numbers.
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }
    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }

    // The rectangle in local coordinates (relative to the pivot): the anchors' span in the parent's
    // rectangle plus sizeDelta. A root, or one whose parent has no RectTransform, spans nothing.
    Rect GetRect() const;
    // Sets sizeDelta so that the rectangle is `size` long along `axis` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The RectTransform of the parent object, null when none.
    RectTransform* ParentRect() const;

private:
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
};

} // namespace Engine
