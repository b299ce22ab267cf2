#include "arcade/menus/pages/Transitions.h"

#include <algorithm>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/pages/Pages.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<TransitionManager> TransitionManager::instance;

namespace {
void SetAvailable(bool value) {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsAvailableToDoSomething = value;
}
} // namespace

void TransitionManager::OnCreate() {
    TransitionAssistantHorizontal::RegisterOperations();
    Engine::MethodRegistry::Register("TransitionPart1Ended", &TransitionManager::TransitionPart1Ended);
    Engine::MethodRegistry::Register("TransitionPart2Ended", &TransitionManager::TransitionPart2Ended);
    if (!instance) instance = Engine::Ref<TransitionManager>(this);
}

void TransitionManager::Start() {
    for (auto& t : listMultiMethods)
        if (t._animator) t._animator->SetActive(false);
}

bool TransitionManager::IsAnimated(int index) const {
    return index >= 0 && index < static_cast<int>(listMultiMethods.size()) &&
           listMultiMethods[static_cast<std::size_t>(index)].whichTransitionType == 1;
}

Engine::Routine TransitionManager::Transition(int selectedTransition, bool b_IsAnimation) {
    SetAvailable(false);
    currentTransition = selectedTransition;
    isTransitionOn = true;
    isTransitionPart1Progress = true;
    Engine::SceneObject* overlay = objCanvasTransition.Get();
    if (overlay) overlay->SetActive(true);
    if (selectedTransition < 0 || selectedTransition >= static_cast<int>(listMultiMethods.size())) {
        CallMethods_Pc::LogOnce("Transitions: there is no transition " + std::to_string(selectedTransition));
        isTransitionPart1Progress = false;
        isTransitionOn = false;
        if (overlay) overlay->SetActive(false);
        SetAvailable(true);
        co_return;
    }
    const Multimethods& t = listMultiMethods[static_cast<std::size_t>(selectedTransition)];
    if (b_IsAnimation) {
        if (Engine::SceneObject* animator = t._animator.Get()) animator->SetActive(true);
        animatorSpeed = 1.0f;
        Engine::Debug::Log("Transition Done");
        co_return; // the clip's events end the halves
    }
    callMethods.Call_A_Method_Only_Boolean(t.methodsListPart1);
    co_await Engine::Wait::Until([this] { return !isTransitionPart1Progress; });
    co_await Engine::Wait::Until([] {
        return !CanvasMainMenuManager::instance || !CanvasMainMenuManager::instance->b_IsSwitchPageInProgress;
    });
    isTransitionPart2Progress = true;
    callMethods.Call_A_Method_Only_Boolean(listMultiMethods[static_cast<std::size_t>(selectedTransition)].methodsListPart2);
    co_await Engine::Wait::Until([this] { return !isTransitionPart2Progress; });
    isTransitionOn = false;
    if (overlay) overlay->SetActive(false);
    SetAvailable(true);
    Engine::Debug::Log("Transition Done");
    co_await Engine::Wait::NextFrame();
}

void TransitionManager::TransitionPart1Ended() {
    if (IsAnimated(currentTransition) &&
        listMultiMethods[static_cast<std::size_t>(currentTransition)].bPauseAnimatorUntilNewPageIsDisplayed)
        animatorSpeed = 0.0f;
    isTransitionPart1Progress = false;
    isTransitionPart2Progress = true;
}

void TransitionManager::TransitionPart2Ended() { StartRoutine(EndAnimated()); }

void TransitionManager::UnPauseAnimation() { animatorSpeed = 1.0f; }

Engine::Routine TransitionManager::EndAnimated() {
    co_await Engine::Wait::EndOfFrame();
    isTransitionPart2Progress = false;
    isTransitionOn = false;
    if (IsAnimated(currentTransition))
        if (Engine::SceneObject* animator = listMultiMethods[static_cast<std::size_t>(currentTransition)]._animator.Get())
            animator->SetActive(false);
    Engine::Debug::Log("Transition Done");
    if (_garageTransition) _garageTransition->SetActive(false);
    if (_backTransition) _backTransition->SetActive(false);
    if (Engine::SceneObject* overlay = objCanvasTransition.Get()) overlay->SetActive(false);
    // The screen is open again: without this the menus would wait for input for good.
    SetAvailable(true);
}

void TransitionAssistantHorizontal::RegisterOperations() {
    using R = Engine::MethodRegistry;
    using A = TransitionAssistantHorizontal;
    R::Register("Part_01_LeftToRight", &A::Part_01_LeftToRight);
    R::Register("Part_02_LeftToRight", &A::Part_02_LeftToRight);
    R::Register("Part_01_RightToLeft", &A::Part_01_RightToLeft);
    R::Register("Part_02_RightToLeft", &A::Part_02_RightToLeft);
}

Engine::Routine TransitionAssistantHorizontal::Wipe(bool firstHalf, float pivotStart, float pivotEnd, float scaleStart,
                                                    float scaleEnd) {
    Engine::SceneObject* overlay = objTransition_01.Get();
    pivotX = pivotStart;
    auto setX = [overlay](float x) {
        if (!overlay) return;
        Engine::Vector3 s = overlay->GetTransform().LocalScale();
        s.x = x;
        overlay->GetTransform().SetLocalScale(s);
    };
    float x = scaleStart;
    setX(x);
    for (;;) {
        if (x == scaleEnd) {
            pivotX = pivotEnd;
            if (TransitionManager* m = TransitionManager::instance.Get()) {
                if (firstHalf) m->isTransitionPart1Progress = false;
                else m->isTransitionPart2Progress = false;
            }
            co_return;
        }
        const float step = 2.0f * Engine::Time::deltaTime();
        x = scaleEnd > x ? std::min(scaleEnd, x + step) : std::max(scaleEnd, x - step);
        setX(x);
        co_await Engine::Wait::NextFrame();
    }
}

bool TransitionAssistantHorizontal::Part_01_LeftToRight() {
    StartRoutine(Wipe(true, 0.0f, 1.0f, 0.0f, 1.0f));
    return true;
}
bool TransitionAssistantHorizontal::Part_02_LeftToRight() {
    StartRoutine(Wipe(false, 1.0f, 1.0f, 1.0f, 0.0f));
    return true;
}
bool TransitionAssistantHorizontal::Part_01_RightToLeft() {
    StartRoutine(Wipe(true, 1.0f, 1.0f, 0.0f, 1.0f));
    return true;
}
bool TransitionAssistantHorizontal::Part_02_RightToLeft() {
    StartRoutine(Wipe(false, 0.0f, 1.0f, 1.0f, 0.0f));
    return true;
}

} // namespace Arcade
