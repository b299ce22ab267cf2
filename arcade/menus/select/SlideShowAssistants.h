#pragma once
// What the selection pages' slide shows show: the tracks of the arcade and time-trial modes, the
// vehicle categories allowed on the chosen track, and the championships; each stores the choice in
// the game-mode state and fills the cards with picture, name, lock and medal.
#include <string>

#include "arcade/menus/core/Data.h"

namespace Arcade {

class SlideShow;
class SlideShowLockInfo;

// The family shared by the three: the card walk and the vehicle check.
class KQAssistantSlideShowBase : public Engine::Component {
public:
    Engine::Ref<SlideShow> slideShow;
    int ListIDVehicleCategory = 0;
    int EntryIDVehicleCategory = 193;

    bool Init();
    bool NewEntry();
    void InfoLockInit();
    int ReturnDiff(int j) const;
    static bool DoesThePlayerOwnedAVehicleInThisCategory(int category);

protected:
    // Calls fill(card identity k, entry e) for every card that shows an entry.
    template <typename F>
    void ForEachShownCard(F&& fill) const;
    std::string CategoryText() const;
    static void SetLockText(SlideShowLockInfo& lock, const std::string& text);
    static void ShowLock(SlideShowLockInfo& lock, bool shown, const std::string* sprite = nullptr);
    void PutSprite(int card, const std::string& sprite) const;
    void PutName(int card, int list, int entry) const;
    SlideShowLockInfo* LockOf(int card) const;
};

class KQAssistantSlideShowArcadeTT : public KQAssistantSlideShowBase {
public:
    std::string sWarning = "Warning";
    std::string sPadlock = "Padlock";

    void OnCreate() override;
    int GetHowManyEntries();
    int GetCurrentSelection();
    void SetCurrentSelection();
    void InitScenName();
    bool GetSprite();
    bool GetName();
    bool GetSlideshowLock();
    bool IsTrackAvailable();
    bool IsCategoryAvailableBtnNext();
    void InitCurrentCategory();
    void UpdateSliderIfBackFromCategory();
    int ReturnTrackIDIfSpecificCategorySelected(int) { return 0; }
    int ReturnStateArcadeID(int d) const;
    int ReturnStateTimeTrialID(int d) const;
    // The track shown at display position d in the current mode; null outside the list.
    const TracksData::trackParams* ReturnTrackParams(int d) const;
    static void RegisterOperations();

private:
    bool TimeTrial() const;
    int TrackID(int d) const;
};

class KQAssistantSlideShowCategory : public KQAssistantSlideShowBase {
public:
    void OnCreate() override;
    int GetHowManyEntries();
    int GetCurrentSelection();
    void SetCurrentSelection();
    void InitScenName() {}
    bool GetSprite();
    bool GetName();
    bool GetSlideshowLock();
    bool IsCategoryAvailableBtnNext();
    void InitCurrentCategory();
};

class KQAssistantSlideShowChampionship : public KQAssistantSlideShowBase {
public:
    void OnCreate() override;
    int GetHowManyEntries();
    int GetCurrentSelection();
    void SetCurrentSelection();
    bool GetSprite();
    bool GetName();
    bool GetSlideshowLock();
    bool GetBestRanking();
    bool IsTrackAvailable();
    void UpdateGarageSelectedCategory();
    int ReturnListChampionshipStateID(int d) const;
    const ChampionshipModeData::_Championship* ReturnChampionshipGlobalParams(int d) const;
};

} // namespace Arcade
