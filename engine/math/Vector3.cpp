/*
 * Implements the 3D vector operations: measuring, projecting, interpolating, turning and damped
 * motion. Angle works in degrees, while RotateTowards takes radians and converts. The turning
 * functions treat direction and length separately, and fall back to straight-line movement when a
 * vector is too short to have a direction.
 */
#include "engine/math/Vector3.h"

#include <cstdio>

namespace Engine {

namespace {
// Shared by Normalized, SlerpUnclamped and RotateTowards, so they agree on which vectors have no
// direction.
constexpr float kNormalizeEpsilon = 1e-5f;
// Below this product of squared lengths an angle means nothing.
constexpr float kEpsilonNormalSqrt = 1e-15f;
} // namespace

Vector3 Vector3::Normalized() const {
    const float mag = Magnitude();
    if (mag > kNormalizeEpsilon) return *this / mag;
    // Zero tells callers there is no direction; Quaternion::AngleAxis and LookRotation test for
    // it.
    return zero;
}

std::string Vector3::ToString() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(z));
    return buffer;
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Math::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqrDist = delta.SqrMagnitude();
    // Returning the target itself lets callers reach it exactly, without rounding. The sign test
    // keeps a negative limit, which moves away, from counting as arrival.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / Math::Sqrt(sqrDist) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = Math::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can take the cosine of parallel vectors just past 1, outside the range of the
    // arccosine.
    const float dot = Math::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Math::Acos(dot) * Math::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The sign tells whether the cross product points to the same side as axis, so reversing axis
    // flips the result.
    return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    const float sqrMag = onNormal.SqrMagnitude();
    if (sqrMag < Math::Epsilon) return zero;
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0)
    // gives 6 / 4 = 1.5 and so (3, 0, 0).
    return onNormal * (Dot(vector, onNormal) / sqrMag);
}

// A near-zero normal projects to zero, which leaves the vector unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) { return vector - Project(vector, planeNormal); }

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    // Unlike Project this does not divide by the normal's length, so inNormal must be unit.
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    const float sqrMag = vector.SqrMagnitude();
    if (sqrMag > maxLength * maxLength) return vector / Math::Sqrt(sqrMag) * maxLength;
    return vector;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {Math::Min(a.x, b.x), Math::Min(a.y, b.y), Math::Min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {Math::Max(a.x, b.x), Math::Max(a.y, b.y), Math::Max(a.z, b.z)};
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Math::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float magA = a.Magnitude();
    const float magB = b.Magnitude();
    if (magA < kNormalizeEpsilon || magB < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 dirA = a / magA;
    const Vector3 dirB = b / magB;
    // Length changes linearly while the direction turns at a steady rate: halfway from (2, 0, 0)
    // to (0, 4, 0) the result has length 3 and points 45 degrees between them.
    const float length = magA + (magB - magA) * t;
    const float dot = Math::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    const float theta = Math::Acos(dot);
    // Nearly equal directions give a cross product too short to serve as an axis. Handling them
    // here leaves only opposite directions for the test below.
    if (theta < 1e-5f) return LerpUnclamped(dirA, dirB, t).Normalized() * length;
    Vector3 axis = Cross(dirA, dirB);
    if (axis.SqrMagnitude() < 1e-12f) {
        // Opposite directions: any perpendicular axis will do; pick one deterministically.
        axis = Cross(dirA, Math::Abs(dirA.x) < 0.9f ? right : up);
    }
    axis = axis.Normalized();
    // Rodrigues' rotation of dirA around axis by theta * t.
    const float angle = theta * t;
    const float c = Math::Cos(angle);
    const float s = Math::Sin(angle);
    const Vector3 rotated = dirA * c + Cross(axis, dirA) * s + axis * (Dot(axis, dirA) * (1.0f - c));
    return rotated * length;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    const float magCurrent = current.Magnitude();
    const float magTarget = target.Magnitude();
    if (magCurrent < kNormalizeEpsilon || magTarget < kNormalizeEpsilon) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    // Angle returns degrees, and the limit is in radians.
    const float theta = Angle(current, target) * Math::Deg2Rad;
    const float newMag = Math::MoveTowards(magCurrent, magTarget, maxMagnitudeDelta);
    // Within reach, the target direction is used exactly. The second test also keeps theta from
    // being a zero divisor.
    if (theta <= maxRadiansDelta || theta < 1e-6f) return target.Normalized() * newMag;
    // Unit inputs keep length out of the turn. A quarter turn of 1.5708 with a limit of 0.5236
    // gives t = 1/3, or 30 degrees.
    const Vector3 direction = SlerpUnclamped(current / magCurrent, target / magTarget, maxRadiansDelta / theta);
    return direction.Normalized() * newMag;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    // A floor on the time keeps omega finite when zero or a negative time is passed.
    smoothTime = Math::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTarget = target;
    // With maxSpeed 10 and smoothTime 0.5, at most 5 units of the gap pull on this step.
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    // Needs the velocity from the previous call, so it comes before the update on the next line.
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        // Assigned before the velocity, which then comes out as zero and lets the next call start
        // at rest.
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

} // namespace Engine
