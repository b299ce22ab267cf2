#pragma once
// Hands out and announces what a race earned (coins, unlocked tracks and championships, the best
// championship place) and saves the progression, running its own reward operations as a method
// list. Each announced reward is a gift line in the page's gift area, with a sound.
#include <string>

#include "arcade/menus/core/Data.h"
#include "engine/tasks/Routine.h"

namespace Arcade {

class CurrentText;

class RewardAssistant : public Engine::Component {
public:
    bool SeeInspector = false;
    // One pair per operation: a zero-coin operation that ends at once must not make the next
    // operation report finished without running.
    bool b_CoinDone = false, b_CoinInProgress = false;                     // arcade coins
    bool b_CoinTrackChampDone = false, b_CoinTrackChampInProgress = false; // championship race coins
    bool b_CoinEndChampDone = false, b_CoinEndChampInProgress = false;     // end-of-championship coins
    bool b_TrackDone = false, b_TrackInProgress = false;                   // track message
    bool b_TrackChampDone = false, b_TrackChampInProgress = false;         // championship race unlocks
    bool b_UpdateSaveDone = false, b_UpdateSaveInProgress = false;
    bool b_UnlockChampDone = false, b_UnlockChampInProgress = false;
    Engine::Ref<Engine::SceneObject> grpGifts;
    Engine::Ref<Engine::SceneObject> objRewardPrefab;
    RewardListData rewardList;
    MethodList methodsList;
    CallMethods_Pc callMethods;
    bool bIsRewardDone = false;
    // Set when the last progression save was refused by the store.
    bool lastSaveFailed = false;

    void OnCreate() override;
    void RewardSequence(const std::string& obj);
    bool ClearRewardSection();

    bool bCoinArcadeReward();
    bool bTrackReward();
    bool bUpdateSave();
    bool bCoinTrackChampReward();
    bool bUnlockTrackChampReward();
    bool bCoinEndChampReward();
    bool bUnlockNewChampReward();

    // The place of the best human in the championship totals: 0 champion, equal totals share.
    static int ChampionshipRank();
    // The arcade coins of the first player's finishing place: none while that car still drives.
    static int ArcadeCoins();
    // Saves "PP_<slot>"; false (and logged) when there is nothing to save with or the store refuses.
    static bool SaveProgression();
    // The gift template of reward entry `index`, null when the list names none.
    Engine::SceneObject* GiftTemplate(int index) const;
    // A gift line from `templ` under the gift area at sibling position 1, its text child 1 returned.
    CurrentText* NewGiftLine(const Engine::SceneObject* templ);
    void PlayRewardSound() const;
    static void RegisterOperations();

private:
    Engine::Routine Sequence();
    Engine::Routine CoinGift(int n);
    Engine::Routine TrackMessage();
    Engine::Routine ChampTrackUnlocks();
    Engine::Routine ChampUnlock();
    Engine::Routine Save();
};

} // namespace Arcade
