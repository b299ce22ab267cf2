#pragma once
// Plain records of the physics world: handles, shape descriptions, material values, events and
// query hits. The world speaks Bullet's small math types; the components convert at their edge.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <LinearMath/btTransform.h>

#include "engine/physics/PhysicsCommon.h"

namespace Engine {

// Static bodies hold exactly one shape and never move by themselves; dynamic and kinematic
// bodies hold any number of convex shapes (a triangle mesh on them becomes its convex hull).
enum class PhysicsBodyKind { Static, Dynamic, Kinematic };

enum class PhysicsShapeType { Box, Sphere, Capsule, ConvexMesh, TriangleMesh, HeightField };

// Geometry in the body's own frame (the object's pose, before any centre-of-mass offset), already
// scaled. Unused fields of other shape types are ignored.
struct PhysicsShapeDesc {
    PhysicsShapeType type = PhysicsShapeType::Box;
    btTransform localPose = btTransform::getIdentity();
    btVector3 halfExtents{0.5f, 0.5f, 0.5f}; // box
    float radius = 0.5f;                     // sphere, capsule
    float height = 2.0f;                     // capsule, end to end including the caps
    int direction = 1;                       // capsule axis: 0 x, 1 y, 2 z
    std::vector<btVector3> vertices;         // meshes
    std::vector<int> indices;                // triangle mesh, three per triangle
    // Height field: samplesX × samplesZ heights in metres, row-major along x; the field's corner
    // sits at localPose's origin and spans (samplesX - 1) × cellX by (samplesZ - 1) × cellZ.
    int samplesX = 0;
    int samplesZ = 0;
    std::vector<float> heights;
    float cellX = 1.0f;
    float cellZ = 1.0f;
};

struct PhysicsShapeProps {
    int layer = 0; // 0..31
    bool isTrigger = false;
    bool enabled = true;
    PhysicsMaterialValues material;
    // Opaque back-pointer for the owner (the collider component); never dereferenced here.
    void* user = nullptr;
};

enum class PhysicsEventType { Enter, Stay, Exit };

struct PhysicsContact {
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0}; // points from shape b toward shape a
    float separation = 0.0f;   // negative while penetrating
};

// One pair of shapes that began, kept or ended touching in a step. `a` < `b` by id.
struct PhysicsPairEvent {
    PhysicsEventType type = PhysicsEventType::Enter;
    bool trigger = false;
    PhysicsShapeId a;
    PhysicsShapeId b;
    btVector3 relativeVelocity{0, 0, 0}; // velocity of a's body minus b's, before the solver
    std::vector<PhysicsContact> contacts; // empty for triggers and exits
};

// A pair mostly touches through one manifold, which keeps at most four points: contact lists are
// given that room when first made, so the lists reused from step to step stop growing early.
inline constexpr std::size_t kContactRoom = 4;

inline void CopyContacts(std::vector<PhysicsContact>& to, const std::vector<PhysicsContact>& from) {
    if (to.capacity() < from.size()) to.reserve(std::max(from.size(), kContactRoom));
    to.assign(from.begin(), from.end());
}

struct PhysicsHit {
    PhysicsShapeId shape;
    PhysicsBodyId body;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    float distance = 0.0f;
};


} // namespace Engine
