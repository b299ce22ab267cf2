// The track scenes' result pages as the scene reader builds them, and an arcade race's result on
// the circuit below the main menu's persistent root: rows, coins paid, the record saved.
#include <gtest/gtest.h>

#include "arcade/SceneDescription.h"
#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/SaveManager.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/menus/results/ArcadeResult.h"
#include "arcade/menus/results/ChampionshipResult.h"
#include "arcade/menus/results/Leaderboard.h"
#include "arcade/menus/results/RewardAssistant.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/vehicles/VehiclesSide.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade {
namespace {

std::string Shown(Engine::SceneObject& row, int child) {
    auto* t = row.GetTransform().GetChild(child)->GetSceneObject().GetComponent<CurrentText>();
    return t ? t->Shown() : std::string("<none>");
}

TEST(TrackResultPages, EveryTrackCarriesTheThreeResultPages) {
    for (const char* track : {"ArcadeCircuit", "ArcadeSprint", "DesertLoop", "HarbourRun"}) {
        // Each track is built in a world of its own, which is destroyed before the next track's is
        // made.
        Engine::Testing::TestWorld world;
        const SceneBuildResult built = BuildSceneFromFile(std::string(VANTOR_SOURCE_DIR "/content/arcade/") + track + ".json", world.GetWorld());
        ASSERT_TRUE(built.ok) << built.error;
        world.StepFrame();
        ASSERT_TRUE(CanvasMainMenuManager::instance) << track;
        const auto& pages = *CanvasMainMenuManager::instance;
        // Asserted rather than expected, because page 14 is dereferenced on the next line. The
        // same holds for the singletons below.
        ASSERT_TRUE(pages.Page(9) && pages.Page(14) && pages.Page(15)) << track;
        EXPECT_EQ(pages.Page(14)->Name(), "ArcadeContent");
        ASSERT_TRUE(ArcadeResult::instance && ChampionshipResult::instance && LeaderboardSaveName::instance) << track;
        EXPECT_TRUE(ArcadeResult::instance->grpScorePrefab);
        const ChampionshipResult& champ = *ChampionshipResult::instance;
        EXPECT_EQ(champ.btnList.size(), 5u);
        ASSERT_TRUE(champ.rewardAssistantTrack && champ.rewardAssistantEndChamp);
        EXPECT_EQ(champ.rewardAssistantTrack->methodsList.size(), 3u);
        EXPECT_EQ(champ.rewardAssistantEndChamp->methodsList.back().methodInfoName, "bUpdateSave");
        const LeaderboardSaveName& entry = *LeaderboardSaveName::instance;
        EXPECT_EQ(entry.arrChara.size(), 37u);
        EXPECT_EQ(entry.txt_Center.size(), 9u);
        EXPECT_EQ(entry.GiftList.size(), 2u);
        EXPECT_FALSE(world.Log().Contains(Engine::LogType::Error, ""));
    }
}

// Boots the real menu first, then swaps in the race scene by hand, drives the lap counter with
// made-up crossings and opens the result page. Rows, gifts, coins and the save are then read back
// from what the page did.
TEST(TrackResultPages, AnArcadeRaceOnTheCircuitListsItsFinishersPaysThePlaceAndSaves) {
    Engine::Testing::TempFolder folder;
    const ScopedVehicleSide side;
    Engine::Testing::TestWorld world;
    Engine::World& w = world.GetWorld();
    Engine::Scene& menu = w.ActiveScene();
    ASSERT_TRUE(BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/MainMenu.json", menu).ok);
    // Boot is polled frame by frame, since its length is not fixed here. The cap of 3000 frames
    // keeps a menu that never boots from hanging the test; the assertion after the loop turns that
    // case into a failure.
    for (int i = 0; i < 3000 && !(IntroInfo::instance && IntroInfo::instance->bootDone); ++i) world.StepFrame();
    ASSERT_TRUE(IntroInfo::instance && IntroInfo::instance->bootDone);
    world.StepSeconds(1.0);
    // Taken once the boot is over, so the payment is checked as a difference from the balance the
    // menu left.
    const int before = InfoCoins::instance->currentPlayerCoins;

    // The race scene replaces the menu; the persistent root stays.
    Engine::Scene& race = w.CreateScene("ArcadeCircuit");
    // The race scene becomes the active one before the menu is unloaded, so the active scene is
    // never the one being removed.
    w.SetActiveScene(race);
    w.UnloadScene(menu);
    // The selection is written before the race scene is built, so its components find the mode,
    // the player count and the track already chosen.
    InfoRememberMainMenuSelection::Selection().currentGameMode = 0;
    InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
    GameModeArcade::instance->currentSelection = 0;
    const SceneBuildResult built = BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/ArcadeCircuit.json", race);
    ASSERT_TRUE(built.ok) << built.error;
    LapCounterAndPosition& counter = *LapCounterAndPosition::instance;
    counter.howManyLapsInTheCurrentRace = 1;
    // Four cars take the indices 0 to 3. Car 1 is never sent over the line, so the result must
    // list three finishers and not four.
    for (int i = 0; i < 4; ++i) counter.vehicles.emplace_back(&world.CreateObject(std::string("Car") + std::to_string(i)));
    world.StepFrame();
    while (!counter.bInitLapCounter()) world.StepFrame();
    counter.bAllowPositionToBeUpdated = true;
    // Each car crosses twice in this one-lap race. A frame runs after every crossing, so the cars
    // are handled one at a time and 2, 0, 3 is the finishing order.
    for (int lap = 0; lap < 2; ++lap)
        for (int car : {2, 0, 3}) {
            counter.QueueCrossing(car);
            world.StepFrame();
        }
    ASSERT_EQ(ArcadeResult::instance->vehicleList, (std::vector<int>{2, 0, 3}));

    // The race-complete step opens page 14.
    ASSERT_TRUE(CanvasMainMenuManager::OpenPage(14));
    world.StepSeconds(3.0);
    Engine::SceneObject& rows = *Engine::SceneObject::Find("ArcadeRows");
    ASSERT_EQ(rows.GetTransform().ChildCount(), 3);
    EXPECT_EQ(Shown(rows.GetTransform().GetChild(1)->GetSceneObject(), 1), "2");
    // Row 1 belongs to car 0, second over the line, so its time comes from posList[0]. The time is
    // scaled by 1000 and cut to a whole number before formatting: 12.5 becomes 12500.
    EXPECT_EQ(Shown(rows.GetTransform().GetChild(1)->GetSceneObject(), 3),
              ArcadeResult::FormatTimer(static_cast<int>(counter.posList[0].globalTime * 1000.0f)));
    EXPECT_EQ(InfoCoins::instance->currentPlayerCoins, before + 1000) << "second place on the first track";
    Engine::SceneObject& gifts = *Engine::SceneObject::Find("ArcadeGifts");
    ASSERT_EQ(gifts.GetTransform().ChildCount(), 2);
    EXPECT_EQ(Shown(gifts.GetTransform().GetChild(1)->GetSceneObject(), 1), "+1000");
    // The new balance is only searched for within the saved text, so the check does not depend on
    // how the rest of the save is laid out.
    const std::string saved = SaveManager::instance->LoadDAT("PP_0");
    EXPECT_NE(saved.find(std::to_string(before + 1000)), std::string::npos) << saved;
    EXPECT_TRUE(InfoPlayerKQ::instance->returnCheckState(0)) << "the page is free again";
}

} // namespace
} // namespace Arcade
