/*
 * Declares the component that saves and loads the progression, the vehicle state it fills, and the
 * operations that turn each part of the record into text and back. The save and load lists name
 * these operations, so a new part needs a pair of them, both registered in RegisterOperations and
 * entered at the same position in the two lists.
 */
#pragma once
// The progression record "PP_<slot>": parts built by the save list's operations, joined by "|",
// and handed back part by part to the load list's operations.
#include <string>
#include <vector>

#include "arcade/menus/core/Data.h"

namespace Arcade {

// Marks the auto-save indicator, whose first child shows while the progression saves.
class CanvasAutoSave : public Engine::Component {
public:
    static Engine::Ref<CanvasAutoSave> instance;
    void OnCreate() override;
    // Static, so the save routine can call it without knowing whether an indicator exists.
    static void Show(bool shown);
};

class LoadSavePlayerProgession : public Engine::Component {
public:
    static Engine::Ref<LoadSavePlayerProgession> instance;
    bool helpBox = true;
    // Selects the record: slot 2 reads and writes "PP_2" with the default SaveName.
    int currentSelectedSlot = 0;
    MethodList methodsListSave;
    MethodList methodsListLoad;
    CallMethods_Pc callMethods;
    std::string SaveName = "PP_";
    // Phase of the running load, kept for B_LoadPlayerProgression between calls.
    int loadInProgress = 0;
    // Set while the save routine runs (the auto-save indicator).
    bool autoSaveShown = false;

    void OnCreate() override;
    bool B_LoadPlayerProgression();
    std::string SaveInfoPlayer() const;
    void SavePlayerProgression();
    std::string RecordName() const { return "PP_" + std::to_string(currentSelectedSlot); }
    static void RegisterOperations();

private:
    Engine::Routine LoadInfoPlayer();
    Engine::Routine SaveRoutine();
};

// Holds the vehicle state of the current player. Init has to run before the lists below can be
// used, and again after another record is loaded.
class InfoVehicle : public Engine::Component {
public:
    struct VehicleListByCategory {
        std::vector<int> vehicleList;
    };
    static Engine::Ref<InfoVehicle> instance;
    std::vector<bool> listVehicleUnlockState;
    int currentVehicleDisplayedInTheGarage = 0;
    std::vector<int> listSelectedVehicles;
    // One entry for each category and a last one for all vehicles; Init sets them to 0.
    std::vector<int> listSelectedVehiclesInCategory;
    // A working copy of the shared table, so unlocking a vehicle here leaves the shared data as it
    // is.
    std::vector<VehicleGlobalData::CarParameters> vehicleParametersInGameList;
    // Holds indices into vehicleParametersInGameList, so the order of that list must not change
    // without rebuilding this one.
    std::vector<VehicleListByCategory> vehicleListByCategory;

    void OnCreate() override { ClaimOrRemove(instance, *this); }
    bool Init(const std::string& sData);
    std::string Save() const;
};

// The part operations of the progression record.
class LoadSavePlayerProgessionAssistant : public Engine::Component {
public:
    // Progress flags of bUpdateCoinsValue, kept here because the step may be called several times.
    bool b_LoadInProgress = false;
    bool b_LoadIsFinished = false;

    std::string SaveCoins();
    bool LoadCoins(const std::string& s);
    std::string sCoinsValue();
    bool bUpdateCoinsValue(const std::string& parms);
    std::string sDayValue();
    bool bUpdateMonthValue(const std::string& s);
    // Writes a fixed text that LoadInfo01 ignores, so this pair carries no player data.
    std::string SaveInfo01() { return "Info_01"; }
    bool LoadInfo01(const std::string&) { return true; }
    std::string SaveVehicleInfo();
    bool LoadVehicleInfo(const std::string& s);
    std::string SaveChampionshipModeInfo();
    bool LoadChampionshipModeInfo(const std::string& s);
    std::string SaveArcadeModeInfo();
    bool LoadArcadeModeInfo(const std::string& s);
    std::string SaveTimeTrialModeInfo();
    bool LoadTimeTrialModeInfo(const std::string& s);
    std::string SaveGlobalModeInfo();
    bool LoadGlobalModeInfo(const std::string& s);
    std::string SaveVehicleCustomization();
    bool LoadVehicleCustomization(const std::string& s);
    static std::string TrueFalse(bool value) { return value ? "T" : "F"; }
};

} // namespace Arcade
