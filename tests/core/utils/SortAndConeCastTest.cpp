/*
 * Checks the sorting of child objects by a component and the filtering of physics hits to a cone.
 * The sorting test builds one parent with mixed children and reads back the sibling order, world
 * positions and log line. The cone tests share a fixture with a physics context and a hit buffer.
 * They create spheres, run one simulation step and then cast, comparing hits by object name.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/utils/PhysicsExtensions.h"
#include "core/utils/TransformExtensions.h"
#include "tests/support/PhysicsTestContext.h"
#include "tests/support/TestWorld.h"

using namespace HelvarExtensions;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

class Rank : public Engine::Component {
public:
    int Value = 0;
};

// Names are listed in sibling order, so comparing the list checks the order as well as the
// membership.
std::vector<std::string> ChildNames(const Engine::Transform& parent) {
    std::vector<std::string> names;
    for (const Engine::Transform* child : parent.Children()) names.push_back(child->GetSceneObject().Name());
    return names;
}

} // namespace

TEST(SortChildrenTest, OrdersRankedChildrenAndKeepsTheRestAttached) {
    Engine::Testing::TestWorld world;
    SceneObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    struct Spec {
        const char* name;
        int rank; // < 0: no Rank component
        bool active;
    };
    // "Off" has the lowest rank but is inactive, so it is not sorted to the front. The sorted
    // children come first, and "Plain" and "Off" follow in their earlier relative order.
    const Spec specs[] = {{"C", 3, true}, {"Plain", -1, true}, {"A", 1, true}, {"Off", 0, false}, {"B", 2, true}};
    for (int i = 0; i < 5; ++i) {
        SceneObject& child = world.CreateObject(specs[i].name);
        child.GetTransform().SetParent(&parent.GetTransform());
        // The x coordinate records the creation index, so B must still be at 4 and Off at 3 after
        // sorting. The parent's offset of 10 would expose a mix-up of local and world positions.
        child.GetTransform().SetPosition({static_cast<float>(i), 1, 0});
        if (specs[i].rank >= 0) child.AddComponent<Rank>().Value = specs[i].rank;
        child.SetActive(specs[i].active);
    }
    // A ranked grandchild stays where it is.
    SceneObject& deep = world.CreateObject("Deep");
    // This is the lowest rank of all, so a search through every descendant would pull the object
    // out from under "Plain".
    deep.AddComponent<Rank>().Value = -5;
    deep.GetTransform().SetParent(parent.GetTransform().Find("Plain"));

    // The comparer returns a negative number when the first argument belongs in front, which gives
    // ascending ranks.
    TransformExtensions::SortChildren<Rank>(parent.GetTransform(),
                                            [](const Rank& a, const Rank& b) { return a.Value - b.Value; });

    EXPECT_EQ(ChildNames(parent.GetTransform()), (std::vector<std::string>{"A", "B", "C", "Plain", "Off"}));
    EXPECT_EQ(deep.GetTransform().Parent()->GetSceneObject().Name(), "Plain");
    EXPECT_TRUE(parent.GetTransform().Find("B")->Position() == Vector3(4, 1, 0));
    EXPECT_TRUE(parent.GetTransform().Find("Off")->Position() == Vector3(3, 1, 0));
    // The count covers only the children that took part, A, B and C.
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "Sorted 3 children of Parent by Rank"));
}

class ConeCastTest : public ::testing::Test {
protected:
    // Casts from (0, 5, 0): above the test floor, out of its reach.
    const Vector3 origin{0, 5, 0};
    Engine::Testing::PhysicsTestContext ctx;
    // The array size limits how many hits a cast can gather, and its contents last from one cast
    // to the next within a test.
    std::array<Engine::RaycastHit, 8> buffer{};

    std::vector<std::string> HitNames(const std::vector<Engine::RaycastHit>& hits) {
        std::vector<std::string> names;
        // A hit without a transform is listed as "?" instead of being dereferenced.
        for (const auto& hit : hits) names.push_back(hit.transform ? hit.transform->GetSceneObject().Name() : "?");
        return names;
    }
};

TEST_F(ConeCastTest, KeepsHitsInsideTheConeAlongAnyDirection) {
    // Along +x: the near-axis sphere lies on the +z side, which a sweep shifted back along world z
    // would never reach.
    ctx.CreateSphere("OnAxis", origin + Vector3{10, 0, 0.8f}, 0.5f);
    // Measured to its centre, this sphere is about 21.8 degrees off the axis (1.2 over 3), while
    // the one before it is about 4.6 degrees off (0.8 over 10). The first cast at 10 therefore
    // keeps only "OnAxis", and the one at 45 keeps both.
    ctx.CreateSphere("Wide", origin + Vector3{3, 0, 1.2f}, 0.5f);
    ctx.CreateSphere("Behind", origin + Vector3{-6, 0, 0}, 0.5f);
    ctx.SimulateSingleStep();

    const auto narrow = PhysicsExtensions::ConeCastAll(origin, 1.0f, Vector3::right, 20.0f, 10.0f, buffer);
    EXPECT_EQ(HitNames(narrow), (std::vector<std::string>{"OnAxis"}));
    const auto wide = PhysicsExtensions::ConeCastAll(origin, 1.0f, Vector3::right, 20.0f, 45.0f, buffer);
    // Hits come back nearest first, so "Wide" at 3 precedes "OnAxis" at 10 although it was created
    // later. "Behind" lies opposite the cast direction and is absent from both results.
    EXPECT_EQ(HitNames(wide), (std::vector<std::string>{"Wide", "OnAxis"}));
}

TEST_F(ConeCastTest, OnlyEntriesFilledByThisCastCount) {
    // Both spheres lie straight ahead on the axis, so the cone angle removes neither and only the
    // buffer size or the direction can.
    ctx.CreateSphere("Near", origin + Vector3{0, 0, 3}, 0.5f);
    ctx.CreateSphere("Far", origin + Vector3{0, 0, 8}, 0.5f);
    ctx.SimulateSingleStep();

    // A buffer of one keeps the nearest hit only.
    std::array<Engine::RaycastHit, 1> one{};
    EXPECT_EQ(HitNames(PhysicsExtensions::ConeCastAll(origin, 1.0f, Vector3::forward, 20.0f, 30.0f, one)),
              (std::vector<std::string>{"Near"}));

    // Stale entries from an earlier cast are never returned.
    ASSERT_EQ(PhysicsExtensions::ConeCastAll(origin, 1.0f, Vector3::forward, 20.0f, 30.0f, buffer).size(), 2u);
    // The buffer still holds two hits from the forward cast. Nothing lies behind the origin, so
    // returning anything here would mean reading past what this cast filled in.
    EXPECT_TRUE(PhysicsExtensions::ConeCastAll(origin, 1.0f, Vector3::back, 20.0f, 30.0f, buffer).empty());
}
