/*
 * Turns finger movement around a centre point into a wheel angle and passes it to an axis as a
 * share of maxAngle. OnPointerDown fixes the centre and the first angle, and each OnDrag adds the
 * change since the previous one. Update recentres a released wheel, turns the picture and writes
 * the axis, and does none of this without a picture.
 */
#include "race/scene/MobileSteeringWheel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "race/scene/MobileTouchAxis.h"

float MobileSteeringWheel::AngleFromUp(Engine::Vector2 point) const {
    const Engine::Vector2 v(point.x - centerPoint.x, point.y - centerPoint.y);
    const double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
    if (length < 1e-15) return 0.0f;
    const double cosine = std::clamp(static_cast<double>(v.y) / length, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
}

void MobileSteeringWheel::OnPointerDown(Engine::PointerEvent& eventData) {
    wheelBeingHeld = true;
    // The wheel sits on an overlay canvas: its world position is its screen point.
    if (Engine::Transform* picture = rectTransform.Get()) {
        const Engine::Vector3 p = picture->Position();
        centerPoint = Engine::Vector2(p.x, p.y);
    }
    wheelPrevAngle = AngleFromUp(eventData.Position);
}

void MobileSteeringWheel::OnDrag(Engine::PointerEvent& eventData) {
    const Engine::Vector2 pointer = eventData.Position;
    const float a = AngleFromUp(pointer);
    if (Engine::Vector2::Distance(pointer, centerPoint) > 20.0f) {
        // The angle has no sign, so the side decides the direction. Moving clockwise on the right
        // from 30 to 50 degrees adds 20; on the left, clockwise goes from 50 to 30, and
        // subtracting -20 adds 20 as well.
        if (pointer.x > centerPoint.x) wheelAngle += a - wheelPrevAngle;
        else wheelAngle -= a - wheelPrevAngle;
    }
    wheelAngle = Engine::Math::Clamp(wheelAngle, -maxAngle, maxAngle);
    // Updated within 20 units of the centre too, so the wheel does not jump when the finger moves
    // out again.
    wheelPrevAngle = a;
}

void MobileSteeringWheel::OnPointerUp(Engine::PointerEvent& eventData) {
    OnDrag(eventData);
    wheelBeingHeld = false;
}

void MobileSteeringWheel::Update() {
    Engine::Transform* picture = rectTransform.Get();
    if (!picture) return;
    if (!wheelBeingHeld && !Engine::Math::Approximately(wheelAngle, 0.0f)) {
        const float step = recenterSpeed * Engine::Time::deltaTime();
        // At 400 degrees per second a 0.02 s frame is a step of 8, so a wheel at 5 goes straight
        // to 0 instead of swinging past to -3.
        if (step > std::fabs(wheelAngle)) wheelAngle = 0.0f;
        else wheelAngle -= Engine::Math::Sign(wheelAngle) * step;
    }
    picture->SetLocalEulerAngles(Engine::Vector3(0.0f, 0.0f, -wheelAngle));
    if (MobileTouchAxis* driven = axis.Get()) driven->inputValue = GetClampedValue();
}
