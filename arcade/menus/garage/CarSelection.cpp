/*
 * Lets one or two players browse the unlocked cars of the current category, then builds the list
 * of cars for the race. Entering the page rebuilds vehicleAvailableList, and each player's
 * assistant steps through it and writes the choice into InfoVehicle's listSelectedVehicles. The
 * race steps read those choices back, add drawn computer cars and store the result in
 * GameModeGlobal. The list has to be rebuilt before an assistant browses, and the choices made
 * before the race list is filled.
 */
#include "arcade/menus/garage/CarSelection.h"

#include <algorithm>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/menus/garage/Gauges.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<CarSelectionManager> CarSelectionManager::instance;

namespace {
// A plain flag, not a counter: one Busy(false) clears it however many Busy(true) calls came
// before.
void Busy(bool value) {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = value;
}

int Players() { return InfoRememberMainMenuSelection::Selection().HowManyPlayer; }
int Mode() { return InfoRememberMainMenuSelection::Selection().currentGameMode; }

// Null when the data, the championship mode or a valid id is missing; ReturnCurrentVehicleCategory
// then falls back to category 0.
const ChampionshipModeData::_Championship* SelectedChampionship() {
    const DataRef* data = DataRef::instance.Get();
    if (!data || !GameModeChampionship::instance) return nullptr;
    const auto& c = data->championshipModeData;
    const int id = TrackIdAt(GameModeChampionship::instance->currentSelection, c.bDisplayChampionshipUsingListOrder, c.customChampionshipList);
    return id >= 0 && id < static_cast<int>(c.listOfChampionship.size()) ? &c.listOfChampionship[static_cast<std::size_t>(id)] : nullptr;
}

std::vector<int>* Choices() { return InfoVehicle::instance ? &InfoVehicle::instance->listSelectedVehicles : nullptr; }

// Players count from 1. The list grows with car 0 as needed: asking for player 2 on an empty list
// makes it {0, 0} and returns the second entry. Callers must first check that Choices() is not
// null. The reference should not be kept, because a later call may resize the list.
int& ChoiceOf(int player) {
    std::vector<int>& choices = *Choices();
    if (static_cast<int>(choices.size()) < player) choices.resize(static_cast<std::size_t>(player), 0);
    return choices[static_cast<std::size_t>(player - 1)];
}
} // namespace

// Called from the OnCreate of the manager, the assistant and the race list alike, so the names are
// registered whichever of them is created first. It therefore has to bear being run more than
// once.
void CarSelectionManager::RegisterOperations() {
    using R = Engine::MethodRegistry;
    R::Register("EnterCarSelection", &CarSelectionManager::EnterCarSelection);
    R::Register("ExitCarSelection", &CarSelectionManager::ExitCarSelection);
    R::Register("PlayerOneLeft", &CarSelectionManager::PlayerOneLeft);
    R::Register("PlayerOneRight", &CarSelectionManager::PlayerOneRight);
    R::Register("PlayerTwoLeft", &CarSelectionManager::PlayerTwoLeft);
    R::Register("PlayerTwoRight", &CarSelectionManager::PlayerTwoRight);
    R::Register("DisplayNewVehicle", &CarSelectionAssistant::DisplayNewVehicle);
    R::Register("InstantiateNewVehicle", &CarSelectionAssistant::InstantiateNewVehicle);
    R::Register("SelectVehicleArcadeTimeTrial", &SelectVehicleList::SelectVehicleArcadeTimeTrial);
    R::Register("SelectVehicleChampionship", &SelectVehicleList::SelectVehicleChampionship);
    R::Register("ClearChampionshipPoints", &SelectVehicleList::ClearChampionshipPoints);
}

void CarSelectionManager::OnCreate() {
    RegisterOperations();
    ClaimOrRemove(instance, *this);
}

// Modes 0 and 1 only read the stored category. Mode 2 takes it from the selected championship and
// also writes it to GameModeGlobal, where listVehicleAI later reads it to draw the computer cars.
int CarSelectionManager::ReturnCurrentVehicleCategory() {
    const int mode = Mode();
    if (mode == 0 || mode == 1) return GameModeGlobal::instance ? GameModeGlobal::instance->CurrentVehicleCategory : 0;
    if (mode == 2) {
        const auto* champ = SelectedChampionship();
        const int category = champ ? champ->whichVehicleCatogoryAllowed : 0;
        if (GameModeGlobal::instance) GameModeGlobal::instance->CurrentVehicleCategory = category;
        return category;
    }
    return 0;
}

// Holds car ids, not positions: posInList indexes this list, and the entry found there indexes the
// car tables. Without data or vehicles the list stays empty, which the assistants treat as nothing
// to browse.
void CarSelectionManager::RebuildAvailableList() {
    vehicleAvailableList.clear();
    const DataRef* data = DataRef::instance.Get();
    const InfoVehicle* vehicles = InfoVehicle::instance.Get();
    if (!data || !vehicles) return;
    const int category = ReturnCurrentVehicleCategory();
    const auto& v = data->vehicleGlobalData;
    std::vector<int> order;
    if (v.OrderUsingCustomList) order = v.customList;
    else
        for (int i = 0; i < static_cast<int>(vehicles->vehicleParametersInGameList.size()); ++i) order.push_back(i);
    for (int id : order) {
        // A custom list may name cars that do not exist; those ids are skipped.
        if (id < 0 || id >= static_cast<int>(vehicles->vehicleParametersInGameList.size())) continue;
        const auto& car = vehicles->vehicleParametersInGameList[static_cast<std::size_t>(id)];
        if (car.isUnlocked && car.vehicleCategory == category) vehicleAvailableList.push_back(id);
    }
}

// The key subscriptions last as long as this object, not just while the page is open, so they are
// ended here.
void CarSelectionManager::OnDestroy() {
    for (std::uint64_t id : playerTwoKeys_) VehicleSide::Get().Unsubscribe(id);
    playerTwoKeys_.clear();
}

void CarSelectionManager::EnterCarSelection() { StartRoutine(EnterCarSelectionRoutine()); }

Engine::Routine CarSelectionManager::EnterCarSelectionRoutine() {
    Busy(true);
    // The first time: player 2 browses with his own left and right keys.
    if (!bInitDone) {
        VehicleSide& side = VehicleSide::Get();
        const Engine::Ref<CarSelectionManager> self(this);
        // Players count from 0 here, so 1 is player 2, whereas selectedPlayer counts from 1.
        playerTwoKeys_.push_back(side.SubscribeKeyDown(1, KQInputKeyLeft, [self] {
            if (self) self->PlayerTwoLeft();
        }));
        playerTwoKeys_.push_back(side.SubscribeKeyDown(1, KQInputKeyRight, [self] {
            if (self) self->PlayerTwoRight();
        }));
        bInitDone = true;
    }
    // Must come before the assistants are shown: they read the list and wrap their positions to
    // its length.
    RebuildAvailableList();
    if (CarSelectionAssistant* p1 = carSelectionAssistantP1.Get()) p1->DisplayNewVehicle(0);
    if (Players() == 2)
        if (CarSelectionAssistant* p2 = carSelectionAssistantP2.Get()) p2->DisplayNewVehicle(0);
    lastSelectedVehicleCategory = ReturnCurrentVehicleCategory();
    Busy(false);
    // This is the only co_await in the function; without it the function would no longer be a
    // coroutine.
    co_await Engine::Wait::NextFrame();
}

void CarSelectionManager::ExitCarSelection() { Busy(false); }

// The group must be active in the scene, so a left or right call that arrives while the player's
// panel is hidden changes nothing. The other three browse methods keep the same rule.
void CarSelectionManager::PlayerOneLeft() {
    if (grpP1 && grpP1->ActiveInHierarchy() && carSelectionAssistantP1) carSelectionAssistantP1->DisplayNewVehicle(-1);
}
void CarSelectionManager::PlayerOneRight() {
    if (grpP1 && grpP1->ActiveInHierarchy() && carSelectionAssistantP1) carSelectionAssistantP1->DisplayNewVehicle(1);
}
void CarSelectionManager::PlayerTwoLeft() {
    if (grpP2 && grpP2->ActiveInHierarchy() && carSelectionAssistantP2) carSelectionAssistantP2->DisplayNewVehicle(-1);
}
void CarSelectionManager::PlayerTwoRight() {
    if (grpP2 && grpP2->ActiveInHierarchy() && carSelectionAssistantP2) carSelectionAssistantP2->DisplayNewVehicle(1);
}
// Direction 0 shows the car at the current position again without moving on.
void CarSelectionManager::StateGrpCamP1(int, bool bDisplayCar) {
    if (bDisplayCar && carSelectionAssistantP1) carSelectionAssistantP1->DisplayNewVehicle(0);
}
void CarSelectionManager::StateGrpCamP2(int, bool bDisplayCar) {
    if (Players() == 2 && bDisplayCar && carSelectionAssistantP2) carSelectionAssistantP2->DisplayNewVehicle(0);
}

// --- one player's chooser ----------------------------------------------------------------

void CarSelectionAssistant::OnCreate() { CarSelectionManager::RegisterOperations(); }

// Presses that arrive while a browse is running are dropped, not queued. The flag is cleared
// before the routine starts because the routine runs at once up to its first wait and may set it
// again within this call; clearing it afterwards would lock the chooser.
void CarSelectionAssistant::DisplayNewVehicle(int Direction) {
    if (!bActionAvailable) return;
    bActionAvailable = false;
    StartRoutine(DisplayNextVehicleRoutine(Direction));
}

Engine::Routine CarSelectionAssistant::DisplayNextVehicleRoutine(int dir) {
    direction = dir;
    Busy(true);
    CarSelectionManager* manager = CarSelectionManager::instance.Get();
    const InfoVehicle* vehicles = InfoVehicle::instance.Get();
    const int n = manager ? static_cast<int>(manager->vehicleAvailableList.size()) : 0;
    // Nothing to browse: the flags go back, the choice stays.
    if (n == 0 || !vehicles || !Choices()) {
        Busy(false);
        bActionAvailable = true;
        co_return;
    }
    const DataRef* data = DataRef::instance.Get();
    // A car with no entry in carParametersList counts as shown; only an entry with bShow off hides
    // it. Ownership is tested again here, on top of the test made when the list was built.
    const auto acceptable = [&](int id) {
        if (id < 0 || id >= static_cast<int>(vehicles->vehicleParametersInGameList.size())) return false;
        const bool shown = !data || id >= static_cast<int>(data->vehicleGlobalData.carParametersList.size()) ||
                           data->vehicleGlobalData.carParametersList[static_cast<std::size_t>(id)].bShow;
        return shown && vehicles->vehicleParametersInGameList[static_cast<std::size_t>(id)].isUnlocked;
    };
    // A browse at rest (0) re-shows the current position; a full round without a shown, owned car
    // stops where it began.
    const int start = posInList;
    // After a first try at rest the search moves forward, since adding 0 again would test the same
    // car for ever.
    const int step = dir == 0 ? 1 : dir;
    bool found = false;
    // Makes up to n + 1 tries. With 3 cars, position 1 and direction 0 it tests positions 1, 2, 0
    // and 1 again. Each failed try but the last waits a frame.
    for (int tried = 0; tried <= n && !found; ++tried) {
        const int d = tried == 0 ? dir : step;
        // C++ remainders keep the sign, so 2 * n is added before the second one: from position 0
        // of 5, a step of -1 gives -1, then 9, then 4. This also brings a position left over from
        // a longer list back into range.
        posInList = ((posInList + d) % n + 2 * n) % n;
        ChoiceOf(selectedPlayer) = manager->vehicleAvailableList[static_cast<std::size_t>(posInList)];
        found = acceptable(ChoiceOf(selectedPlayer));
        if (!found && tried < n) co_await Engine::Wait::NextFrame();
    }
    if (!found) {
        // The starting position may come from a longer list, so it is wrapped too: 6 in a list of
        // 4 becomes 2.
        posInList = ((start % n) + n) % n;
        Engine::Debug::LogWarning("Car selection: no shown, owned vehicle to choose");
        Busy(false);
        bActionAvailable = true;
        co_return;
    }
    const CallMethods_Pc callMethods;
    // bActionAvailable is still false here and goes back to true in InstantiateNewVehicleRoutine.
    // An event that is filled in therefore has to bring that step about itself; the direct call
    // covers only the empty event.
    callMethods.Call_A_Method(instantiateNewVehicleEvent);
    if (instantiateNewVehicleEvent.empty()) InstantiateNewVehicle();
    co_await Engine::Wait::NextFrame();
}

void CarSelectionAssistant::InstantiateNewVehicle() { StartRoutine(InstantiateNewVehicleRoutine()); }

Engine::Routine CarSelectionAssistant::InstantiateNewVehicleRoutine() {
    // The flag is given back to the first assistant found for the same player, or to this one when
    // the search finds none.
    CarSelectionAssistant* self = this;
    for (auto* a : Engine::Object::FindAllInScene<CarSelectionAssistant>(false))
        if (a->selectedPlayer == selectedPlayer) {
            self = a;
            break;
        }
    // The car comes from the shared choice list, where the browse routine stored it, and not from
    // posInList.
    const int v = Choices() ? ChoiceOf(selectedPlayer) : 0;
    Engine::Debug::Log("currentVehicle: " + std::to_string(v));
    UpdateVehicleInfo(v);
    Busy(false);
    self->bActionAvailable = true;
    co_await Engine::Wait::NextFrame();
}

// Runs the vehicle event first, then updates the name, the thumbnail and the position text. A car
// outside the table keeps the previous name and thumbnail, and a car without an image keeps the
// previous thumbnail.
void CarSelectionAssistant::UpdateVehicleInfo(int vehicle) {
    {
        // Lives only for the inner block, so it covers the event's calls and ends before the texts
        // are updated.
        const GaugeScale::HeldByVehicleEvent held;
        const CallMethods_Pc callMethods;
        callMethods.Call_A_Method(newVechicleEvent);
    }
    const DataRef* data = DataRef::instance.Get();
    const auto* cars = data ? &data->vehicleGlobalData.carParametersList : nullptr;
    if (cars && vehicle >= 0 && vehicle < static_cast<int>(cars->size())) {
        const auto& car = (*cars)[static_cast<std::size_t>(vehicle)];
        if (CurrentText* name = VehicleName.Get()) name->DisplayTextComponent(&name->GetSceneObject(), car.name, false);
        if (!car.img.empty()) thumbnailCar = car.img;
    }
    const int n = CarSelectionManager::instance ? static_cast<int>(CarSelectionManager::instance->vehicleAvailableList.size()) : 0;
    if (CurrentText* count = HowManyVehicleAvailable.Get())
        count->DisplayTextComponent(&count->GetSceneObject(), std::to_string(posInList + 1) + "/" + std::to_string(n), false);
    Engine::Debug::Log("Update Info: ");
}

// --- the race's vehicle list -------------------------------------------------------------

void SelectVehicleList::OnCreate() { CarSelectionManager::RegisterOperations(); }

// `howManyVehicle` is the size of the whole field, players included: 8 with 2 players asks for 6
// computer cars. The candidates are chosen by category alone, so cars the player has not unlocked
// can be drawn.
std::vector<int> SelectVehicleList::listVehicleAI(int howManyVehicle) {
    std::vector<int> result;
    const DataRef* data = DataRef::instance.Get();
    if (!data) return result;
    const int players = Players();
    const int category = GameModeGlobal::instance ? GameModeGlobal::instance->CurrentVehicleCategory : 0;
    std::vector<int> candidates;
    const auto& cars = data->vehicleGlobalData.carParametersList;
    for (int i = 0; i < static_cast<int>(cars.size()); ++i)
        if (cars[static_cast<std::size_t>(i)].vehicleCategory == category) candidates.push_back(i);
    // The players' cars are taken out only when the category holds more cars than there are
    // players, which leaves at least one candidate. In a smaller category the computer may drive
    // the same car as a player.
    if (players > 0 && players < static_cast<int>(candidates.size()) && Choices())
        for (int p = 0; p < players && p < static_cast<int>(Choices()->size()); ++p) {
            auto it = std::find(candidates.begin(), candidates.end(), (*Choices())[static_cast<std::size_t>(p)]);
            if (it != candidates.end()) candidates.erase(it);
        }
    const int need = howManyVehicle - players;
    if (need <= 0) return result;
    // Without this exit the loop below would never end, as an empty round adds nothing to the
    // result.
    if (candidates.empty()) {
        Engine::Debug::LogWarning("Car selection: no computer vehicle of category " + std::to_string(category) +
                                  "; the race has the players only");
        return result;
    }
    // Draws in rounds without repeats: 5 cars from 3 candidates means each of them once, then 2
    // different ones again. No car comes up a second time before all have been drawn once.
    while (static_cast<int>(result.size()) < need) {
        std::vector<int> round = candidates;
        while (!round.empty() && static_cast<int>(result.size()) < need) {
            const int pick = Engine::Random::Range(0, static_cast<int>(round.size()));
            result.push_back(round[static_cast<std::size_t>(pick)]);
            round.erase(round.begin() + pick);
        }
    }
    return result;
}

namespace {
// The players come first, in player order, then the computer cars: choices 3 and 5 with drawn cars
// 1 and 4 give {3, 5, 1, 4} and a count of 4. A player without a choice gets car 0. Without
// GameModeGlobal neither the list nor the count changes.
void Fill(std::vector<int> computer) {
    GameModeGlobal* global = GameModeGlobal::instance.Get();
    if (!global) return;
    global->vehicleIDList.clear();
    const int players = Players();
    for (int p = 1; p <= players; ++p) global->vehicleIDList.push_back(Choices() ? ChoiceOf(p) : 0);
    global->vehicleIDList.insert(global->vehicleIDList.end(), computer.begin(), computer.end());
    // The race holds what was drawn, also when the category gave fewer cars than asked.
    InfoRememberMainMenuSelection::Selection().howManyVehicleInSelectedGameMode = static_cast<int>(global->vehicleIDList.size());
}
} // namespace

void SelectVehicleList::SelectVehicleArcadeTimeTrial() {
    Busy(true);
    const DataRef* data = DataRef::instance.Get();
    if (Mode() == 1) {
        // Mode 1 has no computer cars, so the list holds the players only.
        Fill({});
    } else if (Mode() == 0 && data) {
        int k = data->arcadeModeData.howManyVehicleByRace;
        // The reduction applies to the whole field: 8 less 2 leaves 6 cars, of which 4 are the
        // computer's.
        if (Players() == 2) k -= data->arcadeModeData.removeVehiclesInVersusMode;
        Fill(listVehicleAI(k));
    }
    Busy(false);
}

void SelectVehicleList::SelectVehicleChampionship() {
    Busy(true);
    if (Mode() == 2) Fill(listVehicleAI(ReturnMaxVehicleInChampionshipRace()));
    Busy(false);
}

// One car list is drawn for the whole championship, so it is sized for the largest race. Tracks of
// 6, 8 and 4 cars with 2 removed for two players count as 4, 6 and 2, which gives 6.
int SelectVehicleList::ReturnMaxVehicleInChampionshipRace() {
    const DataRef* data = DataRef::instance.Get();
    if (!data || !GameModeChampionship::instance) return 0;
    const auto& list = data->championshipModeData.listOfChampionship;
    const int s = GameModeChampionship::instance->currentSelection;
    if (s < 0 || s >= static_cast<int>(list.size())) return 0;
    int most = 0;
    bool any = false;
    for (const auto& t : list[static_cast<std::size_t>(s)].listTrackParams) {
        int k = t.howManyVehicleByRace;
        if (Players() == 2) k -= data->championshipModeData.removeVehiclesInVersusMode;
        // The first track's value is taken as it stands, so the starting 0 never competes with a
        // negative count.
        most = any ? std::max(most, k) : k;
        any = true;
    }
    return most;
}

void SelectVehicleList::ClearChampionshipPoints() {
    if (GameModeChampionship::instance) GameModeChampionship::instance->listScore.clear();
}

} // namespace Arcade
