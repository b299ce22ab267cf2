// Level scenes loaded, streamed and restarted by the game's own scene loader, with the world scene
// beside them as in the game: what one race leaves for the next (the personal best, a championship's
// standings) and what the race puts over its cars (minimap markers, name panels).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/GameScenes.h"
#include "core/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Text.h"
#include "engine/physics/Rigidbody.h"
#include "race/Helper.h"
#include "race/scoring/ChampionshipManager.h"
#include "race/hud/CompetitorNamePanel.h"
#include "race/hud/MinimapIcon.h"
#include "race/hud/RacePanel.h"
#include "tests/race/installers/LevelSceneFixture.h"

namespace LevelSceneTest {
namespace {

class LevelRestart : public LevelSceneFixture {
protected:
    LevelRestart() {
        GameScenes::Register(content.Registry());
        Engine::ContentSystem::SetCurrent(&content);
        Engine::Preferences::UseFolder(folder.PersistentDataPath());
        services();
        session().SetIsFirstLaunch(0);
        Engine::SceneObject& go = ctx.CreateObject("SceneLoader");
        Engine::Object::KeepAcrossScenes(&go);
        go.SetActive(false);
        loader = &go.AddComponent<SceneLoader>();
        loader->_menuScene = GameScenes::MenuScene;
        loader->_worldScene = GameScenes::WorldScene;
        go.SetActive(true);
    }
    ~LevelRestart() override {
        Engine::Object::DestroyImmediate(&loader->GetSceneObject());
        Engine::Preferences::Reset();
        Engine::ContentSystem::SetCurrent(nullptr);
    }

    // A race manager that has put its field on the grid and started the race.
    bool RaceRunning() { return RaceManager::instance && RaceManager::instance->raceStarted; }
    bool StartLevel(const std::string& key) {
        loader->LoadWorldAndLevelScene(key).Forget();
        return RunUntil([&] { return RaceRunning(); }, 30.0f);
    }
    bool Restart() {
        const Engine::ObjectId old = RaceManager::instance ? RaceManager::instance->InstanceId() : 0;
        loader->ReloadScene();
        return RunUntil(
            [&] { return RaceRunning() && RaceManager::instance->InstanceId() != old && !loader->IsChangingScene(); },
            30.0f);
    }
    RaceCompetitor& Player() {
        RaceCompetitor* player = RaceManager::instance ? RaceManager::instance->playerCompetitor.Get() : nullptr;
        EXPECT_NE(player, nullptr);
        return *player;
    }

    SceneLoader* loader = nullptr;
};

TEST_F(LevelRestart, TheBestLapOfOneRaceIsThePersonalBestOfTheNext) {
    levels().SetLevel(0, Client::GameMode::TimeAttack);
    ASSERT_TRUE(StartLevel("TimeAttack_Level_0"));
    EXPECT_EQ(GameScenes::WorldScene, scenes.GetActiveScene().Name()) << "the race runs with the world streamed in";
    ASSERT_NE(RacePanel::instance, nullptr);
    EXPECT_EQ("--:--.---", RacePanel::instance->personalBestTimeText->GetText());

    RaceManager::instance->EnableAIForPlayerVehicle();
    ASSERT_TRUE(RunUntil([&] { return Player().finished; }, 200.0f));
    const float best = Player().bestLapTime;
    ASSERT_GT(best, 0.0f);
    EXPECT_FLOAT_EQ(best, Engine::Preferences::GetFloat("BestTime-TimeAttack_Level_0", 0.0f));

    // The panel shows it as the next race starts and still at its laps, once the world is streamed in.
    ASSERT_TRUE(Restart());
    ASSERT_NE(RacePanel::instance, nullptr);
    EXPECT_EQ(Helper::FormatLapTime(best), RacePanel::instance->personalBestTimeText->GetText());
    RaceManager::instance->EnableAIForPlayerVehicle();
    ASSERT_TRUE(RunUntil([&] { return Player().raceStartedForLapCounting; }, 60.0f));
    EXPECT_EQ(GameScenes::WorldScene, scenes.GetActiveScene().Name());
    EXPECT_EQ(Helper::FormatLapTime(best), RacePanel::instance->personalBestTimeText->GetText());
}

TEST_F(LevelRestart, EveryCarHasAMinimapMarkerAndEveryComputerCarANamePanelThatFollowIt) {
    levels().SetLevel(0, Client::GameMode::Circuit);
    ASSERT_TRUE(StartLevel("Circuit_Level_0"));
    for (int race = 0; race < 2; ++race) {
        SCOPED_TRACE(race);
        RaceManager& manager = *RaceManager::instance;
        manager.EnableAIForPlayerVehicle();
        ASSERT_TRUE(RunUntil([&] { return manager.playerCompetitor->totalDistance > 30.0f; }, 20.0f));
        ctx.SimulateSingleStep();
        // Only this race's markers: the last race's went with its scene.
        const auto icons = Engine::Object::FindAllInScene<MinimapIcon>();
        const auto panels = Engine::Object::FindAllInScene<CompetitorNamePanel>();
        ASSERT_EQ(4u, manager.raceCompetitors.size());
        EXPECT_EQ(4u, icons.size());
        EXPECT_EQ(3u, panels.size());
        const Engine::Scene& raceScene = manager.GetSceneObject().GetScene();
        for (RaceCompetitor* car : manager.raceCompetitors) {
            SCOPED_TRACE(car->competitorInformation.name);
            const Engine::Vector3 at = car->GetTransform().Position();
            int following = 0;
            for (MinimapIcon* icon : icons)
                if (icon->target.Get() == &car->GetTransform()) {
                    ++following;
                    EXPECT_EQ(&raceScene, &icon->GetSceneObject().GetScene());
                    EXPECT_NEAR(at.y + 10.0f, icon->GetTransform().Position().y, 0.5f);
                    EXPECT_NEAR(at.x, icon->GetTransform().Position().x, 0.5f);
                }
            EXPECT_EQ(1, following) << "minimap markers";
            following = 0;
            for (CompetitorNamePanel* panel : panels)
                if (panel->competitor.Get() == car) {
                    ++following;
                    EXPECT_EQ(&raceScene, &panel->GetSceneObject().GetScene());
                    EXPECT_NEAR(at.z, panel->GetTransform().Position().z, 0.5f);
                    EXPECT_EQ(car->competitorInformation.name, panel->nameText->GetText());
                }
            EXPECT_EQ(car->IsPlayer() ? 0 : 1, following) << "name panels";
        }
        if (race == 0) {
            ASSERT_TRUE(Restart());
        }
    }
}

// A championship whose race is restarted from the race scene: the scene loader reloads the level and
// only then takes the points back, when the reloaded race has already put the field on the grid.
TEST_F(LevelRestart, RestartingAChampionshipRaceTakesBackItsPoints) {
    ChampionshipProfile profile;
    profile.rounds = {{"TimeAttack_Level_0", RaceType::Circuit, 1}};
    profile.points = {10, 6, 4, 2};
    const char* names[] = {"Me", "Ann", "Bob", "Cat"};
    for (int k = 0; k < 4; ++k) {
        Engine::World& w = world();
        Engine::SceneObject& car = w.CreateSceneObject(std::string("ChampionshipCar ") + names[k], &w.TemplateScene());
        if (k == 0) car.SetTag("Player");
        car.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
        ChampionshipCompetitor entry;
        entry.competitor = &car.AddComponent<RaceCompetitor>();
        entry.information.name = names[k];
        if (k == 0) profile.playerCompetitor = entry;
        else profile.aiCompetitors.push_back(entry);
    }
    ChampionshipManager& championship = Helper::CreateChampionship(profile);
    auto points = [&] {
        std::vector<std::pair<std::string, int>> table;
        for (const auto& e : championship.competitors) table.emplace_back(e.information.name, e.points);
        std::sort(table.begin(), table.end());
        return table;
    };
    // Every car of the field through the line; the race scores each by the place it holds.
    auto finishAll = [&] {
        RaceManager& race = *RaceManager::instance;
        for (RaceCompetitor* car : std::vector<RaceCompetitor*>(race.raceCompetitors)) race.Finish(*car);
    };
    auto total = [&] {
        int sum = 0;
        for (const auto& e : championship.competitors) sum += e.points;
        return sum;
    };
    using Table = std::vector<std::pair<std::string, int>>;
    const Table nothing{{"Ann", 0}, {"Bob", 0}, {"Cat", 0}, {"Me", 0}};

    levels().SetLevel(0, Client::GameMode::TimeAttack);
    ASSERT_TRUE(StartLevel("TimeAttack_Level_0"));
    finishAll();
    EXPECT_EQ(22, total());

    ASSERT_TRUE(Restart());
    EXPECT_EQ(nothing, points()) << "the restarted race's points are gone";
    // The race run again scores once, and restarting it too returns to nothing.
    finishAll();
    EXPECT_EQ(22, total());
    ASSERT_TRUE(Restart());
    EXPECT_EQ(nothing, points());
    Engine::Object::DestroyImmediate(&championship.GetSceneObject());
}

} // namespace
} // namespace LevelSceneTest
