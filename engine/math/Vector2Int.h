/*
 * Defines the integer 2D vector, its exact operators and a hash so it can key unordered
 * containers. It converts to the float vector implicitly, but the way back goes through a named
 * rounding function, so the caller has to choose how fractions are treated.
 */
#pragma once
// A 2D vector of ints (grid cells, texture sizes).
#include <cstddef>
#include <functional>

#include "engine/math/Vector2.h"

namespace Engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    // Floats hold whole numbers exactly only up to 16777216, so larger coordinates may be rounded.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static const Vector2Int zero;
    static const Vector2Int one;
    static const Vector2Int up;
    static const Vector2Int down;
    static const Vector2Int left;
    static const Vector2Int right;

    int& operator[](int index) { return index == 0 ? x : y; }
    int operator[](int index) const { return index == 0 ? x : y; }
    // Computed in int: the sum is sure to fit while both components stay within -32767..32767.
    // Magnitude and Distance share this limit.
    int SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return Math::Sqrt(static_cast<float>(SqrMagnitude())); }

    // The difference is taken in ints, so nothing is rounded before the root.
    static float Distance(Vector2Int a, Vector2Int b) { return Vector2Int{a.x - b.x, a.y - b.y}.Magnitude(); }
    static Vector2Int Min(Vector2Int a, Vector2Int b) { return {Math::Min(a.x, b.x), Math::Min(a.y, b.y)}; }
    static Vector2Int Max(Vector2Int a, Vector2Int b) { return {Math::Max(a.x, b.x), Math::Max(a.y, b.y)}; }
    static Vector2Int FloorToInt(Vector2 v) { return {Math::FloorToInt(v.x), Math::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Math::CeilToInt(v.x), Math::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Math::RoundToInt(v.x), Math::RoundToInt(v.y)}; }
};

constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
constexpr Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
constexpr Vector2Int operator*(int d, Vector2Int a) { return {a.x * d, a.y * d}; }
constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
// Integer division truncates toward zero, so -3 / 2 is -1 and not -2. This matters when mapping
// negative cells to larger blocks. The divisor must not be zero.
constexpr Vector2Int operator/(Vector2Int a, int d) { return {a.x / d, a.y / d}; }
inline Vector2Int& operator+=(Vector2Int& a, Vector2Int b) { return a = a + b; }
inline Vector2Int& operator-=(Vector2Int& a, Vector2Int b) { return a = a - b; }
// Exact, unlike the float vector, which lets it agree with the hash below.
constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

} // namespace Engine

// Specialised outside the engine namespace, as the standard library looks for it in std.
template <>
struct std::hash<Engine::Vector2Int> {
    std::size_t operator()(Engine::Vector2Int v) const noexcept {
        // Packs x into the high 32 bits and y into the low 32, so different vectors give different
        // keys. The unsigned cast stops a negative y from spreading its sign bits over x: {1, -1}
        // packs to 8589934591.
        return std::hash<long long>{}((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned>(v.y));
    }
};
