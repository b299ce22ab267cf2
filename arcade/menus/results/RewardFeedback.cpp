/*
 * Shows race results and rewards as animated gifts on a result page and switches scene groups
 * around them. The gift operations start a routine in which PlayGift copies a template, passes a
 * coin amount on, waits until the copy reports its animation done and destroys it. A gift's own
 * Anim scales it, waits for its sound and may leave reminder copies under tagged places. The
 * operations share one page-busy flag and end in Done, which runs onFeedbackDone so that further
 * work can follow.
 */
#include "arcade/menus/results/RewardFeedback.h"

#include <algorithm>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/results/Leaderboard.h"
#include "arcade/menus/results/ResultRows.h"
#include "arcade/menus/results/RewardAssistant.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/hud/RaceInterface.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/AudioSource.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

std::function<Engine::SceneObject*()> RewardFeedback::minimapObject;

namespace {

// A plain on/off flag, not a counter: one call with false clears it, however often it was raised.
void SetBusy(bool busy) {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = busy;
}

// The position counts from 0 and the caller adds 1 for display. A vehicle without a record also
// gives 0 and is thus shown as 1.
int RacePosOf(int v) {
    if (v < 0 || v >= RaceRecords()) return 0;
    return LapCounterAndPosition::instance->posList[static_cast<std::size_t>(v)].RacePos;
}

} // namespace

IRewardFeedback* FeedbackOf(Engine::SceneObject& obj) { return obj.GetComponentInChildren<GiftBase>(true); }

void GrpPodiumTag::Start() {
    if (!disableOnStart) return;
    for (auto* group : {grp_Camera.Get(), grp3DModels.Get()})
        if (group && group->ActiveSelf()) group->SetActive(false);
}

void GiftBase::AnimProcess() {
    // Stops a run still in progress so that two animations never set the same scale at once.
    StopAllRoutines();
    StartRoutine(Anim());
}

// The targets come by value because callers pass a temporary list that is gone before the routine
// is awaited; a reference would dangle while it runs.
Engine::Routine GiftBase::ScaleAnimation(std::vector<Engine::Ref<Engine::Transform>> targets) {
    for (auto& t : targets)
        if (t) t->SetLocalScale(ScaleStart);
    float f = 0.0f;
    do {
        // f serves both as progress and as the step for MoveTowards, so the movement speeds up.
        // With a ScaleDuration of 1 and frames of 0.1 s the steps are 0.1, 0.2, 0.3 and 0.4, which
        // covers a distance of 1 in four frames; the loop still runs until f reaches 1. A duration
        // of 0 or less gives f = 1 and a single pass.
        f += ScaleDuration > 0.0f ? Engine::Time::deltaTime() / ScaleDuration : 1.0f;
        for (auto& t : targets)
            if (t) t->SetLocalScale(Engine::Vector3::MoveTowards(t->LocalScale(), ScaleEnd, f));
        co_await Engine::Wait::NextFrame();
    } while (f < 1.0f);
}

Engine::Routine GiftBase::WaitForSound() {
    if (!aSource) co_return;
    Engine::Ref<Engine::AudioSource> source = aSource;
    // Captures its own reference and stops waiting when the source is gone, so a destroyed sound
    // cannot block the gift.
    co_await Engine::Wait::Until([source] { return !source || !source->IsPlaying(); });
}

// Each tag with the wanted id gets its own copy, parented to the tag and not to the gift, so it
// outlives the gift. With a negative coins value no amount is passed on to the copy.
void GiftBase::LeaveReminders(int tagId, int coins) {
    const Engine::SceneObject* reminder = objReminderReward.Get();
    if (!reminder) return;
    for (GiftPositonTag* tag : Engine::Object::FindAllInScene<GiftPositonTag>(true)) {
        if (tag->id != tagId) continue;
        Engine::SceneObject& copy = Engine::Object::Instantiate(*reminder, &tag->GetTransform());
        copy.SetActive(true);
        if (coins >= 0)
            if (IRewardFeedback* fb = FeedbackOf(copy)) fb->UpdateCoin(coins);
    }
}

Engine::Routine GiftBestScoreTT::Anim() {
    Engine::Routine scale = ScaleAnimation({Engine::Ref<Engine::Transform>(&GetTransform())});
    co_await std::move(scale);
    Engine::Routine sound = WaitForSound();
    co_await std::move(sound);
    // Left before IsProcessDone is set: PlayGift destroys a gift that reports done, so what it
    // leaves behind has to exist by then.
    LeaveReminders(1);
    co_await Engine::Wait::EndOfFrame();
    IsProcessDone = true;
    co_await Engine::Wait::NextFrame();
}

Engine::Routine GiftTimeTT::Anim() {
    Engine::Debug::Log("Anim Starts");
    ShowRuntime(RowText(GetSceneObject(), 1), FormatRaceTime(VehicleTimeMs(0)));
    Engine::Routine scale = ScaleAnimation({Engine::Ref<Engine::Transform>(&GetTransform())});
    co_await std::move(scale);
    Engine::Routine sound = WaitForSound();
    co_await std::move(sound);
    LeaveReminders(0);
    co_await Engine::Wait::EndOfFrame();
    Engine::Debug::Log("Anim ended");
    IsProcessDone = true;
    co_await Engine::Wait::NextFrame();
}

void GiftCoinsTT::UpdateCoin(int value) {
    Engine::Debug::Log(std::string("howManyCoins: ") + std::to_string(value));
    howManyCoins = value;
}

Engine::Routine GiftCoinsTT::Anim() {
    GetTransform().SetLocalScale(ScaleStart);
    if (Engine::SceneObject* ui = grp_UI.Get()) ui->SetActive(false);
    // A value of -1 means that no amount has arrived yet. The gift stays hidden until UpdateCoin
    // is called, so it does not matter whether that happens before or after the animation starts.
    // PlayGift passes on only amounts above 0, so a coin gift must not be started with 0.
    co_await Engine::Wait::Until([this] { return howManyCoins != -1; });
    // Kept in a local so that the text and the reminder show the same amount even if UpdateCoin is
    // called again.
    const int n = howManyCoins;
    if (CurrentText* t = txtCoin.Get()) t->DisplayTextComponent(&t->GetSceneObject(), std::string("+") + std::to_string(n), false);
    if (Engine::SceneObject* ui = grp_UI.Get()) ui->SetActive(true);
    Engine::Routine scale = ScaleAnimation({Engine::Ref<Engine::Transform>(&GetTransform())});
    co_await std::move(scale);
    Engine::Routine sound = WaitForSound();
    co_await std::move(sound);
    LeaveReminders(2, n);
    co_await Engine::Wait::EndOfFrame();
    IsProcessDone = true;
    co_await Engine::Wait::NextFrame();
}

Engine::Routine GiftPlayerPosition::Anim() {
    const int h = InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    // Only one or two players have a layout here; other counts are marked done at once, with
    // nothing scaled or written.
    if (h != 1 && h != 2) {
        IsProcessDone = true;
        co_return;
    }
    std::vector<Engine::Ref<Engine::Transform>> shown;
    for (int p = 0; p < h; ++p) {
        Engine::SceneObject* obj = p < static_cast<int>(playersList.size()) ? playersList[static_cast<std::size_t>(p)].Get() : nullptr;
        if (obj) {
            obj->GetTransform().SetLocalScale(ScaleStart);
            shown.emplace_back(&obj->GetTransform());
        }
        if (p < static_cast<int>(textPosList.size()))
            ShowRuntime(textPosList[static_cast<std::size_t>(p)].Get(), std::to_string(RacePosOf(p) + 1));
    }
    if (h == 1 && playersList.size() > 1 && playersList[1])
        if (Engine::Transform* parent = playersList[1]->GetTransform().Parent()) parent->GetSceneObject().SetActive(false);
    Engine::Routine scale = ScaleAnimation(shown);
    co_await std::move(scale);
    Engine::Routine sound = WaitForSound();
    co_await std::move(sound);
    IsProcessDone = true;
    co_await Engine::Wait::NextFrame();
}

void RewardFeedback::RegisterOperations() {
    using R = Engine::MethodRegistry;
    using F = RewardFeedback;
    R::Register("BestScoreFeedback", &F::BestScoreFeedback);
    R::Register("TimeTrialAddCoinToTheWallet", &F::TimeTrialAddCoinToTheWallet);
    R::Register("ArcadeAddCoinToTheWallet", &F::ArcadeAddCoinToTheWallet);
    R::Register("RaceTime", &F::RaceTime);
    R::Register("ArcadePlayersRacePosition", &F::ArcadePlayersRacePosition);
    R::Register("Podium", &F::Podium);
    R::Register("WaitBeforDoingSomething", &F::WaitBeforDoingSomething);
    R::Register("PodiumGroupState", &F::PodiumGroupState);
    R::Register("PodiumGroupCameraState", &F::PodiumGroupCameraState);
    R::Register("CanvasInGameState", &F::CanvasInGameState);
    R::Register("CanvasMinimapState", &F::CanvasMinimapState);
}

void RewardFeedback::OnCreate() { RegisterOperations(); }

// Operations clear the busy flag before calling this, so the methods in onFeedbackDone start with
// the page free and may raise the flag again.
void RewardFeedback::Done() { CallMethods_Pc().Call_A_Method(onFeedbackDone); }

int RewardFeedback::ReturnCurrentTrackID() { return CurrentTimeTrialTrackId(); }

std::string RewardFeedback::FormatTimer(int newTime) { return FormatRaceTime(newTime); }

int RewardFeedback::ReturnPlayerPositionInTheLeaderboard(int timeScore) {
    GameModeTimeTrial* tt = GameModeTimeTrial::instance.Get();
    const int track = ReturnCurrentTrackID();
    if (!tt || track < 0 || track >= static_cast<int>(tt->listLeaderboardByTrack.size())) return 0;
    const auto& entries = tt->listLeaderboardByTrack[static_cast<std::size_t>(track)].listLeadEntry;
    // Expects entries sorted by rising time and finds the first slower one. With times 60000,
    // 65000 and 70000, a score of 65000 gives 2, behind the equal time, and 59000 gives 0. An
    // empty list also gives 0.
    const auto at = std::find_if(entries.begin(), entries.end(), [timeScore](const auto& e) { return e.time > timeScore; });
    return static_cast<int>(at - entries.begin());
}

int RewardFeedback::Coins(int playerPosInRace) {
    const int track = ReturnCurrentTrackID();
    if (!DataRef::instance || track < 0 || track >= static_cast<int>(DataRef::instance->tracksData.listTrackParams.size())) return 0;
    const auto& coins = DataRef::instance->tracksData.listTrackParams[static_cast<std::size_t>(track)].listTimeTrialCoins;
    return playerPosInRace >= 0 && playerPosInRace < static_cast<int>(coins.size()) ? coins[static_cast<std::size_t>(playerPosInRace)] : 0;
}

Engine::SceneObject* RewardFeedback::Spawn(const Engine::SceneObject* templ) {
    if (!templ) {
        Engine::Debug::LogWarning("[RewardFeedback] " + GetSceneObject().Name() + " has no gift template for this feedback");
        return nullptr;
    }
    Engine::SceneObject* parent = objPivotInstantiatePos.Get();
    if (!parent && GetTransform().Parent()) parent = &GetTransform().Parent()->GetSceneObject();
    return MakeRow(templ, parent);
}

Engine::Routine RewardFeedback::PlayGift(Engine::Ref<Engine::SceneObject> templ, int coins) {
    SetBusy(true);
    Engine::Ref<Engine::SceneObject> gift(Spawn(templ.Get()));
    if (gift) {
        if (coins > 0)
            if (IRewardFeedback* fb = FeedbackOf(*gift)) fb->UpdateCoin(coins);
        // The wait holds a Ref and fetches the object anew on each check. A gift that has vanished
        // or has no GiftBase counts as done, so the page cannot hang on it.
        co_await Engine::Wait::Until([gift] {
            Engine::SceneObject* g = gift.Get();
            IRewardFeedback* fb = g ? FeedbackOf(*g) : nullptr;
            return !fb || fb->ISGiftAnimDone();
        });
        if (Engine::SceneObject* g = gift.Get()) Engine::Object::Destroy(g);
    }
    SetBusy(false);
}

Engine::Routine RewardFeedback::BestScore() {
    SetBusy(true);
    // Position 0 means that no stored time is better or equal. The new time must not be in the
    // leaderboard yet, or its own entry would push the position to 1.
    if (ReturnPlayerPositionInTheLeaderboard(VehicleTimeMs(0)) == 0) {
        Engine::Routine gift = PlayGift(objBestScoreBig, 0);
        co_await std::move(gift);
        // PlayGift has cleared the flag on its way out, so it is raised again for the badge.
        SetBusy(true);
        if (Engine::SceneObject* badge = objBestScore.Get()) badge->SetActive(true);
    }
    SetBusy(false);
    Done();
}

void RewardFeedback::BestScoreFeedback() { StartRoutine(BestScore()); }

Engine::Routine RewardFeedback::TimeTrialCoins() {
    // The amount is fixed first and paid before the gift starts, so the payment does not depend on
    // the animation reaching its end.
    const int n = Coins(ReturnPlayerPositionInTheLeaderboard(VehicleTimeMs(0)));
    if (n > 0 && InfoCoins::instance) {
        InfoCoins::instance->UpdateCoins(n);
        // Saved at once: the name entry that saves again may never be validated.
        RewardAssistant::SaveProgression();
    }
    SetBusy(true);
    if (n > 0) {
        Engine::Routine gift = PlayGift(objCoinBig, n);
        co_await std::move(gift);
    }
    SetBusy(false);
    Done();
}

void RewardFeedback::TimeTrialAddCoinToTheWallet() { StartRoutine(TimeTrialCoins()); }

Engine::Routine RewardFeedback::Feedback(Engine::Ref<Engine::SceneObject> templ, int coins) {
    Engine::Routine gift = PlayGift(std::move(templ), coins);
    co_await std::move(gift);
    Done();
}

// Shows the amount only; the wallet is not touched here. CoinGift in RewardAssistant credits the
// same ArcadeCoins figure when that step runs.
void RewardFeedback::ArcadeAddCoinToTheWallet() {
    const int n = RewardAssistant::ArcadeCoins();
    SetBusy(true);
    if (n > 0) {
        StartRoutine(Feedback(objCoinBig, n));
    } else {
        SetBusy(false);
        Done();
    }
}

void RewardFeedback::RaceTime() { StartRoutine(Feedback(objTimeBig, 0)); }

void RewardFeedback::ArcadePlayersRacePosition() { StartRoutine(Feedback(objPlayerPosition, 0)); }

Engine::Routine RewardFeedback::Hold(float seconds) {
    SetBusy(true);
    // Counts frame time without looking at the pause state, unlike Congratulation::Delayed.
    float t = 0.0f;
    while (t < seconds) {
        t += Engine::Time::deltaTime();
        co_await Engine::Wait::NextFrame();
    }
    SetBusy(false);
    Done();
}

void RewardFeedback::Podium() { StartRoutine(Hold(1.0f)); }

void RewardFeedback::WaitBeforDoingSomething(float) { StartRoutine(Hold(1.0f)); }

void RewardFeedback::PodiumGroupState(bool isEnabled) {
    SetBusy(true);
    // Inactive tags are searched too, since a switched-off group must be found to be switched on
    // again. Only tags with id 0 respond.
    for (GrpPodiumTag* tag : Engine::Object::FindAllInScene<GrpPodiumTag>(true))
        if (tag->id == 0 && tag->grp3DModels) tag->grp3DModels->SetActive(isEnabled);
    SetBusy(false);
    Done();
}

void RewardFeedback::PodiumGroupCameraState(bool isEnabled) {
    SetBusy(true);
    for (GrpPodiumTag* tag : Engine::Object::FindAllInScene<GrpPodiumTag>(true))
        if (tag->id == 0 && tag->grp_Camera) tag->grp_Camera->SetActive(isEnabled);
    SetBusy(false);
    Done();
}

void RewardFeedback::CanvasInGameState(bool isEnabled) {
    SetBusy(true);
    // A missing in-game canvas is skipped and Done still runs, so the methods that follow are not
    // held up.
    if (CanvasInGameTag* hud = CanvasInGameTag::instance.Get()) hud->GetSceneObject().SetActive(isEnabled);
    SetBusy(false);
    Done();
}

void RewardFeedback::CanvasMinimapState(bool isEnabled) {
    SetBusy(true);
    // The hook may be unset and may also return null; in both cases the map is left alone and Done
    // still runs.
    if (minimapObject)
        if (Engine::SceneObject* map = minimapObject()) map->SetActive(isEnabled);
    SetBusy(false);
    Done();
}

} // namespace Arcade
