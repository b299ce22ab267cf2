#pragma once
// The recorder's on-screen switches for the racing line and the target speed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine
class TrackRecorder;

class TrackRecorderPanel : public Engine::Component {
public:
    TrackRecorderPanel() = default;
    TrackRecorderPanel(const TrackRecorderPanel&) = default;

    Engine::Ref<TrackRecorder> recorder;
    Engine::Ref<Engine::Button> recordRacingLine, recordTargetSpeed;
    Engine::Ref<Engine::SceneObject> racingLineRecording, targetSpeedRecording;

    void RecordRacingLine();
    void RecordTargetSpeed();
    void UpdateUI();

protected:
    void Start() override;
};
