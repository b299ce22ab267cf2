#pragma once
// The race scene's hub between the race manager and its windows: the services the windows reach
// (see RaceWindowSeams.h), the race window stack, and two facts that must outlive any one window:
//
// - whether the player car has been assembled (the race manager's PlayerIsReady). It is latched here,
//   from the scene's start, because the pre-race window may not exist or be enabled yet when the
//   car is assembled; the window takes the latch once, so a second assembly starts nothing.
// - the level rewards of this race, paid once whichever post-race page asks first.
//
// It implements the race manager's IRaceWindows: the finish opens the first post-race or the lose
// page on the stack. Put it on an active object of the race scene; it hooks itself into the scene's
// race manager when enabled (unless the manager already has windows of its own).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/RaceEvent.h"
#include "race/RaceSeams.h"
#include "race/windows/RaceWindowSeams.h"

class RaceManager;
class GameWindowsManager;
class GlobalTimeSystem;
class PostProcessEffect;

class RaceFlowServices : public Engine::Component, public IRaceWindows {
public:
    RaceFlowServices() = default;
    RaceFlowServices(const RaceFlowServices& other);
    ~RaceFlowServices() override;

    // The race scene's hub; null when there is none.
    static RaceFlowServices* Find();

    // --- scene objects (held by handle; a missing one reads as absent) ---
    Engine::Ref<RaceManager> raceManager;       // RaceManager::instance when empty
    Engine::Ref<GameWindowsManager> windowStack; // GameWindowsManager::Instance() when empty
    Engine::Ref<GlobalTimeSystem> timeSystem;
    Engine::Ref<PostProcessEffect> postProcess;

    // --- services (none owned; each must outlive this component; null = not there) ---
    IRaceLevelService* levels = nullptr;
    IRaceTaskProgress* tasks = nullptr;
    IRaceScenes* scenes = nullptr;
    IRaceDialogs* dialogs = nullptr;
    IRaceHud* hud = nullptr;
    IRaceEntryList* startingGrid = nullptr;
    IRaceEntryList* raceResults = nullptr;
    IRaceReplay* replay = nullptr;
    // Shows the settings overlay with its settings page.
    std::function<void()> openSettings;

    RaceManager* Manager() const;
    GameWindowsManager* Windows() const;

    // --- the player-ready latch ---
    bool PlayerReady() const { return playerReady_; }
    // True once, for the first taker after the car was assembled.
    bool TakePlayerReady();
    // Raised when the car is assembled and nobody has taken the latch yet.
    RaceEvent<> PlayerReadyLatched;

    // --- the level rewards of this race ---
    // Computes and pays the rewards of `tier` once; later calls return what was paid. Throws what the
    // level service throws (nothing is marked paid then). No level service: nothing, zero rewards.
    const RaceLevelRewards& PayLevelRewardsOnce(int tier, float score);
    bool RewardsPaid() const { return rewardsPaid_; }
    const RaceLevelRewards& PaidRewards() const { return paidRewards_; }

    // IRaceWindows
    void OpenFirstPostRaceWindow() override;
    void OpenLoseRaceWindow() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HookManager();
    void UnhookManager();
    void OnPlayerIsReady();

    Engine::Ref<RaceManager> hooked_;
    RaceEvent<>::Id readyListener_ = 0;
    bool ownsWindowsSeam_ = false;
    bool playerReady_ = false;
    bool readyTaken_ = false;
    bool rewardsPaid_ = false;
    RaceLevelRewards paidRewards_;
};
