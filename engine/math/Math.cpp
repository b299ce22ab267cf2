/*
 * Implements the scalar helpers that need more than a line: wrapping, angles, easing, damping,
 * powers of two and noise. The angle functions reduce to DeltaAngle, which is built on Repeat, and
 * pass the unwrapped difference to linear maths. The one piece of shared state is the delta time
 * provider; a spring's velocity belongs to the caller.
 */
#include "engine/math/Math.h"

#include <atomic>

namespace Engine {

namespace {
// Atomic, so a provider can be installed while other threads read it. Null selects the fixed step.
std::atomic<Math::DeltaTimeProvider> g_deltaTimeProvider{nullptr};
constexpr float kDefaultStep = 0.02f;
} // namespace

void Math::SetDeltaTimeProvider(DeltaTimeProvider provider) { g_deltaTimeProvider.store(provider); }

float Math::DefaultDeltaTime() {
    // Loaded once, so the pointer tested is the pointer called.
    DeltaTimeProvider provider = g_deltaTimeProvider.load();
    return provider != nullptr ? provider() : kDefaultStep;
}

float Math::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Floor rounds downwards, so negatives wrap up: t = -30 with length 360 gives 330. The clamp
    // catches rounding just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Math::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds the second half back: t = 5 with length 3 gives 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}

float Math::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Math::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Math::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Math::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Close enough returns the target as given. Otherwise the step is not wrapped: 350 towards 10
    // by 5 gives 355, and later steps can pass 360.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Math::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve is flat at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Math::Approximately(float a, float b) {
    // The tolerance scales with the larger magnitude. The Epsilon floor lets two zeros pass the
    // strict comparison.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Math::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // A paused frame (or a bad one) moves nothing; dividing by it below would poison the velocity.
    if (!(deltaTime > 0.0f)) return current;
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays below 1 for positive x, so long frames do not make the spring
    // blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed; the spring then chases a nearer, temporary target.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float Math::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

int Math::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    // Subtracting one keeps exact powers: 8 becomes 7 and returns to 8, while 9 becomes 8, fills
    // to 15 and gives 16.
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int Math::ClosestPowerOfTwo(int value) {
    if (value <= 1) return 1;
    const int next = NextPowerOfTwo(value);
    const int prev = next >> 1;
    // Ties go up: 5 gives 4, but 6 gives 8.
    return (value - prev) < (next - value) ? prev : next;
}

namespace {
// Integer hash of a lattice point, so the noise needs no table and is the same everywhere.
std::uint32_t LatticeHash(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u;
    h ^= h >> 13;
    h *= 0x85EBCA6Bu;
    h ^= h >> 16;
    return h;
}

// Dot product of the offset with one of eight directions. The choice depends on the lattice point
// alone, so neighbouring cells agree at shared corners.
float Gradient2(int ix, int iy, float dx, float dy) {
    switch (LatticeHash(ix, iy) & 7u) {
        case 0: return dx + dy;
        case 1: return dx - dy;
        case 2: return -dx + dy;
        case 3: return -dx - dy;
        case 4: return dx;
        case 5: return -dx;
        case 6: return dy;
        default: return -dy;
    }
}

// First and second derivatives are zero at 0 and 1, so cells join without creases.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
} // namespace

float Math::PerlinNoise(float x, float y) {
    const int ix = FloorToInt(x);
    const int iy = FloorToInt(y);
    const float fx = x - static_cast<float>(ix);
    const float fy = y - static_cast<float>(iy);
    const float u = Fade(fx);
    const float v = Fade(fy);
    const float n00 = Gradient2(ix, iy, fx, fy);
    const float n10 = Gradient2(ix + 1, iy, fx - 1.0f, fy);
    const float n01 = Gradient2(ix, iy + 1, fx, fy - 1.0f);
    const float n11 = Gradient2(ix + 1, iy + 1, fx - 1.0f, fy - 1.0f);
    const float nx0 = LerpUnclamped(n00, n10, u);
    const float nx1 = LerpUnclamped(n01, n11, u);
    // Raw range is about [-1, 1]; the game expects [0, 1].
    return Clamp01(0.5f + 0.5f * LerpUnclamped(nx0, nx1, v));
}

} // namespace Engine
