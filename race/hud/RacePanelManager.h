/*
 * Holds references to panels and lists built elsewhere, next to the subscriptions that drive them.
 * The ready listener lives from Start to OnDestroy, the others from OnEnable to OnDisable. A
 * reference may stay empty; its panel is then passed over.
 */
#pragma once
// Switches the race's panels with the race state (one panel per state), builds and refreshes the
// competitor lists, shows the did-not-finish timers and runs a simple pause overlay.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/RaceTypes.h"
#include "race/scene/CameraTarget.h"
#include "race/hud/RaceSubscription.h"

namespace Engine {
class Button;
}
class PreRacePanel;
class RacePanel;
class PausePanel;
class PostRacePanel;
class ReplayPanel;
class RaceEntryBase;
class DNFTimerPanel;

class RacePanelManager : public Engine::Component {
public:
    RacePanelManager() = default;
    RacePanelManager(const RacePanelManager&) = default;
    // Defined in the source file, where the panel types are complete; here they are only declared.
    ~RacePanelManager() override;

    Engine::Ref<Engine::Button> _pauseButton, _closeMenuButtonClick; // wired in the scene
    // The overlay of the two buttons, separate from `pausePanel`, which belongs to the pause
    // state.
    Engine::Ref<Engine::SceneObject> _pausePanel;
    Engine::Ref<PreRacePanel> preRacePanel;
    Engine::Ref<RacePanel> racePanel;
    Engine::Ref<PausePanel> pausePanel;
    Engine::Ref<PostRacePanel> postRacePanel;
    Engine::Ref<ReplayPanel> replayPanel;
    // Lists must be in here before the race-ready signal, the one point at which the manager calls
    // SetupEntries.
    std::vector<Engine::Ref<RaceEntryBase>> raceEntryPanels;
    std::vector<Engine::Ref<DNFTimerPanel>> dnfTimerPanels;
    bool selectFirstSelectable = false;

    void OnRaceReady();
    void UpdatePanelsOnNewState(RaceState state);
    void HidePanels();
    void SelectFirstSelectableInPanel(Engine::SceneObject& panel);
    void UpdateEntryPanels();
    void OnPauseButtonClick();
    void OnCloseMenuButtonClick();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::SceneObject* PanelObject(RaceState state) const;

    RaceSubscription<> readyListener_;
    RaceSubscription<RaceState> stateListener_;
    RaceSubscription<> orderListener_, finishListener_;
    RaceSubscription<const CameraTarget::CameraSettings&> cameraListener_;
    RaceSubscription<> trackCameraListener_;
};
