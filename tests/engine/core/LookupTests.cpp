/*
 * Checks how components and objects are found: within a tree, upwards through parents, across
 * scenes by type, name or tag, and by layer name. Most tests share one tree with an inactive
 * branch, so a search can be run with and without inactive objects and its results compared by id.
 * The expected lists also fix the order of the results. Layer names are static state, so the test
 * that changes them resets them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

class Part : public Component {
public:
    explicit Part(int id = 0) : id(id) {}
    int id;
};
// Derives from Part, so a search for Part finds it too, while a search for Special passes over
// plain parts.
class Special : public Part {
    using Part::Part;
};

// Root (Part 1) -> Child (Part 2, inactive) -> Grandchild (Special 3); Other root (Part 4, tag "Player").
struct TreeFixture {
    // Declared first because the object references below are created from it.
    TestWorld world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& child = world.CreateObject("Child");
    SceneObject& grandchild = world.CreateObject("Grandchild");
    SceneObject& other = world.CreateObject("Other");
    TreeFixture() {
        child.GetTransform().SetParent(&root.GetTransform());
        grandchild.GetTransform().SetParent(&child.GetTransform());
        root.AddComponent<Part>(1);
        child.AddComponent<Part>(2);
        grandchild.AddComponent<Special>(3);
        other.AddComponent<Part>(4);
        other.SetTag("Player");
        // Switches off the grandchild with it: its own flag stays on, but a parent is inactive, so
        // searches skip both by default.
        child.SetActive(false);
    }
    // Reduces the found parts to their ids in the order found, so that ElementsAre checks order as
    // well as content.
    static std::vector<int> Ids(const std::vector<Part*>& parts) {
        std::vector<int> ids;
        for (const Part* p : parts) ids.push_back(p->id);
        return ids;
    }
};

TEST(Lookup, InChildrenAndParentsSkipInactiveUnlessAsked) {
    TreeFixture f;
    EXPECT_EQ(f.root.GetComponentInChildren<Special>(), nullptr);
    EXPECT_EQ(f.root.GetComponentInChildren<Special>(true)->id, 3);
    EXPECT_THAT(TreeFixture::Ids(f.root.GetComponentsInChildren<Part>()), ::testing::ElementsAre(1));
    EXPECT_THAT(TreeFixture::Ids(f.root.GetComponentsInChildren<Part>(true)), ::testing::ElementsAre(1, 2, 3));
    // The grandchild and its parent are both inactive, so the search climbs to the root, id 1.
    // With true it starts at the object itself and finds 3.
    EXPECT_EQ(f.grandchild.GetComponentInParent<Part>()->id, 1);
    EXPECT_EQ(f.grandchild.GetComponentInParent<Part>(true)->id, 3);
    // Upwards the nearest comes first, 3, 2, 1, the reverse of the downward search above.
    EXPECT_THAT(TreeFixture::Ids(f.grandchild.GetComponentsInParent<Part>(true)), ::testing::ElementsAre(3, 2, 1));
    Part* part = nullptr;
    EXPECT_TRUE(f.other.TryGetComponent(part));
    EXPECT_EQ(part->id, 4);
    Special* special = nullptr;
    // This object has a plain Part, and a base class does not satisfy a request for Special.
    EXPECT_FALSE(f.other.TryGetComponent(special));
}

TEST(Lookup, SceneWideByTypeNameAndTag) {
    TreeFixture f;
    EXPECT_THAT(TreeFixture::Ids(Object::FindAllInScene<Part>()), ::testing::ElementsAre(1, 4));
    EXPECT_THAT(TreeFixture::Ids(Object::FindAllInScene<Part>(true)), ::testing::ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(Object::FindInScene<Special>(), nullptr);
    EXPECT_EQ(Object::FindInScene<Special>(true)->id, 3);
    EXPECT_EQ(SceneObject::Find("Other"), &f.other);
    EXPECT_EQ(SceneObject::Find("Child"), nullptr); // inactive
    EXPECT_EQ(SceneObject::FindWithTag("Player"), &f.other);
    EXPECT_TRUE(f.other.HasTag("Player"));
    // Root, child and grandchild carry no tag of their own, but two of them are inactive, which
    // leaves the root.
    EXPECT_EQ(SceneObject::FindAllWithTag("Untagged").size(), 1u);
    // Kept objects are found too, after the scenes.
    Object::KeepAcrossScenes(&f.root);
    EXPECT_THAT(TreeFixture::Ids(Object::FindAllInScene<Part>()), ::testing::ElementsAre(4, 1));
}

TEST(Lookup, ComponentsAddedAndRemovedAtRunTime) {
    TreeFixture f;
    Special& extra = f.other.AddComponent<Special>(5);
    // The added Special counts as a Part, next to the one from the fixture.
    EXPECT_EQ(f.other.GetComponents<Part>().size(), 2u);
    EXPECT_EQ(f.other.GetComponent<Special>(), &extra);
    Object::Destroy(&extra);
    EXPECT_EQ(f.other.GetComponent<Special>(), &extra); // until the end of the frame
    f.world.StepFrame();
    EXPECT_EQ(f.other.GetComponent<Special>(), nullptr);
    EXPECT_EQ(f.other.ComponentCount(), 2u); // the transform and the first part
}

TEST(Lookup, LayersByNameAndIndex) {
    TestWorld world;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    // -1 means that no layer has this name.
    EXPECT_EQ(LayerMask::NameToLayer("Car"), -1);
    LayerMask::SetLayerName(8, "Car");
    EXPECT_EQ(LayerMask::NameToLayer("Car"), 8);
    // Each known name sets the bit of its index: Car is 8 and Water is 4, so the mask is 256 + 16
    // = 272. The unknown name adds no bit.
    EXPECT_EQ(LayerMask::GetMask({"Car", "Water", "Nope"}), (1 << 8) | (1 << 4));
    EXPECT_TRUE(LayerMask(LayerMask::GetMask({"Car"})).Contains(8));
    // Without this the name Car would stay on layer 8 for tests that run later in the same
    // process.
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::LayerToName(8), "");

    SceneObject& go = world.CreateObject();
    go.SetLayer(8);
    // 32 is the first index past the range. The call logs an error and the object keeps layer 8.
    go.SetLayer(32);
    EXPECT_EQ(go.Layer(), 8);
    EXPECT_TRUE(world.Log().Has(LogType::Error,
                                "A game object can only be in one layer. The layer needs to be in the range [0...31]"));
}

} // namespace
} // namespace Engine::Testing
