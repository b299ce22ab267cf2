#pragma once
// The on-screen steering wheel of the wheel layout: dragging around its centre turns it up to
// `maxAngle` either way; released, it returns to the centre; its angle drives an axis (-1..1).
// It takes the pointer events on its own object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvent.h"

class MobileTouchAxis;

class MobileSteeringWheel : public Engine::Component,
                            public Engine::IPointerDownListener,
                            public Engine::IDragListener,
                            public Engine::IPointerUpListener {
public:
    MobileSteeringWheel() = default;
    MobileSteeringWheel(const MobileSteeringWheel&) = default;

    Engine::Ref<Engine::Transform> rectTransform; // the picture that turns
    Engine::Ref<MobileTouchAxis> axis;
    float maxAngle = 200.0f;
    float recenterSpeed = 400.0f; // degrees per second
    Engine::Vector2 centerPoint;
    float wheelAngle = 0.0f; // degrees, positive to the right
    float wheelPrevAngle = 0.0f;
    bool wheelBeingHeld = false;

    float GetClampedValue() const { return maxAngle != 0.0f ? wheelAngle / maxAngle : 0.0f; }

    void OnPointerDown(Engine::PointerEvent& eventData) override;
    void OnDrag(Engine::PointerEvent& eventData) override;
    void OnPointerUp(Engine::PointerEvent& eventData) override;

    // Unsigned degrees (0..180) between the screen's up and the vector from the centre to `point`.
    float AngleFromUp(Engine::Vector2 point) const;

protected:
    void Update() override;
};
