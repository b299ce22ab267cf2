/*
 * Takes the pre-race window from the first frame to the start signal and checks what it does to
 * the cars, the grid list and the window stack. BuildScene sets the scene up, the first StepFrame
 * opens the window, and AssemblePlayerCar makes it spawn the field and stop the player's engine.
 * RaceManager::GrivoIsReady then frees the car, plays the countdown and brings up the race panel.
 * The fixture's doubles record their calls in lists and counters that grow through a test, so a
 * check may depend on the steps before it or on a clear() in between.
 */
#include "engine/ui/Text.h"
#include "race/installers/RaceSceneServices.h"
#include "race/hud/StartingGridPanel.h"
#include "race/windows/PreRaceWindowView.h"
#include "race/windows/RacePanelWindowView.h"
#include "tests/race/windows/RaceWindowsFixture.h"

namespace RaceWindowsTest {
namespace {

using Engine::LogType;

class PreRaceWindowTest : public RaceWindowsFixture {};

TEST_F(PreRaceWindowTest, ReadyCarGoesOnTheGridAndTheStartSignalOpensTheRacePanel) {
    BuildScene(RaceType::Circuit);
    world.StepFrame();
    ASSERT_EQ(Current(), windowsUi.PreRace);
    EXPECT_EQ(manager->raceState, RaceState::PreRace);

    AssemblePlayerCar();
    EXPECT_EQ(manager->raceCompetitors.size(), 4u);
    ASSERT_NE(manager->playerCompetitor.Get(), nullptr);
    // The whole list is compared, so a second engine stop or one for another car fails here too.
    EXPECT_EQ(vehicles2.calls, (std::vector<std::string>{"stop engine Me"}));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[PreRaceWindow] Stop player engine"));
    EXPECT_EQ(hud.findPlayer, 1);
    // The grid list shows the field while it waits.
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"rows 4", "setup", "colors", "style", "update"}));
    // Emptied so that the check after the start signal sees the signal's own calls: a single
    // "update", with no rebuilding of the rows.
    grid.calls.clear();
    // Frozen on the grid until the world is streamed in.
    EXPECT_EQ(countdown->plays, 0);
    world.StepFrame();
    EXPECT_EQ(manager->playerCompetitor->Body()->Constraints(), Engine::RigidbodyConstraints::FreezeAll);

    RaceManager::GrivoIsReady.Invoke();
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[PreRaceWindow] Start Race!"));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[PreRaceWindow] Обновляем StartingGridPanel"));
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"update"}));
    EXPECT_EQ(manager->playerCompetitor->Body()->Constraints(), Engine::RigidbodyConstraints::None);
    // The signal sets raceState to Race at once, while raceStarted is waited for separately below
    // because it comes from the countdown.
    EXPECT_EQ(manager->raceState, RaceState::Race);
    EXPECT_EQ(countdown->plays, 1);
    EXPECT_EQ(Current(), windowsUi.RacePanel);
    EXPECT_FALSE(windowsUi.PreRace->GetSceneObject().ActiveSelf());

    // The countdown timeline starts the race itself.
    RunUntil([&] { return manager->raceStarted; }, 5.0);
    EXPECT_TRUE(manager->raceStarted);
}

// The car may be assembled before the stack has opened the pre-race window (or while it is off).
TEST_F(PreRaceWindowTest, ACarAssembledBeforeTheWindowOpensStillStartsTheRace) {
    BuildScene(RaceType::Circuit);
    AssemblePlayerCar(); // before the scene's first frame: the window does not exist yet
    EXPECT_TRUE(manager->raceCompetitors.empty());
    // This frame opens the window, which must catch up with the car that is already assembled: the
    // field goes from 0 to 4 and the engine is stopped once.
    world.StepFrame();
    EXPECT_EQ(manager->raceCompetitors.size(), 4u);
    EXPECT_EQ(vehicles2.calls, (std::vector<std::string>{"stop engine Me"}));

    RaceManager::GrivoIsReady.Invoke();
    EXPECT_EQ(countdown->plays, 1);
    EXPECT_EQ(Current(), windowsUi.RacePanel);
}

TEST_F(PreRaceWindowTest, ASecondAssemblyIsIgnored) {
    BuildScene(RaceType::Circuit);
    world.StepFrame();
    AssemblePlayerCar();
    // The repeat comes by two routes, the event and a direct SpawnCars call. If either got
    // through, the field would grow past 4 or the engine stop and player lookup would be counted
    // twice.
    manager->PlayerIsReady.Invoke();
    windowsUi.PreRace->SpawnCars();
    EXPECT_EQ(manager->raceCompetitors.size(), 4u);
    EXPECT_EQ(vehicles2.calls.size(), 1u);
    EXPECT_EQ(hud.findPlayer, 1);
}

TEST_F(PreRaceWindowTest, WithoutAGridListTheRaceStillStarts) {
    BuildScene(RaceType::Circuit, 3, /*withGrid=*/false);
    StartRace();
    // A missing list costs a warning and nothing more; the countdown, the release of the car and
    // the window change below still have to happen.
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "[PreRaceWindow] _startingGridPanel is null!"));
    EXPECT_EQ(countdown->plays, 1);
    EXPECT_EQ(manager->playerCompetitor->Body()->Constraints(), Engine::RigidbodyConstraints::None);
    EXPECT_EQ(Current(), windowsUi.RacePanel);
}

TEST_F(PreRaceWindowTest, OnlineTheWindowLeavesTheCarsToTheRoom) {
    BuildScene(RaceType::Circuit);
    // Set before the first frame, so the window is already in online mode when it opens.
    session.online = true;
    world.StepFrame();
    AssemblePlayerCar();
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[PreRaceWindow] GameSession IsOnlineMode"));
    EXPECT_TRUE(manager->raceCompetitors.empty());
    // The engine stop is still logged online, although no competitors were spawned.
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[PreRaceWindow] Stop player engine"));
}

TEST_F(PreRaceWindowTest, ExitLoadsTheGarageAndADisabledWindowHearsNoStartSignal) {
    BuildScene(RaceType::Circuit);
    world.StepFrame();
    windowsUi.PreRace->_exitButton->Press();
    EXPECT_EQ(scenes.menuLoads, 1);

    // From here both routes into the window must be dead. The earlier press left menuLoads at 1,
    // so a press that still worked would make it 2, and a heard signal would raise plays above 0.
    windowsUi.PreRace->GetSceneObject().SetActive(false);
    windowsUi.PreRace->_exitButton->Press();
    RaceManager::GrivoIsReady.Invoke();
    EXPECT_EQ(scenes.menuLoads, 1);
    EXPECT_EQ(countdown->plays, 0);
}

// The race scene's own grid list: the services hand the pre-race window's list to the hub, and it
// shows one row per competitor, in the manager's order, as soon as the field is spawned.
TEST_F(PreRaceWindowTest, TheScenesGridListShowsTheSpawnedFieldUntilTheStart) {
    // Built without the fixture's grid double, so the list the hub ends up with is the one Wire()
    // hands over.
    BuildScene(RaceType::Circuit, 3, /*withGrid=*/false);
    auto& servicesObject = world.CreateObject("RaceSceneServices");
    auto& services = servicesObject.AddComponent<RaceSceneServices>();
    services.raceManager = manager;
    services.flow = hub;
    // The manager and the hub have to be assigned before this call, which passes the list to the
    // hub.
    services.Wire();
    ASSERT_NE(hub->startingGrid, nullptr);
    ASSERT_NE(windowsUi.StartingGrid, nullptr);
    StartingGridPanel& panel = *windowsUi.StartingGrid;
    EXPECT_FALSE(panel.GetSceneObject().ActiveSelf()) << "hidden until there is a field to show";

    world.StepFrame();
    AssemblePlayerCar();
    EXPECT_TRUE(panel.GetSceneObject().ActiveInHierarchy());
    // BuildScene was given 3, and the field comes to 4 with the player's car in it.
    ASSERT_EQ(panel.entryElements.size(), 4u);
    ASSERT_EQ(manager->raceCompetitors.size(), 4u);
    // The same index reads the row and the competitor, so a list in a different order from the
    // manager's fails on the names.
    for (std::size_t i = 0; i < 4; ++i) {
        RaceCompetitor& c = *manager->raceCompetitors[i];
        Engine::Text* name = panel.entryElements[i].competitorName.Get();
        ASSERT_NE(name, nullptr);
        // Without a game session the race is the guest's.
        EXPECT_EQ(name->GetText(), c.IsPlayer() ? "Guest" : c.competitorInformation.name) << i;
        EXPECT_TRUE(panel.entries[i]->ActiveSelf()) << i;
        if (c.IsPlayer()) {
            EXPECT_EQ(panel.entryElements[i].vehicleName->GetText(), "Player Car");
        }
    }

    RaceManager::GrivoIsReady.Invoke();
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[PreRaceWindow] Обновляем StartingGridPanel"));
    // Searched by the panel's tag rather than a full message, so that a warning with any other
    // wording is caught as well.
    EXPECT_FALSE(world.Log().Contains(LogType::Warning, "[StartingGridPanel]"));
    EXPECT_EQ(panel.entries.size(), 4u) << "the start refreshes the rows it has";
    EXPECT_EQ(Current(), windowsUi.RacePanel);

    // The hub must not keep the list of services that are gone.
    Engine::Object::DestroyImmediate(&servicesObject);
    // Checked without stepping a frame: the hub's pointer has to be cleared during the destruction
    // itself.
    EXPECT_EQ(hub->startingGrid, nullptr);
}

TEST_F(PreRaceWindowTest, ActiveCompetitorsFillsTheGridList) {
    BuildScene(RaceType::Circuit);
    StartRace();
    grid.calls.clear();
    windowsUi.PreRace->ActiveCompetitors();
    // StartRace had already filled the list, hence the clear above. Called by itself,
    // ActiveCompetitors makes the four fill calls without the "update" that ends the sequence when
    // the field is spawned.
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"rows 4", "setup", "colors", "style"}));
}

} // namespace
} // namespace RaceWindowsTest
