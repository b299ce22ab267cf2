// Sphere casts against boxes answer some hits in closed form; they must agree with what Bullet's
// own sweep finds for the same shapes, whichever way the answer was reached.
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/PhysicsWorld.h"

using namespace Engine;

namespace {

// Half extents and pose of one box. Twin builds both of its worlds from the same values, so a
// difference in results can only come from the casts or from how each world sets up its shape.
struct BoxSpec {
    btVector3 half;
    btTransform pose;
};

PhysicsShapeDesc BoxDesc(btVector3 half) {
    PhysicsShapeDesc d;
    d.type = PhysicsShapeType::Box;
    d.halfExtents = half;
    return d;
}

// With the default angle of 0 the rotation is the identity, so Pose(p) is a plain translation. The
// sweeps rely on that for their start and end transforms.
btTransform Pose(btVector3 origin, btVector3 axis = btVector3(0, 1, 0), float degrees = 0.0f) {
    return btTransform(btQuaternion(axis.normalized(), degrees * SIMD_PI / 180.0f), origin);
}

// The nearest hit of Bullet's sweep under the same rules as ours: a shape touched at the start is
// not a hit.
struct NearestSweep final : btCollisionWorld::ConvexResultCallback {
    // Returns m_closestHitFraction without ever lowering it, so Bullet goes on reporting hits from
    // the whole sweep and the nearest is picked here. If it were narrowed to a rejected hit at
    // fraction 0, real hits further along would be lost.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        // The found test lets in a first hit at fraction 1, the very end of the sweep, which the
        // comparison alone would refuse. Of equal fractions, the first reported stays.
        if (!found || r.m_hitFraction < fraction) {
            found = true;
            fraction = r.m_hitFraction;
            // In a convex sweep Bullet gives this point and normal in world space despite their
            // names, so they compare directly with ours.
            point = r.m_hitPointLocal;
            normal = r.m_hitNormalLocal.normalized();
        }
        return m_closestHitFraction;
    }
    bool found = false;
    btScalar fraction = 1.0f;
    btVector3 point, normal;
};

// The same boxes in our world (static bodies) and in a bare Bullet collision world.
struct Twin {
    explicit Twin(const std::vector<BoxSpec>& boxes) : dispatcher(&config), reference(&dispatcher, &broadphase, &config) {
        for (const BoxSpec& b : boxes) {
            bodies.push_back(ours.CreateBody(PhysicsBodyKind::Static, b.pose));
            ours.AddShape(bodies.back(), BoxDesc(b.half), PhysicsShapeProps{});
            auto shape = std::make_unique<btBoxShape>(b.half);
            // The margin is at most half the smallest half extent, which leaves a core of positive
            // size: a half extent of 0.02 gives 0.01, while 0.5 gives the full 0.04. Bullet takes
            // a box's margin inwards, so the outer size stays as specified.
            shape->setMargin(std::min(0.04f, 0.5f * std::min({b.half.x(), b.half.y(), b.half.z()})));
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(shape.get());
            // Shape and pose are set before the object is added, because adding it computes the
            // bounds the broadphase searches. This world is never stepped, so nothing would
            // refresh them later.
            obj->setWorldTransform(b.pose);
            reference.addCollisionObject(obj.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(obj));
        }
    }
    // This body runs before the members are destroyed. The reference world holds plain pointers
    // and is declared before the objects, so it outlives them; removing them first keeps it from
    // touching freed objects when it goes.
    ~Twin() {
        for (auto& o : objects) reference.removeCollisionObject(o.get());
    }

    // The direction is passed on as given, at whatever length, and ExpectAgree still expects a
    // distance in metres along it. The random casts pass aim - from and so test this as well.
    std::optional<PhysicsHit> Ours(btVector3 from, float radius, btVector3 dir, float length) const {
        return ours.SphereCast(from, radius, dir, length, PhysicsWorld::AllLayers, TriggerQuery::Ignore);
    }
    // The direction is normalised so that the sweep is exactly length long, which makes fraction *
    // length the distance travelled. It must not be zero; the random tests skip such casts before
    // they get here.
    NearestSweep Bullets(btVector3 from, float radius, btVector3 dir, float length) const {
        btSphereShape sphere(radius);
        NearestSweep r;
        reference.convexSweepTest(&sphere, Pose(from), Pose(from + dir.normalized() * length), r);
        return r;
    }

    // Same hit or same miss, to well within a millimetre.
    void ExpectAgree(btVector3 from, float radius, btVector3 dir, float length, const std::string& what) const {
        const auto mine = Ours(from, radius, dir, length);
        const NearestSweep theirs = Bullets(from, radius, dir, length);
        // A mismatch leaves only this function, and the caller goes on with its next cast. It also
        // keeps the lines below from reading an empty optional.
        ASSERT_EQ(mine.has_value(), theirs.found) << what;
        if (!mine) return;
        // Example: a sphere of radius 0.34 cast down from y = 0.9 over 0.8 m onto a floor at 0
        // travels 0.56 m, which Bullet reports as fraction 0.7, and 0.7 * 0.8 = 0.56.
        EXPECT_NEAR(mine->distance, theirs.fraction * length, 1e-4f) << what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(mine->point[i], theirs.point[i], 1e-3f) << what << " point " << i;
            EXPECT_NEAR(mine->normal[i], theirs.normal[i], 1e-3f) << what << " normal " << i;
        }
    }

    // Declaration order matters from here on: the dispatcher is built from config, and the
    // reference world from the three members above it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld reference;
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    PhysicsWorld ours;
    // In the order of the specs, so bodies[i] belongs to boxes[i]. The filter test uses this to
    // name the body to ignore.
    std::vector<PhysicsBodyId> bodies;
};

// The expected outcome is written by hand and checked apart from the comparison, so a case fails
// even when both worlds agree on the wrong answer.
struct CastCase {
    const char* name;
    btVector3 from;
    float radius;
    btVector3 dir;
    float length;
    bool hits;
};

} // namespace

TEST(SphereCast, AgreesWithBulletOnAFloorFacesEdgesAndStarts) {
    // A 300 m road slab with its top at y = 0, as race floors are.
    const Twin twin({{btVector3(150, 0.5f, 150), Pose(btVector3(0, -0.5f, 0))}});
    // From y = 0.9 with radius 0.34 the sphere meets the road after 0.56 m, so lengths 0.5599 and
    // 0.5601 bracket the contact by 0.1 mm. A start at 0.3405 leaves a gap of 0.5 mm and must
    // still count as touching. At x = 150.2 the centre is 0.2 m outside, less than the radius, so
    // the sphere meets the edge lower down, after about 0.625 m; at the corner it is 0.283 m
    // outside and travels about 0.711 m. At x = 151 it passes clear.
    const CastCase cases[] = {
        {"straight down far from the origin", btVector3(60, 0.9f, -45), 0.34f, btVector3(0, -1, 0), 0.8f, true},
        {"slanted, as a tilted car casts", btVector3(-37, 0.8f, 12), 0.34f, btVector3(0.25f, -1, -0.1f), 0.9f, true},
        {"too short to reach", btVector3(5, 0.9f, 5), 0.34f, btVector3(0, -1, 0), 0.5f, false},
        {"ends just short of the road", btVector3(5, 0.9f, 5), 0.34f, btVector3(0, -1, 0), 0.5599f, false},
        {"ends just on the road", btVector3(5, 0.9f, 5), 0.34f, btVector3(0, -1, 0), 0.5601f, true},
        {"starts touching", btVector3(5, 0.3405f, 5), 0.34f, btVector3(0, -1, 0), 0.5f, false},
        {"starts sunk into the road", btVector3(5, 0.2f, 5), 0.34f, btVector3(0, -1, 0), 0.5f, false},
        {"moving away", btVector3(5, 0.9f, 5), 0.34f, btVector3(0, 1, 0), 2.0f, false},
        {"grazing along the road", btVector3(5, 0.5f, 5), 0.34f, btVector3(1, 0, 0), 5.0f, false},
        {"down just inside the edge", btVector3(149.99f, 0.9f, 0), 0.34f, btVector3(0, -1, 0), 1.0f, true},
        {"down just beside the edge", btVector3(150.2f, 0.9f, 0), 0.34f, btVector3(0, -1, 0), 1.0f, true},
        {"down onto a corner", btVector3(150.2f, 0.9f, -150.2f), 0.34f, btVector3(0, -1, 0), 1.0f, true},
        {"down well clear of the edge", btVector3(151, 0.9f, 0), 0.34f, btVector3(0, -1, 0), 1.0f, false},
        {"in from the side", btVector3(152, -0.5f, 3), 0.5f, btVector3(-1, 0, 0), 3.0f, true},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mine = twin.Ours(c.from, c.radius, c.dir, c.length);
        EXPECT_EQ(mine.has_value(), c.hits);
        twin.ExpectAgree(c.from, c.radius, c.dir, c.length, c.name);
    }
    // The first case again, against the exact answer 0.9 - 0.34 = 0.56 and with tighter tolerances
    // than the comparison with Bullet allows.
    const auto down = twin.Ours(btVector3(60, 0.9f, -45), 0.34f, btVector3(0, -1, 0), 0.8f);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->distance, 0.56f, 1e-5f);
    EXPECT_NEAR(down->point.y(), 0.0f, 1e-5f);
    EXPECT_NEAR(down->normal.y(), 1.0f, 1e-6f);
}

TEST(SphereCast, AgreesWithBulletOnTurnedAndThinBoxesFromEverySide) {
    const Twin twin({{btVector3(1, 0.5f, 2), Pose(btVector3(3, 1, -2), btVector3(0.3f, 1, 0.2f), 40.0f)},
                     {btVector3(2, 0.02f, 2), Pose(btVector3(-4, 0.5f, 4), btVector3(1, 0, 0), 10.0f)}});
    // The fixed seed repeats the same casts on every run of a build, so the index in a failure
    // message is enough to find the cast again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // These repeat the origins of the two poses above and must change with them, or the casts no
    // longer aim at the boxes.
    const btVector3 centres[] = {btVector3(3, 1, -2), btVector3(-4, 0.5f, 4)};
    int hits = 0;
    for (int i = 0; i < 600; ++i) {
        const btVector3 centre = centres[i % 2];
        // Starts lie up to 5 m from the centre on each axis and aims up to 2.5 m, so there are
        // hits, misses and starts inside a box. Radii run from 0.1 to 0.6 m and lengths from 1 to
        // 7 m.
        const btVector3 from = centre + btVector3(unit(rng), unit(rng), unit(rng)) * 5.0f;
        const btVector3 aim = centre + btVector3(unit(rng), unit(rng), unit(rng)) * 2.5f;
        const float radius = 0.1f + 0.25f * (unit(rng) + 1.0f);
        const float length = 1.0f + 3.0f * (unit(rng) + 1.0f);
        // Points less than 1 cm apart give no dependable direction to normalise.
        if ((aim - from).length2() < 1e-4f) continue;
        twin.ExpectAgree(from, radius, aim - from, length, "random cast " + std::to_string(i));
        if (twin.Ours(from, radius, aim - from, length)) ++hits;
    }
    // Without this floor, casts that all missed in both worlds would pass as agreement.
    EXPECT_GT(hits, 150) << "the casts should mostly reach a box";
}

TEST(SphereCast, NearestIsTheFirstOfAllAndFiltersStillApply) {
    // The floor's top is at y = 0 and the block stands on it up to y = 0.5, so the downward cast
    // meets the block first. The block is the second spec, hence bodies[1] below.
    const Twin twin({{btVector3(50, 0.5f, 50), Pose(btVector3(0, -0.5f, 0))},
                     {btVector3(1, 0.25f, 1), Pose(btVector3(0, 0.25f, 0))}});
    const PhysicsWorld& w = twin.ours;
    const btVector3 from(0.2f, 3, 0.1f), down(0, -1, 0);
    const auto all = w.SphereCastAll(from, 0.3f, down, 5.0f, PhysicsWorld::AllLayers, TriggerQuery::Ignore);
    ASSERT_EQ(all.size(), 2u) << "the block, then the floor under it";
    const auto nearest = w.SphereCast(from, 0.3f, down, 5.0f, PhysicsWorld::AllLayers, TriggerQuery::Ignore);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->shape, all.front().shape);
    // Compared without a tolerance: the single cast must return the very value that heads the
    // sorted list, not one merely close to it.
    EXPECT_EQ(nearest->distance, all.front().distance);

    const auto hit = w.SphereCast(from, 0.3f, down, 5.0f, PhysicsWorld::AllLayers, TriggerQuery::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.0f - 0.5f - 0.3f, 1e-5f);
    const auto past = w.SphereCast(from, 0.3f, down, 5.0f, PhysicsWorld::AllLayers, TriggerQuery::Ignore,
                                   twin.bodies[1]);
    ASSERT_TRUE(past) << "the ignored block is passed by";
    // With the block ignored the sphere goes on to the floor: 3 - 0.3 = 2.7 m instead of 2.2 m.
    EXPECT_NEAR(past->distance, 3.0f - 0.3f, 1e-5f);
    EXPECT_FALSE(w.SphereCast(from, 0.3f, down, 5.0f, 1u << 4, TriggerQuery::Ignore))
        << "layers outside the mask are not hit";
}

namespace {

// A bumpy road as a triangle mesh: a 12 x 12 grid of 4 m cells, its heights rolling by up to 0.6 m,
// so that casts meet flat triangle faces, their edges and their corners at many slopes.
struct MeshRoad {
    MeshRoad() {
        constexpr int n = 13;
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                vertices.emplace_back(4.0f * static_cast<float>(x) - 24.0f,
                                      0.3f * std::sin(0.9f * static_cast<float>(x)) + 0.3f * std::cos(1.3f * static_cast<float>(z)),
                                      4.0f * static_cast<float>(z) - 24.0f);
        for (int z = 0; z + 1 < n; ++z)
            for (int x = 0; x + 1 < n; ++x) {
                // Vertices lie row by row, so c and d are a and b one row further in z. The first
                // cell has a = 0, b = 1, c = 13, d = 14 and gives triangles 0, 13, 1 and 1, 13,
                // 14, both wound so that their normals point up.
                const int a = z * n + x, b = a + 1, c = a + n, d = c + 1;
                for (int i : {a, c, b, b, c, d}) indices.push_back(i);
            }
    }
    std::vector<btVector3> vertices;
    std::vector<int> indices;
};

} // namespace

TEST(SphereCast, AgreesWithBulletOnATriangleMeshRoad) {
    const MeshRoad road;
    PhysicsWorld ours;
    PhysicsShapeDesc desc;
    desc.type = PhysicsShapeType::TriangleMesh;
    desc.vertices = road.vertices;
    desc.indices = road.indices;
    const btTransform pose = Pose(btVector3(3, -0.5f, 2), btVector3(0, 1, 0), 20.0f);
    ours.AddShape(ours.CreateBody(PhysicsBodyKind::Static, pose), desc, PhysicsShapeProps{});

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld reference(&dispatcher, &broadphase, &config);
    // Bullet's vertex array keeps pointers to these buffers and copies nothing, so they must stay
    // alive and unresized as long as the mesh is used.
    std::vector<btVector3> vertices = road.vertices;
    std::vector<int> indices = road.indices;
    // The strides are in bytes: three ints per triangle, and a whole btVector3 per vertex, whose
    // fourth, padding float must be stepped over.
    btTriangleIndexVertexArray array(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                                     static_cast<int>(vertices.size()), &vertices[0][0], sizeof(btVector3));
    btBvhTriangleMeshShape mesh(&array, true);
    btCollisionObject obj;
    obj.setCollisionShape(&mesh);
    obj.setWorldTransform(pose);
    reference.addCollisionObject(&obj);

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < 800; ++i) {
        SCOPED_TRACE("cast " + std::to_string(i));
        // Mostly down onto the road as suspensions cast, some slanted and sideways.
        const btVector3 from(18.0f * unit(rng), 0.2f + 1.5f * (unit(rng) + 1.0f), 18.0f * unit(rng));
        // Every fourth cast goes in any direction; the others lean at most 0.3 sideways per metre
        // down on each axis. Starts are at y = 0.2 or more, while the lowered road reaches 0.1 at
        // most, so each centre begins above the surface.
        const btVector3 dir = i % 4 == 0 ? btVector3(unit(rng), unit(rng), unit(rng)) : btVector3(0.3f * unit(rng), -1, 0.3f * unit(rng));
        if (dir.length2() < 1e-4f) continue;
        const float radius = 0.1f + 0.25f * (unit(rng) + 1.0f);
        const float length = 0.5f + 2.0f * (unit(rng) + 1.0f);
        const auto mine = ours.SphereCast(from, radius, dir, length, PhysicsWorld::AllLayers, TriggerQuery::Ignore);
        btSphereShape sphere(radius);
        NearestSweep theirs;
        reference.convexSweepTest(&sphere, Pose(from), Pose(from + dir.normalized() * length), theirs);
        // Here the assertion ends the whole test, so the message carries the full cast; a distance
        // of -1 stands for a miss on our side.
        ASSERT_EQ(mine.has_value(), theirs.found) << "from " << from.x() << " " << from.y() << " " << from.z() << " dir " << dir.x() << " " << dir.y() << " " << dir.z() << " length " << length << " mine " << (mine ? mine->distance : -1.0f) << " i " << i;
        if (!mine) continue;
        ++hits;
        EXPECT_NEAR(mine->distance, theirs.fraction * length, 1e-4f);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(mine->point[k], theirs.point[k], 1e-3f) << "point " << k;
            EXPECT_NEAR(mine->normal[k], theirs.normal[k], 1e-3f) << "normal " << k;
        }
    }
    EXPECT_GT(hits, 300) << "the casts should mostly reach the road";
    // obj is declared after the reference world and so is destroyed before it; it is taken out
    // while both still exist.
    reference.removeCollisionObject(&obj);
}
