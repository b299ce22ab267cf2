/*
 * Declares the panels as components that hold references to their widgets and, where they have
 * buttons, the bindings of their listeners. The work is done in the protected Start and Update
 * overrides, so references and raw pointers have to be set before those run. The panels do not
 * call each other, except that the post-race panel finds its result sub-panels among its children
 * and switches them.
 */
#pragma once
// The small panels the race panel manager switches with the race state: pre-race, pause, post-race
// with its result sub-panels, and the did-not-finish countdown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine
class RaceManager;
class RaceResultsPanel;
class ChampionshipResultsPanel;
class DriftPointManager;
class IHudPause;
class IHudSceneLoader;

// Holds references only; it has no Start or Update of its own and binds nothing to its buttons.
class PreRacePanel : public Engine::Component {
public:
    PreRacePanel() = default;
    PreRacePanel(const PreRacePanel&) = default;
    Engine::Ref<Engine::Button> startRaceButton, exitButton;
    Engine::Ref<RaceManager> _raceManager;
};

class PausePanel : public Engine::Component {
public:
    PausePanel() = default;
    PausePanel(const PausePanel&) = default;
    Engine::Ref<Engine::Button> resumeButton, restartButton, watchReplayButton, exitButton;
    // This pointer and the loader are read in Start and kept by the listeners, so both objects
    // must outlive the bindings.
    IHudPause* pauseManager = nullptr;    // does not own; null = no pause manager
    IHudSceneLoader* sceneLoader = nullptr; // does not own; null = the game's scene loader

protected:
    void Start() override;

private:
    ListenerBinding resume_, restart_, replay_, exit_;
};

class DriftResults : public Engine::Component {
public:
    DriftResults() = default;
    DriftResults(const DriftResults&) = default;
    Engine::Ref<Engine::Text> totalPointsText, bestDriftText, longestDriftText, goldTargetText, silverTargetText,
        bronzeTargetText;
    // Looked up in the scene by Start, which replaces any value set before.
    Engine::Ref<DriftPointManager> driftPointManager;

protected:
    void Start() override;
};

// Filled once in Start, so the player's total time should be final before this component starts.
class TimeAttackResults : public Engine::Component {
public:
    TimeAttackResults() = default;
    TimeAttackResults(const TimeAttackResults&) = default;
    Engine::Ref<Engine::Text> totalTime, goldTargetText, silverTargetText, bronzeTargetText;

protected:
    void Start() override;
};

class PostRacePanel : public Engine::Component {
public:
    PostRacePanel() = default;
    PostRacePanel(const PostRacePanel&) = default;
    // Start fills these four from the children; a missing one stays null and is skipped.
    Engine::Ref<RaceResultsPanel> raceResults;
    Engine::Ref<ChampionshipResultsPanel> championshipResults;
    Engine::Ref<TimeAttackResults> timeAttackResults;
    Engine::Ref<DriftResults> driftResults;
    Engine::Ref<Engine::Button> continueButton, watchReplayButton, restartRaceButton;
    Engine::Ref<Engine::Text> championshipRoundText;
    // Raised before it is tested, so the first press is seen as 1.
    int panelIndex = 0; // continue presses
    IHudSceneLoader* sceneLoader = nullptr; // does not own; null = the game's scene loader

    void HidePanels();
    void Continue();

protected:
    void Start() override;

private:
    ListenerBinding continue_, replay_, restart_;
};

// Reads the race's timer each frame and keeps no countdown of its own.
class DNFTimerPanel : public Engine::Component {
public:
    DNFTimerPanel() = default;
    DNFTimerPanel(const DNFTimerPanel&) = default;
    Engine::Ref<Engine::Text> text;

protected:
    void Update() override;
};
