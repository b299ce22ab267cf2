#pragma once
// A race scene for the result pages: the persistent root with the mode state, the wallet, the
// save store and the texts; a lap counter over `cars` cars whose finishes are scripted line
// crossings; and row templates for the pages.
#include <string>
#include <vector>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/SaveManager.h"
#include "arcade/race/hud/LapCounter.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {

struct RaceScene {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    Engine::SceneObject& root = world.CreateObject("AllScenes");
    DataRef& data = root.AddComponent<DataRef>();
    LanguageManager& texts = root.AddComponent<LanguageManager>();
    InfoRememberMainMenuSelection& remember = root.AddComponent<InfoRememberMainMenuSelection>();
    GameModeGlobal& global = root.AddComponent<GameModeGlobal>();
    GameModeArcade& arcade = root.AddComponent<GameModeArcade>();
    GameModeTimeTrial& timeTrial = root.AddComponent<GameModeTimeTrial>();
    GameModeChampionship& champ = root.AddComponent<GameModeChampionship>();
    InfoPlayerKQ& gate = root.AddComponent<InfoPlayerKQ>();
    InfoCoins& wallet = root.AddComponent<InfoCoins>();
    SaveManager& store = root.AddComponent<SaveManager>();
    LoadSavePlayerProgessionAssistant& parts = root.AddComponent<LoadSavePlayerProgessionAssistant>();
    LoadSavePlayerProgession& progression = root.AddComponent<LoadSavePlayerProgession>();
    LapCounterAndPosition* counter = nullptr;

    // Mode, players and cars; the lap counter is ready when this returns.
    explicit RaceScene(int mode = 0, int cars = 4, int players = 1) {
        remember.playerMainMenuSelection = &remember.ownSelection;
        remember.ownSelection.currentGameMode = mode;
        remember.ownSelection.HowManyPlayer = players;
        gate.b_IsPageCustomPartInProcess = false;
        wallet.currentPlayerCoins = 0;
        // Texts: folder 0 "T<i>", folder 1 the names.
        TextDatas folder0, folder1;
        for (int i = 0; i < 160; ++i) folder0.TextsList.push_back({{std::string("T") + std::to_string(i)}});
        for (const char* n : {"YOU", "RIVAL", "AI0", "AI1", "AI2", "AI3", "AI4"}) folder1.TextsList.push_back({{n}});
        texts._GlobalTextDatas.textDatasList = {folder0, folder1};
        data.vehicleGlobalData.playerNamesList = {{"", 1, 0}, {"", 1, 1}};
        for (int i = 0; i < 5; ++i) data.vehicleGlobalData.aiNamesList.push_back({"", 1, 2 + i});
        data.vehicleGlobalData.aiNameRandom = false;
        data.tracksData.listTrackParams.resize(3);
        // The progression record holds the wallet.
        MethodsList save;
        save.obj = Engine::Ref<Engine::SceneObject>(&root);
        save.scriptRef = "LoadSavePlayerProgessionAssistant";
        save.methodInfoName = "SaveCoins";
        progression.methodsListSave = {save};
        for (int i = 0; i < cars; ++i) global.vehicleIDList.push_back(0);
        global.GenerateNameList();
        timeTrial.InitLeaderboards("");
        Engine::SceneObject& lap = world.CreateObject("LapCounter");
        counter = &lap.AddComponent<LapCounterAndPosition>();
        counter->howManyLapsInTheCurrentRace = 1;
        for (int i = 0; i < cars; ++i) counter->vehicles.emplace_back(&world.CreateObject(std::string("Car") + std::to_string(i)));
        world.StepFrame();
        while (!counter->bInitLapCounter()) world.StepFrame();
        // Every car crosses the line once at the start.
        for (int i = 0; i < cars; ++i) counter->QueueCrossing(i);
        world.StepFrames(cars + 1);
        // The countdown is over: the race clock runs.
        counter->bAllowPositionToBeUpdated = true;
    }

    // Car `v` crosses the line for the last time (handled in the next frame).
    void Finish(int v) {
        counter->QueueCrossing(v);
        world.StepFrame();
    }
    bool Finished(int v) const { return counter->posList[static_cast<std::size_t>(v)].IsRaceComplete; }

    Engine::SceneObject& Object(const std::string& name, Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject& o = world.CreateObject(name);
        if (parent) o.GetTransform().SetParent(&parent->GetTransform());
        return o;
    }
    Engine::SceneObject& TextObject(const std::string& name, Engine::SceneObject* parent) {
        Engine::SceneObject& o = Object(name, parent);
        o.AddComponent<Engine::Text>();
        o.AddComponent<CurrentText>().tab = 1;
        return o;
    }
    // A row: 0 background, 1 position, 2 name, 3 time, 4 points; kept hidden as a template.
    Engine::SceneObject& RowTemplate(const std::string& name = "Row") {
        Engine::SceneObject& row = Object(name);
        Object("Bg", &row).AddComponent<Engine::Image>();
        for (const char* child : {"Pos", "Name", "Time", "Points"}) TextObject(child, &row);
        row.SetActive(false);
        return row;
    }

    static std::string Shown(Engine::SceneObject& row, int child) {
        Engine::Transform* c = child < row.GetTransform().ChildCount() ? row.GetTransform().GetChild(child) : nullptr;
        CurrentText* t = c ? c->GetSceneObject().GetComponent<CurrentText>() : nullptr;
        return t ? t->Shown() : std::string("<none>");
    }
    static std::vector<Engine::SceneObject*> Rows(Engine::SceneObject& content) {
        std::vector<Engine::SceneObject*> rows;
        for (Engine::Transform* t : content.GetTransform().Children()) rows.push_back(&t->GetSceneObject());
        return rows;
    }
};

} // namespace Arcade::Testing
