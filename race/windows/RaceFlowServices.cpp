/*
 * Ties one race manager to the race windows: it listens for the player-ready event, offers itself
 * as the manager's window opener, and keeps the ready latch and the paid rewards. Hooking runs on
 * enable and again from TakePlayerReady, while disable, destroy and the destructor all undo it
 * through UnhookManager. Unhooking leaves the latch and the rewards alone, so both survive a
 * disable and a new enable.
 */
#include "race/windows/RaceFlowServices.h"

#include "engine/log/Debug.h"
#include "race/RaceManager.h"
#include "race/windows/FirstPostRaceWindowView.h"
#include "race/windows/LoseRaceWindowView.h"
#include "ui/GameWindowsManager.h"

// Copies the wiring only. The hook, listener id, latch and paid rewards start fresh, so destroying
// the copy cannot unsubscribe the source's listener.
RaceFlowServices::RaceFlowServices(const RaceFlowServices& other)
    : Engine::Component(other), raceManager(other.raceManager), windowStack(other.windowStack),
      timeSystem(other.timeSystem), postProcess(other.postProcess), levels(other.levels), tasks(other.tasks),
      scenes(other.scenes), dialogs(other.dialogs), hud(other.hud), startingGrid(other.startingGrid),
      raceResults(other.raceResults), replay(other.replay), openSettings(other.openSettings) {}

RaceFlowServices::~RaceFlowServices() { UnhookManager(); }

RaceFlowServices* RaceFlowServices::Find() { return Engine::Object::FindInScene<RaceFlowServices>(true); }

RaceManager* RaceFlowServices::Manager() const {
    if (RaceManager* set = raceManager.Get()) return set;
    return RaceManager::instance;
}

GameWindowsManager* RaceFlowServices::Windows() const {
    if (GameWindowsManager* set = windowStack.Get()) return set;
    return GameWindowsManager::Instance();
}

void RaceFlowServices::OnEnable() { HookManager(); }
void RaceFlowServices::OnDisable() { UnhookManager(); }
void RaceFlowServices::OnDestroy() { UnhookManager(); }

void RaceFlowServices::HookManager() {
    RaceManager* manager = Manager();
    // Already hooked to this manager: a second Subscribe would run OnPlayerIsReady twice per
    // event.
    if (manager == nullptr || hooked_.Get() == manager) return;
    UnhookManager();
    hooked_ = manager;
    readyListener_ = manager->PlayerIsReady.Subscribe([this] { OnPlayerIsReady(); });
    if (manager->windows == nullptr) {
        manager->windows = this;
        ownsWindowsSeam_ = true;
    }
}

void RaceFlowServices::UnhookManager() {
    RaceManager* manager = hooked_.Get();
    if (manager != nullptr) {
        manager->PlayerIsReady.Unsubscribe(readyListener_);
        // Clears the pointer only if this hub set it and it still points here; another owner's
        // windows stay in place.
        if (ownsWindowsSeam_ && manager->windows == this) manager->windows = nullptr;
    }
    hooked_.Reset();
    readyListener_ = 0;
    ownsWindowsSeam_ = false;
}

void RaceFlowServices::OnPlayerIsReady() {
    if (playerReady_) {
        // A car assembled again (a second installer call) must not put a second grid down.
        Engine::Debug::LogWarning("[PreRaceWindow] Player is already ready, ignoring", this);
        return;
    }
    playerReady_ = true;
    // The latch is set before this call, so a listener may call TakePlayerReady from inside the
    // event and get true.
    PlayerReadyLatched.Invoke();
}

bool RaceFlowServices::TakePlayerReady() {
    // Tries again, because OnEnable may have run before there was a manager.
    HookManager();
    if (!playerReady_ || readyTaken_) return false;
    readyTaken_ = true;
    return true;
}

const RaceLevelRewards& RaceFlowServices::PayLevelRewardsOnce(int tier, float score) {
    // Later arguments are ignored: after a payout for tier 1, a call with tier 3 returns the tier
    // 1 rewards.
    if (rewardsPaid_) return paidRewards_;
    if (levels == nullptr) {
        // Not marked as paid, so a later call can still pay once a level service is set.
        paidRewards_ = {};
        return paidRewards_;
    }
    RaceLevelRewards rewards = levels->CalculateLevelRewards(tier, score);
    levels->GiveRewardsToPlayer(rewards);
    paidRewards_ = rewards;
    rewardsPaid_ = true;
    return paidRewards_;
}

void RaceFlowServices::OpenFirstPostRaceWindow() {
    if (GameWindowsManager* stack = Windows()) stack->OpenWindow<FirstPostRaceWindowView>();
    else Engine::Debug::LogError("[RaceWindows] No race window stack for the post-race page", this);
}

void RaceFlowServices::OpenLoseRaceWindow() {
    if (GameWindowsManager* stack = Windows()) stack->OpenWindow<LoseRaceWindowView>();
    else Engine::Debug::LogError("[RaceWindows] No race window stack for the post-race page", this);
}
