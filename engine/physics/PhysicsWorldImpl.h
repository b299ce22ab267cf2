#pragma once
// Inside of PhysicsWorld, shared by its step and its queries. Not for use outside engine/physics.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsJoints.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

struct PhysicsWorld::Impl {
    struct ShapeRecord {
        std::uint32_t generation = 0;
        bool alive = false;
        std::uint32_t body = 0; // body index
        PhysicsShapeDesc desc;
        PhysicsShapeProps props;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btTriangleIndexVertexArray> mesh; // views desc.vertices / desc.indices
        btTransform offset = btTransform::getIdentity(); // extra shape-local offset (height field centring)
        float volume = 0.0f;
        int childIndex = -1; // place in the body's compound, -1 when not in it
    };

    struct BodyRecord {
        std::uint32_t generation = 0;
        bool alive = false;
        PhysicsBodyKind kind = PhysicsBodyKind::Static;
        void* user = nullptr;
        std::unique_ptr<btRigidBody> rb;
        std::unique_ptr<btCollisionShape> compound; // dynamic and kinematic bodies
        std::vector<std::uint32_t> shapes;          // shape indices in creation order
        std::vector<std::uint32_t> children;        // compound child index -> shape index
        bool inWorld = false;
        btTransform staticPose = btTransform::getIdentity(); // owner frame of a static body
        btVector3 com{0, 0, 0};
        bool comSet = false;
        float mass = 1.0f;
        btVector3 inertia{1, 1, 1};
        float drag = 0.0f;
        float angularDrag = 0.05f;
        float maxAngularVelocity = 7.0f;
        bool useGravity = true;
        int constraints = 0;
        btVector3 force{0, 0, 0}, acceleration{0, 0, 0}, velocityChange{0, 0, 0};
        btVector3 torque{0, 0, 0}, angularAcceleration{0, 0, 0}, angularVelocityChange{0, 0, 0};
        bool hasKinematicTarget = false;
        btTransform kinematicTarget = btTransform::getIdentity();
        std::uint32_t layerBits = 0; // union over enabled shapes
        std::uint32_t solidBits = 0; // the same over the enabled shapes that are not triggers
        bool hasTrigger = false;     // some enabled shape is a trigger
    };

    struct PairState {
        bool trigger = false;
        btVector3 relativeVelocity{0, 0, 0};
        std::vector<PhysicsContact> contacts;
    };
    using PairKey = std::pair<PhysicsShapeId, PhysicsShapeId>;

    // The touching pairs of one step by key. Entries live in a pool that is only ever cleared, so
    // their contact lists keep their room and a step allocates nothing once the pool has grown.
    class PairTable {
    public:
        // The pair's state, added (empty) when it is not in the table yet.
        PairState& Get(const PairKey& key);
        void Clear();
        // Live entries in key order (Sort() first); an erased entry is left out.
        void Sort();
        std::size_t SortedCount() const { return order_.size(); }
        const PairKey& KeyAt(std::size_t sorted) const { return pool_[order_[sorted]].key; }
        const PairState& StateAt(std::size_t sorted) const { return pool_[order_[sorted]].state; }
        bool ErasedAt(std::size_t sorted) const { return pool_[order_[sorted]].erased; }
        void EraseAt(std::size_t sorted) { pool_[order_[sorted]].erased = true; }

    private:
        struct Entry {
            PairKey key;
            PairState state;
            bool erased = false;
        };
        static std::size_t Hash(const PairKey& key);
        std::size_t Slot(const PairKey& key) const; // the slot holding `key`, or the empty one it would take
        void Grow();

        std::vector<Entry> pool_;
        std::size_t used_ = 0;               // pool_[0, used_) are this step's entries
        std::vector<std::uint32_t> slots_;   // open addressing: entry index + 1, 0 when empty
        std::vector<std::uint32_t> order_;   // entry indices in key order
    };

    explicit Impl(btVector3 gravity);
    ~Impl();

    BodyRecord* Body(PhysicsBodyId id);
    const BodyRecord* Body(PhysicsBodyId id) const;
    ShapeRecord* Shape(PhysicsShapeId id);
    const ShapeRecord* Shape(PhysicsShapeId id) const;
    PhysicsShapeId ShapeIdOf(std::uint32_t index) const { return {index, shapes[index].generation}; }
    PhysicsBodyId BodyIdOf(std::uint32_t index) const { return {index, bodies[index].generation}; }
    const BodyRecord* BodyOf(const btCollisionObject* obj) const;
    // The shape a contact or hit names on `obj`; -1 when none.
    int ShapeIndexOf(const btCollisionObject* obj, int childIndex) const;

    bool LayersCollide(int a, int b) const { return (matrix[a] >> b) & 1u; }
    bool AnyLayersCollide(std::uint32_t bitsA, std::uint32_t bitsB) const;
    static bool OnCreate(const BodyRecord& b);
    bool HitsTriggers(TriggerQuery q) const {
        return q == TriggerQuery::Collide || (q == TriggerQuery::UseGlobal && queriesHitTriggers);
    }
    bool ShapeMatchesQuery(const ShapeRecord& s, std::uint32_t mask, TriggerQuery q) const;

    btTransform OwnerPose(const BodyRecord& b) const;
    btTransform ChildTransform(const BodyRecord& b, const ShapeRecord& s) const;
    void Rebuild(std::uint32_t bodyIndex);
    void RefreshLayerBits(BodyRecord& b);
    void ApplyFactors(BodyRecord& b);
    void EndPairsOf(PhysicsShapeId shape);
    void FilterManifold(btPersistentManifold* manifold);
    void CollectEvents();

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::vector<BodyRecord> bodies;
    std::vector<ShapeRecord> shapes;
    std::vector<std::uint32_t> freeBodies, freeShapes;

    std::uint32_t matrix[LayerCount];
    bool queriesHitTriggers = true;
    float contactOffset = 0.01f;
    btVector3 gravity;

    // For the scene queries: the world's objects that a query of this layer mask can meet (only those
    // with solid shapes on its layers when it ignores triggers), in the world's order. Kept for the
    // last few masks asked and made again when an object comes, goes or changes layers.
    const std::vector<const btCollisionObject*>& QueryObjects(std::uint32_t mask, bool withTriggers) const;
    struct QueryList {
        std::uint32_t mask = 0;
        bool withTriggers = false;
        bool stale = true;
        std::vector<const btCollisionObject*> objects;
    };
    mutable std::vector<QueryList> queryLists;
    mutable std::size_t nextQueryList = 0; // the one a new mask takes over when all are in use
    mutable bool queryListsStale = true;

    PairTable current, previous; // previous is sorted, current is being filled by the step
    std::vector<PhysicsPairEvent> pendingExits;
    std::vector<PhysicsPairEvent> events;
    std::vector<PhysicsPairEvent> spareEvents; // events beyond this step's count, kept for their room
    std::uint64_t stepCount = 0;
    PhysicsJoints joints{*this}; // last: its joints leave the world before the bodies go
};

} // namespace Engine
