/*
 * Saves and loads the player's progression as one text record. Saving calls each operation of the
 * save list and joins the results; loading splits the record and passes the parts to the load list
 * until it reports that it is done. The operations are registered by name and mostly forward to
 * the live component that owns the data, such as InfoVehicle or InfoCoins. While a save runs, the
 * menu gate on InfoPlayerKQ is closed and the auto-save indicator shows.
 */
#include "arcade/menus/core/Progression.h"

#include <chrono>

#include "arcade/menus/core/Customization.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/Records.h"
#include "arcade/menus/core/SaveManager.h"
#include "arcade/menus/core/StepOperations.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<LoadSavePlayerProgession> LoadSavePlayerProgession::instance;
Engine::Ref<CanvasAutoSave> CanvasAutoSave::instance;
Engine::Ref<InfoVehicle> InfoVehicle::instance;

// Method lists reach these operations through the registered strings, so renaming a string here
// breaks the lists that use it, while renaming only the C++ method does not.
void LoadSavePlayerProgession::RegisterOperations() {
    using R = Engine::MethodRegistry;
    using A = LoadSavePlayerProgessionAssistant;
    R::Register("B_LoadPlayerProgression", &LoadSavePlayerProgession::B_LoadPlayerProgression);
    R::Register("SavePlayerProgression", &LoadSavePlayerProgession::SavePlayerProgression);
    R::Register("Init", &InfoVehicle::Init);
    R::Register("SaveCoins", &A::SaveCoins);
    R::Register("LoadCoins", &A::LoadCoins);
    R::Register("sCoinsValue", &A::sCoinsValue);
    R::Register("bUpdateCoinsValue", &A::bUpdateCoinsValue);
    R::Register("sDayValue", &A::sDayValue);
    R::Register("bUpdateMonthValue", &A::bUpdateMonthValue);
    R::Register("SaveInfo01", &A::SaveInfo01);
    R::Register("LoadInfo01", &A::LoadInfo01);
    R::Register("SaveVehicleInfo", &A::SaveVehicleInfo);
    R::Register("LoadVehicleInfo", &A::LoadVehicleInfo);
    R::Register("SaveChampionshipModeInfo", &A::SaveChampionshipModeInfo);
    R::Register("LoadChampionshipModeInfo", &A::LoadChampionshipModeInfo);
    R::Register("SaveArcadeModeInfo", &A::SaveArcadeModeInfo);
    R::Register("LoadArcadeModeInfo", &A::LoadArcadeModeInfo);
    R::Register("SaveTimeTrialModeInfo", &A::SaveTimeTrialModeInfo);
    R::Register("LoadTimeTrialModeInfo", &A::LoadTimeTrialModeInfo);
    R::Register("SaveGlobalModeInfo", &A::SaveGlobalModeInfo);
    R::Register("LoadGlobalModeInfo", &A::LoadGlobalModeInfo);
    R::Register("SaveVehicleCustomization", &A::SaveVehicleCustomization);
    R::Register("LoadVehicleCustomization", &A::LoadVehicleCustomization);
}

// Registration comes before the instance claim and so takes place whatever the claim decides. The
// operations of GameModeGlobal and InfoCoins are registered here too.
void LoadSavePlayerProgession::OnCreate() {
    RegisterOperations();
    GameModeGlobal::RegisterOperations();
    InfoCoins::RegisterOperations();
    ClaimOrRemove(instance, *this);
}

// The phase is kept in loadInProgress between calls, so the load can span frames while the caller
// gets a plain bool back each time.
bool LoadSavePlayerProgession::B_LoadPlayerProgression() {
    return ThreePhaseStep(*this, loadInProgress, [this] { return LoadInfoPlayer(); });
}

// Parts carry no name or number: their meaning comes from their order alone, so the load list has
// to follow the order of the save list. Inserting an entry in the middle shifts the parts of
// records already saved.
Engine::Routine LoadSavePlayerProgession::LoadInfoPlayer() {
    SaveManager* store = SaveManager::instance.Get();
    // Without a save manager the text is empty, which is handled like a first start.
    const std::string text = store ? store->LoadDAT(SaveName + std::to_string(currentSelectedSlot)) : std::string();
    // A first start hands every part "", so each loads its defaults.
    std::vector<std::string> parts =
        text.empty() ? std::vector<std::string>(methodsListLoad.size()) : Records::Split(text, '|');
    while (!callMethods.Call_A_Method_LoadInfoPlayer(methodsListLoad, parts)) co_await Engine::Wait::NextFrame();
    co_await Engine::Wait::NextFrame();
}

// Every part is followed by "|", the last one included: parts "A" and "B" give "A|B|". A part must
// not contain "|" itself, or the load would cut it in two.
std::string LoadSavePlayerProgession::SaveInfoPlayer() const {
    std::string record;
    for (std::size_t i = 0; i < methodsListSave.size(); ++i)
        record += callMethods.Call_One_String_Method(methodsListSave, static_cast<int>(i), "") + "|";
    return record;
}

// Returns without waiting for the routine to end; autoSaveShown tells whether it is still running.
void LoadSavePlayerProgession::SavePlayerProgression() { StartRoutine(SaveRoutine()); }

void CanvasAutoSave::OnCreate() { ClaimOrRemove(instance, *this); }

// Does nothing when there is no indicator or it has no child, so saving works in scenes without
// one.
void CanvasAutoSave::Show(bool shown) {
    CanvasAutoSave* canvas = instance.Get();
    if (!canvas || canvas->GetTransform().ChildCount() < 1) return;
    canvas->GetTransform().GetChild(0)->GetSceneObject().SetActive(shown);
}

// The gate is closed first and reopened near the end, so the menu counts as busy for the whole
// save.
Engine::Routine LoadSavePlayerProgession::SaveRoutine() {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsAvailableToDoSomething = false;
    autoSaveShown = true;
    CanvasAutoSave::Show(true);
    if (SaveManager* store = SaveManager::instance.Get()) {
        // A failed save is only logged. The routine carries on, because leaving here would keep
        // the gate closed and the indicator on.
        if (!store->saveAndReturnTrueAFterSaveProcess(SaveInfoPlayer(), RecordName()))
            Engine::Debug::LogError("The progression could not be saved; the last saved record is kept");
    }
    // The save call has already returned by now; the half second keeps the indicator visible long
    // enough to be seen.
    co_await Engine::Wait::Seconds(0.5);
    autoSaveShown = false;
    CanvasAutoSave::Show(false);
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsAvailableToDoSomething = true;
    co_await Engine::Wait::NextFrame();
}

namespace {
const VehicleGlobalData* Vehicles() { return DataRef::instance ? &DataRef::instance->vehicleGlobalData : nullptr; }
} // namespace

// Rebuilds the vehicle state from the shared table and then lays the saved flags over it. The text
// holds a count, that many unlock flags, a second count and that many show flags, all separated by
// "_". An empty text leaves the flags as the table has them.
bool InfoVehicle::Init(const std::string& sData) {
    // A second load replaces what the first one filled.
    vehicleParametersInGameList.clear();
    listSelectedVehiclesInCategory.clear();
    vehicleListByCategory.clear();
    const VehicleGlobalData* data = Vehicles();
    if (data) vehicleParametersInGameList = data->carParametersList;
    const std::size_t categories = data ? data->VehicleCategoryParamsList.size() : 0;
    // One slot more than there are categories: the extra last one stands for all vehicles
    // together.
    listSelectedVehiclesInCategory.assign(categories + 1, 0);
    vehicleListByCategory.assign(categories + 1, VehicleListByCategory{});
    if (!sData.empty()) {
        Records::Reader reader(Records::Split(sData, '_'));
        const int n = reader.NextCount();
        // All n flags are read even when the table now has fewer vehicles, since the reader must
        // move past them to reach the second count. With 5 saved flags and 3 vehicles, the last 2
        // are read and ignored.
        for (int i = 0; i < n; ++i) {
            const bool unlocked = Records::TrueFalse(reader.Next());
            if (static_cast<std::size_t>(i) < vehicleParametersInGameList.size())
                vehicleParametersInGameList[static_cast<std::size_t>(i)].isUnlocked = unlocked;
        }
        const int m = reader.NextCount();
        // Vehicles beyond the saved count keep the value from the table.
        for (int k = 0; k < m; ++k) {
            const std::string part = reader.Next();
            Engine::Debug::Log(std::to_string(k) + ": " + part);
            if (static_cast<std::size_t>(k) < vehicleParametersInGameList.size())
                vehicleParametersInGameList[static_cast<std::size_t>(k)].bShow = Records::TrueFalse(part);
        }
    }
    for (std::size_t v = 0; v < vehicleParametersInGameList.size(); ++v) {
        const int c = vehicleParametersInGameList[v].vehicleCategory;
        // With 3 categories, vehicle 4 of category 1 goes into lists 1 and 3. A vehicle whose
        // category is out of range appears in the last list only.
        if (c >= 0 && static_cast<std::size_t>(c) < categories)
            vehicleListByCategory[static_cast<std::size_t>(c)].vehicleList.push_back(static_cast<int>(v));
        vehicleListByCategory.back().vehicleList.push_back(static_cast<int>(v));
    }
    return true;
}

// Writes the layout that Init reads. Two vehicles with unlock flags a, b and show flags c, d give
// "2_a_b_2_c_d"; the count is repeated because Init reads one before each group.
std::string InfoVehicle::Save() const {
    std::vector<std::string> f{std::to_string(vehicleParametersInGameList.size())};
    for (const auto& v : vehicleParametersInGameList) f.push_back(Records::TrueFalse(v.isUnlocked));
    f.push_back(std::to_string(vehicleParametersInGameList.size()));
    for (const auto& v : vehicleParametersInGameList) f.push_back(Records::TrueFalse(v.bShow));
    return Records::Join(f, '_');
}

std::string LoadSavePlayerProgessionAssistant::SaveCoins() {
    return InfoCoins::instance ? InfoCoins::instance->SaveCoins() : std::string();
}
// Without an InfoCoins instance the text is dropped and the part still counts as loaded, so a
// missing component does not hold up the load. The other loaders that forward to an instance do
// the same.
bool LoadSavePlayerProgessionAssistant::LoadCoins(const std::string& s) {
    if (InfoCoins::instance) InfoCoins::instance->InitCoins(s);
    return true;
}
std::string LoadSavePlayerProgessionAssistant::sCoinsValue() { return SaveCoins(); }

// Ignores its text. The routine handed to TwoFlagStep ends at once, so nothing is changed beyond
// the progress flags.
bool LoadSavePlayerProgessionAssistant::bUpdateCoinsValue(const std::string&) {
    return TwoFlagStep(*this, b_LoadInProgress, b_LoadIsFinished, []() -> Engine::Routine { co_return; });
}

// Returns the month, not the day: a number from 1 to 12 without a leading zero, so March gives
// "3". The date is taken in UTC and can differ from the local one around the turn of a month.
std::string LoadSavePlayerProgessionAssistant::sDayValue() {
    const auto now = std::chrono::system_clock::now();
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(now)};
    return std::to_string(static_cast<unsigned>(date.month()));
}
// Only logs the saved month and changes no state. A month has at most two characters, so a longer
// text is something else and is logged through Records::Quoted.
bool LoadSavePlayerProgessionAssistant::bUpdateMonthValue(const std::string& s) {
    Engine::Debug::Log("Month saved: " + (s.empty() ? std::string("None") : s.size() <= 2 ? s : Records::Quoted(s)));
    return true;
}
std::string LoadSavePlayerProgessionAssistant::SaveVehicleInfo() {
    return InfoVehicle::instance ? InfoVehicle::instance->Save() : std::string();
}
bool LoadSavePlayerProgessionAssistant::LoadVehicleInfo(const std::string& s) {
    if (InfoVehicle::instance) InfoVehicle::instance->Init(s);
    return true;
}
std::string LoadSavePlayerProgessionAssistant::SaveChampionshipModeInfo() {
    return GameModeChampionship::instance ? GameModeChampionship::instance->Save() : std::string();
}
bool LoadSavePlayerProgessionAssistant::LoadChampionshipModeInfo(const std::string& s) {
    if (GameModeChampionship::instance) GameModeChampionship::instance->Init(s);
    return true;
}
namespace {
// Joins the flags in list order without a leading count, unlike InfoVehicle::Save.
std::string Flags(const std::vector<bool>& flags) {
    std::vector<std::string> f;
    for (bool b : flags) f.push_back(Records::TrueFalse(b));
    return Records::Join(f, '_');
}
} // namespace
std::string LoadSavePlayerProgessionAssistant::SaveArcadeModeInfo() {
    return GameModeArcade::instance ? Flags(GameModeArcade::instance->listArcadeTrackState) : std::string();
}
bool LoadSavePlayerProgessionAssistant::LoadArcadeModeInfo(const std::string& s) {
    if (GameModeArcade::instance) GameModeArcade::instance->Init(s);
    return true;
}
std::string LoadSavePlayerProgessionAssistant::SaveTimeTrialModeInfo() {
    return GameModeTimeTrial::instance ? Flags(GameModeTimeTrial::instance->listTimeTrialTrackState) : std::string();
}
bool LoadSavePlayerProgessionAssistant::LoadTimeTrialModeInfo(const std::string& s) {
    if (GameModeTimeTrial::instance) GameModeTimeTrial::instance->Init(s);
    return true;
}
// Stores the ids in the order of vehicleIDList.
std::string LoadSavePlayerProgessionAssistant::SaveGlobalModeInfo() {
    if (!GameModeGlobal::instance) return {};
    std::vector<std::string> f;
    for (int id : GameModeGlobal::instance->vehicleIDList) f.push_back(std::to_string(id));
    return Records::Join(f, '_');
}
bool LoadSavePlayerProgessionAssistant::LoadGlobalModeInfo(const std::string& s) {
    if (GameModeGlobal::instance) GameModeGlobal::instance->Init(s);
    return true;
}

} // namespace Arcade

namespace Arcade {

// An empty result still takes up its place in the record: parts "A", "" and "B" give "A||B|", so
// the parts after it do not shift.
std::string LoadSavePlayerProgessionAssistant::SaveVehicleCustomization() {
    return InfoVehicleCustomization::instance ? InfoVehicleCustomization::instance->Save() : std::string();
}

bool LoadSavePlayerProgessionAssistant::LoadVehicleCustomization(const std::string& s) {
    if (InfoVehicleCustomization::instance) InfoVehicleCustomization::instance->Init(s);
    return true;
}

} // namespace Arcade
