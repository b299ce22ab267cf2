/*
 * Runs a scene's numbered sequences of steps and supplies general operations for such steps.
 * NextStep sets the position and starts a routine that calls the current step's operations in
 * order, repeating one each frame until it answers true, then moves the position on.
 * b_IsSceneStepManagerRunning tells others when a run is over; GoStep waits for it before asking
 * for the next step. The assistant's fades and waits run as its own routines, and the operations
 * that start them answer true at once, so the step does not wait for them.
 */
#include "arcade/race/flow/SceneStepsManager.h"

#include <algorithm>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/race/flow/RaceFlowLinks.h"
#include "arcade/race/hud/RaceComponents.h"
#include "arcade/race/hud/RaceInterface.h"
#include "arcade/vehicles/audio/AudioCarEngine.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/AudioMixer.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<SceneStepsManager> SceneStepsManager::instance;

void SceneStepsManager::OnCreate() {
    if (!instance) instance = Engine::Ref<SceneStepsManager>(this);
}

void SceneStepsManager::Start() {
    if (!instance) instance = Engine::Ref<SceneStepsManager>(this);
}

// Null for a number outside the list, such as -1 or the list's size; the helpers below turn that
// into zero steps and switches that are off.
const SceneStepsManager::C_SceneStepsList* SceneStepsManager::Sequence() const {
    if (currentStepSequence < 0 || currentStepSequence >= static_cast<int>(SceneStepsList.size())) return nullptr;
    return &SceneStepsList[static_cast<std::size_t>(currentStepSequence)];
}

int SceneStepsManager::StepCount() const {
    const C_SceneStepsList* s = Sequence();
    return s ? static_cast<int>(s->SceneStepsMultiList.size()) : 0;
}

// A switch list shorter than the steps reads as off for the steps it lacks.
bool SceneStepsManager::Bypass(int step) const {
    const C_SceneStepsList* s = Sequence();
    return s && step >= 0 && step < static_cast<int>(s->b_Bypass.size()) && s->b_Bypass[static_cast<std::size_t>(step)];
}

// Reads a missing switch as off too, so a step without an entry waits for a NextStep call.
bool SceneStepsManager::AutoStart(int step) const {
    const C_SceneStepsList* s = Sequence();
    return s && step >= 0 && step < static_cast<int>(s->B_AutoStart.size()) &&
           s->B_AutoStart[static_cast<std::size_t>(step)];
}

// Can be called from inside an operation of the current run. That run then sees a changed
// runCount_ and stops without moving the position or clearing the running flag, which belong to
// the new run.
bool SceneStepsManager::NextStep(int StepSequence, int StepID) {
    StopAllRoutines();
    currentStepListDisplayedEditor = 0;
    if (StepSequence != kKeep) currentStepSequence = StepSequence;
    if (StepID != kKeep) currentStep = StepID;
    // Must come before the routine starts, because the routine reads the count as its own run
    // number in its first statement.
    ++runCount_;
    StartRoutine(NextStepCallAllTheMethodsOneByOne());
    return true;
}

// When every operation answers true at the first call, the whole step is done before NextStep
// returns; otherwise the rest continues over the following frames.
Engine::Routine SceneStepsManager::NextStepCallAllTheMethodsOneByOne() {
    const unsigned run = runCount_;
    b_IsSceneStepManagerRunning = true;
    if (!Sequence()) {
        CallMethods_Pc::LogOnce("Step sequencer: there is no sequence " + std::to_string(currentStepSequence));
        b_IsSceneStepManagerRunning = false;
        co_return;
    }
    // Reached when the last step is already behind: in a sequence of 3 steps the position rests at
    // 3, and a further NextStep that keeps it ends here without calling anything.
    if (currentStep >= StepCount()) {
        b_IsSceneStepManagerRunning = false;
        co_return;
    }
    // The position and the lists are looked up anew each time: an operation may change them.
    for (int i = 0;; ++i) {
        const C_SceneStepsList* seq = Sequence();
        if (!seq || currentStep >= StepCount()) break;
        const MethodList& list = seq->SceneStepsMultiList[static_cast<std::size_t>(currentStep)].methodsList;
        if (i >= static_cast<int>(list.size())) break;
        // A bypassed step calls none of its operations; the loop just counts to the end of the
        // list so that the position can move on.
        if (Bypass(currentStep)) continue;
        // An operation that answers false, false, true is called in three successive frames. The
        // next operation is then called in the same frame as that true, without a wait between
        // them.
        for (;;) {
            const bool finished = callMethods.Call_One_Bool_Method(list, i);
            // An operation that began a new run ends this one here, whatever it answered.
            if (runCount_ != run) co_return;
            if (finished) break;
            co_await Engine::Wait::NextFrame();
        }
    }
    // Moved on before any follow-up start, so that a NextStep keeping its arguments takes the next
    // step and does not repeat this one.
    currentStep += 1;
    const int k = currentStep;
    if (k < StepCount() && Bypass(k)) NextStep(kKeep, kKeep);
    if (currentStep < StepCount() && !Bypass(currentStep) && AutoStart(currentStep)) NextStep(kKeep, kKeep);
    b_IsSceneStepManagerRunning = false;
}

void SceneStepsManagerAssistant::RegisterOperations() {
    Engine::MethodRegistry::Register("Step1", &SceneStepsManagerAssistant::Step1);
    Engine::MethodRegistry::Register("Step2", &SceneStepsManagerAssistant::Step2);
    Engine::MethodRegistry::Register("Step3", &SceneStepsManagerAssistant::Step3);
    Engine::MethodRegistry::Register("DisplayNewPage", &SceneStepsManagerAssistant::DisplayNewPage);
    Engine::MethodRegistry::Register("DisplayFirstMenuScreen", &SceneStepsManagerAssistant::DisplayFirstMenuScreen);
    Engine::MethodRegistry::Register("PlayMusic", &SceneStepsManagerAssistant::PlayMusic);
    Engine::MethodRegistry::Register("FadeOutVehiclesAudioSources", &SceneStepsManagerAssistant::FadeOutVehiclesAudioSources);
    Engine::MethodRegistry::Register("DisableAudioMixerCarEngine", &SceneStepsManagerAssistant::DisableAudioMixerCarEngine);
    Engine::MethodRegistry::Register("EnableAudioMixerCarEngine", &SceneStepsManagerAssistant::EnableAudioMixerCarEngine);
    Engine::MethodRegistry::Register("FadeOutAudioMixerCarEngine", &SceneStepsManagerAssistant::FadeOutAudioMixerCarEngine);
    Engine::MethodRegistry::Register("BInitOptimizationGrid", &SceneStepsManagerAssistant::BInitOptimizationGrid);
    Engine::MethodRegistry::Register("ModeFive", &SceneStepsManagerAssistant::ModeFive);
    Engine::MethodRegistry::Register("ModeFiveDisableTheCountdown", &SceneStepsManagerAssistant::ModeFiveDisableTheCountdown);
}

// Waits for the current run to end because NextStep abandons a run in progress, which would cut
// off the operations after this one in the list. By the time the running flag falls the position
// has moved on, so keeping both arguments starts the following step.
Engine::Routine SceneStepsManagerAssistant::GoStep(bool advance) {
    co_await Engine::Wait::Until([] {
        SceneStepsManager* steps = SceneStepsManager::instance.Get();
        return !steps || !steps->b_IsSceneStepManagerRunning;
    });
    if (advance)
        if (SceneStepsManager* steps = SceneStepsManager::instance.Get()) steps->NextStep(SceneStepsManager::kKeep, SceneStepsManager::kKeep);
}

bool SceneStepsManagerAssistant::Step1() {
    StartRoutine(GoStep(true));
    return true;
}

bool SceneStepsManagerAssistant::Step2() {
    StartRoutine(GoStep(true));
    return true;
}

bool SceneStepsManagerAssistant::Step3() {
    // With false the routine only waits and starts nothing, so this one does not push the
    // sequencer forward.
    StartRoutine(GoStep(false));
    return true;
}

bool SceneStepsManagerAssistant::DisplayNewPage(int PageNumber) {
    CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get();
    // A page that is already open is not opened again.
    if (pages && PageNumber != pages->currentSelectedPage) CanvasMainMenuManager::OpenPage(PageNumber);
    return true;
}

bool SceneStepsManagerAssistant::DisplayFirstMenuScreen() {
    // Falls back to page 0 when there is no global game mode object to remember a page.
    return DisplayNewPage(GameModeGlobal::instance ? GameModeGlobal::instance->lastSelectedMenuPage : 0);
}

bool SceneStepsManagerAssistant::PlayMusic(int musicID) {
    VehicleSide& side = VehicleSide::Get();
    // Ids below -1 match neither branch and are ignored, like an id whose clip is missing. The
    // answer is true in each case, without waiting for the fade.
    if (musicID == -1) side.MFadeOut(1.0f, 0);
    else if (musicID >= 0 && musicID < side.MusicClipCount())
        if (auto clip = side.MusicClip(musicID)) side.MCrossFade(1.0f, std::move(clip), 0, -1.0f);
    return true;
}

bool SceneStepsManagerAssistant::FadeOutVehiclesAudioSources() {
    if (VehiclesRef* vehicles = VehiclesRef::instance.Get())
        for (const auto& info : vehicles->listVehicles)
            if (auto* audio = info ? info->GetSceneObject().GetComponentInChildren<VehicleInitAudio>(true) : nullptr) audio->FadeOut();
    return true;
}

bool SceneStepsManagerAssistant::DisableAudioMixerCarEngine() {
    // Sets the level in one call, with no routine, so the silence is there before the next
    // operation runs.
    if (Engine::AudioMixer* mixer = VehicleSide::Get().Mixer()) mixer->SetFloat("CarEngineVol", -80.0f);
    return true;
}

bool SceneStepsManagerAssistant::EnableAudioMixerCarEngine() {
    StartRoutine(EngineSoundRise());
    return true;
}

bool SceneStepsManagerAssistant::FadeOutAudioMixerCarEngine() {
    StartRoutine(EngineSoundFade());
    return true;
}

// Rises fast toward +6 dB and stops at the first level at or above 0, so it ends a little above 0.
Engine::Routine SceneStepsManagerAssistant::EngineSoundRise() {
    float v = 0.0f;
    if (Engine::AudioMixer* mixer = VehicleSide::Get().Mixer(); !mixer || !mixer->GetFloat("CarEngineVol", v)) co_return;
    while (v < 0.0f) {
        // The cap matters on long frames: from -10 dB a frame of 0.1 s would give +10, and is held
        // at +6. With frames of 0.02 s a start at -79 climbs by 4 dB to -3, then 1, and stops
        // there.
        v = std::min(6.0f, v + 200.0f * Engine::Time::deltaTime());
        // Fetched anew each frame, since the mixer may have gone during the wait.
        Engine::AudioMixer* mixer = VehicleSide::Get().Mixer();
        if (!mixer) co_return;
        mixer->SetFloat("CarEngineVol", v);
        co_await Engine::Wait::NextFrame();
    }
}

// 20 dB a second down to silence: four seconds from the normal level.
Engine::Routine SceneStepsManagerAssistant::EngineSoundFade() {
    float v = 0.0f;
    if (Engine::AudioMixer* mixer = VehicleSide::Get().Mixer(); !mixer || !mixer->GetFloat("CarEngineVol", v)) co_return;
    while (v > -80.0f) {
        // Clamped so that the last step gives exactly -80 and the loop ends. At 0.02 s a frame
        // each step is 0.4 dB.
        v = std::max(-80.0f, v - 20.0f * Engine::Time::deltaTime());
        Engine::AudioMixer* mixer = VehicleSide::Get().Mixer();
        if (!mixer) co_return;
        mixer->SetFloat("CarEngineVol", v);
        co_await Engine::Wait::NextFrame();
    }
}

bool SceneStepsManagerAssistant::BInitOptimizationGrid() {
    StartRoutine(WaitForOptimizationGrid());
    return true;
}

// The list has already moved on when this runs; it merely keeps polling the grid function until
// that answers true.
Engine::Routine SceneStepsManagerAssistant::WaitForOptimizationGrid() {
    const auto& grid = RaceFlowLinks::Current().initOptimizationGrid;
    if (!grid) co_return;
    // The lambda captures its own copy of the function, so the wait does not depend on the link
    // staying in place.
    co_await Engine::Wait::Until([grid] { return grid(); });
}

bool SceneStepsManagerAssistant::ModeFive() {
    if (ModeFiveTag* tag = Engine::Object::FindInScene<ModeFiveTag>(true)) tag->GetSceneObject().SetActive(true);
    return true;
}

bool SceneStepsManagerAssistant::ModeFiveDisableTheCountdown() {
    CanvasInGameTag* tag = CanvasInGameTag::instance.Get();
    if (!tag) return true;
    // Switches off the parents of entries 0 and 2, not the entries themselves, so whatever else
    // sits under those parents goes too. A missing entry or one without a parent is passed over.
    for (std::size_t entry : {std::size_t{0}, std::size_t{2}})
        if (entry < tag->objList.size() && tag->objList[entry])
            if (Engine::Transform* parent = tag->objList[entry]->GetTransform().Parent()) parent->GetSceneObject().SetActive(false);
    return true;
}

} // namespace Arcade
