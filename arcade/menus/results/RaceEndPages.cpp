/*
 * Handles three moments around a race: celebrating a finishing player, starting the next track on
 * a key press, and setting up the mode page for one or two players. Each component registers its
 * methods by name and leaves the visible effects to method lists or scene objects filled in
 * elsewhere. A finish travels from the shared RaceLinks hook to the panels whose playerID matches,
 * while a delayed routine can celebrate later if the race has not been declared over.
 */
#include "arcade/menus/results/RaceEndPages.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/core/SceneOpening.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

std::function<bool()> Congratulation::raceDeclaredOver;

void Congratulation::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("CongratulationSeq", &Congratulation::CongratulationSeq);
    R::Register("CongratulationSeqWithDelay", &Congratulation::CongratulationSeqWithDelay);
    R::Register("IsCongratulationPartTwoNeeded", &Congratulation::IsCongratulationPartTwoNeeded);
    // The cars' race end reaches the panels of the finishing player.
    RaceLinks& links = RaceLinks::Current();
    // The hook is shared, so an existing handler is kept. One static handler is enough because it
    // searches for the matching panels on each call.
    if (!links.congratulate) links.congratulate = &Congratulation::CongratulatePlayer;
}

void Congratulation::CongratulatePlayer(int player) {
    for (Congratulation* c : Engine::Object::FindAllInScene<Congratulation>())
        if (c->playerID == player) c->CongratulationSeq();
}

void Congratulation::CongratulationSeq() { CallMethods_Pc().Call_A_Method(CongratulationEvents); }

void Congratulation::CongratulationSeqWithDelay(float delay) {
    const auto& looped = RaceLinks::Current().trackLooped;
    // Without a track there is no point-to-point finish to wait for.
    if (!looped || looped()) return;
    StartRoutine(Delayed(delay));
}

// With no raceDeclaredOver check installed the race counts as not over, so the delayed celebration
// goes ahead.
bool Congratulation::IsCongratulationPartTwoNeeded() const { return !(raceDeclaredOver && raceDeclaredOver()); }

Engine::Routine Congratulation::Delayed(float delay) {
    float t = 0.0f;
    while (t < delay) {
        // Frames spent paused add nothing, so a delay of 2 seconds means 2 seconds of running
        // play, however long a pause lasts.
        if (!PauseManager::IsGamePaused()) t += Engine::Time::deltaTime();
        co_await Engine::Wait::NextFrame();
    }
    // Asked after the wait, not before it, because the race may be declared over while the delay
    // runs.
    if (IsCongratulationPartTwoNeeded()) CongratulationSeq();
    co_await Engine::Wait::NextFrame();
}

void PressAnyKey::OnCreate() {
    Engine::MethodRegistry::Register("LoadSceneUsingCurrentSelectedTrackName", &PressAnyKey::LoadSceneUsingCurrentSelectedTrackName);
}

void PressAnyKey::Update() {
    if (!Engine::Input::AnyKeyDown() || bOnce) return;
    // A key pressed during a page step, a loading canvas or a music fade is dropped, not
    // remembered; bOnce stays false, so a later press still works.
    if (InfoPlayerKQ::instance && InfoPlayerKQ::instance->b_IsPageCustomPartInProcess) return;
    if (CanvasLoadingManager::Displayed() || VehicleSide::Get().IsMusicFading()) return;
    // Set before the list runs, so further key presses cannot start a second load.
    bOnce = true;
    CallMethods_Pc().Call_A_Method(loadNextTrack);
}

void PressAnyKey::LoadSceneUsingCurrentSelectedTrackName() {
    SceneLoaderBase* loader = SceneLoaderBase::Live();
    if (loader && GameModeGlobal::instance)
        loader->LoadSceneWithSceneNameAndSpecificCustomMethodList(GameModeGlobal::instance->currentSelectedTrack, 0, -1);
}

void ChooseModePageAssistant::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("SoloOrVersus", &ChooseModePageAssistant::SoloOrVersus);
    R::Register("ChooseButtonDependingNumberOfPlayer", &ChooseModePageAssistant::ChooseButtonDependingNumberOfPlayer);
}

bool ChooseModePageAssistant::SoloOrVersus() {
    const bool solo = InfoRememberMainMenuSelection::Selection().HowManyPlayer == 1;
    for (auto& o : objsList)
        if (o) o->SetActive(solo);
    return true;
}

void ChooseModePageAssistant::ChooseButtonDependingNumberOfPlayer() {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = true;
    const int players = InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    // One player maps to button 0 and two players to button 1; other counts give -1, which leaves
    // the selection alone.
    const int which = players == 2 ? 1 : players == 1 ? 0 : -1;
    Engine::SceneObject* button = which >= 0 && which < static_cast<int>(btnList.size()) ? btnList[static_cast<std::size_t>(which)].Get() : nullptr;
    if (button && DataRef::instance && DataRef::instance->mainMenuBuildInSceneID.returnPageOutSetSelectedButtonAllowed())
        MenuSelection::Select(button);
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = false;
}

} // namespace Arcade
