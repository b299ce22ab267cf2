#pragma once
// Builds the object trees of the race displays in code, with every label and panel wired, so the
// race scenes and the tests make the same screens. Each function returns the screen's component;
// its object is a new root unless a parent is given.
namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine
class RacePanel;
class RacePanelManager;
class ReplayPanel;
class VehicleHUD;
class RaceEntryBase;
class MobileControlsManager;
class RaceProgressBar;
class RaceStandingsPanel;

class RaceHudBuilder {
public:
    // The race panel: position, lap and time labels, the six message panels (each a child object
    // with its label), the target-score panel, the drift sub-panel, rear view, wrong-way image and
    // the autopilot label.
    static RacePanel& BuildRacePanel(Engine::Transform* parent = nullptr);
    // A row template in the template store: a panel with one labelled child per element kind.
    static Engine::SceneObject& BuildEntryRowTemplate();
    // A lean row template for the live standings: the panel, the place, the name and the gap.
    static Engine::SceneObject& BuildStandingsRowTemplate();
    // Gives `list` a content object and the row template (the full one when none is given).
    static void WireEntryList(RaceEntryBase& list, Engine::SceneObject* rowTemplate = nullptr);
    // The replay controls: slider, seven buttons, two labels, the auto-hiding control panel.
    static ReplayPanel& BuildReplayPanel(Engine::Transform* parent = nullptr);
    // The driving display: two needle dials, the bars, the labels and the two aid indicators.
    static VehicleHUD& BuildVehicleHUD(Engine::Transform* parent = nullptr);
    // The live standings: one row per competitor, the other cars' time gaps to the player; hidden
    // until the race's first refresh shows it (none in a drift race).
    static RaceStandingsPanel& BuildStandingsPanel(Engine::Transform* parent = nullptr);
    // A horizontal progress bar, 600 units long, with the player's and the opponents' icon templates;
    // its icons are made by `CreateIcons` once the grid is full.
    static RaceProgressBar& BuildProgressBar(Engine::Transform* parent = nullptr);
    // The touch layouts of the race input under their controls manager: one per steering type (touch
    // buttons, tilt, the on-screen wheel), each with throttle, brake, steering, handbrake, nitro,
    // camera and pause, and the manual gear buttons; all hidden until the manager shows the one of its
    // steering type. Their controls update before the rest of the scene, so a press is read in the
    // frame it lands.
    static MobileControlsManager& BuildTouchControls(Engine::Transform* parent = nullptr);
    // The state panels (pre-race, race with the live standings and the progress bar, pause, post-race
    // with its results, replay), a pause overlay and one did-not-finish timer, under one manager. The
    // standings are among the manager's entry lists, so they follow every change of order.
    static RacePanelManager& BuildRacePanelManager(Engine::Transform* parent = nullptr);
};
