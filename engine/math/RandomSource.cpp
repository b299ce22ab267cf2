/*
 * Produces a repeatable number sequence from four 32-bit words and shapes it into ranges, points
 * and rotations. Every result is drawn through NextUInt, which advances the shared state, so the
 * number and order of draws in each method are part of the sequence a seed yields.
 */
#include "engine/math/RandomSource.h"

namespace Engine {

namespace {
constexpr std::uint32_t kSeedMultiplier = 1812433253u;
constexpr float kTwoPi = Math::PI * 2.0f;
} // namespace

void RandomSource::InitState(std::uint32_t seed) {
    state_.s0 = seed;
    // Unsigned arithmetic wraps by definition. The added 1 keeps the state from being all zero:
    // seed 0 gives s1 = 1.
    state_.s1 = state_.s0 * kSeedMultiplier + 1u;
    state_.s2 = state_.s1 * kSeedMultiplier + 1u;
    state_.s3 = state_.s2 * kSeedMultiplier + 1u;
}

void RandomSource::SetState(State state) {
    if ((state.s0 | state.s1 | state.s2 | state.s3) == 0u) {
        InitState(0);
        return;
    }
    state_ = state;
}

std::uint32_t RandomSource::NextUInt() {
    // Must be taken before the words shift down, since the next line overwrites s0.
    std::uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float RandomSource::Value() {
    // 23 bits over 2^23 - 1 steps, so both 0 and 1 are reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int RandomSource::Range(int min, int max) {
    // An empty range returns without a draw, so the sequence does not advance.
    if (max <= min) return min;
    // The difference may not fit in an int: -2000000000 to 2000000000 spans 4000000000. For
    // Range(5, 8) the span is 3, and a draw of 10 gives 5 + 1 = 6.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(NextUInt() % span));
}

float RandomSource::Range(float min, float max) {
    const float t = Value();
    // Written this way so t == 0 gives min and t == 1 gives max exactly.
    return min * (1.0f - t) + max * t;
}

Vector2 RandomSource::InsideUnitCircle() {
    const float angle = Value() * kTwoPi;
    // Area grows with the square of the radius, so the root spreads points evenly: a draw of 0.25
    // gives radius 0.5, which encloses a quarter of the disc.
    const float radius = Math::Sqrt(Value());
    return {Math::Cos(angle) * radius, Math::Sin(angle) * radius};
}

Vector3 RandomSource::OnUnitSphere() {
    // Equal slices of height cut equal areas from a sphere, so a uniform z gives uniform points.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value() * kTwoPi;
    const float r = Math::Sqrt(Math::Max(0.0f, 1.0f - z * z));
    return {Math::Cos(angle) * r, Math::Sin(angle) * r, z};
}

Vector3 RandomSource::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    // Volume grows with the cube of the radius: a draw of 0.125 gives radius 0.5.
    return direction * std::cbrt(Value());
}

Quaternion RandomSource::Rotation() {
    // Uniform over rotations (Shoemake's method).
    const float u1 = Value();
    const float u2 = Value() * kTwoPi;
    const float u3 = Value() * kTwoPi;
    const float a = Math::Sqrt(1.0f - u1);
    const float b = Math::Sqrt(u1);
    return Quaternion::Normalize({a * Math::Sin(u2), a * Math::Cos(u2), b * Math::Sin(u3), b * Math::Cos(u3)});
}

} // namespace Engine
