/*
 * Holds three ints with exact arithmetic and equality, plus a hash so that it can be a key in
 * unordered containers. Going to Vector3 is implicit, but coming back takes FloorToInt, CeilToInt
 * or RoundToInt, so the caller has to choose the rounding. Equality and the hash both use x, y and
 * z, and have to change together.
 */
#pragma once
// A 3D vector of ints (grid cells, voxel indices).
#include <cstddef>
#include <functional>

#include "engine/math/Vector3.h"

namespace Engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    // A float holds every int exactly only up to 2^24 (16777216); larger coordinates may be
    // rounded here.
    constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static const Vector3Int zero;
    static const Vector3Int one;
    static const Vector3Int up;
    static const Vector3Int down;
    static const Vector3Int left;
    static const Vector3Int right;
    static const Vector3Int forward;
    static const Vector3Int back;

    // As in Vector3, every index other than 0 and 1 reaches z.
    int& operator[](int index) { return index == 0 ? x : (index == 1 ? y : z); }
    int operator[](int index) const { return index == 0 ? x : (index == 1 ? y : z); }
    // Computed in int, so the sum of squares must fit in one: with the other two at zero, a
    // component can go up to 46340. Magnitude and Distance depend on the same limit, since they
    // convert to float only afterwards.
    int SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return Math::Sqrt(static_cast<float>(SqrMagnitude())); }

    static float Distance(Vector3Int a, Vector3Int b) { return Vector3Int{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude(); }
    static Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {Math::Min(a.x, b.x), Math::Min(a.y, b.y), Math::Min(a.z, b.z)};
    }
    static Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {Math::Max(a.x, b.x), Math::Max(a.y, b.y), Math::Max(a.z, b.z)};
    }
    static Vector3Int FloorToInt(Vector3 v) {
        return {Math::FloorToInt(v.x), Math::FloorToInt(v.y), Math::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(Vector3 v) { return {Math::CeilToInt(v.x), Math::CeilToInt(v.y), Math::CeilToInt(v.z)}; }
    static Vector3Int RoundToInt(Vector3 v) {
        return {Math::RoundToInt(v.x), Math::RoundToInt(v.y), Math::RoundToInt(v.z)};
    }
};

constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3Int operator-(Vector3Int a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3Int operator*(Vector3Int a, int d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3Int operator*(int d, Vector3Int a) { return {a.x * d, a.y * d, a.z * d}; }
// Int division truncates toward zero, so -3 / 2 gives -1 where flooring -1.5 would give -2. That
// matters when mapping negative cells to larger blocks. d must not be 0.
constexpr Vector3Int operator/(Vector3Int a, int d) { return {a.x / d, a.y / d, a.z / d}; }
inline Vector3Int& operator+=(Vector3Int& a, Vector3Int b) { return a = a + b; }
inline Vector3Int& operator-=(Vector3Int& a, Vector3Int b) { return a = a - b; }
// Exact, unlike the Vector3 comparison. Comparing with a Vector3 converts this side and uses that
// type's tolerance instead.
constexpr bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(Vector3Int a, Vector3Int b) { return !(a == b); }

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

} // namespace Engine

template <>
struct std::hash<Engine::Vector3Int> {
    // Multiplying by 31 between components makes their order count. Where std::hash<int> returns
    // the int itself, (1, 2, 3) gives (1 * 31 + 2) * 31 + 3 = 1026 and (3, 2, 1) gives 2946.
    // Overflow just wraps, because size_t is unsigned.
    std::size_t operator()(Engine::Vector3Int v) const noexcept {
        std::size_t h = std::hash<int>{}(v.x);
        h = h * 31u + std::hash<int>{}(v.y);
        h = h * 31u + std::hash<int>{}(v.z);
        return h;
    }
};
