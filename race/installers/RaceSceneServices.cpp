/*
 * Owns the adapters between the race and the game's services and hands raw pointers to them to the
 * race manager, the flow hub, the panels and the displays. Wire does the handing out; it runs on
 * creation and again on injection, when the level adapters become available, so it has to be
 * repeatable. Receivers own nothing, so the destructor takes back each pointer that is still this
 * component's. The component itself also serves as the race session, the HUD and the source of car
 * names.
 */
#include "race/installers/RaceSceneServices.h"

#include "core/GameSession.h"
#include "engine/content/InjectionContainer.h"
#include "engine/core/SceneObject.h"
#include "garage/PlayerBehaviour.h"
#include "race/installers/RaceAiBridge.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/installers/RaceStartGate.h"
#include "race/installers/TaskRaceProgress.h"
#include "race/career/LevelSystem.h"
#include "race/hud/ButtonSound.h"
#include "race/hud/RacePanel.h"
#include "race/hud/RaceResultsPanel.h"
#include "race/hud/StartingGridPanel.h"
#include "race/scene/ReplayManager.h"
#include "race/windows/RaceEntryListAdapter.h"
#include "race/windows/RaceFlowServices.h"
#include "race/windows/HudServiceAdapters.h"
#include "race/windows/RaceServiceAdapters.h"
#include "race/windows/RespawnSystem.h"
#include "engine/tasks/Task.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehiclekit/CarController.h"
#include "ui/GameWindowsManager.h"

namespace {

// The respawn hook keeps the bridge's raw address. It is stored inside that same bridge, so it
// cannot outlive it, but it would point at the wrong object if copied into another bridge. That is
// why each services object makes its own.
std::unique_ptr<RaceAiBridge> MakeBridge() {
    auto bridge = std::make_unique<RaceAiBridge>();
    bridge->isCarInGameMode = [](RaceCompetitor& car) {
        const PlayerBehaviour* behaviour = car.GetComponent<PlayerBehaviour>();
        return behaviour != nullptr && behaviour->IsCarInGameMode();
    };
    // The scene's respawn system fades, then moves a free-roaming car or has the race reset a racing
    // one; a scene without one resets the car on the track at once.
    bridge->respawn = [raw = bridge.get()](RaceCompetitor& car) {
        RespawnSystem* respawns = RespawnSystem::Instance();
        if (!respawns) {
            // This has to be ResetAt: StartRespawn would call this hook again without end.
            raw->ResetAt(car);
            return;
        }
        RespawnCar target;
        target.body = car.Body();
        target.car = car.GetComponent<Platform::VehicleKit::CarController>();
        target.isCarInGamemode = raw->IsCarInGameMode(car);
        // The task is not awaited, so the caller goes on while the respawn is still running.
        respawns->StartRespawnAsync(std::move(target)).Forget();
    };
    return bridge;
}

} // namespace

RaceSceneServices::RaceSceneServices()
    : bridge_(MakeBridge()), scenes_(std::make_unique<SceneLoaderRaceScenes>()),
      dialogs_(std::make_unique<PopupRaceDialogs>()), audio_(std::make_unique<AudioManagerChannel>()),
      replay_(std::make_unique<ReplayManagerRaceReplay>()), tasks_(std::make_unique<TaskManagerRaceTasks>()) {}

// The copy shares the scene references and the session but makes its own adapters, since each is
// owned by one component. The level, grid and results adapters start empty and are made on
// injection or wiring.
RaceSceneServices::RaceSceneServices(const RaceSceneServices& other)
    : Engine::Component(other), Engine::IInjectable(other), IRaceSession(other), IRaceHud(other),
      IHudPlayerCars(other), raceManager(other.raceManager), flow(other.flow), startingGrid(other.startingGrid),
      raceResults(other.raceResults), racePanel(other.racePanel), session_(other.session_), bridge_(MakeBridge()),
      scenes_(std::make_unique<SceneLoaderRaceScenes>()), dialogs_(std::make_unique<PopupRaceDialogs>()),
      audio_(std::make_unique<AudioManagerChannel>()), replay_(std::make_unique<ReplayManagerRaceReplay>()),
      tasks_(std::make_unique<TaskManagerRaceTasks>()) {}

RaceSceneServices::~RaceSceneServices() {
    // The manager and the hub may outlive this component by a frame; they must not keep its adapters.
    RaceManager* manager = raceManager.Get();
    // Each pointer is cleared only if it is still the one set from here, because another service
    // may have replaced it. The adapters are destroyed after this body, so the comparisons still
    // have their addresses.
    if (manager && manager->vehicles == bridge_.get()) manager->vehicles = nullptr;
    if (manager && manager->session == this) manager->session = nullptr;
    if (RaceFlowServices* hub = flow.Get()) {
        if (hub->levels == levels_.get()) hub->levels = nullptr;
        if (hub->scenes == scenes_.get()) hub->scenes = nullptr;
        if (hub->dialogs == dialogs_.get()) hub->dialogs = nullptr;
        if (hub->hud == this) hub->hud = nullptr;
        if (grid_ && hub->startingGrid == grid_.get()) hub->startingGrid = nullptr;
        if (results_ && hub->raceResults == results_.get()) hub->raceResults = nullptr;
        if (hub->replay == replay_.get()) hub->replay = nullptr;
        if (hub->tasks == tasks_.get()) hub->tasks = nullptr;
    }
    // Panels hold this component, not an adapter, as their source of car names, so they are
    // checked against this.
    if (StartingGridPanel* panel = grid_ ? grid_->Get() : nullptr; panel && panel->playerCars == this)
        panel->playerCars = nullptr;
    if (RaceResultsPanel* panel = results_ ? results_->Get() : nullptr; panel && panel->playerCars == this)
        panel->playerCars = nullptr;
    if (ReplayManager* replay = ReplayManager::instance; replay && replay->audio == audio_.get()) replay->audio = nullptr;
    // Must run while hudLevels_ and audio_ exist, since it recognises its own pointers by
    // comparing with them.
    UnwireDisplays();
}

void RaceSceneServices::InjectDependencies(Engine::InjectionContainer& container) {
    container.CallWithResolved(*this, &RaceSceneServices::Constructor);
}

// Can run more than once: the old level adapters are detached, destroyed and replaced before
// everything is wired again. A null level system leaves both adapters empty.
void RaceSceneServices::Constructor(GameSession* session, LevelSystem* levels) {
    session_ = session;
    // Detaching comes before the reset, while the old address can still be compared and nobody is
    // left holding a destroyed adapter.
    if (RaceFlowServices* hub = flow.Get(); hub && levels_ && hub->levels == levels_.get()) hub->levels = nullptr;
    // The panel must be emptied here for a second reason: WireDisplays fills only an empty
    // _levelSystem, so the new adapter would otherwise not reach it.
    if (RacePanel* panel = levelsPanel_.Get(); panel && hudLevels_ && panel->_levelSystem == hudLevels_.get())
        panel->_levelSystem = nullptr;
    levels_.reset();
    hudLevels_.reset();
    if (levels) {
        levels_ = std::make_unique<LevelSystemRaceLevels>(*levels);
        hudLevels_ = std::make_unique<LevelSystemHudLevels>(*levels);
    }
    Wire();
}

// Some slots are overwritten on each call, others are filled only when empty. A race panel, replay
// or task service that was set beforehand therefore stays in place.
void RaceSceneServices::Wire() {
    if (RaceManager* manager = raceManager.Get()) {
        manager->session = this;
        manager->vehicles = bridge_.get();
        if (!manager->racePanel) manager->racePanel = RacePanel::instance;
    }
    if (RaceFlowServices* hub = flow.Get()) {
        // Null until a level system has been injected; the wiring after injection then supplies
        // the adapter.
        hub->levels = levels_.get();
        hub->scenes = scenes_.get();
        hub->dialogs = dialogs_.get();
        hub->hud = this;
        // When no panel is found the hub keeps the list it has.
        if (IRaceEntryList* grid = StartingGrid()) hub->startingGrid = grid;
        if (IRaceEntryList* results = RaceResults()) hub->raceResults = results;
        if (!hub->replay) hub->replay = replay_.get();
        if (!hub->tasks) hub->tasks = tasks_.get();
    }
    WireDisplays();
}

IRaceEntryList* RaceSceneServices::RaceResults() {
    RaceResultsPanel* panel = raceResults.Get();
    if (!panel) {
        // The standings are a widget of the race-result window, on the stack the hub knows.
        RaceFlowServices* hub = flow.Get();
        GameWindowsManager* stack = hub ? hub->Windows() : nullptr;
        panel = stack ? stack->GetComponentInChildren<RaceResultsPanel>(true) : nullptr;
        // Remembering the panel spares later calls the search through the window stack.
        if (panel) raceResults = panel;
    }
    if (!panel) return nullptr;
    if (!panel->playerCars) panel->playerCars = this;
    // Repeated calls return the same adapter as long as the panel is the same. A different panel
    // gets a new one, which destroys the old, so a pointer from an earlier call must not be kept
    // past that.
    if (!results_ || results_->Get() != panel)
        results_ = std::make_unique<RaceEntryListAdapter<RaceResultsPanel>>(*panel);
    return results_.get();
}

AudioManagerChannel& RaceSceneServices::Audio() { return *audio_; }

IHudLevelSystem* RaceSceneServices::HudLevels() { return hudLevels_.get(); }

void RaceSceneServices::WireDisplays() {
    RacePanel* panel = racePanel.Get();
    if (!panel) panel = RacePanel::instance;
    if (panel && hudLevels_ && !panel->_levelSystem) {
        panel->_levelSystem = hudLevels_.get();
        // Recorded so that unwiring reaches this very panel, even if RacePanel::instance has
        // changed by then.
        levelsPanel_ = panel;
    }
    // Only the displays of this scene: another scene's lists and buttons have services of their own.
    const Engine::Scene* scene = &GetSceneObject().GetScene();
    for (RaceEntryBase* list : Engine::Object::FindAllInScene<RaceEntryBase>(true))
        if (&list->GetSceneObject().GetScene() == scene && !list->playerCars) {
            // Once set, the list fails the empty test above, so a second wiring neither changes it
            // nor records it twice. Lists with another source are not recorded and so are left
            // alone on unwiring.
            list->playerCars = this;
            carNameLists_.emplace_back(list);
        }
    for (ButtonSound* click : Engine::Object::FindAllInScene<ButtonSound>(true))
        if (&click->GetSceneObject().GetScene() == scene && !click->audioManager) {
            click->audioManager = audio_.get();
            clickSounds_.emplace_back(click);
        }
}

// Goes through the recorded references rather than searching the scene again. A display that is
// already gone yields null and is skipped.
void RaceSceneServices::UnwireDisplays() {
    if (RacePanel* panel = levelsPanel_.Get(); panel && hudLevels_ && panel->_levelSystem == hudLevels_.get())
        panel->_levelSystem = nullptr;
    for (const auto& ref : carNameLists_)
        if (RaceEntryBase* list = ref.Get(); list && list->playerCars == this) list->playerCars = nullptr;
    for (const auto& ref : clickSounds_)
        if (ButtonSound* click = ref.Get(); click && click->audioManager == audio_.get()) click->audioManager = nullptr;
    carNameLists_.clear();
    clickSounds_.clear();
}

IRaceEntryList* RaceSceneServices::StartingGrid() {
    StartingGridPanel* panel = startingGrid.Get();
    if (!panel) {
        // The grid is a widget of the pre-race window, on the stack the hub knows.
        RaceFlowServices* hub = flow.Get();
        GameWindowsManager* stack = hub ? hub->Windows() : nullptr;
        panel = stack ? stack->GetComponentInChildren<StartingGridPanel>(true) : nullptr;
        if (panel) startingGrid = panel;
    }
    // Without a panel there is no adapter to offer, and Wire leaves the hub's grid as it is.
    if (!panel) return nullptr;
    // The list reads the competitors of this race, in the manager's order.
    if (!panel->_raceManager) panel->_raceManager = raceManager;
    if (!panel->playerCars) panel->playerCars = this;
    // Same rule as for the results: one adapter per panel, rebuilt only when the panel changes.
    if (!grid_ || grid_->Get() != panel) grid_ = std::make_unique<RaceEntryListAdapter<StartingGridPanel>>(*panel);
    return grid_.get();
}

void RaceSceneServices::OnCreate() {
    // Wiring at creation gives the manager and the hub their services even before, or without,
    // injection.
    Wire();
    RaceStartGate::InstallIfNone();
}

// Without a session the race counts as offline, and the nickname below becomes "Guest".
bool RaceSceneServices::IsOnlineMode() const { return session_ && session_->IsOnlineMode; }

std::string RaceSceneServices::GetPlayerNickname() const { return session_ ? session_->GetPlayerNickname() : "Guest"; }

void RaceSceneServices::FindPlayer() {
    // Asks for the current panel at call time, so a panel created after the wiring is still
    // reached; without one the call does nothing.
    if (RacePanel* panel = RacePanel::instance) panel->FindPlayer();
}

void RaceSceneServices::ToggleRearViewCamera(bool show) {
    if (RacePanel* panel = RacePanel::instance) panel->ToggleRearViewCamera(show);
}

std::string RaceSceneServices::GetCarName(RaceCompetitor& competitor) const {
    const PlayerBehaviour* behaviour = competitor.GetComponent<PlayerBehaviour>();
    // A competitor without a PlayerBehaviour gets an empty name.
    return behaviour ? behaviour->GetCarName() : std::string();
}
