/*
 * Works through the rewards of a finished race as a list of bool steps. RewardSequence starts a
 * routine that calls one step again each frame until it returns true, then moves to the next. The
 * reward steps hand TwoFlagStep their own pair of flags and a function that makes the routine
 * doing the work, such as adding a gift line, playing a sound and updating the wallet or the
 * unlock state. Unlocks change the state in memory only, so a save step placed before them in the
 * list runs without those changes.
 */
#include "arcade/menus/results/RewardAssistant.h"

#include <algorithm>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/SaveManager.h"
#include "arcade/menus/core/StepOperations.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/menus/results/ArcadeResult.h"
#include "arcade/menus/results/ChampionshipResult.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"

namespace Arcade {

void RewardAssistant::RegisterOperations() {
    using R = Engine::MethodRegistry;
    R::Register("RewardSequence", &RewardAssistant::RewardSequence);
    R::Register("ClearRewardSection", &RewardAssistant::ClearRewardSection);
    R::Register("bCoinArcadeReward", &RewardAssistant::bCoinArcadeReward);
    R::Register("bTrackReward", &RewardAssistant::bTrackReward);
    R::Register("bUpdateSave", &RewardAssistant::bUpdateSave);
    R::Register("bCoinTrackChampReward", &RewardAssistant::bCoinTrackChampReward);
    R::Register("bUnlockTrackChampReward", &RewardAssistant::bUnlockTrackChampReward);
    R::Register("bCoinEndChampReward", &RewardAssistant::bCoinEndChampReward);
    R::Register("bUnlockNewChampReward", &RewardAssistant::bUnlockNewChampReward);
}

void RewardAssistant::OnCreate() { RegisterOperations(); }

void RewardAssistant::RewardSequence(const std::string& obj) {
    // Only the page-opening call marks the page busy, yet Sequence clears the mark at its end
    // whatever the argument was.
    if (obj == "OpenPageProcess" && InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = true;
    bIsRewardDone = false;
    StartRoutine(Sequence());
}

Engine::Routine RewardAssistant::Sequence() {
    // A step that returns true at once lets the next one run in the same frame; one that keeps
    // returning false holds up the whole sequence, and bIsRewardDone stays false.
    for (int i = 0; i < static_cast<int>(methodsList.size()); ++i)
        while (!callMethods.Call_One_Bool_Method(methodsList, i)) co_await Engine::Wait::NextFrame();
    bIsRewardDone = true;
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = false;
}

bool RewardAssistant::ClearRewardSection() {
    ClearChildren(grpGifts.Get());
    return true;
}

// The entries used in this class are 0 for coins, 1 for an unlocked track and 2 for an unlocked
// championship, so the order of rewardParamsList matters.
Engine::SceneObject* RewardAssistant::GiftTemplate(int index) const {
    const auto& list = rewardList.rewardParamsList;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return FindTemplateObject(list[static_cast<std::size_t>(index)].giftPrefab);
}

// Without a template the reward is still granted: ShowRuntime and ShowTextId accept the null text,
// and only the announcement is missing.
CurrentText* RewardAssistant::NewGiftLine(const Engine::SceneObject* templ) {
    Engine::SceneObject* line = MakeRow(templ, grpGifts.Get());
    if (!line) {
        Engine::Debug::LogWarning("[RewardAssistant] " + GetSceneObject().Name() + " has no gift template for a reward line");
        return nullptr;
    }
    // Puts the newest line ahead of the earlier ones from position 1 on, while the first child
    // stays in place.
    line->GetTransform().SetSiblingIndex(1);
    return RowText(*line, 1);
}

void RewardAssistant::PlayRewardSound() const { VehicleSide::Get().PlaySfx(rewardList.sfxID, 0.5f); }

int RewardAssistant::ArcadeCoins() {
    const ArcadeResult* page = ArcadeResult::instance.Get();
    const int track = CurrentArcadeTrackId();
    if (!page || !page->HasFinished(0) || !DataRef::instance) return 0;
    const auto& tracks = DataRef::instance->tracksData.listTrackParams;
    if (track < 0 || track >= static_cast<int>(tracks.size())) return 0;
    const auto& coins = tracks[static_cast<std::size_t>(track)].listArcadeCoins;
    // The place indexes the coin list directly: place 0 takes the first amount, and a place beyond
    // the list earns 0.
    const int p = page->FinishingPlace(0);
    return p < static_cast<int>(coins.size()) ? coins[static_cast<std::size_t>(p)] : 0;
}

int RewardAssistant::ChampionshipRank() {
    const GameModeChampionship* champ = GameModeChampionship::instance.Get();
    if (!champ || champ->listScore.empty()) return 0;
    const auto& totals = champ->listScore;
    const int humans = InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    // Humans take the first entries of listScore. With totals 30, 45, 50, 45 and two humans, best
    // is 45, one total is higher, and the rank is 1; the other 45 does not count against it.
    int best = totals[0];
    for (int h = 1; h < humans && h < static_cast<int>(totals.size()); ++h) best = std::max(best, totals[static_cast<std::size_t>(h)]);
    return static_cast<int>(std::count_if(totals.begin(), totals.end(), [best](int t) { return t > best; }));
}

bool RewardAssistant::SaveProgression() {
    SaveManager* store = SaveManager::instance.Get();
    LoadSavePlayerProgession* progression = LoadSavePlayerProgession::instance.Get();
    if (!store || !progression) {
        Engine::Debug::LogError("The progression could not be saved: no save store or progression record");
        return false;
    }
    const std::string name = progression->RecordName();
    if (!store->saveAndReturnTrueAFterSaveProcess(progression->SaveInfoPlayer(), name)) {
        Engine::Debug::LogError("The progression could not be saved as " + name + "; the last saved record is kept");
        return false;
    }
    return true;
}

Engine::Routine RewardAssistant::CoinGift(int n) {
    // Nothing earned ends the routine before any wait, line or sound.
    if (n <= 0) co_return;
    co_await Engine::Wait::Seconds(0.5);
    ShowRuntime(NewGiftLine(GiftTemplate(0)), std::string("+") + std::to_string(n));
    if (InfoCoins::instance) InfoCoins::instance->UpdateCoins(n);
    PlayRewardSound();
    co_await Engine::Wait::Seconds(0.5);
}

bool RewardAssistant::bCoinArcadeReward() {
    return TwoFlagStep(*this, b_CoinInProgress, b_CoinDone, [this] { return CoinGift(ArcadeCoins()); });
}

bool RewardAssistant::bCoinTrackChampReward() {
    return TwoFlagStep(*this, b_CoinTrackChampInProgress, b_CoinTrackChampDone, [this] {
        // The race's winCoinsTrack is paid whatever the finishing place, as no place is looked at
        // here.
        const auto* race = GameModeChampionship::instance ? ChampionshipRace(GameModeChampionship::instance->currentTrackInTheList) : nullptr;
        return CoinGift(race ? race->winCoinsTrack : 0);
    });
}

bool RewardAssistant::bCoinEndChampReward() {
    return TwoFlagStep(*this, b_CoinEndChampInProgress, b_CoinEndChampDone, [this] {
        const ChampionshipResult* page = ChampionshipResult::instance.Get();
        const auto* champ = RunningChampionship();
        int n = 0;
        // Paid only once the championship is finished; before that n stays 0 and CoinGift ends at
        // once. The rank indexes the coin list, so ranks past its end earn nothing.
        if (page && page->isChampionshipFinished && champ) {
            const int rank = ChampionshipRank();
            if (rank < static_cast<int>(champ->listChampionshipCoins.size())) n = champ->listChampionshipCoins[static_cast<std::size_t>(rank)];
        }
        return CoinGift(n);
    });
}

// Only announces: no unlock flag is changed here. The text is fixed rather than a language entry,
// and the sound plays even when there is no line to show.
Engine::Routine RewardAssistant::TrackMessage() {
    Engine::SceneObject* line = MakeRow(objRewardPrefab.Get(), grpGifts.Get());
    if (line) {
        if (line->GetTransform().ChildCount() > 0)
            if (auto* image = line->GetTransform().GetChild(0)->GetSceneObject().GetComponent<Engine::Image>())
                image->SetColor(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        ShowRuntime(RowText(*line, 1), "New Track unlocked");
        line->GetTransform().SetSiblingIndex(1);
    }
    PlayRewardSound();
    co_await Engine::Wait::Seconds(0.5);
}

bool RewardAssistant::bTrackReward() {
    return TwoFlagStep(*this, b_TrackInProgress, b_TrackDone, [this] { return TrackMessage(); });
}

Engine::Routine RewardAssistant::ChampTrackUnlocks() {
    const auto* race = GameModeChampionship::instance ? ChampionshipRace(GameModeChampionship::instance->currentTrackInTheList) : nullptr;
    if (!race) co_return;
    const int t = race->TrackID;
    // True only when the flag changes from false to true. A null list, an id outside it or a track
    // already open gives false, so a repeated race does not announce the same unlock again.
    const auto unlock = [t](std::vector<bool>* flags) {
        if (!flags || t < 0 || t >= static_cast<int>(flags->size()) || (*flags)[static_cast<std::size_t>(t)]) return false;
        (*flags)[static_cast<std::size_t>(t)] = true;
        return true;
    };
    // The two modes are unlocked separately, so one race can add two lines. The switch is tested
    // before unlock because unlock changes the flag and must not run when the switch is off.
    if (race->UnlockTrackOnArcadeMode && unlock(GameModeArcade::instance ? &GameModeArcade::instance->listArcadeTrackState : nullptr)) {
        ShowTextId(NewGiftLine(GiftTemplate(1)), 152, 0);
        PlayRewardSound();
        co_await Engine::Wait::Seconds(0.5);
    }
    if (race->UnlockTrackOnTimeTrialMode &&
        unlock(GameModeTimeTrial::instance ? &GameModeTimeTrial::instance->listTimeTrialTrackState : nullptr)) {
        ShowTextId(NewGiftLine(GiftTemplate(1)), 153, 0);
        PlayRewardSound();
        co_await Engine::Wait::Seconds(0.5);
    }
}

bool RewardAssistant::bUnlockTrackChampReward() {
    return TwoFlagStep(*this, b_TrackChampInProgress, b_TrackChampDone, [this] { return ChampTrackUnlocks(); });
}

Engine::Routine RewardAssistant::ChampUnlock() {
    const ChampionshipResult* page = ChampionshipResult::instance.Get();
    GameModeChampionship* state = GameModeChampionship::instance.Get();
    const auto* champ = RunningChampionship();
    if (!page || !page->isChampionshipFinished || !state || !champ) co_return;
    const int rank = ChampionshipRank();
    const int k = champ->whichChampionshipToUnlock;
    // whichPlayerPosToUnlock is the worst rank that still unlocks: with 2, ranks 0 to 2 pass and
    // rank 3 does not. The state check keeps an open championship from being announced again.
    if (champ->whichPlayerPosToUnlock >= rank && k >= 0 && k < static_cast<int>(state->listChampionshipState.size()) &&
        !state->listChampionshipState[static_cast<std::size_t>(k)]) {
        ShowTextId(NewGiftLine(GiftTemplate(2)), 154, 0);
        state->listChampionshipState[static_cast<std::size_t>(k)] = true;
        PlayRewardSound();
        co_await Engine::Wait::Seconds(0.5);
    }
    const int id = CurrentChampionshipId();
    // Only ranks 0 to 2 are recorded, and a negative stored value counts as no place yet. With 2
    // stored, a rank of 1 replaces it; with 0 stored, nothing does.
    if (rank <= 2 && id >= 0 && id < static_cast<int>(state->listChampionshipPosition.size())) {
        int& best = state->listChampionshipPosition[static_cast<std::size_t>(id)];
        // The best podium place is kept: a later, worse podium does not replace it.
        if (best < 0 || rank < best) best = rank;
    }
}

bool RewardAssistant::bUnlockNewChampReward() {
    return TwoFlagStep(*this, b_UnlockChampInProgress, b_UnlockChampDone, [this] { return ChampUnlock(); });
}

Engine::Routine RewardAssistant::Save() {
    CanvasAutoSave::Show(true);
    // Gives the canvas a frame to appear before SaveProgression, which runs in one go without
    // yielding.
    co_await Engine::Wait::NextFrame();
    lastSaveFailed = !SaveProgression();
    co_await Engine::Wait::Seconds(0.5);
    CanvasAutoSave::Show(false);
}

bool RewardAssistant::bUpdateSave() {
    return TwoFlagStep(*this, b_UpdateSaveInProgress, b_UpdateSaveDone, [this] { return Save(); });
}

} // namespace Arcade
