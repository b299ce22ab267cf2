#pragma once
// What the player has chosen and earned between the menus and the races, and the interface gate.
// Each is a singleton kept below the persistent root.
#include <string>
#include <vector>

#include "arcade/menus/core/Data.h"

namespace Arcade {

class InfoRememberMainMenuSelection : public Engine::Component {
public:
    static Engine::Ref<InfoRememberMainMenuSelection> instance;
    PlayerMainMenuSelection* playerMainMenuSelection = nullptr;
    // The asset a scene description gives it lives with the component.
    PlayerMainMenuSelection ownSelection;
    void OnCreate() override { ClaimOrRemove(instance, *this); }
    // The live selection; a default one when the scene sets none.
    static PlayerMainMenuSelection& Selection();
};

class GameModeGlobal : public Engine::Component {
public:
    static Engine::Ref<GameModeGlobal> instance;
    std::vector<int> vehicleIDList;
    std::string currentSelectedTrack;
    int lastSelectedMenuPage = 0;
    int CurrentVehicleCategory = 0;
    std::vector<int> categoryAllowedList;
    std::vector<int> vehicleNames;

    void OnCreate() override;
    bool Init(const std::string& sData);
    void GenerateNameList();
    std::string NameOfTheTrackDependingGameMode() const;
    static bool TrueFalse(const std::string& value) { return value == "T"; }
    static void RegisterOperations();
};

// A selector position as a track ID: the custom order applies when the list-order switch is off.
int TrackIdAt(int position, bool useListOrder, const std::vector<int>& customOrder);

class GameModeArcade : public Engine::Component {
public:
    static Engine::Ref<GameModeArcade> instance;
    int currentSelection = 0;
    std::vector<bool> listArcadeTrackState;

    void OnCreate() override { ClaimOrRemove(instance, *this); }
    bool Init(const std::string& sData);
};

class GameModeTimeTrial : public Engine::Component {
public:
    struct leadEntry {
        std::string name;
        int time = 0;
        leadEntry() = default;
        leadEntry(std::string n, int t) : name(std::move(n)), time(t) {}
        bool operator==(const leadEntry&) const = default;
    };
    struct leaderboardByTrack {
        std::vector<leadEntry> listLeadEntry;
    };

    static Engine::Ref<GameModeTimeTrial> instance;
    int currentSelection = 0;
    std::vector<bool> listTimeTrialTrackState;
    std::vector<leaderboardByTrack> listLeaderboardByTrack;

    void OnCreate() override { ClaimOrRemove(instance, *this); }
    bool Init(const std::string& sData);
    // Longest stored name, in bytes: the name wheel writes a few letters; anything longer is damage.
    static constexpr std::size_t MaxStoredNameBytes = 64;
    // One leaderboard per track of the tracks data, read from the record or the tracks' defaults.
    // Entries that are not the game's (a time that is no number, a name far too long) are left out
    // and counted in `damagedEntries`, so the loader can keep the record before it is saved over.
    bool InitLeaderboards(const std::string& sData);
    int damagedEntries = 0;
    std::string SaveLeaderboards() const;
};

class GameModeChampionship : public Engine::Component {
public:
    static Engine::Ref<GameModeChampionship> instance;
    int currentSelection = 0;
    std::vector<bool> listChampionshipState;
    std::vector<int> listChampionshipPosition;
    int currentTrackInTheList = 0;
    std::vector<int> listScore;

    void OnCreate() override { ClaimOrRemove(instance, *this); }
    bool Init(const std::string& sData);
    std::string Save() const;
};

// The championship pages: the next race's track and picture, and the list of the championship's
// races with the current one marked.
class GameModeCSAssistant : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> trackFullSprite; // carries the picture widget
    Engine::Ref<Engine::SceneObject> grpTxt;
    Engine::Ref<Engine::SceneObject> prefabTrackTxt;   // one race line
    Engine::Ref<Engine::SceneObject> txtChampionshipName; // carries the CurrentText

    void OnCreate() override;
    bool InitNextTrackPage();
    bool ResetTrackAndInitChampionship();
    bool InitTexts(int currentChamp);
};

// The interface gate: menus act on input only while the named check state holds.
class InfoPlayerKQ : public Engine::Component {
public:
    struct CheckState {
        std::string s_Name;
        bool b_Use_IsSentenceInProcess = true;
        bool b_IsSentenceInProcess = false;
        bool b_Use_IsPageInProcess = true;
        bool b_IsPageCustomPartInProcess = false;
        bool b_Use_IsAvailableToDoSomething = true;
        bool b_IsAvailableToDoSomething = true;
        bool b_Use_ProcessToDisplayNewPageInProgress = true;
        bool b_ProcessToDisplayNewPageInProgress = false;
    };

    static Engine::Ref<InfoPlayerKQ> instance;
    bool b_IsSentenceInProcess = false;
    bool b_ProcessToDisplayNewPageInProgress = false;
    bool b_IsPageCustomPartInProcess = true;
    bool b_IsAvailableToDoSomething = true;
    std::vector<CheckState> listCheckStates;

    void OnCreate() override { ClaimOrRemove(instance, *this); }
    // A state the scene does not define is the default one: idle and available.
    bool returnCheckState(int whichCheckState) const;
};

} // namespace Arcade
