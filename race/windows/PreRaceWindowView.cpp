/*
 * Runs the start of a race in two separately signalled steps. The player-ready signal, taken from
 * the hub's latch or straight from the race manager, spawns the offline field and stops the
 * player's engine. The streaming-ready signal then releases the cars, starts the countdown and
 * opens the race panel. Each step has its own flag, so repeated signals do nothing, and the flags
 * survive disabling while the subscriptions do not.
 */
#include "race/windows/PreRaceWindowView.h"

#include <utility>

#include "engine/log/Debug.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/RaceSeams.h"
#include "race/windows/RaceFlowServices.h"
#include "race/windows/RacePanelWindowView.h"
#include "ui/GameWindowsManager.h"

using Engine::Debug;

// A copy (a cloned scene object) starts unsubscribed and with the race not yet begun.
PreRaceWindowView::PreRaceWindowView(const PreRaceWindowView& other)
    : BaseWindowView(other), _startingGridPanel(other._startingGridPanel), _startRaceButton(other._startRaceButton),
      _exitButton(other._exitButton), _spawnCarButton(other._spawnCarButton), _raceState(other._raceState),
      _raceManager(other._raceManager), _services(other._services) {}

PreRaceWindowView::~PreRaceWindowView() { Unsubscribe(); }

// Looks in the inspector reference first, then the hub, then the static instance. When a hub
// exists its answer is final, even if null.
RaceManager* PreRaceWindowView::Manager() const {
    if (RaceManager* set = _raceManager.Get()) return set;
    if (RaceFlowServices* services = Services()) return services->Manager();
    return RaceManager::instance;
}

RaceFlowServices* PreRaceWindowView::Services() const {
    if (RaceFlowServices* set = _services.Get()) return set;
    return RaceFlowServices::Find();
}

IRaceEntryList* PreRaceWindowView::GridPanel() const {
    if (_startingGridPanel != nullptr) return _startingGridPanel;
    RaceFlowServices* services = Services();
    return services != nullptr ? services->startingGrid : nullptr;
}

void PreRaceWindowView::OnCreate() {
    if (RaceManager* manager = Manager()) manager->ChangeRaceState(_raceState);
}

void PreRaceWindowView::OnEnable() {
    // Clears earlier subscriptions first, so enabling twice does not make one signal run its
    // handler twice.
    Unsubscribe();
    exitBinding_.BindClick(_exitButton.Get(), [this] { OnExitButtonClick(); });
    grivoListener_ = RaceManager::GrivoIsReady.Subscribe([this] { StartRace(); });
    if (RaceFlowServices* services = Services()) {
        // The hub has heard the car since the scene started; take its latch, or wait for it.
        latchOwner_ = services;
        // Subscribing comes before the check below, so a car that is ready earlier or later is
        // caught either way. Both paths go through TakePlayerReady, and StartCountdown runs when
        // that returns true.
        latchListener_ = services->PlayerReadyLatched.Subscribe([this] {
            if (RaceFlowServices* hub = latchOwner_.Get(); hub != nullptr && hub->TakePlayerReady()) StartCountdown();
        });
        if (services->TakePlayerReady()) StartCountdown();
    } else if (RaceManager* manager = Manager()) {
        // Without a hub there is no latch to read, so this path reacts to signals raised from now
        // on.
        directReadyOwner_ = manager;
        directReadyListener_ = manager->PlayerIsReady.Subscribe([this] { StartCountdown(); });
    }
}

void PreRaceWindowView::OnDisable() { Unsubscribe(); }

// Unsubscribes from the remembered owners and not from whatever Services() or Manager() return
// now, as those may have changed since OnEnable. Owners and ids are cleared, so a second call,
// such as the destructor's after OnDisable, has no effect.
void PreRaceWindowView::Unsubscribe() {
    exitBinding_.Unbind();
    if (grivoListener_ != 0) RaceManager::GrivoIsReady.Unsubscribe(std::exchange(grivoListener_, 0));
    if (RaceFlowServices* hub = latchOwner_.Get()) hub->PlayerReadyLatched.Unsubscribe(latchListener_);
    latchOwner_.Reset();
    latchListener_ = 0;
    if (RaceManager* manager = directReadyOwner_.Get()) manager->PlayerIsReady.Unsubscribe(directReadyListener_);
    directReadyOwner_.Reset();
    directReadyListener_ = 0;
}

// Despite the name, this puts the cars on the grid; the countdown itself begins in StartRace.
void PreRaceWindowView::StartCountdown() { OnStartRaceButtonClick(); }

void PreRaceWindowView::OnStartRaceButtonClick() {
    if (carsSpawned_) {
        Debug::LogWarning("[PreRaceWindow] Cars are already on the grid", this);
        return;
    }
    RaceManager* manager = Manager();
    if (manager == nullptr) {
        Debug::LogError("[PreRaceWindow] No race manager in the scene", this);
        return;
    }
    // Set after the manager check, so a call that found no manager can be repeated, and before
    // spawning, so a nested call returns early.
    carsSpawned_ = true;
    const bool online = manager->session != nullptr && manager->session->IsOnlineMode();
    if (online) {
        Debug::Log("[PreRaceWindow] GameSession IsOnlineMode", this);
    } else {
        // Spawning must come before the list is filled, because ActiveCompetitors sizes the rows
        // from the manager's competitors.
        manager->SpawnOfflineCompetitors();
        // The field waits on the grid until the world is streamed in: show it meanwhile.
        if (IRaceEntryList* grid = GridPanel()) {
            ActiveCompetitors();
            grid->UpdateEntryElements();
        }
    }

    if (RaceCompetitor* player = manager->playerCompetitor.Get(); player != nullptr && manager->vehicles != nullptr)
        manager->vehicles->StopEngine(*player);
    Debug::Log("[PreRaceWindow] Stop player engine", this);

    if (RaceFlowServices* services = Services(); services != nullptr && services->hud != nullptr)
        services->hud->FindPlayer();
}

void PreRaceWindowView::StartRace() {
    if (raceStarted_) return;
    RaceManager* manager = Manager();
    if (manager == nullptr) {
        Debug::LogError("[PreRaceWindow] No race manager in the scene", this);
        return;
    }
    // As with carsSpawned_, a call that fails for lack of a manager does not use up the single
    // start.
    raceStarted_ = true;
    Debug::Log("[PreRaceWindow] Start Race!", this);
    if (IRaceEntryList* grid = GridPanel()) {
        Debug::Log("[PreRaceWindow] Обновляем StartingGridPanel", this);
        grid->UpdateEntryElements();
    } else {
        Debug::LogWarning("[PreRaceWindow] _startingGridPanel is null!", this);
    }
    // The cars are released from kinematic mode before the countdown sequence begins.
    manager->DisableKinematic();
    manager->StartCountdownSequence();
    RaceFlowServices* services = Services();
    GameWindowsManager* stack = services != nullptr ? services->Windows() : GameWindowsManager::Instance();
    if (stack != nullptr) stack->OpenWindow<RacePanelWindowView>();
    else Debug::LogError("[PreRaceWindow] No race window stack for the race panel", this);
}

// Shows one row per competitor before filling them: with 6 competitors, ShowRows gets 6. Does
// nothing without a list or a manager.
void PreRaceWindowView::ActiveCompetitors() {
    IRaceEntryList* grid = GridPanel();
    RaceManager* manager = Manager();
    if (grid == nullptr || manager == nullptr) return;
    grid->ShowRows(static_cast<int>(manager->raceCompetitors.size()));
    grid->SetupEntries();
    grid->SetUpdateColors(true);
    grid->UpdateValuesForResultPanel();
}

void PreRaceWindowView::OnExitButtonClick() {
    RaceFlowServices* services = Services();
    if (services != nullptr && services->scenes != nullptr) services->scenes->LoadMenuScene();
    else Debug::LogError("[PreRaceWindow] No scene loader to return to the garage", this);
}
