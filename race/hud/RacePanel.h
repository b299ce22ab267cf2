#pragma once
// The in-race text display of the player's race: position, lap, times, distance and progress, the
// time limit, splits and gaps, short race messages, the finish text, the target-score panel, the
// autopilot notice and the rear-view camera. One per race scene, reached through `instance`; the
// race rules talk to it through IRacePanel (it connects itself as the race manager's panel).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/RaceSeams.h"
#include "race/hud/HudTypes.h"
#include "race/hud/RacePanelRecords.h"
#include "race/hud/RaceSubscription.h"
#include "race/scene/CameraTarget.h"

namespace Engine {
class Text;
class Routine;
} // namespace Engine
class IHudLevelSystem;

class RacePanel : public Engine::Component, public IRacePanel {
public:
    RacePanel() = default;
    RacePanel(const RacePanel&) = default;

    // The panel of the scene; set when the panel is created, cleared when it goes. Does not own.
    static RacePanel* instance;

    Engine::Ref<RaceCompetitor> competitor; // the player's, from FindPlayer
    PositionDisplayMode positionDisplayMode = PositionDisplayMode::Default;
    LapDisplayMode lapDisplayMode = LapDisplayMode::Default;
    Engine::Ref<Engine::Text> positionText, lapText, lapTimeText, lastLapTimeText, bestLapTimeText, totalTimeText,
        totalTimeToMilliSecondText, personalBestTimeText, totalDistanceText, raceProgressText;
    MessagePanel raceMessagePanel, sectorTimePanel, vehicleAheadPanel, vehicleBehindPanel, timeLimitPanel,
        raceFinishPanel;
    CompetitorMessages playerMessages, opponentMessages;
    std::string finalLapMessage = "Final Lap!";
    std::string bestTimeMessage = "New Best Time!";
    bool showSectorTimeMessage = true;
    bool showVehicleGapMessage = true;
    float messageDuration = 2.0f;
    TargetScorePanel targetScorePanel;
    Engine::Ref<Engine::SceneObject> rearViewCamera;
    Engine::Ref<Engine::SceneObject> wrongwayImage;
    Engine::Ref<Engine::Text> autoPilotText;
    IHudLevelSystem* _levelSystem = nullptr; // injected; does not own

    void Constructor(IHudLevelSystem* levelSystem) { _levelSystem = levelSystem; }

    void FindPlayer();
    void UpdatePositionText();
    void UpdateNewLapTexts(RaceCompetitor& lapCompetitor);
    void UpdateRaceFinishText();
    void ToggleRearViewCamera(bool toggle);
    // The followed car's camera position changed.
    void ShowRearViewCamera(const CameraTarget::CameraSettings& settings) { ToggleRearViewCamera(settings.showRearViewCamera); }
    void HideRaceMessagePanel();
    void HideSectorTimePanel();
    void HideVehicleAheadPanel();
    void HideVehicleBehindPanel();
    void HideAllChildren();

    // --- IRacePanel ---
    void ShowFinalLapMessage() override;
    void ShowBestTimeMessage() override;
    void ShowCompetitorFinishMessage(RaceCompetitor& finished) override;
    void ShowCompetitorDisqualifyMessage(const std::string& name) override;
    void UpdateSectorText(float time) override;
    void UpdateRaceMessageText(const std::string& message) override;
    void UpdateVehicleAheadText(float gap) override;
    void UpdateVehicleBehindText(float gap) override;
    void ToggleAutoPilotText(bool toggle) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Hides `panel` after `messageDuration` seconds of game time.
    Engine::Routine HideAfter(MessagePanel RacePanel::*panel);
    // HideAfter while the panel is shown; at once while it is hidden.
    void ScheduleHide(MessagePanel RacePanel::*panel);

    RaceSubscription<RaceCompetitor&> lapListener_;
    RaceSubscription<> finishListener_;
};
