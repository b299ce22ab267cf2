#pragma once
// The physics names that need no math library: handles, modes and material values.
#include <cstdint>

namespace Engine {

// An index plus a generation: a handle to a removed body or shape is simply invalid afterwards.
struct PhysicsBodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsValid() const { return generation != 0; }
    friend bool operator==(PhysicsBodyId a, PhysicsBodyId b) = default;
};

struct PhysicsJointId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsValid() const { return generation != 0; }
    friend bool operator==(PhysicsJointId a, PhysicsJointId b) = default;
};

struct PhysicsShapeId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsValid() const { return generation != 0; }
    friend bool operator==(PhysicsShapeId a, PhysicsShapeId b) = default;
    friend bool operator<(PhysicsShapeId a, PhysicsShapeId b) {
        return a.index != b.index ? a.index < b.index : a.generation < b.generation;
    }
};

// How two materials' values are merged; the numbers are the ones stored in scene data.
enum class PhysicsMaterialCombine { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };

struct PhysicsMaterialValues {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f; // 0..1
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;
};

// How a force or torque is applied; the numbers are the ones stored in scene data.
enum class ForceMode {
    Force = 0,          // newtons, scaled by the step and the mass
    Acceleration = 5,   // m/s², scaled by the step, mass ignored
    Impulse = 1,        // N·s, divided by the mass
    VelocityChange = 2, // m/s, mass ignored
};

// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class TriggerQuery { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Flags on Rigidbody constraints, as stored in scene data.
namespace PhysicsConstraintBits {
inline constexpr int FreezePositionX = 2;
inline constexpr int FreezePositionY = 4;
inline constexpr int FreezePositionZ = 8;
inline constexpr int FreezePosition = 14;
inline constexpr int FreezeRotationX = 16;
inline constexpr int FreezeRotationY = 32;
inline constexpr int FreezeRotationZ = 64;
inline constexpr int FreezeRotation = 112;
inline constexpr int FreezeAll = 126;
} // namespace PhysicsConstraintBits

} // namespace Engine
