#pragma once
// A scroll view: where its content is scrolled to, as 0..1 on each axis (0 is left or bottom).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class ScrollView : public Component {
public:
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }

    Vector2 NormalizedPosition() const { return position_; }
    // Each axis clamped to 0..1; onValueChanged runs when the position moved.
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return position_.x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition({value, position_.y}); }
    float VerticalNormalizedPosition() const { return position_.y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({position_.x, value}); }

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }

    UiEvent<Vector2>& OnValueChanged() { return onValueChanged_; }

private:
    Ref<RectTransform> content_;
    UiEvent<Vector2> onValueChanged_;
    Vector2 position_{0.0f, 1.0f}; // a new view shows the top of its content
    Vector2 velocity_;
    bool horizontal_ = true;
    bool vertical_ = true;
};

} // namespace Engine
