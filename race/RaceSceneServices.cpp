/*
 * Connects the race manager and the flow hub to the session, level, scene, dialog, HUD and
 * starting-grid services of a race scene. The component owns the adapters and hands out raw
 * pointers to them, so its destructor takes back those still in use. Wire does the connecting and
 * runs both on injection and on Awake, whichever comes first. HUD calls are forwarded to the
 * current RacePanel instance and do nothing without one.
 */
#include "race/RaceSceneServices.h"

#include "core/GameSession.h"
#include "engine/content/DiContainer.h"
#include "engine/core/GameObject.h"
#include "garage/PlayerBehaviour.h"
#include "race/RaceAiBridge.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/RaceStartGate.h"
#include "race/career/LevelSystem.h"
#include "race/hud/RacePanel.h"
#include "race/hud/StartingGridPanel.h"
#include "race/windows/RaceEntryListAdapter.h"
#include "race/windows/RaceFlowServices.h"
#include "race/windows/RaceServiceAdapters.h"
#include "ui/GameWindowsManager.h"

namespace {

std::unique_ptr<RaceAiBridge> MakeBridge() {
    auto bridge = std::make_unique<RaceAiBridge>();
    bridge->isCarInGameMode = [](RaceCompetitor& car) {
        // A car without a PlayerBehaviour counts as not in game mode.
        const PlayerBehaviour* behaviour = car.GetComponent<PlayerBehaviour>();
        return behaviour != nullptr && behaviour->IsCarInGameMode();
    };
    return bridge;
}

} // namespace

RaceSceneServices::RaceSceneServices()
    : bridge_(MakeBridge()), scenes_(std::make_unique<SceneLoaderRaceScenes>()),
      dialogs_(std::make_unique<PopupRaceDialogs>()) {}

// The copy builds its own adapters, because sharing them would leave one component pointing at
// objects the other destroys. The level and grid adapters stay empty until the copy is injected or
// wired.
RaceSceneServices::RaceSceneServices(const RaceSceneServices& other)
    : Engine::Component(other), Engine::IInjectable(other), IRaceSession(other), IRaceHud(other),
      IHudPlayerCars(other), raceManager(other.raceManager), flow(other.flow), startingGrid(other.startingGrid),
      session_(other.session_), bridge_(MakeBridge()),
      scenes_(std::make_unique<SceneLoaderRaceScenes>()), dialogs_(std::make_unique<PopupRaceDialogs>()) {}

RaceSceneServices::~RaceSceneServices() {
    // The manager and the hub may outlive this component by a frame; they must not keep its adapters.
    RaceManager* manager = raceManager.Get();
    // Each pointer is cleared only if it is still ours, so the wiring of another instance that
    // took over survives.
    if (manager && manager->vehicles == bridge_.get()) manager->vehicles = nullptr;
    if (manager && manager->session == this) manager->session = nullptr;
    if (RaceFlowServices* hub = flow.Get()) {
        if (hub->levels == levels_.get()) hub->levels = nullptr;
        if (hub->scenes == scenes_.get()) hub->scenes = nullptr;
        if (hub->dialogs == dialogs_.get()) hub->dialogs = nullptr;
        if (hub->hud == this) hub->hud = nullptr;
        if (grid_ && hub->startingGrid == grid_.get()) hub->startingGrid = nullptr;
    }
    if (StartingGridPanel* panel = grid_ ? grid_->Get() : nullptr; panel && panel->playerCars == this)
        panel->playerCars = nullptr;
}

void RaceSceneServices::InjectDependencies(Engine::DiContainer& container) {
    container.CallWithResolved(*this, &RaceSceneServices::Constructor);
}

// Both arguments may be null: without a session the race counts as offline and the nickname is
// "Guest"; without levels the hub gets a null pointer.
void RaceSceneServices::Constructor(GameSession* session, LevelSystem* levels) {
    session_ = session;
    levels_.reset();
    if (levels) levels_ = std::make_unique<LevelSystemRaceLevels>(*levels);
    // Has to follow the reset above, since until it runs the hub still holds the address of the
    // destroyed level adapter.
    Wire();
}

// Safe to repeat: plain pointers are simply set again. If Awake runs before injection, the hub's
// levels stay null until Constructor calls this again.
void RaceSceneServices::Wire() {
    if (RaceManager* manager = raceManager.Get()) {
        manager->session = this;
        manager->vehicles = bridge_.get();
        // A panel already assigned to the manager is kept; the shared instance only fills a gap.
        if (!manager->racePanel) manager->racePanel = RacePanel::instance;
    }
    if (RaceFlowServices* hub = flow.Get()) {
        hub->levels = levels_.get();
        hub->scenes = scenes_.get();
        hub->dialogs = dialogs_.get();
        hub->hud = this;
        // When no grid panel is found, the hub keeps whatever entry list it already had.
        if (IRaceEntryList* grid = StartingGrid()) hub->startingGrid = grid;
    }
}

// Finds the grid panel, fills in its empty links and returns an adapter owned by this component,
// or null if there is no panel yet.
IRaceEntryList* RaceSceneServices::StartingGrid() {
    StartingGridPanel* panel = startingGrid.Get();
    if (!panel) {
        // The grid is a widget of the pre-race window, on the stack the hub knows.
        RaceFlowServices* hub = flow.Get();
        GameWindowsManager* stack = hub ? hub->Windows() : nullptr;
        panel = stack ? stack->GetComponentInChildren<StartingGridPanel>(true) : nullptr;
        // Remembered, so later calls skip the search through the window stack.
        if (panel) startingGrid = panel;
    }
    if (!panel) return nullptr;
    // The list reads the competitors of this race, in the manager's order.
    if (!panel->_raceManager) panel->_raceManager = raceManager;
    if (!panel->playerCars) panel->playerCars = this;
    // The adapter is reused while the panel stays the same, which keeps the hub's pointer valid. A
    // different panel replaces it and invalidates the old pointer, so the caller must store the
    // returned one.
    if (!grid_ || grid_->Get() != panel) grid_ = std::make_unique<RaceEntryListAdapter<StartingGridPanel>>(*panel);
    return grid_.get();
}

void RaceSceneServices::Awake() {
    Wire();
    RaceStartGate::InstallIfNone();
}

bool RaceSceneServices::IsOnlineMode() const { return session_ && session_->IsOnlineMode; }

std::string RaceSceneServices::GetPlayerNickname() const { return session_ ? session_->GetPlayerNickname() : "Guest"; }

void RaceSceneServices::FindPlayer() {
    if (RacePanel* panel = RacePanel::instance) panel->FindPlayer();
}

void RaceSceneServices::ToggleRearViewCamera(bool show) {
    if (RacePanel* panel = RacePanel::instance) panel->ToggleRearViewCamera(show);
}

// Gives an empty name for a car that has no PlayerBehaviour.
std::string RaceSceneServices::GetCarName(RaceCompetitor& competitor) const {
    const PlayerBehaviour* behaviour = competitor.GetComponent<PlayerBehaviour>();
    return behaviour ? behaviour->GetCarName() : std::string();
}
