/*
 * Runs the designer lists of a track preview and the operations those lists call by name once they
 * are registered. A transition plays through the TransitionManager while a routine waits on the
 * manager's progress flag; the routine then moves the race sequence on and counts itself as
 * finished. NextStep moves the same sequence directly, without a transition. Both go through the
 * static nextRaceStep, which must be set beforehand for the race to advance.
 */
#include "arcade/menus/select/PreviewTrack.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/pages/Transitions.h"
#include "arcade/race/hud/RaceInterface.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

std::function<void()> PreviewTrackSystem::nextRaceStep;

namespace {
void AdvanceSequence() {
    if (PreviewTrackSystem::nextRaceStep) PreviewTrackSystem::nextRaceStep();
}
} // namespace

void PreviewTrackSystem::RegisterOperations() {
    Engine::MethodRegistry::Register("StartEventList", &PreviewTrackSystem::StartEventList);
    // Registers the int entry, which turns any value but 0 into true for the bool method.
    Engine::MethodRegistry::Register("CanvasInGameState", &PreviewTrackSystem::CanvasInGameStateEntry);
    Engine::MethodRegistry::Register("PlayATransition", &PreviewTrackSystem::PlayATransition);
}

void PreviewTrackSystem::StartEventList(int listID) {
    if (listID < 0 || listID >= static_cast<int>(eventsList.size())) return;
    const MethodList& list = eventsList[static_cast<std::size_t>(listID)];
    if (list.empty()) return;
    CallMethods_Pc().Call_A_Method(list);
}

void PreviewTrackSystem::CanvasInGameState(bool state) {
    if (CanvasInGameTag* tag = CanvasInGameTag::instance.Get()) tag->GetSceneObject().SetActive(state);
}

void PreviewTrackSystem::PlayATransition(int id) { StartRoutine(TransitionRoutine(id)); }

// Without a manager the wait is skipped, yet the sequence still advances and the count still
// rises.
Engine::Routine PreviewTrackSystem::TransitionRoutine(int id) {
    TransitionManager* transitions = TransitionManager::instance.Get();
    if (transitions) {
        // Raised before the transition starts, so the wait below cannot end on a flag left false
        // by an earlier run.
        transitions->isTransitionPart1Progress = true;
        transitions->StartRoutine(transitions->Transition(id, true));
        // The reference is tested again after the wait because the manager may be destroyed while
        // this routine is suspended; its loss also ends the wait.
        Engine::Ref<TransitionManager> held(transitions);
        co_await Engine::Wait::Until([held] { return !held || !held->isTransitionPart1Progress; });
        if (held) held->UnPauseAnimation();
    }
    AdvanceSequence();
    co_await Engine::Wait::NextFrame();
    ++transitionsDone;
}

void PreviewTrackAssistant::RegisterOperations() {
    Engine::MethodRegistry::Register("DisplayCurrentTrackName", &PreviewTrackAssistant::DisplayCurrentTrackNameOn);
    Engine::MethodRegistry::Register("NextStep", &PreviewTrackAssistant::NextStep);
}

void PreviewTrackAssistant::DisplayCurrentTrackName(CurrentText* currentText) {
    if (!currentText) return;
    const GameModeGlobal* global = GameModeGlobal::instance.Get();
    // Without a game mode object the text is set to an empty name.
    const std::string name = global ? global->NameOfTheTrackDependingGameMode() : std::string();
    currentText->DisplayTextComponent(&currentText->GetSceneObject(), name, false);
}

void PreviewTrackAssistant::DisplayCurrentTrackNameOn(Engine::SceneObject* textObject) {
    if (textObject) DisplayCurrentTrackName(textObject->GetComponent<CurrentText>());
}

void PreviewTrackAssistant::NextStep() { AdvanceSequence(); }

} // namespace Arcade
