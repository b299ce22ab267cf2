#pragma once
// A seedable random source (xorshift128). The same seed gives the same sequence on every platform,
// so nothing here may go through std:: distributions.
#include <cstdint>

#include "engine/math/Quaternion.h"

namespace Engine {

class RandomSource {
public:
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    };

    explicit RandomSource(std::uint32_t seed = 0) { InitState(seed); }

    void InitState(std::uint32_t seed);
    State GetState() const { return state_; }
    // An all-zero state would repeat zero forever; it is reseeded instead.
    void SetState(State state);

    std::uint32_t NextUInt();
    // [0, 1], both ends included.
    float Value();
    // [min, max), or min when max <= min.
    int Range(int min, int max);
    // [min, max], both ends included (arguments in either order).
    float Range(float min, float max);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Quaternion Rotation();
    Quaternion RotationUniform() { return Rotation(); }

private:
    State state_;
};

} // namespace Engine
