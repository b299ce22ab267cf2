/*
 * Keeps the panel of the current race state on and passes race events to the race panel and the
 * competitor lists. A state change hides the panels of all five states, then shows the new one.
 * The race-ready signal sets up the list rows, which later changes of order and the race finish
 * refresh. The pause buttons work apart from this switch, on the time scale and an overlay of
 * their own.
 */
#include "race/hud/RacePanelManager.h"

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "race/RaceManager.h"
#include "race/hud/RaceEntryBase.h"
#include "race/hud/RacePanel.h"
#include "race/hud/ReplayPanel.h"
#include "race/hud/StatePanels.h"
#include "race/scene/CameraManager.h"

RacePanelManager::~RacePanelManager() = default;

void RacePanelManager::Start() {
    // The race-start signal is heard for the manager's whole life, hidden or not.
    readyListener_.Subscribe(RaceManager::GrivoIsReady, [this] { OnRaceReady(); });
    // Holds until the next state change, which hides the panel again unless the new state is the
    // race.
    if (RacePanel* panel = racePanel.Get()) panel->GetSceneObject().SetActive(true);
}

void RacePanelManager::OnEnable() {
    stateListener_.Subscribe(RaceManager::OnRaceStateChanged, [this](RaceState s) { UpdatePanelsOnNewState(s); });
    orderListener_.Subscribe(RaceManager::OnRaceOrderChanged, [this] { UpdateEntryPanels(); });
    finishListener_.Subscribe(RaceManager::OnRaceFinish, [this] { UpdateEntryPanels(); });
    if (racePanel) {
        // The camera listeners capture this reference and look the panel up at each signal, so one
        // that is gone is skipped. Another panel assigned to `racePanel` later gets the camera
        // signals only after the manager is enabled again.
        Engine::Ref<RacePanel> panel = racePanel;
        cameraListener_.Subscribe(CameraManager::OnCameraChange, [panel](const CameraTarget::CameraSettings& settings) {
            if (RacePanel* p = panel.Get()) p->ShowRearViewCamera(settings);
        });
        // The track cameras look at the track, not out of the car: no rear view under them.
        trackCameraListener_.Subscribe(CameraManager::OnTrackCamerasEnabled, [panel] {
            if (RacePanel* p = panel.Get()) p->ToggleRearViewCamera(false);
        });
    }
}

void RacePanelManager::OnDisable() {
    stateListener_.Reset();
    orderListener_.Reset();
    finishListener_.Reset();
    cameraListener_.Reset();
    trackCameraListener_.Reset();
}

void RacePanelManager::OnDestroy() { readyListener_.Reset(); }

void RacePanelManager::OnRaceReady() {
    for (const auto& list : raceEntryPanels)
        if (RaceEntryBase* entries = list.Get()) entries->SetupEntries();
}

// Gives null for a state whose panel is not wired; such a state then shows no panel at all. A new
// state needs a case here and an entry in the HidePanels list, or its panel would stay on.
Engine::SceneObject* RacePanelManager::PanelObject(RaceState state) const {
    Engine::Component* panel = nullptr;
    switch (state) {
    case RaceState::PreRace: panel = preRacePanel.Get(); break;
    case RaceState::Race: panel = racePanel.Get(); break;
    case RaceState::Pause: panel = pausePanel.Get(); break;
    case RaceState::PostRace: panel = postRacePanel.Get(); break;
    case RaceState::Replay: panel = replayPanel.Get(); break;
    }
    return panel ? &panel->GetSceneObject() : nullptr;
}

// Showing comes after hiding, so two states may share one panel object and it still ends up on.
void RacePanelManager::UpdatePanelsOnNewState(RaceState state) {
    HidePanels();
    if (Engine::SceneObject* panel = PanelObject(state)) {
        panel->SetActive(true);
        SelectFirstSelectableInPanel(*panel);
    }
}

void RacePanelManager::HidePanels() {
    for (RaceState s : {RaceState::PreRace, RaceState::Race, RaceState::Pause, RaceState::PostRace, RaceState::Replay})
        if (Engine::SceneObject* panel = PanelObject(s)) panel->SetActive(false);
}

// Takes the first control that is not a slider: for slider, button, button it is the first button.
// If there is none, the current selection stays.
void RacePanelManager::SelectFirstSelectableInPanel(Engine::SceneObject& panel) {
    if (!selectFirstSelectable) return;
    Engine::EventSystem* events = Engine::EventSystem::Current();
    for (Engine::Selectable* control : panel.GetComponentsInChildren<Engine::Selectable>(false)) {
        if (control->GetComponent<Engine::Slider>()) continue;
        if (events) {
            // Clearing first makes a reselection of the same control notify it again.
            events->SetSelectedSceneObject(nullptr);
            events->SetSelectedSceneObject(&control->GetSceneObject());
        }
        return;
    }
}

void RacePanelManager::UpdateEntryPanels() {
    if (RacePanel* panel = racePanel.Get()) panel->UpdatePositionText();
    else Engine::Debug::LogDebug("NULL", this);
    for (const auto& list : raceEntryPanels)
        if (RaceEntryBase* entries = list.Get()) entries->UpdateEntryElements();
}

void RacePanelManager::Update() {
    RaceManager* race = RaceManager::instance;
    if (!race) return;
    // Compares before switching, so SetActive runs only when the race's flag and the panel differ.
    for (const auto& timer : dnfTimerPanels)
        if (DNFTimerPanel* panel = timer.Get(); panel && panel->GetSceneObject().ActiveSelf() != race->dnfTimerStarted)
            panel->GetSceneObject().SetActive(race->dnfTimerStarted);
}

// At time scale 0 game time stands still, so a race message on screen stays until the menu closes.
// The race state is not changed here.
void RacePanelManager::OnPauseButtonClick() {
    Engine::Time::SetTimeScale(0.0f);
    if (Engine::SceneObject* overlay = _pausePanel.Get()) overlay->SetActive(true);
}

// Sets normal speed, 1, not a scale remembered from before the pause.
void RacePanelManager::OnCloseMenuButtonClick() {
    Engine::Time::SetTimeScale(1.0f);
    if (Engine::SceneObject* overlay = _pausePanel.Get()) overlay->SetActive(false);
}
