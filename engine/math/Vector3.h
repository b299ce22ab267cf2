/*
 * Holds three floats with the arithmetic, products and named constants that work on them. Lengths
 * follow one path: Magnitude is the square root of SqrMagnitude, and Normalize stores what
 * Normalized returns. Set, Normalize, the non-const index operator and the compound assignments
 * change a vector in place, while the plain operators take copies and return new values. Vector2
 * converts in both directions without a cast, so a function that takes one type also accepts the
 * other.
 */
#pragma once
// A 3D vector of floats. Left-handed, Y up, Z forward.
#include <string>

#include "engine/math/Math.h"
#include "engine/math/Vector2.h"

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Game code mixes 2D and 3D freely; the conversions drop or zero z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr operator Vector2() const { return {x, y}; }

    // Only declared here, because Vector3 is still an incomplete type inside its own body; the
    // values are defined below the operators.
    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    // Index 0 is x and 1 is y. Every other value, negative ones included, reaches z, as there is
    // no range check.
    float& operator[](int index) { return index == 0 ? x : (index == 1 ? y : z); }
    float operator[](int index) const { return index == 0 ? x : (index == 1 ? y : z); }

    void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }
    // Skips the square root, so it is the cheaper way to compare lengths, provided the limit is
    // squared too: (3, 4, 0) gives 25 here and 5 from Magnitude.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return Math::Sqrt(SqrMagnitude()); }
    // Zero for vectors shorter than 1e-5 instead of dividing by (almost) zero.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }
    // "(x.xx, y.yy, z.zz)"
    std::string ToString() const;

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: right x up gives (0, 0, 1), which is forward, and
    // up x right gives back. Parallel vectors give zero.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    static float SqrMagnitude(Vector3 v) { return v.SqrMagnitude(); }
    static float Magnitude(Vector3 v) { return v.Magnitude(); }
    static Vector3 Normalize(Vector3 v) { return v.Normalized(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle with the sign of the rotation around `axis` (positive clockwise looking along the axis).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
    // Spherical interpolation of direction, linear of length.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // Forwards to the overload above with the default time step. currentVelocity goes through by
    // reference, so the caller's own variable is the one handed on.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed = Math::Infinity) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Math::DefaultDeltaTime());
    }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
// There is no check for zero: the components then become infinite or NaN, as in any float
// division.
constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
// The right side is computed from copies before a is written, so a += a doubles a. The returned
// reference is a itself.
inline Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
inline Vector3& operator*=(Vector3& a, float d) { return a = a * d; }
inline Vector3& operator/=(Vector3& a, float d) { return a = a / d; }
// Equal within 1e-5 of distance, as game code compares positions.
constexpr bool operator==(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    // Comparing the squared distance with about 1e-10 avoids a square root. The tolerance makes
    // equality non-transitive: for x values 0, 0.9e-5 and 1.8e-5 each neighbouring pair is equal,
    // but the two ends are not. That rules it out as key equality for a hash table.
    return dx * dx + dy * dy + dz * dz < 9.99999944e-11f;
}
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

// The type is complete from here on, so the constants can get their values. Being inline, they may
// be defined in a header that many source files include.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Math::Infinity, Math::Infinity, Math::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Math::NegativeInfinity, Math::NegativeInfinity,
                                                   Math::NegativeInfinity};

} // namespace Engine
