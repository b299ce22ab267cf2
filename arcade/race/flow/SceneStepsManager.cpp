#include "arcade/race/flow/SceneStepsManager.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/pages/Pages.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<SceneStepsManager> SceneStepsManager::instance;

void SceneStepsManager::OnCreate() {
    if (!instance) instance = Engine::Ref<SceneStepsManager>(this);
}

void SceneStepsManager::Start() {
    if (!instance) instance = Engine::Ref<SceneStepsManager>(this);
}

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

bool SceneStepsManager::AutoStart(int step) const {
    const C_SceneStepsList* s = Sequence();
    return s && step >= 0 && step < static_cast<int>(s->B_AutoStart.size()) &&
           s->B_AutoStart[static_cast<std::size_t>(step)];
}

bool SceneStepsManager::NextStep(int StepSequence, int StepID) {
    StopAllRoutines();
    currentStepListDisplayedEditor = 0;
    if (StepSequence != kKeep) currentStepSequence = StepSequence;
    if (StepID != kKeep) currentStep = StepID;
    ++runCount_;
    StartRoutine(NextStepCallAllTheMethodsOneByOne());
    return true;
}

Engine::Routine SceneStepsManager::NextStepCallAllTheMethodsOneByOne() {
    const unsigned run = runCount_;
    b_IsSceneStepManagerRunning = true;
    if (!Sequence()) {
        CallMethods_Pc::LogOnce("Step sequencer: there is no sequence " + std::to_string(currentStepSequence));
        b_IsSceneStepManagerRunning = false;
        co_return;
    }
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
        if (Bypass(currentStep)) continue;
        for (;;) {
            const bool finished = callMethods.Call_One_Bool_Method(list, i);
            // An operation that began a new run ends this one here, whatever it answered.
            if (runCount_ != run) co_return;
            if (finished) break;
            co_await Engine::Wait::NextFrame();
        }
    }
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
}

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
    StartRoutine(GoStep(false));
    return true;
}

bool SceneStepsManagerAssistant::DisplayNewPage(int PageNumber) {
    CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get();
    if (pages && PageNumber != pages->currentSelectedPage) CanvasMainMenuManager::OpenPage(PageNumber);
    return true;
}

bool SceneStepsManagerAssistant::DisplayFirstMenuScreen() {
    return DisplayNewPage(GameModeGlobal::instance ? GameModeGlobal::instance->lastSelectedMenuPage : 0);
}

} // namespace Arcade
