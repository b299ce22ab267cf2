#pragma once
// A world for the scoring tests: a temporary data folder with the preference store over it, car
// templates kept in the template store (so they outlive the race scenes), race scenes made and
// thrown away as the scene loader would, and a recording race panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/physics/Rigidbody.h"
#include "race/GridPositions.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/RaceSeams.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace ScoringTest {

struct RecordingPanel : IRacePanel {
    std::vector<std::string> messages;
    void ShowFinalLapMessage() override {}
    void ShowBestTimeMessage() override {}
    void ShowCompetitorFinishMessage(RaceCompetitor&) override {}
    void ShowCompetitorDisqualifyMessage(const std::string&) override {}
    void UpdateSectorText(float) override {}
    void UpdateRaceMessageText(const std::string& text) override { messages.push_back(text); }
    void UpdateVehicleAheadText(float) override {}
    void UpdateVehicleBehindText(float) override {}
    void ToggleAutoPilotText(bool) override {}
};

inline void ClearRaceEvents() {
    RaceManager::OnRaceFinish.Clear();
    RaceManager::OnPlayerFinish.Clear();
    RaceManager::OnRaceStateChanged.Clear();
    RaceManager::OnRaceOrderChanged.Clear();
    RaceManager::GrivoIsReady.Clear();
    RaceManager::OnRaceStart.Clear();
    RaceManager::PlayerSpawned.Clear();
}

class ScoringFixture : public ::testing::Test {
protected:
    ScoringFixture() { Engine::Preferences::UseFolder(folder.PersistentDataPath()); }
    ~ScoringFixture() override {
        Engine::Preferences::Reset();
        ClearRaceEvents();
    }

    // A car template in the template store: body, race component, the "Player" tag for the player.
    RaceCompetitor& MakeTemplate(const std::string& name, bool player = false) {
        auto& go = world.GetWorld().CreateSceneObject(name, &world.GetWorld().TemplateScene());
        if (player) go.SetTag("Player");
        go.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
        return go.AddComponent<RaceCompetitor>();
    }

    // A fresh race scene, made active, with a grid of `slots` and a race manager (created at once).
    RaceManager& OpenRaceScene(const std::string& name, int slots = 8) {
        Engine::World& w = world.GetWorld();
        Engine::Scene& scene = w.CreateScene(name);
        w.SetActiveScene(scene);
        raceScene = &scene;
        auto& gridObject = w.CreateSceneObject("Grid", &scene);
        gridObject.AddComponent<GridPositions>();
        for (int k = 0; k < slots; ++k) {
            auto& slot = w.CreateSceneObject("Slot", &scene);
            slot.GetTransform().SetParent(&gridObject.GetTransform());
            slot.GetTransform().SetPosition({0.0f, 0.0f, -8.0f * static_cast<float>(k)});
        }
        auto& go = w.CreateSceneObject("RaceManager", &scene);
        go.SetActive(false);
        auto& race = go.AddComponent<RaceManager>();
        race.autoStartCountdownSequence = false;
        race.racePanel = &panel;
        go.SetActive(true);
        return race;
    }

    void CloseRaceScene() {
        if (raceScene) world.GetWorld().UnloadScene(*raceScene);
        raceScene = nullptr;
    }

    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    Engine::Scene* raceScene = nullptr;
    RecordingPanel panel;
};

} // namespace ScoringTest
