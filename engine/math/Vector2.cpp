/*
 * Implements the longer 2D vector operations: normalising, interpolation, stepping, angles and
 * damped motion. Lengths are compared in squared form where possible, and near-zero lengths are
 * handled before any division by them.
 */
#include "engine/math/Vector2.h"

#include <cstdio>

namespace Engine {

Vector2 Vector2::Normalized() const {
    const float mag = Magnitude();
    if (mag > 1e-5f) return *this / mag;
    return zero;
}

std::string Vector2::ToString() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", static_cast<double>(x), static_cast<double>(y));
    return buffer;
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Math::Clamp01(t)); }

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqrDist = delta.SqrMagnitude();
    // Squaring loses the sign, so the limit is tested first; a negative limit moves away from the
    // target. From (0, 0) to (3, 4) with limit 2 the step is (1.2, 1.6).
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / Math::Sqrt(sqrDist) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sqrMag = v.SqrMagnitude();
    // (6, 8) limited to 5 becomes (3, 4).
    if (sqrMag > maxLength * maxLength) return v / Math::Sqrt(sqrMag) * maxLength;
    return v;
}

// Expects a unit normal: (1, -1) against (0, 1) gives (1, 1).
Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) { return direction - 2.0f * Dot(normal, direction) * normal; }

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denominator = Math::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    const float dot = Math::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Math::Acos(dot) * Math::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The 2D cross product supplies the sign: from (1, 0) to (0, 1) it is 1, giving +90.
    return Angle(from, to) * Math::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Without elapsed time both the position and the velocity stay as they are.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Math::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) for a critically damped spring. A smoothTime of 0.3 and a step of 0.02
    // give x = 0.133 and decay = 0.875.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 originalTarget = target;
    // Limiting the gap limits the speed. The target is then moved to match, so the original has to
    // be kept for the overshoot test.
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;
    // A positive product means the output has passed the real target. Output is set first, so the
    // velocity then works out to zero.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

} // namespace Engine
