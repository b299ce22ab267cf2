/*
 * Gives the other code one place to read designer data: DataRef holds the main records by value
 * and is reached through its static instance, which OnCreate claims by way of ClaimOrRemove.
 * Records are tied together by list positions and integer IDs rather than pointers, so the order
 * of a list can matter to code elsewhere. The records hold values without checking them, and
 * GlobalDatas alone adds logic, choosing between its desktop and mobile switches. The text,
 * reward, colour, layer and menu selection records are separate types that DataRef does not hold.
 */
#pragma once
// The framework's data assets: tracks, modes, vehicles, difficulties, texts and global switches, as
// designers fill them. Plain records; the defaults are those of a new asset or element.
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/math/Color.h"

namespace Arcade {

struct TextRef {
    std::string paramName;
    int listID = 0;
    int EntryID = 0;
};

struct TracksData {
    struct leaderboardEntry {
        std::string name;
        int time = 0;
    };
    struct trackParams {
        int selectedListMultiLanguage = 0;
        int NameIDMultiLanguage = 0;
        std::string sceneName;
        std::vector<int> catogoryAllowedList;
        bool isUnlockedArcade = true;
        bool isUnlockedTimeTrial = true;
        int aIDifficulty = 0;
        std::string trackSprite;
        std::string fullScreenSprite;
        std::vector<leaderboardEntry> listLeadeboardEntries;
        std::vector<int> listArcadeCoins;
        std::vector<int> listTimeTrialCoins;
        // A new track already has these two entries. Code that fills the list by appending has to
        // clear it first, or its first text lands at position 2.
        std::vector<TextRef> listTexts{{"Unlock Text", 0, 112}, {"Comment", 0, 2}};
    };
    std::vector<trackParams> listTrackParams;
    std::vector<float> listCoinMultiplier;
    // These lists start filled, while the lists of the same names inside trackParams start empty.
    // Appending to this one adds a ninth value after the 50.
    std::vector<int> listArcadeCoins{1500, 1000, 750, 500, 250, 125, 75, 50};
    std::vector<int> listTimeTrialCoins{1500, 1000, 750};
};

struct ArcadeModeData {
    bool bDisplayTrackUsingTrackListOrder = true;
    std::vector<int> customTrackList;
    int howManyVehicleByRace = 8;
    bool winCoinsAfterRace = true;
    int removeVehiclesInVersusMode = 2;
};

struct TimeTrialModeData {
    bool bDisplayTrackUsingTrackListOrder = true;
    std::vector<int> customTrackList;
    bool winCoinsAfterRace = true;
};

struct ChampionshipModeData {
    struct TrackParams {
        int TrackID = 0;
        int AI_Difficulty = 0;
        int howManyVehicleByRace = 8;
        bool UnlockTrackOnArcadeMode = true;
        bool UnlockTrackOnTimeTrialMode = true;
        // The entries carry a mutable cache of their resolved target, so running the list can
        // change it even through a const reference, and copying the record copies that cache as
        // well.
        MethodList methodsCallWhenRaceIsFinished;
        int winCoinsTrack = 1000;
    };
    struct _Championship {
        // Three entries here against two for a track, so the same position means different things:
        // "Comment" is at 2 here and at 1 there.
        std::vector<TextRef> listTexts{{"Championship Name", 0, 0}, {"Unlock Text", 0, 0}, {"Comment", 0, 0}};
        std::vector<TrackParams> listTrackParams;
        std::string championshipIcon;
        bool Unlock = true;
        bool bUnlockANewChampionship = true;
        int whichChampionshipToUnlock = 0;
        int whichPlayerPosToUnlock = 0;
        int whichVehicleCatogoryAllowed = 0;
        MethodList methodsCallWhenChampionshipIsFinished;
        bool winCoinsChampionship = true;
        std::vector<int> listChampionshipCoins;
    };
    std::vector<int> pointsWinDependingFinalPosition;
    std::vector<_Championship> listOfChampionship;
    bool bDisplayChampionshipUsingListOrder = true;
    std::vector<int> customChampionshipList;
    std::vector<int> listEndChampionshipCoins{20000, 17500, 15000, 11000, 9000, 7000, 5000, 2000};
    int removeVehiclesInVersusMode = 2;
};

struct DifficultyManagerData {
    struct AICarParams {
        float speedOffset = 0.0f;
        float aggressiveness = 1.0f;
        float chooseBestAltPath = 100.0f;
        float aiBooster = 100.0f;
    };
    struct DiffifultyParams {
        std::string name = "Difficulty Name";
        std::vector<AICarParams> aICarParams;
        int folderTxt = 0;
        int idTxt = 0;
        float forceAppliedOffset = 0.0f;
        float globalSpeedOffset = 0.0f;
        float chaseForceAppliedOffset = 0.0f;
        float chaseSpeedOffset = 0.0f;
    };
    // This count and the length of each aICarParams list are separate values; changing one does
    // not resize the other. A new difficulty starts with an empty list.
    int howManyCarAI = 8;
    std::vector<DiffifultyParams> difficultyParamsList;
};

struct VehicleGlobalData {
    struct CarParameters {
        std::string name = "TD-352";
        bool bShow = true;
        // The key that InfoVehicleCustomization::Build hands to templateOf. While it is empty the
        // lookup is skipped, and the sections already listed for the vehicle are used.
        std::string Prefab;
        std::string img;
        int vehicleCategory = 0;
        float speed = 0.0f;
        int damageResistance = 0;
        float boosterPower = 0.0f;
        float boosterDuration = 0.0f;
        float boosterCooldown = 0.0f;
        float coinMultiplier = 1.0f;
        int cost = 10000;
        bool isUnlocked = false;
        // The values ending in AI are stored apart from those above and nothing here derives one
        // from the other, so a change to speed leaves speedAI as it was.
        float speedAI = 0.0f;
        int damageResistanceAI = 0;
        float boosterPowerAI = 0.0f;
        float boosterDurationAI = 0.0f;
        float boosterCooldownAI = 0.0f;
        float prefabScaleMultiplierInMenu = 1.0f;
        float offsetselectionCamP1RotationZInMenu = 0.0f;
    };
    struct VehicleCategoryParams {
        std::string Name = "Category 0";
        int ListID = 0;
        int EntryID = 0;
        std::string sprite;
    };
    // The position in this list is the vehicle's ID. The customisation store and its saved text
    // follow the same order, so inserting a vehicle at the front would give it the choices saved
    // for the old vehicle 0, and each later one those of its successor. Adding at the end keeps
    // the existing matches.
    std::vector<CarParameters> carParametersList;
    int currentVehicleDisplayedInTheGarage = 0;
    bool OrderUsingCustomList = false;
    std::vector<int> customList;
    std::vector<VehicleCategoryParams> VehicleCategoryParamsList;
    std::vector<TextRef> playerNamesList;
    std::vector<TextRef> aiNamesList;
    bool aiNameRandom = true;
    std::vector<int> gameModeThatWaitVehicleRefInitList;
};

struct GlobalDatas {
    int selectedPlatform = 0; // 0 desktop and others, 1 mobile
    bool b_MobileUIEnterSelect = false;
    bool b_MobilePageInitSetSelected = false;
    bool b_MobilePageInSetSelected = false;
    bool b_MobilePageOutSetSelected = false;
    bool b_DesktopOtherUIEnterSelect = false;
    bool b_DesktopOtherPageInitSetSelected = false;
    bool b_DesktopOtherPageInSetSelected = false;
    bool b_DesktopOtherPageOutSetSelected = false;
    int mainMenuScenesInBuildID = 1;

    // A new record answers false to this and the three queries below, since the platform starts at
    // 0 and the desktop switches start off.
    bool returnButtonNavigationAllowed() const { return Pick(b_DesktopOtherUIEnterSelect, b_MobileUIEnterSelect); }
    bool returnPageInitSetSelectedButtonAllowed() const {
        return Pick(b_DesktopOtherPageInitSetSelected, b_MobilePageInitSetSelected);
    }
    bool returnPageInSetSelectedButtonAllowed() const {
        return Pick(b_DesktopOtherPageInSetSelected, b_MobilePageInSetSelected);
    }
    bool returnPageOutSetSelectedButtonAllowed() const {
        return Pick(b_DesktopOtherPageOutSetSelected, b_MobilePageOutSetSelected);
    }

private:
    // Any platform other than 0 or 1 gets true whatever the switches say: with selectedPlatform at
    // 2 and both arguments false, the result is still true.
    bool Pick(bool desktop, bool mobile) const {
        return selectedPlatform == 0 ? desktop : selectedPlatform == 1 ? mobile : true;
    }
};

struct TextDatas {
    struct cTexts {
        std::vector<std::string> multiLanguage;
    };
    // Strings sit three levels down: a TextDatas in textDatasList, a cTexts in this list, then a
    // string in multiLanguage. All three start empty, so each position needs its own range check.
    std::vector<cTexts> TextsList;
};

struct globalTextDatas {
    std::vector<TextDatas> textDatasList;
};

// The rewards a result page can hand out, and the sound played with one.
struct RewardListData {
    struct RewardParams {
        std::string name;
        std::string img;
        std::string giftPrefab; // the gift's object template
    };
    std::vector<RewardParams> rewardParamsList;
    int sfxID = 1;
};

// One colour per vehicle, in vehicle order, for the minimap and the flags.
struct VehicleUIColorsDatas {
    // Starts empty and is not resized with carParametersList, so reordering or adding vehicles
    // there means making the same change here.
    std::vector<Engine::Color> listVehicleUIColorsDatas;
};

// Named collision layers: components turn a layer choice (an index) into a layer number here.
struct LayersListData {
    struct LayerInfo {
        std::string name;
        int layerID = 0;
    };
    // The index and the layer number are different things: if the first entry has layerID 9,
    // choice 0 stands for layer 9. Reordering the entries changes what stored choices mean.
    std::vector<LayerInfo> listLayerInfo;
};

// The live menu selection (kept as an asset, not saved: each run starts from its set values).
struct PlayerMainMenuSelection {
    int HowManyPlayer = 1;
    int currentGameMode = 0;
    int howManyVehicleInSelectedGameMode = 0;
    int currentDifficulty = 0;
    int vehicleMode3 = 0;
};

// The scene's holder of the main assets; the assets themselves are owned by the scene content.
class DataRef : public Engine::Component {
public:
    // Stays empty until a DataRef has run OnCreate, so users test it first, as
    // InfoVehicleCustomization::Build does.
    static Engine::Ref<DataRef> instance;

    // Despite its name this is the whole GlobalDatas record, with the platform and the selection
    // switches; the scene number is its field mainMenuScenesInBuildID.
    GlobalDatas mainMenuBuildInSceneID;
    VehicleGlobalData vehicleGlobalData;
    DifficultyManagerData difficultyManagerData;
    TracksData tracksData;
    ArcadeModeData arcadeModeData;
    ChampionshipModeData championshipModeData;
    TimeTrialModeData timeTrialModeData;

    void OnCreate() override;
};

// A singleton's creation: the first becomes `instance`; a later one removes its own object.
template <typename T>
bool ClaimOrRemove(Engine::Ref<T>& instance, T& self) {
    // The claim depends on creation order: whichever object gets here first while the reference is
    // empty is kept, and nothing compares their contents.
    if (!instance) {
        instance = Engine::Ref<T>(&self);
        return true;
    }
    // Destroys the whole scene object, so other components on it go too. The test against self
    // spares the holder when it calls a second time.
    if (instance.Get() != &self) Engine::Object::Destroy(&self.GetSceneObject());
    // False covers both a removed duplicate and the holder calling again, so it does not by itself
    // mean that self is being destroyed.
    return false;
}

} // namespace Arcade
