/*
 * Records the competitors from race start until the player finishes, and replays that recording in
 * a loop. StartReplay switches the race state, rewinds and starts playback; PhysicsStep then
 * drives the base recorder, restarts it at the end and trims old frames; ExitReplay returns to the
 * paused race or to the results. AdjustPlaybackSpeed keeps time scale, audio and tyre marks in
 * line with the speed. Other code follows the replay through the static events.
 */
#include "race/scene/ReplayManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/scene/CameraManager.h"
#include "race/scene/ReplaySeams.h"
#include "race/vehicle/ScreenFader.h"
#include "race/vehicle/SurfaceTyremarks.h"
#include "race/vehicle/VehicleWheel.h"

ReplayManager* ReplayManager::instance = nullptr;
RaceEvent<> ReplayManager::OnReplayStart;
RaceEvent<> ReplayManager::OnReplayExit;
RaceEvent<> ReplayManager::OnReplayPan;
RaceEvent<int> ReplayManager::OnAdjustPlaybackSpeed;

namespace {

// The car model's wheels and tyre marks follow the replay: a jump breaks every mark trail, and the
// marks are cleared at a restart or a jump and hidden while playing backwards.
enum class ReplayJump { Start, Pan, Exit };

void TellCarModel(ReplayJump jump) {
    for (Client::VehicleWheel* wheel : Engine::Object::FindAllInScene<Client::VehicleWheel>())
        if (wheel->IsActiveAndEnabled()) wheel->ResetLastIndex();
    if (jump == ReplayJump::Exit) return;
    for (Client::SurfaceTyremarks* marks : Engine::Object::FindAllInScene<Client::SurfaceTyremarks>())
        if (marks->IsActiveAndEnabled()) marks->ClearMarks();
}

void TellTyremarksSpeed(int speed) {
    for (Client::SurfaceTyremarks* marks : Engine::Object::FindAllInScene<Client::SurfaceTyremarks>())
        if (marks->IsActiveAndEnabled()) marks->ReplayPlaybackSpeed(speed);
}

} // namespace

void ReplayManager::OnCreate() {
    if (instance && instance != this) {
        Engine::Object::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    isInstance_ = true;
}

// A duplicate destroyed by OnCreate never owned the pointer and must not clear it.
void ReplayManager::OnDestroy() {
    if (isInstance_ && instance == this) instance = nullptr;
}

void ReplayManager::OnEnable() {
    raceStartListener_ = RaceManager::OnRaceStart.Subscribe([this] { AddVehicles(); });
    playerFinishListener_ = RaceManager::OnPlayerFinish.Subscribe([this] { StopRecording(); });
}

void ReplayManager::OnDisable() {
    RaceManager::OnRaceStart.Unsubscribe(raceStartListener_);
    RaceManager::OnPlayerFinish.Unsubscribe(playerFinishListener_);
}

void ReplayManager::AddVehicles() {
    RaceManager* race = RaceManager::instance;
    if (!race) return;
    for (RaceCompetitor* competitor : race->raceCompetitors)
        if (competitor) AddRecordableObject(competitor->GetTransform());
    StartRecording();
}

void ReplayManager::PhysicsStep() {
    // Playback() can clear the flag inside the base step, so its earlier value decides. With
    // totalFrames 99 at normal speed, the step that applies frame 99 moves currentFrame to 100,
    // and the replay restarts at 0.
    const bool wasPlaying = playback;
    Recorder::PhysicsStep();
    // The replay loops; only a running replay restarts itself.
    if (wasPlaying && currentFrame > totalFrames) RestartReplay();
    // At speed -4 a step from frame 3 lands on -1, which is raised to 0.
    if (currentFrame <= 1 && playbackSpeed < 1) {
        // Rewinding stops at the start and plays on from there, never before frame 0.
        currentFrame = std::max(currentFrame, 0);
        AdjustPlaybackSpeed(1);
    }
    if (maximumReplayTime >= 1) {
        const double step = Engine::Time::fixedDeltaTime();
        // 60 s at a step of 0.02 s allows 3000 frames; the small addition stops a quotient just
        // under 3000 from rounding down to 2999.
        const auto limit = static_cast<std::size_t>(std::floor(maximumReplayTime / step + 1e-6));
        for (RecordableObject& object : recordableObjects)
            if (object.frameData.size() > limit) object.frameData.pop_front();
    }
}

void ReplayManager::RestartReplay() {
    if (Kolvet::ScreenFader* fader = Kolvet::ScreenFader::instance) fader->DoFadeOut(0.5f);
    if (CameraManager* cameras = CameraManager::instance) cameras->EnableTrackCameras();
    currentFrame = 0;
    StartPlayback();
    TellCarModel(ReplayJump::Start);
    OnReplayStart.Invoke();
}

void ReplayManager::AdjustPlaybackSpeed(int speed) {
    // Asking for the speed already in use returns to 1: a second request for 2 ends fast play.
    playbackSpeed = speed == playbackSpeed ? 1 : speed;
    // Time only stops or runs normally; faster and backward play come from the frame step in
    // PhysicsStep.
    Engine::Time::SetTimeScale(playbackSpeed == 0 ? 0.0f : 1.0f);
    if (audio) {
        if (playbackSpeed == 1) audio->TransitionToLastCameraSnapshot();
        else audio->TransitionToGamePausedSnapshot();
    }
    TellTyremarksSpeed(playbackSpeed);
    OnAdjustPlaybackSpeed.Invoke(playbackSpeed);
}

void ReplayManager::PlayPauseReplay() { AdjustPlaybackSpeed(playbackSpeed == 0 ? 1 : 0); }

void ReplayManager::StartReplay() {
    if (GetTotalFrames() == 0) return;
    if (RaceManager* race = RaceManager::instance) race->ChangeRaceState(RaceState::Replay);
    Engine::Time::SetTimeScale(1.0f);
    AdjustPlaybackSpeed(1);
    RestartReplay();
    // This sets totalFrames for a replay opened in mid-race, and it must happen before the next
    // physics step compares currentFrame with it.
    StopRecording();
    StartPlayback();
}

void ReplayManager::ExitReplay() {
    RaceManager* race = RaceManager::instance;
    RaceCompetitor* player = race ? race->GetPlayerCompetitor() : nullptr;
    // In mid-race the cars go back to the last recorded frame, and recording continues on the same
    // lists.
    if (player && player->IsRaceActive()) {
        if (CameraManager* cameras = CameraManager::instance) {
            cameras->DisableTrackCameras();
            cameras->TargetPlayerVehicle();
        }
        race->ChangeRaceState(RaceState::Pause);
        if (pause) pause->PauseGame();
        // Set before SkipToLastFrame, because ApplyFrame makes the bodies kinematic at any other
        // speed. Writing the field directly leaves the time scale alone, which AdjustPlaybackSpeed
        // would set to 1.
        playbackSpeed = 1;
        SkipToLastFrame();
        StopPlayback();
        StartRecording();
    } else {
        // A replay left while paused would otherwise keep game time stopped behind the results.
        if (playbackSpeed != 1) AdjustPlaybackSpeed(1);
        if (race) race->ChangeRaceState(RaceState::PostRace);
    }
    TellCarModel(ReplayJump::Exit);
    OnReplayExit.Invoke();
}

void ReplayManager::GoToFrame(int frame) {
    // With totalFrames 99, 150 becomes 99 and -5 becomes 0. The inner max keeps the upper bound
    // from falling below the lower one, as std::clamp requires.
    currentFrame = std::clamp(frame, 0, std::max(totalFrames, 0));
    TellCarModel(ReplayJump::Pan);
    OnReplayPan.Invoke();
}
