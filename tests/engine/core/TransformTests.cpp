/*
 * Checks the geometry and the hierarchy of transforms: angles, conversions between local and world
 * space, parenting, sibling order, lookup by path and movement. Expected values are mostly worked
 * out by hand from quarter turns and simple scales, and compared within a tolerance. The tests of
 * kept world poses are stricter: they rebuild the same chain from local values and compare bit
 * patterns. Those tests read poses before making a change, because only a pose that has been read
 * can turn out stale.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/math/Matrix4x4.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

// The tolerance is absolute and applies to each component, leaving room for rounding in the
// trigonometry. Both whole vectors are printed on failure, since one component alone says little
// about a wrong rotation.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString() << " vs " << expected.ToString();
}

struct EulerCase {
    Vector3 set;
    Vector3 readBack;
};

TEST(Transform, LocalEulerAnglesReadBackNormalised) {
    TestWorld world;
    Transform& t = world.CreateObject().GetTransform();
    // Angles are read back from 0 up to 360: -10 becomes 350, 370 becomes 10, -90 becomes 270, and
    // whole turns such as 720 become 0.
    const EulerCase cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, 370, -90}, {0, 10, 270}},
        {{0, 0, 0}, {0, 0, 0}},
        {{720, -360, 45}, {0, 0, 45}},
    };
    for (const EulerCase& c : cases) {
        t.SetLocalEulerAngles(c.set);
        ExpectNear(t.LocalEulerAngles(), c.readBack);
        // The rotation itself agrees with the angles.
        EXPECT_TRUE(t.LocalRotation() == Quaternion::Euler(c.set)) << c.set.ToString();
    }
    // Once the rotation changes otherwise, the angles come from the rotation.
    t.SetLocalRotation(Quaternion::Euler(30, 40, 50));
    ExpectNear(t.LocalEulerAngles(), {30, 40, 50});
    // Without a parent, world angles equal the local ones.
    ExpectNear(t.EulerAngles(), {30, 40, 50});
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
    TestWorld world;
    Transform& t = world.CreateObject().GetTransform();
    t.SetEulerAngles({0, 90, 90});
    // Z turns up to -X, then Y turns -X to +Z.
    ExpectNear(t.Up(), {0, 0, 1});
    // A quarter turn about Y carries forward from +Z to +X and right from +X to -Z.
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.Right(), {0, 0, -1});
}

// The child is still a root here, so the pose it is given is both its local and its world pose.
// Each test then attaches it in the way it wants to examine.
struct ParentFixture {
    TestWorld world;
    Transform& parent = world.CreateObject("Parent").GetTransform();
    Transform& child = world.CreateObject("Child").GetTransform();
    ParentFixture() {
        parent.SetPosition({10, 0, 0});
        parent.SetRotation(Quaternion::Euler(0, 90, 0));
        parent.SetLocalScale({2, 2, 2});
        child.SetPosition({1, 2, 3});
        child.SetRotation(Quaternion::Euler(0, 30, 0));
    }
};

TEST(Transform, SetParentKeepingTheWorldPose) {
    ParentFixture f;
    // The second argument is left out, and the default keeps the world pose, so the local values
    // have to change instead.
    f.child.SetParent(&f.parent);
    ExpectNear(f.child.Position(), {1, 2, 3});
    EXPECT_TRUE(f.child.Rotation() == Quaternion::Euler(0, 30, 0));
    ExpectNear(f.child.LossyScale(), {1, 1, 1});
    // World 30 minus the parent's 90 is -60, which reads back as 300.
    ExpectNear(f.child.LocalEulerAngles(), {0, 300, 0});
    // The parent's scale of 2 must be cancelled to keep a world scale of 1, and 1 / 2 = 0.5.
    ExpectNear(f.child.LocalScale(), {0.5f, 0.5f, 0.5f});
    // And back out again.
    f.child.SetParent(nullptr);
    ExpectNear(f.child.Position(), {1, 2, 3});
    // Detaching has to undo the compensation as well, or the child would stay at half size.
    ExpectNear(f.child.LocalScale(), {1, 1, 1});
}

TEST(Transform, SetParentKeepingTheLocalPose) {
    ParentFixture f;
    f.child.SetParent(&f.parent, false);
    ExpectNear(f.child.LocalPosition(), {1, 2, 3});
    // Parent turned 90 degrees around Y and scaled by 2: local (1,2,3) lands at 10 + (6, 4, -2).
    ExpectNear(f.child.Position(), {16, 4, -2});
    // With the local rotation kept, the turns add up: 90 + 30 = 120.
    ExpectNear(f.child.EulerAngles(), {0, 120, 0});
}

TEST(Transform, ConversionsRoundTripAndAgreeWithTheMatrix) {
    ParentFixture f;
    f.child.SetParent(&f.parent, false);
    // An uneven scale makes vectors and directions behave differently: along Y the child's 3 and
    // the parent's 2 multiply to 6, the length expected at the end.
    f.child.SetLocalScale({1, 3, 1});
    const Vector3 p(0.5f, -1, 2);
    // The matrix and the point functions are separate entry points to the same conversion, so each
    // is checked against the other as well as against its own inverse.
    ExpectNear(f.child.InverseTransformPoint(f.child.TransformPoint(p)), p);
    ExpectNear(f.child.LocalToWorldMatrix().MultiplyPoint3x4(p), f.child.TransformPoint(p));
    ExpectNear(f.child.WorldToLocalMatrix().MultiplyPoint3x4(f.child.TransformPoint(p)), p);
    ExpectNear(f.child.InverseTransformDirection(f.child.TransformDirection(p)), p);
    ExpectNear(f.child.InverseTransformVector(f.child.TransformVector(p)), p);
    // A direction is only turned; a vector is scaled too.
    EXPECT_NEAR(f.child.TransformDirection({0, 1, 0}).Magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(f.child.TransformVector({0, 1, 0}).Magnitude(), 6.0f, 1e-4f);
}

TEST(Transform, InverseConversionsWalkChainsOfAnyDepthFromTheRoot) {
    // Short chains are walked on the stack, long ones on the heap: both must agree with the matrix.
    for (int depth : {1, 15, 16, 17, 40}) {
        TestWorld world;
        Transform* t = &world.CreateObject("Root").GetTransform();
        // The root counts towards the depth, so depth 1 skips this loop and 40 adds 39 links.
        for (int i = 1; i < depth; ++i) {
            Transform& next = world.CreateObject("Link").GetTransform();
            next.SetParent(t, false);
            next.SetLocalPosition({0.5f, 0.25f, static_cast<float>(i % 3)});
            next.SetLocalRotation(Quaternion::Euler(3.0f * static_cast<float>(i), 7.0f, 0.0f));
            // Alternating 0.9 and 1.1 keeps the Y scales from running away: each pair multiplies
            // to 0.99, so even 39 links leave a product of about 0.74.
            next.SetLocalScale({1.0f, i % 2 == 0 ? 1.1f : 0.9f, 1.0f});
            t = &next;
        }
        const Vector3 p(0.5f, -1, 2);
        const Vector3 inWorld = t->LocalToWorldMatrix().MultiplyPoint3x4(p);
        // The tolerance is doubled because rounding adds up along the longer chains.
        ExpectNear(t->InverseTransformPoint(inWorld), p, 2e-3f);
        ExpectNear(t->InverseTransformVector(t->TransformVector(p)), p, 2e-3f);
        // A world position set at the end of the chain must read back the same, whatever the links
        // above it do.
        t->SetPosition({4, 5, 6});
        ExpectNear(t->Position(), {4, 5, 6}, 2e-3f);
    }
}

// Parts of the world pose are kept between reads: after any change up the chain, a transform must read
// exactly (to the bit) what a chain built fresh with the same local poses reads.
struct PoseChange {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture and must get everything
    // they touch through these parameters.
    void (*apply)(TestWorld& world, Transform& root, Transform& middle, Transform& leaf, Transform& other);
};

// Recurses to the root first and then builds copies downwards, so each copy has its parent before
// it takes the local pose. For leaf under middle under root it makes three objects; once middle is
// a root, only two. The copies are new and their world pose has not been read, so no earlier value
// can be reused. They stay in the given world.
Transform& FreshChainLike(TestWorld& world, const Transform& t) {
    Transform* parent = t.Parent() ? &FreshChainLike(world, *t.Parent()) : nullptr;
    Transform& copy = world.CreateObject("Fresh").GetTransform();
    if (parent) copy.SetParent(parent, false);
    copy.SetLocalPosition(t.LocalPosition());
    copy.SetLocalRotation(t.LocalRotation());
    copy.SetLocalScale(t.LocalScale());
    return copy;
}

// Comparing bits is stricter than comparing values: 0.0 and -0.0 differ here, and a NaN matches
// another with the same bits.
void ExpectSameBits(float actual, float expected, const char* what, const char* field) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
        << what << ": " << field << " " << actual << " vs " << expected;
}

// Reads position, rotation and scale as ten floats, then the sixteen matrix entries, since each of
// them could be stale by itself. Reading also causes the pose to be kept, which the caller relies
// on before it makes a change.
void ExpectSameWorldPose(const Transform& kept, const Transform& fresh, const char* what) {
    const Vector3 p = kept.Position(), fp = fresh.Position();
    const Quaternion r = kept.Rotation(), fr = fresh.Rotation();
    const Vector3 s = kept.LossyScale(), fs = fresh.LossyScale();
    const float mine[] = {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z};
    const float theirs[] = {fp.x, fp.y, fp.z, fr.x, fr.y, fr.z, fr.w, fs.x, fs.y, fs.z};
    for (int i = 0; i < 10; ++i) ExpectSameBits(mine[i], theirs[i], what, "position, rotation, scale");
    const Matrix4x4 m = kept.LocalToWorldMatrix(), fm = fresh.LocalToWorldMatrix();
    for (int i = 0; i < 16; ++i) ExpectSameBits(m.m[i], fm.m[i], what, "matrix");
}

TEST(Transform, KeptWorldPoseFollowsEveryChangeUpTheChain) {
    const PoseChange changes[] = {
        {"root moved", [](TestWorld&, Transform& root, Transform&, Transform&, Transform&) { root.SetLocalPosition({3, -1, 2}); }},
        {"root turned", [](TestWorld&, Transform& root, Transform&, Transform&, Transform&) { root.SetLocalRotation(Quaternion::Euler(10, 80, -5)); }},
        {"root placed", [](TestWorld&, Transform& root, Transform&, Transform&, Transform&) { root.SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 33, 0)); }},
        {"middle scaled", [](TestWorld&, Transform&, Transform& middle, Transform&, Transform&) { middle.SetLocalScale({2, 0.5f, 1.5f}); }},
        {"middle angles", [](TestWorld&, Transform&, Transform& middle, Transform&, Transform&) { middle.SetLocalEulerAngles({45, 0, 20}); }},
        {"middle world position", [](TestWorld&, Transform&, Transform& middle, Transform&, Transform&) { middle.SetPosition({-4, 1, 0.5f}); }},
        {"middle world rotation", [](TestWorld&, Transform&, Transform& middle, Transform&, Transform&) { middle.SetRotation(Quaternion::Euler(5, 6, 7)); }},
        {"leaf turned in place", [](TestWorld&, Transform&, Transform&, Transform& leaf, Transform&) { leaf.Rotate({0, 30, 0}); }},
        {"leaf moved in the world", [](TestWorld&, Transform&, Transform&, Transform& leaf, Transform&) { leaf.Translate({1, 0, 0}, Space::World); }},
        {"middle under another, world kept", [](TestWorld&, Transform&, Transform& middle, Transform&, Transform& other) { middle.SetParent(&other, true); }},
        {"middle under another, local kept", [](TestWorld&, Transform&, Transform& middle, Transform&, Transform& other) { middle.SetParent(&other, false); }},
        {"middle made a root", [](TestWorld&, Transform&, Transform& middle, Transform&, Transform&) { middle.SetParent(nullptr, false); }},
        {"root's children detached", [](TestWorld&, Transform& root, Transform&, Transform&, Transform&) { root.DetachChildren(); }},
        {"root moved under another", [](TestWorld&, Transform& root, Transform&, Transform&, Transform& other) { root.SetParent(&other, false); }},
        {"root moved, then a frame", [](TestWorld& world, Transform& root, Transform&, Transform&, Transform&) {
             // Moves the root and then runs a whole frame, so the comparison also covers whatever
             // the frame does to kept poses.
             root.SetLocalPosition({0, 7, 0});
             world.StepFrame();
         }},
    };
    for (const PoseChange& change : changes) {
        // A new world for each change, so that one change cannot hide or cause a failure in the
        // next.
        TestWorld world;
        Transform& root = world.CreateObject("Root").GetTransform();
        Transform& middle = world.CreateObject("Middle").GetTransform();
        Transform& leaf = world.CreateObject("Leaf").GetTransform();
        Transform& other = world.CreateObject("Other").GetTransform();
        middle.SetParent(&root, false);
        leaf.SetParent(&middle, false);
        // Many of these numbers have no exact float form, so a pose computed by a different order
        // of steps could show up in the last bits.
        root.SetLocalPosition({0.3f, 1.7f, -2.1f});
        root.SetLocalRotation(Quaternion::Euler(12, 34, 56));
        root.SetLocalScale({1.1f, 0.9f, 1.3f});
        middle.SetLocalPosition({1.25f, -0.5f, 0.75f});
        middle.SetLocalRotation(Quaternion::Euler(-20, 15, 3));
        leaf.SetLocalPosition({0.1f, 0.2f, 0.3f});
        leaf.SetLocalRotation(Quaternion::Euler(7, -8, 9));
        leaf.SetLocalScale({0.8f, 1.2f, 1.0f});
        // The other parent has a pose of its own, so moving a transform under it without keeping
        // the world pose gives a visibly different result.
        other.SetLocalPosition({-3, 2, 5});
        other.SetLocalRotation(Quaternion::Euler(0, -70, 10));
        // Read (and so keep) every pose before the change.
        for (const Transform* t : {&root, &middle, &leaf}) ExpectSameWorldPose(*t, FreshChainLike(world, *t), "before");

        change.apply(world, root, middle, leaf, other);
        // The leaf is read before the middle, so it must notice a change above it by itself and
        // cannot lean on the middle having just been refreshed. Even where the world pose is kept
        // on reparenting, the reference is built from the new local values.
        ExpectSameWorldPose(leaf, FreshChainLike(world, leaf), change.what);
        ExpectSameWorldPose(middle, FreshChainLike(world, middle), change.what);
    }
}

TEST(Transform, CopiesReadTheirOwnWorldPose) {
    TestWorld world;
    Transform& holder = world.CreateObject("Holder").GetTransform();
    holder.SetLocalPosition({5, 0, 0});
    holder.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    SceneObject& original = world.CreateObject("Car");
    Transform& body = world.CreateObject("Body").GetTransform();
    body.SetParent(&original.GetTransform(), false);
    body.SetLocalPosition({0, 1, 2});
    original.GetTransform().SetLocalPosition({10, 0, 0});
    ExpectNear(body.Position(), {10, 1, 2}); // kept on the original

    // False keeps the copied car's local pose, so its (10, 0, 0) now counts from the holder and
    // not from the world origin.
    SceneObject& underHolder = world.GetWorld().Instantiate(original, &holder, false);
    Transform* copiedBody = underHolder.GetTransform().Find("Body");
    ASSERT_NE(copiedBody, nullptr);
    ExpectSameWorldPose(*copiedBody, FreshChainLike(world, *copiedBody), "copy under a parent");
    // In the holder's space the body is at (10, 1, 2). The quarter turn about Y takes (x, y, z) to
    // (z, y, -x), giving (2, 1, -10), and the holder adds 5 to x.
    ExpectNear(copiedBody->Position(), {5 + 2, 1, -10});

    SceneObject& placed = world.GetWorld().Instantiate(original, Vector3{0, 0, -3}, Quaternion::identity);
    Transform* placedBody = placed.GetTransform().Find("Body");
    ASSERT_NE(placedBody, nullptr);
    // The given position replaces the car's own (10, 0, 0), so the body's local (0, 1, 2) lands at
    // z = 2 - 3 = -1.
    ExpectNear(placedBody->Position(), {0, 1, -1});
    ExpectNear(body.Position(), {10, 1, 2}); // the original's kept pose is its own
}

TEST(Transform, LookAtTurnsForwardTowardsTheTarget) {
    TestWorld world;
    Transform& t = world.CreateObject().GetTransform();
    t.SetPosition({1, 0, 1});
    // The target differs from the position by (0, 0, -5), so forward must become -Z, a half turn
    // from the start.
    t.LookAt(Vector3(1, 0, -4));
    ExpectNear(t.Forward(), {0, 0, -1});
    const Quaternion before = t.Rotation();
    t.LookAt(t.Position()); // nothing to look at: unchanged
    EXPECT_TRUE(t.Rotation() == before);
}

TEST(Transform, SiblingOrderAmongChildrenAndRoots) {
    TestWorld world;
    Transform& parent = world.CreateObject("P").GetTransform();
    Transform& a = world.CreateObject("A").GetTransform();
    Transform& b = world.CreateObject("B").GetTransform();
    Transform& c = world.CreateObject("C").GetTransform();
    for (Transform* t : {&a, &b, &c}) t->SetParent(&parent);
    // The order goes from A, B, C to C, A, B, which puts A at index 1.
    c.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    // Now C, B, A.
    a.SetAsLastSibling();
    EXPECT_EQ(parent.GetChild(2), &a);
    // An index past the end means the last place: C, A, B.
    b.SetSiblingIndex(99); // clamped
    EXPECT_EQ(b.GetSiblingIndex(), 2);

    Transform& r1 = world.CreateObject("R1").GetTransform();
    // A, B and C have left the root list by getting a parent, so P is the only root before R1.
    EXPECT_EQ(r1.GetSiblingIndex(), 1);
    r1.SetAsFirstSibling();
    EXPECT_EQ(world.GetWorld().ActiveScene().GetRootSceneObjects().front(), &r1.GetSceneObject());
}

TEST(Transform, FindByPathAndCyclesRefused) {
    TestWorld world;
    Transform& car = world.CreateObject("Car").GetTransform();
    Transform& body = world.CreateObject("Body").GetTransform();
    Transform& wheel = world.CreateObject("Wheel FL").GetTransform();
    body.SetParent(&car);
    wheel.SetParent(&body);
    wheel.GetSceneObject().SetActive(false);
    EXPECT_EQ(car.Find("Body/Wheel FL"), &wheel); // inactive ones too
    EXPECT_EQ(car.Find("Body"), &body);
    EXPECT_EQ(car.Find("Wheel FL"), nullptr); // direct children only
    EXPECT_EQ(car.Find("Body/Nope"), nullptr);
    EXPECT_EQ(world.GetWorld().Find("Car/Body"), &body.GetSceneObject());
    EXPECT_EQ(world.GetWorld().Find("/Body"), nullptr); // not a root

    // The wheel is below the body and the body below the car, so this would close a loop. The call
    // must report an error and leave the hierarchy as it was.
    car.SetParent(&wheel);
    EXPECT_EQ(car.Parent(), nullptr);
    EXPECT_TRUE(world.Log().Contains(LogType::Error, "Cannot make 'Car' a child of itself or of its own descendant"));
    EXPECT_TRUE(wheel.IsChildOf(car));
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
    TestWorld world;
    SceneObject& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    SceneObject& item = world.CreateObject("Item");
    // The item itself is not switched off: it becomes inactive only through its parent, which is
    // why moving it back to the root is enough to make it active again.
    item.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_FALSE(item.ActiveInHierarchy());
    item.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(item.ActiveInHierarchy());
}

TEST(Transform, RotateAndTranslateInSelfAndWorldSpace) {
    TestWorld world;
    Transform& t = world.CreateObject().GetTransform();
    t.SetEulerAngles({0, 90, 0});
    t.Translate({0, 0, 2}); // along its own forward (+X)
    ExpectNear(t.Position(), {2, 0, 0});
    t.Translate({0, 0, 2}, Space::World);
    ExpectNear(t.Position(), {2, 0, 2});
    // Together with the first 90 degrees this makes a half turn, so forward is -Z.
    t.Rotate({0, 90, 0});
    ExpectNear(t.Forward(), {0, 0, -1});
    // Circling the origin by a quarter turn about Y takes (2, 0, 2) to (2, 0, -2), by the same
    // rule of (x, y, z) to (z, y, -x).
    t.RotateAround(Vector3::zero, Vector3::up, 90);
    ExpectNear(t.Position(), {2, 0, -2});
}

} // namespace
} // namespace Engine::Testing
