/*
 * Supplies the operations that scene step lists call by name, and the pause handling of a race. An
 * operation answers true when it has nothing more to wait for; longer work runs in a routine while
 * the operation is asked again. For a pause, a key press reaches OnPauseAction, which asks
 * IsPauseAllowed, flips the flag in PauseManager and calls PauseGame or UnpauseGame there. Time
 * scale, pages, cursor, music and engine sound are separate registered operations, so a pause can
 * be put together from the parts it needs.
 */
#include "arcade/race/flow/SceneFlow.h"

#include <algorithm>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/core/VehicleSide.h"
#include "engine/render/AudioMixer.h"
#include "arcade/menus/core/StepOperations.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<SceneInitManager> SceneInitManager::instance;

void SceneInitManager::OnCreate() {
    SceneInitAssistant::RegisterOperations();
    SceneInitList::OnCreate();
    // The first manager keeps the slot; a second one created while it lives does not replace it.
    if (!instance) instance = Engine::Ref<SceneInitManager>(this);
}

bool SceneInitManager::Test_01() {
    // Answers false until b_Test is switched on, so a list that repeats unfinished operations
    // stays here until then.
    if (!b_Test) return false;
    Engine::Debug::Log("End 1");
    return true;
}

bool SceneInitManager::Test_02() {
    Engine::Debug::Log("End");
    return true;
}

// The strings are the registration keys and are independent of the C++ names. Renaming a method is
// harmless to stored lists as long as its string stays, odd spellings included.
void SceneInitAssistant::RegisterOperations() {
    using R = Engine::MethodRegistry;
    using A = SceneInitAssistant;
    R::Register("A_S101_IntroAlreadyLoaded", &A::A_S101_IntroAlreadyLoaded);
    R::Register("A_S102_InitGameMode", &A::A_S102_InitGameMode);
    R::Register("A_S103_InitAllTexts", &A::A_S103_InitAllTexts);
    R::Register("A_S104_DisplayMenuDependingGameMode", &A::A_S104_DisplayMenuDependingGameMode);
    R::Register("AllowTransition", &A::AllowTransition);
    R::Register("UpdateCoin", &A::UpdateCoin);
    R::Register("LumexShadowDistanceHundred", &A::LumexShadowDistanceHundred);
    R::Register("LumexShadowDistanceThousand", &A::LumexShadowDistanceThousand);
    R::Register("LumexShadowDistanceCustom", &A::LumexShadowDistanceCustom);
    R::Register("ModeModeFeedback", &A::ModeModeFeedback);
    R::Register("A_S105_InstantiateAnAirplane", &A::A_S105_InstantiateAnAirplane);
    R::Register("RemoveVehiclesOnHierarchy", &A::RemoveVehiclesOnHierarchy);
    R::Register("EnablePlayerInputs", &A::EnablePlayerInputs);
    R::Register("Test_01", &SceneInitManager::Test_01);
    R::Register("Test_02", &SceneInitManager::Test_02);
    PauseManager::RegisterOperations();
    DisplayPauseMenu::RegisterOperations();
}

bool SceneInitAssistant::A_S101_IntroAlreadyLoaded() {
    if (IntroInfo::instance) IntroInfo::instance->introAlreadyLoaded = true;
    return true;
}

Engine::Routine SceneInitAssistant::WaitForStepRun() {
    // Without a sequencer there is nothing to wait for, so the wait ends at once instead of
    // hanging.
    co_await Engine::Wait::Until([] {
        return !SceneStepsManager::instance || !SceneStepsManager::instance->b_IsSceneStepManagerRunning;
    });
    Engine::Debug::Log("Init Game Mode Done");
}

bool SceneInitAssistant::A_S102_InitGameMode() {
    // The game mode number doubles as the sequence number: mode 2 starts sequence 2 at step 0. The
    // flag check keeps repeated calls during the wait from restarting the sequence at step 0 each
    // time.
    if (!b_InitInProgress && SceneStepsManager::instance)
        SceneStepsManager::instance->NextStep(InfoRememberMainMenuSelection::Selection().currentGameMode, 0);
    return TwoFlagStep(*this, b_InitInProgress, b_InitDone, [this] { return WaitForStepRun(); });
}

bool SceneInitAssistant::A_S103_InitAllTexts() {
    if (LanguageManager::instance) LanguageManager::instance->Bool_UpdateAllTexts();
    return true;
}

Engine::Routine SceneInitAssistant::OpenMenu() {
    Engine::Debug::Log("Open Page Starts");
    if (SceneStepsManager::instance) SceneStepsManager::instance->NextStep(4, 0);
    co_await Engine::Wait::EndOfFrame();
    // The step ends once returnCheckState(0) answers true; a scene without InfoPlayerKQ does not
    // wait.
    co_await Engine::Wait::Until([] { return !InfoPlayerKQ::instance || InfoPlayerKQ::instance->returnCheckState(0); });
}

bool SceneInitAssistant::A_S104_DisplayMenuDependingGameMode() {
    return ThreePhaseStep(*this, loadInProgress, [this] { return OpenMenu(); });
}

bool SceneInitAssistant::AllowTransition() {
    if (SceneInitManager::instance) SceneInitManager::instance->bAllowTransition = true;
    return true;
}

bool SceneInitAssistant::UpdateCoin() {
    if (InfoCoins::instance) InfoCoins::instance->UpdateCoins(0);
    return true;
}

bool SceneInitAssistant::ModeModeFeedback() {
    // Taken by reference, so the change below reaches the shared selection that the other
    // operations read.
    PlayerMainMenuSelection& selection = InfoRememberMainMenuSelection::Selection();
    if (selection.currentGameMode == 5) {
        Engine::Debug::Log("INFO KQ: Mode Five is enabled. It is automatically change to mode 0 (Arcade) to prevent issue.");
        selection.currentGameMode = 0;
    }
    return true;
}

bool SceneInitAssistant::A_S105_InstantiateAnAirplane(Engine::SceneObject* planePrefab) {
    // A missing template is logged and still answered with true, so the list carries on without
    // the airplane.
    if (!planePrefab) {
        CallMethods_Pc::LogOnce("Scene init: the airplane has no template");
        return true;
    }
    Engine::SceneObject& plane = Engine::Object::Instantiate(*planePrefab);
    VehicleSide::Get().InitVehicle(plane, 0, 0, 0);
    return true;
}

int SceneInitAssistant::HowManyVehicleInTheScene() { return static_cast<int>(VehicleSide::Get().VehiclesInScenes().size()); }

Engine::Routine SceneInitAssistant::RemoveVehicles() {
    // In mode 5 the vehicles stay and the routine ends at once. ModeModeFeedback turns mode 5 into
    // 0, so when it runs earlier in the list the vehicles are removed after all.
    if (InfoRememberMainMenuSelection::Selection().currentGameMode != 5) {
        // Held as a separate vector, so the loop does not walk a list that destroying vehicles
        // could change.
        const std::vector<Engine::SceneObject*> vehicles = VehicleSide::Get().VehiclesInScenes();
        Engine::Debug::Log("Remove " + std::to_string(vehicles.size()) + " Vehicle");
        for (Engine::SceneObject* v : vehicles) Engine::Object::Destroy(v);
        // Finishing only at a count of zero keeps later operations from finding the old vehicles.
        co_await Engine::Wait::Until([] { return HowManyVehicleInTheScene() == 0; });
    }
}

// Uses the same loadInProgress as A_S104_DisplayMenuDependingGameMode, so on one component the two
// must run one after the other, not overlapping.
bool SceneInitAssistant::RemoveVehiclesOnHierarchy() {
    return ThreePhaseStep(*this, loadInProgress, [this] { return RemoveVehicles(); });
}

bool SceneInitAssistant::EnablePlayerInputs() {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsAvailableToDoSomething = true;
    return true;
}

void DisplayPauseMenu::RegisterOperations() {
    using R = Engine::MethodRegistry;
    R::Register("OnPauseTimeScale", &DisplayPauseMenu::OnPauseTimeScale);
    R::Register("OnUnPauseTimeScale", &DisplayPauseMenu::OnUnPauseTimeScale);
    R::Register("EnableMenuPage", &DisplayPauseMenu::EnableMenuPage);
    R::Register("DisableMenuPage", &DisplayPauseMenu::DisableMenuPage);
    R::Register("OnPauseAction", &DisplayPauseMenu::OnPauseAction);
    R::Register("OnPauseAction2", &DisplayPauseMenu::OnPauseAction2);
    R::Register("OnUnPauseAction", &DisplayPauseMenu::OnUnPauseAction);
    R::Register("CusrorVisibility", &DisplayPauseMenu::CusrorVisibility);
    R::Register("MusicMenuPause", &DisplayPauseMenu::MusicMenuPause);
    R::Register("MusicMenuUnPause", &DisplayPauseMenu::MusicMenuUnPause);
    R::Register("DisableAudioMixerCarEngine", &DisplayPauseMenu::DisableAudioMixerCarEngine);
    R::Register("EnableAudioMixerCarEngine", &DisplayPauseMenu::EnableAudioMixerCarEngine);
    R::Register("DisablePausePage", &PagePauseAssistant::DisablePausePage);
}

void DisplayPauseMenu::Start() {
    // Read once for the subscriptions: a module that is off here gets no key presses later, even
    // if the flag is raised. Lowering the flag later does work, because IsPauseAllowed reads it at
    // each press.
    if (!b_EnablePauseModule) return;
    VehicleSide& side = VehicleSide::Get();
    Engine::Ref<DisplayPauseMenu> self(this);
    // One subscription per player and button, so two players make four. The ids are kept for
    // OnDestroy to cancel.
    for (int p = 0; p < side.PlayerCount(); ++p)
        for (int button : {escapeButtonID, pauseButtonID})
            subscriptions_.push_back(side.SubscribeKeyDown(p, button, [self] {
                // The callback holds a reference that can be tested rather than a bare pointer, so
                // a press arriving after this component has gone does nothing.
                if (self) self->OnPauseAction();
            }));
}

void DisplayPauseMenu::OnDestroy() {
    for (auto id : subscriptions_) VehicleSide::Get().Unsubscribe(id);
    subscriptions_.clear();
}

// Decides for resuming as well as for pausing, since OnPauseAction asks it both times.
// pagesThatAllowsPause must therefore also hold the page shown during the pause, or the button
// could not close it.
bool DisplayPauseMenu::IsPauseAllowed() const {
    PauseManager* pause = PauseManager::instance.Get();
    if (VehicleSide::Get().IsMusicFading() || !pause || !pause->isPauseModeEnable || !b_EnablePauseModule ||
        CanvasLoadingManager::Displayed())
        return false;
    if (InfoPlayerKQ::instance && !InfoPlayerKQ::instance->returnCheckState(0)) return false;
    // No pause once the race is over for every human player.
    if (LapCounterAndPosition* laps = LapCounterAndPosition::instance.Get()) {
        const auto& pos = laps->posList;
        const bool two = InfoRememberMainMenuSelection::Selection().HowManyPlayer > 1;
        // With two players both must have finished: if record 0 is complete and record 1 is not,
        // pausing is still allowed. Too few records count as a race that is not over.
        if (two ? pos.size() >= 2 && pos[0].IsRaceComplete && pos[1].IsRaceComplete
                : !pos.empty() && pos[0].IsRaceComplete)
            return false;
    }
    CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get();
    // Without a page manager the answer is false, and an empty page list forbids pausing
    // everywhere.
    return pages && std::find(pagesThatAllowsPause.begin(), pagesThatAllowsPause.end(), pages->currentSelectedPage) !=
                        pagesThatAllowsPause.end();
}

void DisplayPauseMenu::OnPauseAction() {
    if (!IsPauseAllowed()) return;
    PauseManager& pause = *PauseManager::instance;
    // The old state is remembered because the flag is flipped before PauseGame or UnpauseGame
    // runs; whatever they call already reads the new state.
    const bool wasPaused = pause.Bool_IsGamePaused;
    pause.Bool_IsGamePaused = !wasPaused;
    if (wasPaused) pause.UnpauseGame(0);
    else pause.PauseGame(0);
}

void DisplayPauseMenu::EnableMenuPage() {
    Engine::Debug::Log("Pause Page Displayed");
    if (CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get())
        CanvasMainMenuManager::OpenPage(pages->menuPageInGameplayScene);
}

void DisplayPauseMenu::DisableMenuPage() {
    if (CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get())
        CanvasMainMenuManager::OpenPage(pages->gamePageInGameplayScene);
}

void DisplayPauseMenu::OnPauseTimeScale() {
    Engine::Time::SetTimeScale(0.0f);
    Engine::Debug::Log("--> Pause <--");
}

// Logs only and leaves the time scale alone, unlike OnPauseTimeScale.
void DisplayPauseMenu::OnPauseAction2() { Engine::Debug::Log("--> Pause <--"); }
void DisplayPauseMenu::OnUnPauseAction() { Engine::Debug::Log("--> UnPause <--"); }

void DisplayPauseMenu::CusrorVisibility(bool state) {
    Engine::Debug::Log(std::string("Cursor ") + (state ? "True" : "False"));
    VehicleSide::Get().CursorVisibility(state);
}

// The clip and its position are stored before the music changes, since MusicMenuUnPause needs them
// to go back. An id of -1 fades out; an id without a clip leaves the current music playing.
void DisplayPauseMenu::MusicMenuPause(int musicID) {
    VehicleSide& side = VehicleSide::Get();
    rememberMusicAudioClip = side.CurrentMusicClip();
    clipPosition = side.MusicPosition();
    if (musicID == -1) side.MFadeOut(1.0f, 0);
    else if (auto clip = side.MusicClip(musicID)) side.MCrossFade(1.0f, std::move(clip), 0, -1.0f);
}

void DisplayPauseMenu::MusicMenuUnPause() {
    VehicleSide& side = VehicleSide::Get();
    // Returns to the remembered clip at the remembered position. When nothing was playing at the
    // pause there is no clip, so the menu music is faded out instead.
    if (rememberMusicAudioClip) side.MCrossFade(1.0f, rememberMusicAudioClip, 0, clipPosition);
    else side.MFadeOut(1.0f, 0);
}

// Moves the level by 200 dB a second toward the target. From 0 to -80 with frames of 0.02 s that
// is 4 dB a frame, so 20 frames or 0.4 s. A missing mixer or parameter ends it without a change.
Engine::Routine DisplayPauseMenu::EngineSoundTowards(float target) {
    Engine::AudioMixer* mixer = VehicleSide::Get().Mixer();
    float v = 0.0f;
    if (!mixer || !mixer->GetFloat("CarEngineVol", v)) co_return;
    // The direction is fixed once from the starting level. A level already at the target counts as
    // rising, and the loop is not entered.
    const bool falling = target < v;
    while (falling ? v > target : v < target) {
        const float step = 200.0f * Engine::Time::deltaTime();
        // Clamping to the target makes the last step land on it exactly, which also ends the loop.
        v = falling ? std::max(target, v - step) : std::min(target, v + step);
        mixer->SetFloat("CarEngineVol", v);
        co_await Engine::Wait::NextFrame();
        // The mixer belongs to the vehicles side, which may have gone meanwhile.
        if (!(mixer = VehicleSide::Get().Mixer())) co_return;
    }
}

void DisplayPauseMenu::DisableAudioMixerCarEngine() {
    // A rise still under way writes the same mixer level every frame and would pull against the
    // fall.
    StopAllRoutines();
    StartRoutine(EngineSoundTowards(-80.0f));
}

void DisplayPauseMenu::EnableAudioMixerCarEngine() { StartRoutine(EngineSoundTowards(0.0f)); }

// Resumes through the same toggle as the buttons, so it depends on the game being paused and on
// IsPauseAllowed agreeing. The menu is looked up on the PauseManager's own object; the page flag
// is cleared whether or not the toggle took effect.
void PagePauseAssistant::DisablePausePage() {
    if (PauseManager* pause = PauseManager::instance.Get())
        if (auto* menu = pause->GetSceneObject().GetComponent<DisplayPauseMenu>()) menu->OnPauseAction();
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = false;
}

void DisplayPauseMenu::OnUnPauseTimeScale() {
    Engine::Time::SetTimeScale(1.0f);
    Engine::Debug::Log("--> UnPause <--");
}

} // namespace Arcade
