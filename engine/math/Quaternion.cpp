/*
 * Builds, converts, compares and blends rotations held as quaternions. Angles enter and leave in
 * degrees and are halved to radians for the sine and cosine terms. The constructors by axis, view
 * direction or pair of directions return identity when a direction is too short to normalise. The
 * blends treat q and -q as one rotation and end in Normalize, so rounding does not build up over
 * repeated steps. RotateTowards relies on Angle snapping tiny differences to exactly zero.
 */
#include "engine/math/Quaternion.h"

#include <cstdio>

namespace Engine {

namespace {
// Tolerance on a dot product. For unit quaternions it amounts to about 0.16 degrees of turn, since
// 2 * acos(1 - 0.000001) is 0.0028 radians.
constexpr float kDotEqualEpsilon = 0.000001f;

// The axis is 0, 1 or 2 for X, Y or Z. 90 degrees about axis 1 gives (0, 0.7071, 0, 0.7071).
Quaternion AxisQuaternion(float degrees, int axis) {
    const float half = degrees * Math::Deg2Rad * 0.5f;
    const float s = Math::Sin(half);
    const float c = Math::Cos(half);
    return {axis == 0 ? s : 0.0f, axis == 1 ? s : 0.0f, axis == 2 ? s : 0.0f, c};
}

// Wraps into [0, 360). fmod keeps the sign of its input, so -90 stays -90 and needs the added turn
// to become 270.
float NormalizeDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f || r == 0.0f) r = 0.0f; // also folds -0 and a sum that rounded up to 360
    return r;
}

// Rotation from an orthonormal basis given as the matrix columns (right, up, forward).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component known to be large, and s is four times that
    // component, so the divisions stay well away from zero. A half turn about Y has trace -1 and
    // m11 = 1, which gives s = 4 and y = 1.
    if (trace > 0.0f) {
        const float s = Math::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Math::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Math::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Math::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}
} // namespace

// Expects unit quaternions, as the dot product is not divided by their lengths. Abs makes q equal
// to -q.
bool operator==(Quaternion a, Quaternion b) { return Math::Abs(Quaternion::Dot(a, b)) > 1.0f - kDotEqualEpsilon; }

Quaternion Quaternion::Normalize(Quaternion q) {
    const float mag = Math::Sqrt(Dot(q, q));
    // The negated test also catches NaN, which fails every comparison.
    if (mag < Math::Epsilon || !(mag > 0.0f)) return identity;
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

// The rightmost factor acts first. EulerAngles inverts exactly this order, so the two must change
// together.
Quaternion Quaternion::Euler(float x, float y, float z) {
    return AxisQuaternion(y, 1) * AxisQuaternion(x, 0) * AxisQuaternion(z, 2);
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalize(*this);
    // Elements of the rotation matrix R = Ry * Rx * Rz.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    // Rounding can push the value just past 1, where an arcsine has no result.
    const float sinX = Math::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    if (Math::Abs(sinX) < 0.99999f) {
        ex = Math::Asin(sinX);
        ey = Math::Atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = Math::Atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Looking straight up or down: Y and Z turn about the same axis, so put it all in Y.
        ex = sinX > 0.0f ? Math::PI * 0.5f : -Math::PI * 0.5f;
        // With X at 90 degrees only the difference of Y and Z can be recovered: Euler(90, 30, 10)
        // reads back as (90, 20, 0).
        ey = Math::Atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    }
    return {NormalizeDegrees(ex * Math::Rad2Deg), NormalizeDegrees(ey * Math::Rad2Deg),
            NormalizeDegrees(ez * Math::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    const float w = Math::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * Math::Acos(w) * Math::Rad2Deg;
    // This is the sine of the half angle, the factor that scales the stored axis. Near zero the
    // axis cannot be recovered, so a fixed one is returned.
    const float s = Math::Sqrt(1.0f - w * w);
    axis = s < 1e-6f ? Vector3::right : Vector3{q.x / s, q.y / s, q.z / s};
}

std::string Quaternion::ToString() const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "(%.5f, %.5f, %.5f, %.5f)", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(z), static_cast<double>(w));
    return buffer;
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    // Normalized gives the zero vector for a very short axis, and that ends here as no rotation.
    if (n.SqrMagnitude() == 0.0f) return identity;
    const float half = angle * Math::Deg2Rad * 0.5f;
    const float s = Math::Sin(half);
    return {n.x * s, n.y * s, n.z * s, Math::Cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return identity;
    const Vector3 right = Vector3::Cross(upwards, f);
    // A zero upwards vector also lands here, because its cross product is zero too.
    if (right.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    const Vector3 r = right.Normalized();
    // No normalising is needed: f and r are already unit length and perpendicular.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    const Vector3 f = fromDirection.Normalized();
    const Vector3 t = toDirection.Normalized();
    if (f.SqrMagnitude() == 0.0f || t.SqrMagnitude() == 0.0f) return identity;
    const float d = Vector3::Dot(f, t);
    if (d >= 1.0f - kDotEqualEpsilon) return identity;
    // For opposite directions the half-way quaternion below would shrink to zero. Any
    // perpendicular axis serves for the half turn, and up replaces right when f lies along X.
    if (d <= -1.0f + kDotEqualEpsilon) {
        Vector3 axis = Vector3::Cross(Vector3::right, f);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, f);
        return AngleAxis(180.0f, axis);
    }
    // Half-way quaternion: (f x t, 1 + f.t) normalised rotates f onto t.
    const Vector3 c = Vector3::Cross(f, t);
    // From +X to +Y, c is +Z and d is 0, giving (0, 0, 0.7071, 0.7071), a quarter turn about Z.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Math::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosTheta = Dot(a, b);
    // Take the short way round.
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // The sine used as divisor nears zero for close rotations, where a normalised straight blend
    // is almost the same.
    if (cosTheta > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = Math::Acos(Math::Clamp(cosTheta, -1.0f, 1.0f));
    const float sinTheta = Math::Sin(theta);
    const float wa = Math::Sin((1.0f - t) * theta) / sinTheta;
    const float wb = Math::Sin(t * theta) / sinTheta;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Math::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Also keeps the division below from dividing by zero.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit gives a negative t and
    // turns away from the target.
    return SlerpUnclamped(from, to, Math::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The dot product is the cosine of half the turn, hence the doubling below. Abs picks the
    // shorter way, and Min keeps rounding from leaving the range of the arccosine.
    const float dot = Math::Min(Math::Abs(Dot(Normalize(a), Normalize(b))), 1.0f);
    return dot > 1.0f - kDotEqualEpsilon ? 0.0f : Math::Acos(dot) * 2.0f * Math::Rad2Deg;
}

} // namespace Engine
