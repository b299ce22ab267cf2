// The car selection over a small catalogue: browsing per player and the race's vehicle list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/garage/CarSelection.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace Arcade {
namespace {

// Puts the catalogue, the menu choices and one selection assistant per player into a world, wired
// to a manager. Tests act through Enter and Browse and then read the lists, flags and counter.
struct Selection {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& root = world.CreateObject("AllScenes");
    DataRef& data = root.AddComponent<DataRef>();
    InfoPlayerKQ& gate = root.AddComponent<InfoPlayerKQ>();
    GameModeGlobal& global = root.AddComponent<GameModeGlobal>();
    GameModeChampionship& championship = root.AddComponent<GameModeChampionship>();
    InfoVehicle& vehicles = root.AddComponent<InfoVehicle>();
    PlayerMainMenuSelection selection;
    Engine::SceneObject& page = world.CreateObject("CarSelection");
    CarSelectionManager& manager = page.AddComponent<CarSelectionManager>();
    SelectVehicleList& lists = page.AddComponent<SelectVehicleList>();
    Engine::SceneObject& p1Obj = world.CreateObject("P1");
    CarSelectionAssistant& p1 = p1Obj.AddComponent<CarSelectionAssistant>();
    Engine::SceneObject& p2Obj = world.CreateObject("P2");
    CarSelectionAssistant& p2 = p2Obj.AddComponent<CarSelectionAssistant>();
    CurrentText* counter = nullptr;

    // Category of each car; owned and shown as given.
    Selection(std::vector<int> categories, std::vector<bool> owned, std::vector<bool> shown = {}) {
        root.AddComponent<InfoRememberMainMenuSelection>().playerMainMenuSelection = &selection;
        // The index is the car's id throughout the tests. owned needs an entry for every category
        // given, while an empty shown means that all cars are shown.
        for (std::size_t i = 0; i < categories.size(); ++i) {
            VehicleGlobalData::CarParameters car;
            car.name = "Car" + std::to_string(i);
            car.vehicleCategory = categories[i];
            car.isUnlocked = owned[i];
            car.bShow = shown.empty() || shown[i];
            data.vehicleGlobalData.carParametersList.push_back(car);
            // The content and the game's own list each get a copy of the car, so both start out
            // with the same owned and shown flags.
            vehicles.vehicleParametersInGameList.push_back(car);
        }
        p2.selectedPlayer = 2;
        manager.carSelectionAssistantP1 = Engine::Ref<CarSelectionAssistant>(&p1);
        manager.carSelectionAssistantP2 = Engine::Ref<CarSelectionAssistant>(&p2);
        manager.grpP1 = Engine::Ref<Engine::SceneObject>(&p1Obj);
        manager.grpP2 = Engine::Ref<Engine::SceneObject>(&p2Obj);
        auto& c = world.CreateObject("Counter");
        c.AddComponent<Engine::Text>();
        counter = &c.AddComponent<CurrentText>();
        p1.HowManyVehicleAvailable = Engine::Ref<CurrentText>(counter);
        gate.b_IsPageCustomPartInProcess = false;
        world.StepFrame();
    }
    // Entering sets off work that runs over several frames; the twenty steps let it finish, so
    // tests can read settled values.
    void Enter() {
        manager.EnterCarSelection();
        world.StepFrames(20);
    }
    // Goes through the manager's left and right calls for each player, as a menu button would. A
    // negative dir means left, anything else right.
    void Browse(CarSelectionAssistant& who, int dir) {
        // The players are told apart by address, and whoever is not p1 counts as player two.
        if (&who == &p1) dir < 0 ? manager.PlayerOneLeft() : manager.PlayerOneRight();
        else dir < 0 ? manager.PlayerTwoLeft() : manager.PlayerTwoRight();
        world.StepFrames(20);
    }
};

TEST(CarSelection, PlayersBrowseTheOwnedCarsOfTheCategoryWithWrapAround) {
    Selection s({0, 1, 0, 0, 0, 0}, {true, true, true, true, false, true});
    s.selection.HowManyPlayer = 2;
    s.Enter();
    // Car 1 has the other category and car 4 is not owned, which leaves four cars. The list holds
    // car ids, while posInList is a position in it.
    EXPECT_EQ(s.manager.vehicleAvailableList, (std::vector<int>{0, 2, 3, 5}));
    EXPECT_EQ(s.vehicles.listSelectedVehicles, (std::vector<int>{0, 0}));
    // Left from position 0 wraps to the last position, 3, where car 5 stands. The counter shows
    // positions from one, hence "4/4".
    s.Browse(s.p1, -1);
    EXPECT_EQ(s.p1.posInList, 3);
    EXPECT_EQ(s.vehicles.listSelectedVehicles[0], 5);
    EXPECT_EQ(s.counter->Shown(), "4/4");
    // Two steps right lead from position 0 to position 2, which is car 3. Player one's choice must
    // not move with it.
    s.Browse(s.p2, 1);
    s.Browse(s.p2, 1);
    EXPECT_EQ(s.vehicles.listSelectedVehicles, (std::vector<int>{5, 3}));
    // Both flags have to be released after a browse, or the next press would find the selection
    // still busy.
    EXPECT_TRUE(s.p1.bActionAvailable && s.p2.bActionAvailable);
    EXPECT_FALSE(s.gate.b_IsPageCustomPartInProcess);
}

TEST(CarSelection, HiddenCarsAreSkippedAndNoChoosableCarEndsTheSearch) {
    {
        Selection s({0, 0, 0}, {true, true, true}, {true, false, true});
        s.Enter();
        // One step right passes over car 1, which is owned but hidden, and lands on car 2.
        s.Browse(s.p1, 1);
        EXPECT_EQ(s.vehicles.listSelectedVehicles[0], 2);
    }
    {
        // Every owned car of the category hidden: one round, then the position and the flags come back.
        Selection hidden({0, 0}, {true, true}, {false, false});
        // With nothing to show, the search has to end after one round instead of circling forever,
        // and it reports that in the log.
        hidden.Enter();
        EXPECT_TRUE(hidden.p1.bActionAvailable);
        EXPECT_EQ(hidden.p1.posInList, 0);
        EXPECT_FALSE(hidden.gate.b_IsPageCustomPartInProcess);
        EXPECT_TRUE(hidden.world.Log().Contains("no shown, owned vehicle"));
    }
    // No owned car of the category at all: nothing to browse.
    Selection none({1, 1}, {true, false});
    // Both cars are of category 1 while category 0 is being browsed, so the list is empty and
    // stepping through it must neither fail nor leave a flag set.
    none.Enter();
    none.Browse(none.p1, 1);
    EXPECT_TRUE(none.manager.vehicleAvailableList.empty());
    EXPECT_TRUE(none.p1.bActionAvailable);
    EXPECT_FALSE(none.gate.b_IsPageCustomPartInProcess);
}

TEST(CarSelection, ComputerCarsAreDrawnInRoundsFromTheCategory) {
    // Cars 1 and 2 are not owned but still appear among the computer cars: ownership limits the
    // player's choice, not this draw.
    Selection s({0, 0, 0, 1}, {true, false, false, true});
    s.vehicles.listSelectedVehicles = {0};
    // One player, nine cars: eight computer cars from the two left after the player's (0 removed).
    std::map<int, int> count;
    for (int v : s.lists.listVehicleAI(9)) ++count[v];
    EXPECT_EQ(count, (std::map<int, int>{{1, 4}, {2, 4}}));
    // Three candidates for six cars: each twice (the player's choice stays when candidates do not outnumber players).
    s.selection.HowManyPlayer = 3;
    // Three choices against three candidates: removing them would leave nobody to draw, so they
    // stay, and the 9 - 3 = 6 places give each car two.
    s.vehicles.listSelectedVehicles = {0, 1, 2};
    count.clear();
    for (int v : s.lists.listVehicleAI(9)) ++count[v];
    EXPECT_EQ(count, (std::map<int, int>{{0, 2}, {1, 2}, {2, 2}}));
    // Two places are fewer than the three players; the difference of -1 must give an empty list,
    // not a negative count.
    EXPECT_TRUE(s.lists.listVehicleAI(2).empty());
}

TEST(CarSelection, TheRaceListHoldsTheChoicesThenComputerCars) {
    Selection s({0, 0, 0, 1}, {true, true, true, true});
    // Both players choose the same car, which is allowed and must appear twice at the front of the
    // race list.
    s.vehicles.listSelectedVehicles = {2, 2};
    s.selection.HowManyPlayer = 2;
    s.lists.SelectVehicleArcadeTimeTrial(); // 8 minus 2 in versus
    // An ASSERT, because the next line reads the first two elements and needs them to exist.
    ASSERT_EQ(s.global.vehicleIDList.size(), 6u);
    EXPECT_EQ(std::vector<int>(s.global.vehicleIDList.begin(), s.global.vehicleIDList.begin() + 2), (std::vector<int>{2, 2}));
    // The two entries are the players' own. The four computer cars come from cars 0 and 1, as car
    // 2 has left the candidates.
    EXPECT_EQ(std::count(s.global.vehicleIDList.begin(), s.global.vehicleIDList.end(), 2), 2); // removed once per player
    s.selection.currentGameMode = 1;
    // Mode 1 adds no computer cars, so the list ends after the players' choices.
    s.lists.SelectVehicleArcadeTimeTrial();
    EXPECT_EQ(s.global.vehicleIDList, (std::vector<int>{2, 2}));
    // A category without any car: the race holds the players only and is sized by it.
    s.selection.currentGameMode = 0;
    // The list of choices still has two entries; with one player only the first of them enters the
    // race.
    s.selection.HowManyPlayer = 1;
    s.global.CurrentVehicleCategory = 5;
    s.lists.SelectVehicleArcadeTimeTrial();
    EXPECT_EQ(s.global.vehicleIDList, (std::vector<int>{2}));
    // The stored race size follows the list that was really built, here one car, and not the
    // number the mode asked for.
    EXPECT_EQ(s.selection.howManyVehicleInSelectedGameMode, 1);
    // Championship: the largest race of its tracks.
    ChampionshipModeData::_Championship champ;
    champ.listTrackParams.resize(2);
    // The races ask for 4 and 6 cars. One vehicle list serves the whole championship, so it has to
    // be long enough for the larger one.
    champ.listTrackParams[0].howManyVehicleByRace = 4;
    champ.listTrackParams[1].howManyVehicleByRace = 6;
    // The championship is copied into the list here, so its tracks have to be filled in before
    // this line.
    s.data.championshipModeData.listOfChampionship = {champ};
    s.selection.currentGameMode = 2;
    // Back to a category that has cars; with 5 still set there would be no candidates to fill the
    // six places.
    s.global.CurrentVehicleCategory = 0;
    EXPECT_EQ(s.lists.ReturnMaxVehicleInChampionshipRace(), 6);
    s.lists.SelectVehicleChampionship();
    EXPECT_EQ(s.global.vehicleIDList.size(), 6u);
    EXPECT_EQ(CarSelectionManager::ReturnCurrentVehicleCategory(), 0);
}

} // namespace
} // namespace Arcade
