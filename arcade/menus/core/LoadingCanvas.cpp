/*
 * Shows and hides the loading canvas over several frames, and runs lists of events one at a time.
 * Show and Hide are routines that switch the scene objects first and change
 * b_CanvasLoadingIsDisplayed only afterwards, so the flag follows the objects. Sequences share the
 * flag b_IsPageCustomPartInProcess on InfoPlayerKQ: RunSequence raises it before each event and
 * waits for it to drop before starting the next.
 */
#include "arcade/menus/core/LoadingCanvas.h"

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<CanvasLoadingManager> CanvasLoadingManager::instance;
Engine::Ref<CanvasLoading> CanvasLoading::instance;

void CanvasLoading::OnCreate() { ClaimOrRemove(instance, *this); }

void CanvasLoadingManager::OnCreate() { ClaimOrRemove(instance, *this); }

CurrentText* CanvasLoadingManager::ProgressText() const {
    Engine::SceneObject* o = txtLoadingProgression.Get();
    return o ? o->GetComponent<CurrentText>() : nullptr;
}

// Both the canvas and its first child must be active. The child count is tested first because
// GetChild(0) needs a child to return.
bool CanvasLoadingManager::ContentShown() const {
    Engine::SceneObject* canvas = objCanvasLoading.Get();
    if (!canvas || canvas->GetTransform().ChildCount() == 0) return false;
    return canvas->ActiveSelf() && canvas->GetTransform().GetChild(0)->GetSceneObject().ActiveSelf();
}

void CanvasLoadingManager::DisplayCanvasLoading(int DisplayInfo) { StartRoutine(Show(DisplayInfo)); }
void CanvasLoadingManager::CloseCanvasLoading() { StartRoutine(Hide()); }

Engine::Routine CanvasLoadingManager::Show(int info) {
    for (auto& g : listInfoGrp)
        if (g) g->SetActive(false);
    // Info -100, like any other index outside the list, shows the canvas with no info group, since
    // the loop above has just switched all of them off.
    if (info != -100 && info >= 0 && info < static_cast<int>(listInfoGrp.size()) && listInfoGrp[static_cast<std::size_t>(info)])
        listInfoGrp[static_cast<std::size_t>(info)]->SetActive(true);
    Engine::SceneObject* canvas = objCanvasLoading.Get();
    if (canvas) {
        canvas->SetActive(true);
        Engine::Transform& t = canvas->GetTransform();
        Engine::SceneObject* content = t.ChildCount() > 0 ? &t.GetChild(0)->GetSceneObject() : nullptr;
        if (content && !content->ActiveSelf()) content->SetActive(true);
        co_await Engine::Wait::Until([content] { return !content || content->ActiveSelf(); });
        co_await Engine::Wait::Until([canvas] { return canvas->ActiveSelf(); });
    }
    // Raised only after both waits, so Displayed() does not turn true before the canvas and its
    // content are active.
    b_CanvasLoadingIsDisplayed = true;
    co_await Engine::Wait::NextFrame();
}

Engine::Routine CanvasLoadingManager::Hide() {
    if (Engine::SceneObject* canvas = objCanvasLoading.Get()) {
        canvas->SetActive(false);
        co_await Engine::Wait::Until([canvas] { return !canvas->ActiveSelf(); });
    }
    for (auto& g : listInfoGrp)
        if (g) g->SetActive(false);
    // Lowered last, once the canvas is inactive and the info groups are off.
    b_CanvasLoadingIsDisplayed = false;
    co_await Engine::Wait::NextFrame();
}

void PageSequences::OnCreate() {
    Engine::MethodRegistry::Register("Sequence", &PageSequences::Sequence);
    Engine::MethodRegistry::Register("WaitOneSecond", &PageSequences::WaitOneSecond);
}

void PageSequences::Sequence(int sequenceID) {
    Engine::Debug::Log("Seq");
    InfoPlayerKQ* gate = InfoPlayerKQ::instance.Get();
    // A request made while an event holds the gate or another sequence runs is dropped, not
    // queued.
    if ((gate && gate->b_IsPageCustomPartInProcess) || !isSequenceDone) return;
    if (sequenceID < 0 || sequenceID >= static_cast<int>(seqParamList.size())) {
        CallMethods_Pc::LogOnce("Page sequences: there is no sequence " + std::to_string(sequenceID));
        return;
    }
    StartRoutine(RunSequence(sequenceID));
}

Engine::Routine PageSequences::RunSequence(int sequenceID) {
    isSequenceDone = false;
    const CallMethods_Pc callMethods;
    // This reference is used across the waits below, so seqParamList must stay unchanged while a
    // sequence runs.
    const MethodList& events = seqParamList[static_cast<std::size_t>(sequenceID)].eventsSeq;
    for (std::size_t i = 0; i < events.size(); ++i) {
        InfoPlayerKQ* gate = InfoPlayerKQ::instance.Get();
        // Raised before the call so that an event which finishes at once can lower it again; the
        // other order would leave the wait below stuck.
        if (gate) gate->b_IsPageCustomPartInProcess = true;
        callMethods.Call_A_Specific_Method(events, static_cast<int>(i));
        // The instance is looked up again at each test, so the wait also ends if it goes away.
        // Otherwise the event itself has to lower the flag, as Wait does when its time is over.
        co_await Engine::Wait::Until([] { return !InfoPlayerKQ::instance || !InfoPlayerKQ::instance->b_IsPageCustomPartInProcess; });
    }
    isSequenceDone = true;
}

void PageSequences::WaitOneSecond(float duration) { StartRoutine(Wait(duration)); }

// Usable as a sequence event: it holds the gate for `duration` seconds, which keeps RunSequence
// from moving on to the next entry.
Engine::Routine PageSequences::Wait(float duration) {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = true;
    co_await Engine::Wait::Seconds(duration);
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = false;
}

} // namespace Arcade
