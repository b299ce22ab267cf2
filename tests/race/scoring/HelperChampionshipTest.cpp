// Helper's championship factory: a manager that starts from the profile it is given.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "race/Helper.h"
#include "race/scoring/ChampionshipManager.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(HelperChampionship, TheManagerWakesWithTheProfileItWasGiven) {
    Engine::Testing::TestWorld world;
    ChampionshipProfile profile;
    profile.points = {10, 6, 4};
    profile.playerCompetitor.information.name = "Me";
    for (const char* name : {"A", "B"}) {
        ChampionshipCompetitor ai;
        ai.information.name = name;
        profile.aiCompetitors.push_back(ai);
    }
    ChampionshipManager& manager = Helper::CreateChampionship(profile);
    EXPECT_EQ(manager.GetSceneObject().Name(), "Championship");
    EXPECT_EQ(ChampionshipManager::instance, &manager);
    EXPECT_EQ(manager.profile.points, profile.points);
    // The grid it drew on waking holds the player and both computer drivers.
    ASSERT_EQ(manager.competitors.size(), 3u);
    int players = 0;
    for (const auto& entry : manager.competitors) players += entry.isPlayer;
    EXPECT_EQ(players, 1);
    Engine::Object::DestroyImmediate(&manager.GetSceneObject());
    EXPECT_EQ(ChampionshipManager::instance, nullptr);
}

} // namespace
