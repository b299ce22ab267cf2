#pragma once
// A race scene reduced to what the displays read: a race manager and competitors whose values the
// tests write directly (their objects stay inactive, so nothing of the race runs), a virtual clock
// and a temporary preference folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Text.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace HudTest {

class HudFixture : public ::testing::Test {
protected:
    HudFixture() {
        Engine::SceneObject& holder = world.CreateObject("RaceManager");
        holder.SetActive(false);
        race = &holder.AddComponent<RaceManager>();
        RaceManager::instance = race;
    }
    ~HudFixture() override {
        if (RaceManager::instance == race) RaceManager::instance = nullptr;
    }

    // A competitor in race order; the first one made with `player` carries the tag "Player".
    RaceCompetitor& AddCompetitor(const std::string& name, int position, bool player = false) {
        Engine::SceneObject& car = world.CreateObject(name);
        car.SetActive(false);
        if (player) car.SetTag("Player");
        RaceCompetitor& c = car.AddComponent<RaceCompetitor>();
        c.competitorInformation.name = name;
        c.position = position;
        race->raceCompetitors.push_back(&c);
        if (player) race->playerCompetitor = &c;
        return c;
    }

    static std::string TextOf(const Engine::Ref<Engine::Text>& label) { return label ? label->GetText() : "<none>"; }

    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    RaceManager* race = nullptr;
};

} // namespace HudTest
