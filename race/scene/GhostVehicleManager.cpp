/*
 * Runs the ghost from race events and the physics step. At the start of a time trial the player's
 * car is cloned and its recording begins; each lap the player completes before finishing may hand
 * the recorded frames to the ghost, then restarts both playback and recording. The physics step
 * records and plays back, and hides the ghost once its frames run out. The recording in the first
 * slot of recordableObjects is the player's, and the methods here rely on that.
 */
#include "race/scene/GhostVehicleManager.h"

#include "engine/core/Transform.h"
#include "engine/render/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tasks/Waits.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/vehicle/SceneObjectExtensions.h"

void GhostVehicleManager::OnEnable() {
    raceStartListener_ = RaceManager::OnRaceStart.Subscribe([this] { AddPlayerVehicle(); });
    playerFinishListener_ = RaceManager::OnPlayerFinish.Subscribe([this] { KillGhost(); });
    lapListener_ = RaceCompetitor::OnLapCompleted.Subscribe([this](RaceCompetitor& c) { UpdateGhost(c); });
    stateListener_ = RaceManager::OnRaceStateChanged.Subscribe([this](RaceState s) { UpdateGhostFromRaceState(s); });
}

void GhostVehicleManager::OnDisable() {
    RaceManager::OnRaceStart.Unsubscribe(raceStartListener_);
    RaceManager::OnPlayerFinish.Unsubscribe(playerFinishListener_);
    RaceCompetitor::OnLapCompleted.Unsubscribe(lapListener_);
    RaceManager::OnRaceStateChanged.Unsubscribe(stateListener_);
}

void GhostVehicleManager::AddPlayerVehicle() {
    RaceManager* race = RaceManager::instance;
    if (!race || race->raceType != RaceType::TimeTrial) return;
    RaceCompetitor* player = race->GetPlayerCompetitor();
    if (!player) return;

    recordableObjects.clear();
    AddRecordableObject(player->GetTransform());

    Engine::SceneObject& car = player->GetSceneObject();
    // The clone appears 1000 units above the car, so the two do not overlap while it still has its
    // components.
    Engine::SceneObject& ghost = Engine::Object::Instantiate(
        car, car.GetTransform().Position() + Engine::Vector3::up * 1000.0f, Engine::Quaternion::identity);
    Client::SceneObjectExtensions::ChangeColliderLayer(ghost, "IgnoreCollision");
    if (ghostMaterial) {
        Client::SceneObjectExtensions::ChangeRendererMaterials(ghost, ghostMaterial);
        if (!ghostShader.empty()) Client::SceneObjectExtensions::ChangeRendererMaterials(ghost, ghostShader, shaderAlpha);
    }
    // The clone would otherwise carry the player's tag and be picked up by searches for it, such
    // as the camera manager's.
    ghost.SetTag("Untagged");
    ghost.SetName(ghost.Name() + "- Ghost");
    ghostVehicle = &ghost;
    ghostVehicleRecordable = CreateRecordableObject(ghost.GetTransform());
    StartRoutine(RemoveUnwantedComponentsLater());
    record = true;
}

Engine::Routine GhostVehicleManager::RemoveUnwantedComponentsLater() {
    // The clone keeps its competitor, sounds and cameras for this half second; the cleanup then
    // ends by hiding it until a lap starts it.
    co_await Engine::Wait::Seconds(0.5);
    RemoveUnwantedComponents();
}

void GhostVehicleManager::RemoveUnwantedComponents() {
    Engine::SceneObject* ghost = ghostVehicle.Get();
    if (!ghost) return;
    if (RaceCompetitor* competitor = ghost->GetComponent<RaceCompetitor>()) Engine::Object::Destroy(competitor);
    for (Engine::AudioSource* audio : ghost->GetComponentsInChildren<Engine::AudioSource>(false)) audio->SetMute(true);
    for (Engine::Camera* camera : ghost->GetComponentsInChildren<Engine::Camera>(false))
        camera->GetSceneObject().SetActive(false);
    for (Engine::ParticleSystem* particles : ghost->GetComponentsInChildren<Engine::ParticleSystem>(false))
        particles->GetSceneObject().SetActive(false);
    StopGhost();
}

void GhostVehicleManager::PhysicsStep() {
    if (record) Record();
    if (playback) {
        if (ghostVehicleRecordable) Playback(*ghostVehicleRecordable);
        currentFrame += 1;
    }
    // With totalFrames at 300, the step that raises currentFrame to 301 hides the ghost. Recording
    // goes on, so a lap longer than the best one is still captured.
    if (currentFrame > totalFrames) StopGhost();
}

void GhostVehicleManager::UpdateGhost(RaceCompetitor& competitor) {
    if (!competitor.IsPlayer() || !competitor.raceStarted || competitor.finished) return;
    // The best time is updated before the event: a lap no slower than it is the new best.
    if (competitor.lastLapTime <= competitor.bestLapTime) CacheFrameData();
    StartGhost();
}

void GhostVehicleManager::CacheFrameData() {
    if (!ghostVehicle.Get() || !ghostVehicleRecordable || recordableObjects.empty()) return;
    totalFrames = GetTotalFrames();
    ghostVehicleRecordable->frameData = recordableObjects.front().frameData;
}

void GhostVehicleManager::StartGhost() {
    Engine::SceneObject* ghost = ghostVehicle.Get();
    if (!ghost) return;
    currentFrame = 0;
    ghost->SetActive(true);
    // Empties the finished lap's frames so that the next recording starts with the new lap.
    if (!recordableObjects.empty()) recordableObjects.front().frameData.clear();
    playback = true;
    playbackSpeed = 1;
    isGhostActive = true;
}

void GhostVehicleManager::StopGhost() {
    Engine::SceneObject* ghost = ghostVehicle.Get();
    if (!ghost) return;
    ghost->SetActive(false);
    playback = false;
    isGhostActive = false;
}

void GhostVehicleManager::KillGhost() {
    StopGhost();
    record = false;
}

void GhostVehicleManager::UpdateGhostFromRaceState(RaceState state) {
    Engine::SceneObject* ghost = ghostVehicle.Get();
    if (!ghost) return;
    // isGhostActive is left alone here, so a ghost hidden by a state change resumes at the same
    // frame when the race returns to Race. One that StopGhost ended stays hidden.
    const bool show = state == RaceState::Race && isGhostActive;
    playback = show;
    ghost->SetActive(show);
}
