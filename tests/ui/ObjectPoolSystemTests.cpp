// The item pool: free is "own object switched off", oldest free item first, no shrinking.
#include <gtest/gtest.h>

#include "core/ObjectPoolSystem.h"
#include "tests/support/TestWorld.h"

namespace {

class ItemView : public Engine::Component {};

// The template is an ordinary active object in the world, so the inactive state of prewarmed items
// comes from the pool and not from the template.
class ObjectPool : public ::testing::Test {
protected:
    ObjectPool() {
        auto& go = world.CreateObject("ItemTemplate");
        item = &go.AddComponent<ItemView>();
    }
    Engine::Testing::TestWorld world;
    ItemView* item = nullptr;
};

// With three prewarmed items and five calls to Get, the first three calls use up the stock and the
// other two each add an object, which takes the list from 3 to 5.
TEST_F(ObjectPool, PrewarmedItemsComeFirstInCreationOrderThenNewOnes) {
    Client::ObjectPoolSystem<ItemView> pool(item, 3);
    ASSERT_EQ(pool.Objects().size(), 3u);
    for (const auto& ref : pool.Objects()) EXPECT_FALSE(ref->GetSceneObject().ActiveSelf());
    std::vector<ItemView*> got;
    for (int i = 0; i < 5; ++i) got.push_back(pool.Get());
    EXPECT_EQ(got[0], pool.Objects()[0].Get());
    EXPECT_EQ(got[2], pool.Objects()[2].Get());
    EXPECT_EQ(pool.Objects().size(), 5u);
    for (ItemView* v : got) EXPECT_TRUE(v->GetSceneObject().ActiveSelf());
}

// Starts with an empty pool, so a, b and c are each created on demand and occupy the first three
// places.
TEST_F(ObjectPool, FreeIsTheItemsOwnFlagWhoeverSwitchedIt) {
    Client::ObjectPoolSystem<ItemView> pool(item, 0);
    EXPECT_TRUE(pool.Objects().empty());
    ItemView* a = pool.Get();
    ItemView* b = pool.Get();
    ItemView* c = pool.Get();
    pool.Release(b);
    pool.Release(b); // twice: still handed out once
    EXPECT_EQ(pool.Get(), b);
    a->GetSceneObject().SetActive(false); // switched off by someone else
    // Getting a here also shows that the second release of b left no extra claim on it, since b is
    // in use again.
    EXPECT_EQ(pool.Get(), a);

    // An item whose own flag is on counts as in use even under an inactive parent.
    auto& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    c->GetSceneObject().GetTransform().SetParent(&hidden.GetTransform());
    // At this point a, b and c all have their own flag on, so Get has to create a fourth item.
    EXPECT_NE(pool.Get(), c);
    EXPECT_EQ(pool.Objects().size(), 4u);
}

// Without a template, Get logs both the failed creation and the failed request, returns null and
// adds no entry to the list.
TEST_F(ObjectPool, ReleasingNullAndAMissingTemplateAreLogged) {
    Client::ObjectPoolSystem<ItemView> pool(item, 1);
    pool.Release(nullptr);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "Attempting to release a null object to the pool."));

    Client::ObjectPoolSystem<ItemView> broken(nullptr, 0);
    EXPECT_EQ(broken.Get(), nullptr);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error,
                                "Failed to create object: Value cannot be null. (Parameter 'original')"));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "Failed to get object from the pool."));
    EXPECT_TRUE(broken.Objects().empty());
}

// Objects() is read again after Get, so the comparison also relies on the destroyed item's entry
// keeping its place at index 0 and the survivor staying at index 1.
TEST_F(ObjectPool, AnItemDestroyedElsewhereIsNeverHandedOutAgain) {
    Client::ObjectPoolSystem<ItemView> pool(item, 2);
    Engine::Object::DestroyImmediate(&pool.Objects()[0]->GetSceneObject());
    ItemView* got = pool.Get();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got, pool.Objects()[1].Get());
}

} // namespace
