/*
 * Connects the replay window's widgets to the replay and camera managers. Button listeners are
 * bound when the window is enabled and dropped when it is disabled; in between, Update copies the
 * replay's current frame to the slider and the time label. A drag reverses that flow: isSliderDown
 * holds back the per-frame write from pointer press to release, and the release seeks the replay
 * to the slider's value. Click listeners look the managers up again instead of keeping the
 * pointers seen at bind time.
 */
#include "race/hud/ReplayPanel.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "race/Helper.h"
#include "race/hud/HudSeams.h"
#include "race/hud/ReplaySliderEvents.h"
#include "race/scene/CameraManager.h"
#include "race/scene/ReplayManager.h"
#include "ui/GameWindowsManager.h"

void ReplaySliderEvents::OnPointerDown(Engine::PointerEvent&) {
    if (ReplayPanel* p = panel.Get()) p->ReplaySliderDown();
}

void ReplaySliderEvents::OnPointerUp(Engine::PointerEvent&) {
    if (ReplayPanel* p = panel.Get()) p->ReplaySliderUp();
}

void ReplayPanel::Start() {
    Engine::Slider* slider = replaySlider.Get();
    if (!ReplayManager::instance || !slider) return;
    ReplaySliderEvents* events = slider->GetComponent<ReplaySliderEvents>();
    // An events component already on the slider is reused, so one press is not reported by two of
    // them. Until its panel reference is set, pointer events have no effect.
    if (!events) events = &slider->GetSceneObject().AddComponent<ReplaySliderEvents>();
    events->panel = this;
}

void ReplayPanel::OnEnable() {
    // Bound while shown and removed when hidden, so a click acts once however often it was shown.
    play_.BindClick(playButton.Get(), [] {
        // Speed 0 counts as paused. From any other speed, such as the -2 of a rewind, a click asks
        // for 0, and the next click asks for 1.
        if (ReplayManager* replay = ReplayManager::instance) replay->AdjustPlaybackSpeed(replay->playbackSpeed == 0 ? 1 : 0);
    });
    rewind_.BindClick(rewindButton.Get(), [] {
        if (ReplayManager* replay = ReplayManager::instance) replay->AdjustPlaybackSpeed(-2);
    });
    fastForward_.BindClick(fastForwardButton.Get(), [] {
        if (ReplayManager* replay = ReplayManager::instance) replay->AdjustPlaybackSpeed(2);
    });
    // The race cameras step through the watched car's camera positions and, past the last one, the
    // track-side cameras; without them the kit's camera steps through its own modes.
    if (CameraManager::instance || kitCamera)
        changeCamera_.BindClick(changeCameraButton.Get(), [kit = kitCamera] {
            // kit is the pointer held when the window was enabled; assigning kitCamera later takes
            // effect at the next enable. The race cameras are tested again at the click and win
            // when present.
            if (CameraManager* cameras = CameraManager::instance) cameras->CycleCameraIndex(1);
            else if (kit) kit->ChangeCamera();
        });
    if (CameraManager::instance) {
        next_.BindClick(nextVehicleButton.Get(), [this] {
            Engine::Debug::LogDebug("Next vehicle button click", this);
            if (CameraManager* cameras = CameraManager::instance) cameras->CycleVehicleTargetIndex(1);
        });
        prev_.BindClick(prevVehicleButton.Get(), [this] {
            Engine::Debug::LogDebug("Previous vehicle button click", this);
            if (CameraManager* cameras = CameraManager::instance) cameras->CycleVehicleTargetIndex(-1);
        });
    }
    exit_.BindClick(exitButton.Get(), [this] { OnExitButtonClick(); });

    if (ReplayManager* replay = ReplayManager::instance) {
        const int total = replay->GetTotalFrames();
        // The range stays as it is during a drag, so the handle does not move under the player's
        // finger.
        if (Engine::Slider* slider = replaySlider.Get(); slider && !isSliderDown)
            slider->SetMaxValue(static_cast<float>(total));
        // Frames become seconds through the fixed step: 500 frames at 0.02 s are shown as 10
        // seconds.
        if (Engine::Text* label = totalTimeText.Get())
            label->SetText(Helper::FormatMiscellaneousTime(Engine::Time::fixedDeltaTime() * static_cast<float>(total)));
        autoHideTimer = 0.0f;
    }
}

void ReplayPanel::OnDisable() {
    for (ListenerBinding* b : {&play_, &rewind_, &fastForward_, &changeCamera_, &next_, &prev_, &exit_}) b->Unbind();
}

void ReplayPanel::Update() {
    ReplayManager* replay = ReplayManager::instance;
    if (!replay) return;
    // Writing without notification keeps the slider's change listeners from taking playback for
    // player input. During a drag the write is skipped, or the handle would jump back to the
    // current frame.
    if (Engine::Slider* slider = replaySlider.Get(); slider && !isSliderDown)
        slider->SetValueWithoutNotify(static_cast<float>(replay->currentFrame));
    if (Engine::Text* label = currentTimeText.Get())
        label->SetText(
            Helper::FormatMiscellaneousTime(Engine::Time::fixedDeltaTime() * static_cast<float>(replay->currentFrame)));
    if (autoHideControlPanel) {
        // Unscaled time keeps the countdown running when game time is slowed or stopped. Hiding is
        // decided before input is read, so a key or touch in the frame of expiry still leaves the
        // controls shown.
        autoHideTimer += Engine::Time::unscaledDeltaTime();
        if (autoHideTimer > autoHideTimout) HideControlPanel();
        bool touched = false;
        for (const Engine::Touch& touch : Engine::Input::Touches())
            if (touch.phase == Engine::TouchPhase::Began) touched = true;
        if (Engine::Input::AnyKeyDown() || touched) ShowControlPanel();
    }
}

void ReplayPanel::ReplaySliderUp() {
    // The cast drops the fraction, so 120.9 seeks to frame 120. The flag is cleared after the
    // seek, and also without a replay manager, so that Update can move the slider again.
    if (ReplayManager* replay = ReplayManager::instance; replay && replaySlider)
        replay->GoToFrame(static_cast<int>(replaySlider->Value()));
    isSliderDown = false;
}

void ReplayPanel::ShowControlPanel() {
    if (Engine::SceneObject* panel = controlPanel.Get(); panel && !panel->ActiveSelf()) panel->SetActive(true);
    // Reset even when the controls are already visible, so each input restarts the full delay.
    autoHideTimer = 0.0f;
}

void ReplayPanel::HideControlPanel() {
    if (Engine::SceneObject* panel = controlPanel.Get(); panel && panel->ActiveSelf()) panel->SetActive(false);
}

void ReplayPanel::OnExitButtonClick() {
    if (ReplayManager* replay = ReplayManager::instance) replay->ExitReplay();
    if (GameWindowsManager* windows = GameWindowsManager::Instance()) windows->BackPreviewsWindow();
}
