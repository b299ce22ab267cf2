// The "GameSystem" template carries the car catalogue from content/.
#include <gtest/gtest.h>

#include "core/GameSystem.h"
#include "core/catalog/CarShopData.h"
#include "core/catalog/CatalogLoader.h"
#include "engine/content/ContentSystem.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(GameSystem, TemplateHoldsTheShippedCarCatalogue) {
    Engine::Testing::TestWorld world;
    Engine::ContentSystem content(world.GetWorld());
    const std::string root = std::string(VANTOR_SOURCE_DIR) + "/content";
    content.SetContentRoot(root);
    // Without this registration the template still loads but has no cars, as the next test shows.
    ASSERT_TRUE(CatalogLoader::Register(content.Registry(), root));
    GameSystem::RegisterTemplate(content.Registry());

    const auto* templ = content.LoadTemplate(GameSystem::TemplateKey);
    ASSERT_NE(templ, nullptr);
    // The checks run on an instance, so they also prove that the catalogue pointer survives
    // instantiation from the template.
    auto& instance = world.GetWorld().Instantiate(*templ);
    auto* system = instance.GetComponent<GameSystem>();
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->CarData, nullptr);
    // A lower bound lets the catalogue grow, but the next check pins the first entry: putting
    // another car at the front of the content fails this test.
    EXPECT_GE(system->CarData->CarItems.size(), 3u);
    EXPECT_EQ(system->CarData->CarItems[0].CarName, "Strela GT");
}

TEST(GameSystem, MissingCatalogueLeavesNoCarsAndLogs) {
    Engine::Testing::TestWorld world;
    Engine::ContentSystem content(world.GetWorld());
    GameSystem::RegisterTemplate(content.Registry());
    const auto* templ = content.LoadTemplate(GameSystem::TemplateKey);
    ASSERT_NE(templ, nullptr);
    // Only the catalogue pointer is null; the template and its GameSystem component must still be
    // there.
    EXPECT_EQ(templ->GetComponent<GameSystem>()->CarData, nullptr);
    EXPECT_GT(world.Log().Count(Engine::LogType::Error), 0u);
}

} // namespace
