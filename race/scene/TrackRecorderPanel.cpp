/*
 * Two buttons flip the recording flags on the linked TrackRecorder, and the labels, colours and
 * recording texts are redrawn from those flags after each click. The flags live in the recorder
 * alone, so a change made elsewhere shows up only at the next UpdateUI.
 */
#include "race/scene/TrackRecorderPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/scene/TrackRecorder.h"

namespace {
// The label names what a click will do, so the button offers to stop, in red, while recording and
// to start, in green, otherwise.
void ShowState(Engine::Button* button, Engine::SceneObject* recordingText, bool recording, const char* stopLabel,
               const char* startLabel) {
    if (button) {
        if (Engine::Text* label = button->GetComponentInChildren<Engine::Text>(true))
            label->SetText(recording ? stopLabel : startLabel);
        if (Engine::Image* image = button->GetComponent<Engine::Image>())
            image->SetColor(recording ? Engine::Color(1, 0, 0, 1) : Engine::Color(0, 1, 0, 1));
    }
    if (recordingText) recordingText->SetActive(recording);
}
} // namespace

void TrackRecorderPanel::Start() {
    // The handlers look the recorder up when clicked, so it can be assigned after they are
    // registered.
    if (Engine::Button* b = recordRacingLine.Get()) b->OnClick().AddListener([this] { RecordRacingLine(); });
    if (Engine::Button* b = recordTargetSpeed.Get()) b->OnClick().AddListener([this] { RecordTargetSpeed(); });
    UpdateUI();
}

void TrackRecorderPanel::RecordRacingLine() {
    if (TrackRecorder* r = recorder.Get()) r->recordRacingLine = !r->recordRacingLine;
    UpdateUI();
}

void TrackRecorderPanel::RecordTargetSpeed() {
    if (TrackRecorder* r = recorder.Get()) r->recordTargetSpeed = !r->recordTargetSpeed;
    UpdateUI();
}

void TrackRecorderPanel::UpdateUI() {
    TrackRecorder* r = recorder.Get();
    // Without a recorder both switches show as stopped.
    ShowState(recordRacingLine.Get(), racingLineRecording.Get(), r && r->recordRacingLine, "Stop Racing Line",
              "Start Racing Line");
    ShowState(recordTargetSpeed.Get(), targetSpeedRecording.Get(), r && r->recordTargetSpeed, "Stop Target Speed",
              "Start Target Speed");
}
