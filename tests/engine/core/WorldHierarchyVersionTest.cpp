// The world's hierarchy version: what a cached search of the hierarchy relies on.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/Component.h"
#include "tests/support/TestWorld.h"

namespace {

// Empty on purpose: the test needs a component type of its own that it can add to an object and
// find again by type.
class Marker : public Engine::Component {};

TEST(WorldHierarchyVersion, ChangesWithEveryChangeToTheHierarchyAndOnlyThen) {
    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    Engine::SceneObject& a = world.CreateSceneObject("A");
    Engine::SceneObject& b = world.CreateSceneObject("B");
    const struct {
        const char* what;
        std::function<void()> change;
        bool changes;
    } cases[] = {
        {"a new object", [&] { world.CreateSceneObject("C"); }, true},
        {"a component added", [&] { a.AddComponent<Marker>(); }, true},
        {"a new parent", [&] { b.GetTransform().SetParent(&a.GetTransform()); }, true},
        {"a new place among siblings", [&] { a.GetTransform().SetAsFirstSibling(); }, true},
        {"a component destroyed", [&] { Engine::Object::DestroyImmediate(a.GetComponent<Marker>()); }, true},
        {"an object destroyed", [&] { Engine::Object::DestroyImmediate(&b); }, true},
        {"moved and hidden", [&] {
             // A new position and a switch off and on again leave parents, sibling order and
             // components as they were, so a cached search would still be right and the version
             // must hold.
             a.GetTransform().SetPosition({1, 2, 3});
             a.SetActive(false);
             a.SetActive(true);
         }, false},
        {"a frame", [&] { test.StepFrame(); }, false},
    };
    for (const auto& c : cases) {
        // Read afresh for each case because the cases share one world and run in order: the Marker
        // destroyed in the fifth is the one added in the second. Moving a case can break a later
        // one.
        const std::uint64_t before = world.HierarchyVersion();
        c.change();
        EXPECT_EQ(c.changes, world.HierarchyVersion() != before) << c.what;
    }
}

} // namespace
