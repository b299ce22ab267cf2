// The scene queries of PhysicsWorld: rays, sphere casts, overlaps and body sweeps.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace Engine {

namespace {

using Impl = PhysicsWorld::Impl;

// Far enough for any level, near enough for float fractions to keep millimetres.
constexpr float kMaxQueryDistance = 100000.0f;

float ClampDistance(float d) {
    if (std::isnan(d) || d < 0.0f) return 0.0f;
    return std::min(d, kMaxQueryDistance);
}

bool ObjectMayMatch(const Impl& w, const btCollisionObject* obj, std::uint32_t mask, PhysicsBodyId ignore) {
    const auto* b = w.BodyOf(obj);
    if (!b) return false;
    if (ignore.IsValid() && obj->getUserIndex() == static_cast<int>(ignore.index)) return false;
    return (b->layerBits & mask) != 0;
}

bool Nearer(const PhysicsHit& a, const PhysicsHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.shape < b.shape;
}

// Keeps the nearest hit per shape; sorted by distance (then id, for a stable order) at the end.
// A query that wants only the first of that order keeps just that one, without a list.
struct HitList {
    explicit HitList(bool nearest = false) : nearestOnly(nearest) {}

    void Add(const PhysicsHit& h) {
        if (nearestOnly) {
            if (!best || Nearer(h, *best)) best = h;
            return;
        }
        for (auto& e : hits)
            if (e.shape == h.shape) {
                if (h.distance < e.distance) e = h;
                return;
            }
        hits.push_back(h);
    }
    std::vector<PhysicsHit> Sorted() {
        std::sort(hits.begin(), hits.end(), Nearer);
        return std::move(hits);
    }
    bool nearestOnly;
    std::optional<PhysicsHit> best; // nearestOnly
    std::vector<PhysicsHit> hits;   // otherwise
};

struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const Impl& w, btVector3 f, btVector3 t, std::uint32_t m, TriggerQuery q, PhysicsBodyId ig,
                 bool nearest = false)
        : world(w), from(f), to(t), mask(m), triggers(q), ignore(ig), list(nearest) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayMatch(world, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, ignore);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const int si = world.ShapeIndexOf(r.m_collisionObject, child);
        // A ray that starts inside a shape does not report it.
        if (si < 0 || r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        const auto& s = world.shapes[si];
        if (!world.ShapeMatchesQuery(s, mask, triggers)) return m_closestHitFraction;
        PhysicsHit h;
        h.shape = world.ShapeIdOf(static_cast<std::uint32_t>(si));
        h.body = world.BodyIdOf(s.body);
        h.point = from.lerp(to, r.m_hitFraction);
        h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.normal.safeNormalize();
        h.distance = (to - from).length() * r.m_hitFraction;
        list.Add(h);
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction; // keep collecting
    }

    const Impl& world;
    btVector3 from, to;
    std::uint32_t mask;
    TriggerQuery triggers;
    PhysicsBodyId ignore;
    HitList list;
};

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const Impl& w, float len, std::uint32_t m, TriggerQuery q, PhysicsBodyId ig,
                   bool nearest = false)
        : world(w), length(len), mask(m), triggers(q), ignore(ig), list(nearest) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayMatch(world, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, ignore);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const int si = world.ShapeIndexOf(r.m_hitCollisionObject, child);
        // Shapes already overlapping at the start are not hits of a cast.
        if (si < 0 || r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        const auto& s = world.shapes[si];
        if (!world.ShapeMatchesQuery(s, mask, triggers)) return m_closestHitFraction;
        PhysicsHit h;
        h.shape = world.ShapeIdOf(static_cast<std::uint32_t>(si));
        h.body = world.BodyIdOf(s.body);
        h.point = r.m_hitPointLocal; // Bullet reports the point in world space already
        h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.normal.safeNormalize();
        h.distance = length * r.m_hitFraction;
        list.Add(h);
        return m_closestHitFraction;
    }

    const Impl& world;
    float length;
    std::uint32_t mask;
    TriggerQuery triggers;
    PhysicsBodyId ignore;
    HitList list;
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const Impl& w, const btCollisionObject* q, std::uint32_t m, TriggerQuery t)
        : world(w), query(q), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayMatch(world, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, {});
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.0f) return 0;
        const bool queryIsFirst = w0->getCollisionObject() == query;
        const btCollisionObject* other = queryIsFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const int si = world.ShapeIndexOf(other, queryIsFirst ? index1 : index0);
        if (si < 0) return 0;
        if (!world.ShapeMatchesQuery(world.shapes[si], mask, triggers)) return 0;
        const PhysicsShapeId id = world.ShapeIdOf(static_cast<std::uint32_t>(si));
        if (std::find(found.begin(), found.end(), id) == found.end()) found.push_back(id);
        return 0;
    }

    const Impl& world;
    const btCollisionObject* query;
    std::uint32_t mask;
    TriggerQuery triggers;
    std::vector<PhysicsShapeId> found;
};

// False for a shape whose hits the collector would drop: a trigger the query ignores, a shape on a
// layer outside the mask, a disabled one. Skipping it spares the narrowphase, which for a cast that
// starts inside a box is the costliest case. Meshes report triangle indexes instead of their child
// index, so they are always queried.
bool ShapeWanted(const Impl& world, std::uint32_t mask, TriggerQuery triggers, const btCollisionObject* obj,
                 const btCollisionShape* shape, int childIndex) {
    const int type = shape->getShapeType();
    if (type == TRIANGLE_MESH_SHAPE_PROXYTYPE || type == COMPOUND_SHAPE_PROXYTYPE) return true;
    const int si = world.ShapeIndexOf(obj, childIndex);
    return si >= 0 && world.ShapeMatchesQuery(world.shapes[si], mask, triggers);
}

// A sphere swept at a box, answered in closed form when it starts over one face and meets that face
// inside its flat part: Bullet's conservative advancement lands on the same contact there after two
// GJK runs, which are most of the cost of a car's suspension cast onto a flat road. Everything else
// (edges, corners, grazing, starting in touch) is left to Bullet, which answers it as before.
enum class FaceCast { Miss, Hit, AskBullet };

struct FaceHit {
    btScalar fraction = 1.0f;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

// Absolute slack (metres) around the face's flat part and Bullet's 1 mm stop distance.
constexpr btScalar kFaceSlack = 1e-3f;
// Slack on the sweep's fraction near its end, well above GJK's relative error.
constexpr btScalar kFractionSlack = 1e-4f;

FaceCast SphereOnBoxFace(const btBoxShape& box, const btTransform& pose, btScalar radius, const btVector3& from,
                         const btVector3& to, FaceHit& out) {
    const btVector3 p = pose.invXform(from);
    const btVector3 d = pose.invXform(to) - p;
    // Bullet's box: a core box rounded by the margin; the sphere touches it at core + margin + radius.
    const btVector3& core = box.getImplicitShapeDimensions();
    const btScalar reach = radius + box.getMargin();
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        const btScalar a = std::fabs(p[i]);
        if (a > core[i]) {
            if (face >= 0) return FaceCast::AskBullet; // over an edge or a corner
            face = i;
        } else if (a > core[i] - kFaceSlack) {
            return FaceCast::AskBullet; // too near an edge to call
        }
    }
    if (face < 0) return FaceCast::AskBullet; // starts inside
    const btScalar side = p[face] > 0.0f ? 1.0f : -1.0f;
    const btScalar gap = side * p[face] - core[face] - reach;
    if (gap <= 2.0f * kFaceSlack) return FaceCast::AskBullet; // starts touching or nearly
    const btScalar approach = -side * d[face];
    const btScalar length = d.length();
    if (std::fabs(approach) <= kFractionSlack * length) return FaceCast::AskBullet; // grazing
    if (approach < 0.0f) return FaceCast::Miss;                                  // moving away
    const btScalar t = gap / approach;
    if (t > 1.0f + kFractionSlack) return FaceCast::Miss;
    if (t > 1.0f - kFractionSlack) return FaceCast::AskBullet;
    btVector3 centre = p + d * t;
    for (int i = 0; i < 3; ++i)
        if (i != face && std::fabs(centre[i]) > core[i] - kFaceSlack) return FaceCast::AskBullet;
    btVector3 n(0, 0, 0);
    n[face] = side;
    centre[face] = side * (core[face] + box.getMargin()); // the touching point on the box's surface
    out.fraction = t;
    out.normal = pose.getBasis() * n;
    out.point = pose(centre);
    return FaceCast::Hit;
}

// A sphere swept at one triangle, in closed form when it first meets the triangle's plane inside the
// triangle: the flat road under a car's suspension. Bullet's conservative advancement lands on that
// contact too, after two GJK runs per triangle; edges, vertices, grazing and starting in touch are
// left to it. Points in world space; `margin` is the mesh's.
FaceCast SphereOnTriangle(const btVector3& a, const btVector3& b, const btVector3& c, btScalar margin, btScalar radius,
                          const btVector3& from, const btVector3& to, FaceHit& out) {
    btVector3 n = (b - a).cross(c - a);
    const btScalar area2 = n.length();
    if (!(area2 > 1e-6f)) return FaceCast::AskBullet; // degenerate
    n /= area2;
    const btScalar above = (from - a).dot(n);
    // A triangle the whole sweep passes beside, further out than the sphere reaches past one of its
    // edges, is never touched: most of the triangles a mesh offers around a car's wheel.
    {
        const btVector3 start = from - n * above;
        const btVector3 end = to - n * (to - a).dot(n);
        const btScalar reach = radius + margin + 10.0f * kFaceSlack;
        const btVector3 corners[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            const btVector3& p = corners[i];
            const btVector3 inward = n.cross(corners[(i + 1) % 3] - p).normalized();
            if ((start - p).dot(inward) < -reach && (end - p).dot(inward) < -reach) return FaceCast::Miss;
        }
    }
    const btScalar side = above > 0.0f ? 1.0f : -1.0f;
    const btScalar gap = side * above - radius - margin;
    if (gap <= 2.0f * kFaceSlack) return FaceCast::AskBullet; // starts touching or nearly
    const btVector3 d = to - from;
    const btScalar approach = -side * d.dot(n);
    const btScalar length = d.length();
    if (std::fabs(approach) <= kFractionSlack * length) return FaceCast::AskBullet; // grazing
    if (approach < 0.0f) return FaceCast::Miss;                                  // moving away from the plane
    const btScalar t = gap / approach;
    if (t > 1.0f + kFractionSlack) return FaceCast::Miss; // never reaches the plane
    if (t > 1.0f - kFractionSlack) return FaceCast::AskBullet;
    const btVector3 centre = from + d * t;
    const btVector3 foot = centre - n * (centre - a).dot(n); // where it touches the plane
    const btVector3 start = from - n * above;                // under the start
    // Both inside every edge by the slack: the first touch of the plane is the first touch of the
    // triangle, and Bullet's first step, from the face, lands on it (from an edge it stops short).
    const btVector3 corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const btVector3& p = corners[i];
        const btVector3& q = corners[(i + 1) % 3];
        const btVector3 inward = n.cross(q - p);
        const btScalar edge = (q - p).length();
        if ((foot - p).dot(inward) <= kFaceSlack * edge || (start - p).dot(inward) <= kFaceSlack * edge)
            return FaceCast::AskBullet;
    }
    out.fraction = t;
    out.normal = n * side;
    out.point = foot + n * (side * margin);
    return FaceCast::Hit;
}

// Bullet's per-triangle sweep of a mesh, with the flat hits answered in closed form.
struct TriangleSweep final : btTriangleConvexcastCallback {
    TriangleSweep(const btSphereShape& s, const btTransform& f, const btTransform& t, const btTransform& meshToWorld,
                  btScalar margin, btCollisionWorld::ConvexResultCallback& cb, const btCollisionObject* o)
        : btTriangleConvexcastCallback(&s, f, t, meshToWorld, margin), sphere(s), callback(cb), obj(o) {}

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        FaceHit h;
        switch (SphereOnTriangle(m_triangleToWorld(triangle[0]), m_triangleToWorld(triangle[1]),
                                 m_triangleToWorld(triangle[2]), m_triangleCollisionMargin, sphere.getRadius(),
                                 m_convexShapeFrom.getOrigin(), m_convexShapeTo.getOrigin(), h)) {
        case FaceCast::Miss: return;
        case FaceCast::Hit:
            if (h.fraction < m_hitFraction) reportHit(h.normal, h.point, h.fraction, partId, triangleIndex);
            return;
        case FaceCast::AskBullet: break;
        }
        btTriangleConvexcastCallback::processTriangle(triangle, partId, triangleIndex);
    }
    // As Bullet's own sweep reports a mesh's triangles: in world space, each with its part and index.
    btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int partId,
                       int triangleIndex) override {
        if (fraction > callback.m_closestHitFraction) return fraction;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = partId;
        info.m_triangleIndex = triangleIndex;
        btCollisionWorld::LocalConvexResult r(obj, &info, normal, point, fraction);
        return callback.addSingleResult(r, true);
    }

    const btSphereShape& sphere;
    btCollisionWorld::ConvexResultCallback& callback;
    const btCollisionObject* obj;
};

// btCollisionWorld::convexSweepTest for a sphere without rotation: the same broadphase walk, the same
// walk of a body's compound children and the same per-child query, with box faces and mesh triangles
// answered in closed form where they can be.
struct SphereSweep final : btBroadphaseRayCallback {
    SphereSweep(const btSphereShape& s, const btTransform& f, const btTransform& t, SweepCollector& cb)
        : sphere(s), from(f), to(t), callback(cb) {
        const btVector3 ray = to.getOrigin() - from.getOrigin();
        const btVector3 dir = ray.fuzzyZero() ? btVector3(0, 0, 0) : ray.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(ray);
    }

    // A compound's child reports its index as the compound's own sweep does, unless it names its part.
    struct ChildIndex final : btCollisionWorld::ConvexResultCallback {
        ChildIndex(int i, btCollisionWorld::ConvexResultCallback& u) : user(u), index(i) {
            m_closestHitFraction = user.m_closestHitFraction;
        }
        bool needsCollision(btBroadphaseProxy* p) const override { return user.needsCollision(p); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = -1;
            info.m_triangleIndex = index;
            if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
            const btScalar result = user.addSingleResult(r, normalInWorldSpace);
            m_closestHitFraction = user.m_closestHitFraction;
            return result;
        }
        btCollisionWorld::ConvexResultCallback& user;
        int index;
    };

    bool Wanted(const btCollisionObject* obj, const btCollisionShape* shape, int childIndex) const {
        return ShapeWanted(callback.world, callback.mask, callback.triggers, obj, shape, childIndex);
    }

    // One shape of `obj` at `pose`; `parent` is set for a compound's child.
    void Query(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& pose,
               btCollisionWorld::ConvexResultCallback& cb, const btCollisionObjectWrapper* parent, int index) {
        switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            FaceHit h;
            switch (SphereOnBoxFace(*static_cast<const btBoxShape*>(shape), pose, sphere.getRadius(), from.getOrigin(),
                                    to.getOrigin(), h)) {
            case FaceCast::Miss: return;
            case FaceCast::Hit:
                if (h.fraction < cb.m_closestHitFraction) {
                    btCollisionWorld::LocalConvexResult r(obj, nullptr, h.normal, h.point, h.fraction);
                    cb.addSingleResult(r, true);
                }
                return;
            case FaceCast::AskBullet: break;
            }
            break;
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            // Bullet's own mesh sweep, step for step, with our triangle callback.
            // performConvexcast only reads the mesh, though Bullet does not say so.
            auto* mesh = const_cast<btBvhTriangleMeshShape*>(static_cast<const btBvhTriangleMeshShape*>(shape));
            const btTransform toMesh = pose.inverse();
            const btVector3 fromLocal = toMesh * from.getOrigin();
            const btVector3 toLocal = toMesh * to.getOrigin();
            const btTransform rotation(toMesh.getBasis() * to.getBasis());
            TriangleSweep triangles(sphere, from, to, pose, mesh->getMargin(), cb, obj);
            triangles.m_hitFraction = cb.m_closestHitFraction;
            triangles.m_allowedPenetration = 0.0f;
            btVector3 boxMin, boxMax;
            sphere.getAabb(rotation, boxMin, boxMax);
            mesh->performConvexcast(&triangles, fromLocal, toLocal, boxMin, boxMax);
            return;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            const btCollisionObjectWrapper wrap(parent, shape, obj, pose, -1, index);
            auto child = [&](int i) {
                if (parent == nullptr && !Wanted(obj, compound->getChildShape(i), i)) return;
                const btTransform childPose = pose * compound->getChildTransform(i);
                ChildIndex adder(i, cb);
                Query(obj, compound->getChildShape(i), childPose, adder, &wrap, i);
            };
            if (const btDbvt* tree = compound->getDynamicAabbTree()) {
                // The children the swept sphere's bounds reach, as Bullet walks them.
                const btTransform toLocal = pose.inverse();
                btVector3 fromMin, fromMax, toMin, toMax;
                sphere.getAabb(toLocal * from, fromMin, fromMax);
                sphere.getAabb(toLocal * to, toMin, toMax);
                fromMin.setMin(toMin);
                fromMax.setMax(toMax);
                struct Leaves final : btDbvt::ICollide {
                    explicit Leaves(const decltype(child)& f) : visit(f) {}
                    void Process(const btDbvtNode* leaf) override { visit(leaf->dataAsInt); }
                    const decltype(child)& visit;
                } leaves(child);
                const btDbvtVolume bounds = btDbvtVolume::FromMM(fromMin, fromMax);
                tree->collideTV(tree->m_root, bounds, leaves);
            } else {
                for (int i = 0, n = compound->getNumChildShapes(); i < n; ++i) child(i);
            }
            return;
        }
        default: break;
        }
        const btCollisionObjectWrapper wrap(parent, shape, obj, pose, -1, index);
        btCollisionWorld::objectQuerySingleInternal(&sphere, from, to, &wrap, cb, 0.0f);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (callback.m_closestHitFraction == 0.0f) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!callback.needsCollision(obj->getBroadphaseHandle())) return true;
        if (!Wanted(obj, obj->getCollisionShape(), -1)) return true;
        Query(obj, obj->getCollisionShape(), obj->getWorldTransform(), callback, nullptr, -1);
        return true;
    }

    const btSphereShape& sphere;
    btTransform from, to;
    SweepCollector& callback;
};

// btCollisionWorld::rayTest with the same broadphase walk, the same walk of a body's compound
// children and the same per-child query, but with shapes whose hits the collector would drop (a
// trigger the query ignores, a layer outside the mask) left out before any narrowphase. Boxes stay
// with Bullet's convex cast: it stops up to 20 cm short of a box, and the cars' driving is tuned on
// what it answers.
struct RayWalk final : btBroadphaseRayCallback {
    RayWalk(const btVector3& f, const btVector3& t, RayCollector& cb)
        : from(btMatrix3x3::getIdentity(), f), to(btMatrix3x3::getIdentity(), t), callback(cb) {
        btVector3 dir = t - f;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(t - f);
    }

    struct ChildIndex final : btCollisionWorld::RayResultCallback {
        ChildIndex(int i, btCollisionWorld::RayResultCallback& u) : user(u), index(i) {
            m_closestHitFraction = user.m_closestHitFraction;
            m_flags = user.m_flags;
        }
        bool needsCollision(btBroadphaseProxy* p) const override { return user.needsCollision(p); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = -1;
            info.m_triangleIndex = index;
            if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
            const btScalar result = user.addSingleResult(r, normalInWorldSpace);
            m_closestHitFraction = user.m_closestHitFraction;
            return result;
        }
        btCollisionWorld::RayResultCallback& user;
        int index;
    };

    bool Wanted(const btCollisionObject* obj, const btCollisionShape* shape, int childIndex) const {
        return ShapeWanted(callback.world, callback.mask, callback.triggers, obj, shape, childIndex);
    }

    void Query(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& pose,
               btCollisionWorld::RayResultCallback& cb, const btCollisionObjectWrapper* parent, int index) {
        switch (shape->getShapeType()) {
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            const btCollisionObjectWrapper wrap(parent, shape, obj, pose, -1, index);
            auto child = [&](int i) {
                if (parent == nullptr && !Wanted(obj, compound->getChildShape(i), i)) return;
                const btTransform childPose = pose * compound->getChildTransform(i);
                ChildIndex adder(i, cb);
                Query(obj, compound->getChildShape(i), childPose, adder, &wrap, i);
            };
            if (const btDbvt* tree = compound->getDynamicAabbTree()) {
                // The children whose bounds the ray crosses, as Bullet's own ray test picks them.
                const btTransform toLocal = pose.inverse();
                struct Leaves final : btDbvt::ICollide {
                    explicit Leaves(const decltype(child)& f) : visit(f) {}
                    void Process(const btDbvtNode* leaf) override { visit(leaf->dataAsInt); }
                    const decltype(child)& visit;
                } leaves(child);
                btDbvt::rayTest(tree->m_root, toLocal * from.getOrigin(), toLocal * to.getOrigin(), leaves);
            } else {
                for (int i = 0, n = compound->getNumChildShapes(); i < n; ++i) child(i);
            }
            return;
        }
        default: break;
        }
        const btCollisionObjectWrapper wrap(parent, shape, obj, pose, -1, index);
        btCollisionWorld::rayTestSingleInternal(from, to, &wrap, cb);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (callback.m_closestHitFraction == 0.0f) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!callback.needsCollision(obj->getBroadphaseHandle())) return true;
        if (!Wanted(obj, obj->getCollisionShape(), -1)) return true;
        Query(obj, obj->getCollisionShape(), obj->getWorldTransform(), callback, nullptr, -1);
        return true;
    }

    btTransform from, to;
    RayCollector& callback;
};

// Above this many objects the broadphase's own walk down its trees is left to find the candidates.
constexpr std::size_t kScanLimit = 256;

// The objects whose bounds the ray, grown by the query's box, crosses: the same leaves the
// broadphase's walk reaches (it tests each leaf this way, and a node's bounds hold its leaves'), but
// from the world's short list, with the objects that no layer of the query can match passed over
// before any test (only solid shapes count when the query ignores triggers). The order differs; the
// collectors keep the nearest hit per shape whatever the order.
void Candidates(const Impl& w, std::uint32_t mask, TriggerQuery triggers, const btVector3& from,
                const btVector3& to, btBroadphaseRayCallback& cb, const btVector3& aabbMin = btVector3(0, 0, 0),
                const btVector3& aabbMax = btVector3(0, 0, 0)) {
    if (static_cast<std::size_t>(w.world->getNumCollisionObjects()) > kScanLimit) {
        w.broadphase->rayTest(from, to, cb, aabbMin, aabbMax);
        return;
    }
    const std::vector<const btCollisionObject*>& objects = w.QueryObjects(mask, w.HitsTriggers(triggers));
    // The box the grown ray stays in, with room for the rounding of the ray's own test: a leaf
    // clear of it fails that test, so it is passed over at the cost of six comparisons.
    auto largest = [](const btVector3& v) { return std::max({std::fabs(v.x()), std::fabs(v.y()), std::fabs(v.z())}); };
    const btScalar slack = 0.01f + 1e-5f * std::max(largest(from), largest(to));
    btVector3 reachMin = from, reachMax = from;
    reachMin.setMin(to);
    reachMax.setMax(to);
    reachMin += aabbMin - btVector3(slack, slack, slack);
    reachMax += aabbMax + btVector3(slack, slack, slack);
    for (const btCollisionObject* object : objects) {
        const auto* proxy = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle());
        const btVector3& lo = proxy->leaf->volume.Mins();
        const btVector3& hi = proxy->leaf->volume.Maxs();
        if (hi.x() < reachMin.x() || hi.y() < reachMin.y() || hi.z() < reachMin.z() || lo.x() > reachMax.x() ||
            lo.y() > reachMax.y() || lo.z() > reachMax.z())
            continue;
        const btVector3 bounds[2] = {lo - aabbMax, hi - aabbMin};
        btScalar tmin = 1.0f;
        if (btRayAabb2(from, cb.m_rayDirectionInverse, cb.m_signs, bounds, tmin, 0.0f, cb.m_lambda_max))
            cb.process(proxy);
    }
}

std::vector<PhysicsShapeId> Overlap(const Impl& w, btCollisionShape& shape, const btTransform& pose,
                                    std::uint32_t mask, TriggerQuery triggers) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    probe.setUserIndex(-1);
    OverlapCollector c(w, &probe, mask, triggers);
    w.world->contactTest(&probe, c);
    std::sort(c.found.begin(), c.found.end());
    return std::move(c.found);
}

HitList RayHits(const Impl& w, btVector3 origin, btVector3 direction, float maxDistance, std::uint32_t layerMask,
                TriggerQuery triggers, PhysicsBodyId ignore, bool nearest) {
    const float len = ClampDistance(maxDistance);
    if (direction.length2() <= 0.0f || len <= 0.0f) return HitList(nearest);
    const btVector3 to = origin + direction.normalized() * len;
    RayCollector c(w, origin, to, layerMask, triggers, ignore, nearest);
    RayWalk walk(origin, to, c);
    Candidates(w, layerMask, triggers, origin, to, walk);
    return std::move(c.list);
}

HitList SphereHits(const Impl& w, btVector3 origin, float radius, btVector3 direction, float maxDistance,
                   std::uint32_t layerMask, TriggerQuery triggers, PhysicsBodyId ignore, bool nearest) {
    const float len = ClampDistance(maxDistance);
    if (direction.length2() <= 0.0f || len <= 0.0f || !(radius > 0.0f)) return HitList(nearest);
    btSphereShape sphere(radius);
    btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
    from.setOrigin(origin);
    to.setOrigin(origin + direction.normalized() * len);
    SweepCollector c(w, len, layerMask, triggers, ignore, nearest);
    // The bounds Bullet's own sweep walks the broadphase with: the sphere's, as it does not turn.
    btVector3 aabbMin, aabbMax;
    sphere.getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
    SphereSweep sweep(sphere, from, to, c);
    Candidates(w, layerMask, triggers, from.getOrigin(), to.getOrigin(), sweep, aabbMin, aabbMax);
    return std::move(c.list);
}

} // namespace

std::vector<PhysicsHit> PhysicsWorld::RaycastAll(btVector3 origin, btVector3 direction, float maxDistance,
                                                 std::uint32_t layerMask, TriggerQuery triggers,
                                                 PhysicsBodyId ignore) const {
    return RayHits(*impl_, origin, direction, maxDistance, layerMask, triggers, ignore, false).Sorted();
}

std::optional<PhysicsHit> PhysicsWorld::Raycast(btVector3 origin, btVector3 direction, float maxDistance,
                                                std::uint32_t layerMask, TriggerQuery triggers,
                                                PhysicsBodyId ignore) const {
    return RayHits(*impl_, origin, direction, maxDistance, layerMask, triggers, ignore, true).best;
}

std::vector<PhysicsHit> PhysicsWorld::SphereCastAll(btVector3 origin, float radius, btVector3 direction,
                                                    float maxDistance, std::uint32_t layerMask,
                                                    TriggerQuery triggers, PhysicsBodyId ignore) const {
    return SphereHits(*impl_, origin, radius, direction, maxDistance, layerMask, triggers, ignore, false).Sorted();
}

std::optional<PhysicsHit> PhysicsWorld::SphereCast(btVector3 origin, float radius, btVector3 direction,
                                                   float maxDistance, std::uint32_t layerMask,
                                                   TriggerQuery triggers, PhysicsBodyId ignore) const {
    return SphereHits(*impl_, origin, radius, direction, maxDistance, layerMask, triggers, ignore, true).best;
}

std::vector<PhysicsShapeId> PhysicsWorld::OverlapSphere(btVector3 center, float radius, std::uint32_t layerMask,
                                                        TriggerQuery triggers) const {
    if (!(radius > 0.0f)) return {};
    btSphereShape sphere(radius);
    btTransform pose = btTransform::getIdentity();
    pose.setOrigin(center);
    return Overlap(*impl_, sphere, pose, layerMask, triggers);
}

std::vector<PhysicsShapeId> PhysicsWorld::OverlapBox(btVector3 center, btVector3 halfExtents,
                                                     const btQuaternion& rotation, std::uint32_t layerMask,
                                                     TriggerQuery triggers) const {
    const btVector3 h = halfExtents.absolute();
    if (!(h.x() > 0.0f) || !(h.y() > 0.0f) || !(h.z() > 0.0f)) return {};
    btBoxShape box(h);
    box.setMargin(std::min(0.04f, 0.5f * std::min({h.x(), h.y(), h.z()})));
    return Overlap(*impl_, box, btTransform(rotation, center), layerMask, triggers);
}

std::optional<PhysicsHit> PhysicsWorld::SweepBody(PhysicsBodyId id, btVector3 direction, float maxDistance,
                                                  TriggerQuery triggers) const {
    const auto* b = impl_->Body(id);
    const float len = ClampDistance(maxDistance);
    if (!b || !b->inWorld || direction.length2() <= 0.0f || len <= 0.0f) return std::nullopt;
    const btVector3 step = direction.normalized() * len;
    std::uint32_t mask = 0;
    for (int layer = 0; layer < LayerCount; ++layer)
        if ((b->layerBits >> layer) & 1u) mask |= impl_->matrix[layer];
    HitList all;
    for (std::uint32_t si : b->children) {
        const auto& s = impl_->shapes[si];
        if (s.props.isTrigger || !s.shape->isConvex()) continue;
        const btTransform from = b->rb->getWorldTransform() * impl_->ChildTransform(*b, s);
        btTransform to = from;
        to.setOrigin(from.getOrigin() + step);
        SweepCollector c(*impl_, len, mask, triggers, id);
        impl_->world->convexSweepTest(static_cast<const btConvexShape*>(s.shape.get()), from, to, c);
        for (const auto& h : c.list.hits) all.Add(h);
    }
    auto hits = all.Sorted();
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

} // namespace Engine
