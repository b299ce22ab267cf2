// A trigger volume's lists of objects to hide and show, switched in order.
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "garage/HideObjectsSystem.h"
#include "tests/support/TestWorld.h"

namespace {

// The two objects start in the opposite of the expected state, so neither check can pass if Apply
// does nothing. Apply is called directly, which means no collider has to enter the zone for this
// test.
TEST(HideObjectsSystemTest, SwitchesItsListsInOrder) {
    Engine::Testing::TestWorld world;
    auto& hidden = world.CreateObject("Hidden");
    auto& shown = world.CreateObject("Shown");
    shown.SetActive(false);
    auto& system = world.CreateObject("Zone").AddComponent<HideObjectsSystem>();
    system.HideObjects.emplace_back(&hidden);
    system.ShowObjects.emplace_back(&shown);
    system.Apply();
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "Check HideObj trigger"));
}

} // namespace
