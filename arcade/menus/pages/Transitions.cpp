/*
 * Runs a page change behind an overlay, and separately turns, scales and pivots interface
 * elements. TransitionManager::Transition locks menu input, then takes one of two paths. The
 * scripted path calls one method list per half and polls the part flags, which the wipes clear
 * when they end. The animated path starts a clip and returns; the clip's events then come in
 * through TransitionAnimAssistant, and EndAnimated does the closing work. The part flags and
 * currentTransition tie these pieces together, so they have to be set before the step that reads
 * them.
 */
#include "arcade/menus/pages/Transitions.h"

#include <algorithm>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/pages/Pages.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Animator.h"
#include "engine/ui/RectTransform.h"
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
    // Only the first manager takes the shared instance; a later one leaves it alone but still
    // registers the operations.
    if (!instance) instance = Engine::Ref<TransitionManager>(this);
}

void TransitionManager::Start() {
    for (auto& t : listMultiMethods)
        if (t._animator) t._animator->SetActive(false);
}

// The range test comes first because callers pass currentTransition unchecked, even after a
// rejected request, and index the list once this returns true. With three entries, -1 and 3 both
// give false.
bool TransitionManager::IsAnimated(int index) const {
    return index >= 0 && index < static_cast<int>(listMultiMethods.size()) &&
           listMultiMethods[static_cast<std::size_t>(index)].whichTransitionType == 1;
}

Engine::Routine TransitionManager::Transition(int selectedTransition, bool b_IsAnimation) {
    SetAvailable(false);
    currentTransition = selectedTransition;
    isTransitionOn = true;
    // Raised before either path starts, because a half reports its end by lowering this flag.
    // Raised later, it could overwrite that report and leave the wait below hanging.
    isTransitionPart1Progress = true;
    Engine::SceneObject* overlay = objCanvasTransition.Get();
    if (overlay) overlay->SetActive(true);
    // The overlay and the input lock are already taken here, so a rejected index has to give both
    // back before returning.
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
        if (Engine::SceneObject* animator = t._animator.Get()) {
            Engine::Ref<Engine::SceneObject> shown(animator);
            animator->SetActive(true);
            // Play is held back until the object reports itself active. If the object goes away
            // meanwhile, the test on shown ends the wait and no clip is looked up.
            co_await Engine::Wait::Until([shown] { return !shown || shown->ActiveSelf(); });
            if (auto* clip = shown ? shown->GetComponent<Engine::Animator>() : nullptr) {
                clip->SetSpeed(1.0f);
                clip->Play("Base Layer.Transition");
            }
        }
        // Input stays locked and the overlay stays on when this path returns; EndAnimated releases
        // them after the clip's second event.
        animatorSpeed = 1.0f;
        Engine::Debug::Log("Transition Done");
        co_return; // the clip's events end the halves
    }
    callMethods.Call_A_Method_Only_Boolean(t.methodsListPart1);
    co_await Engine::Wait::Until([this] { return !isTransitionPart1Progress; });
    // The first half can end before the page switch does, so opening waits for the switch too.
    // Without a CanvasMainMenuManager this wait passes at once.
    co_await Engine::Wait::Until([] {
        return !CanvasMainMenuManager::instance || !CanvasMainMenuManager::instance->b_IsSwitchPageInProgress;
    });
    isTransitionPart2Progress = true;
    // The list is indexed again instead of reusing t, so this does not rely on the vector's
    // storage staying put across the waits.
    callMethods.Call_A_Method_Only_Boolean(listMultiMethods[static_cast<std::size_t>(selectedTransition)].methodsListPart2);
    co_await Engine::Wait::Until([this] { return !isTransitionPart2Progress; });
    isTransitionOn = false;
    if (overlay) overlay->SetActive(false);
    SetAvailable(true);
    Engine::Debug::Log("Transition Done");
    co_await Engine::Wait::NextFrame();
}

// Ends the clip's first half. With the pause option set, speed 0 freezes the clip while the pages
// change, and its second event cannot come until UnPauseAnimation restores the speed.
void TransitionManager::TransitionPart1Ended() {
    if (IsAnimated(currentTransition) &&
        listMultiMethods[static_cast<std::size_t>(currentTransition)].bPauseAnimatorUntilNewPageIsDisplayed)
        SetAnimatorSpeed(0.0f);
    isTransitionPart1Progress = false;
    isTransitionPart2Progress = true;
}

void TransitionManager::TransitionPart2Ended() { StartRoutine(EndAnimated()); }

void TransitionManager::UnPauseAnimation() { SetAnimatorSpeed(1.0f); }

// The speed is remembered even when the current transition has no clip to apply it to.
void TransitionManager::SetAnimatorSpeed(float speed) {
    animatorSpeed = speed;
    if (!IsAnimated(currentTransition)) return;
    if (Engine::SceneObject* obj = listMultiMethods[static_cast<std::size_t>(currentTransition)]._animator.Get())
        if (auto* clip = obj->GetComponent<Engine::Animator>()) clip->SetSpeed(speed);
}

// The first wait moves the closing work out of the clip's own event to the end of the frame. The
// part flags drop first, the overlay goes next, and input is released last.
Engine::Routine TransitionManager::EndAnimated() {
    co_await Engine::Wait::EndOfFrame();
    isTransitionPart2Progress = false;
    isTransitionOn = false;
    if (IsAnimated(currentTransition))
        if (Engine::SceneObject* animator = listMultiMethods[static_cast<std::size_t>(currentTransition)]._animator.Get()) {
            Engine::Ref<Engine::SceneObject> hidden(animator);
            animator->SetActive(false);
            co_await Engine::Wait::Until([hidden] { return !hidden || !hidden->ActiveSelf(); });
        }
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

// Moves the overlay's horizontal scale from scaleStart to scaleEnd, one step per frame, then
// lowers the flag of its half, which is what Transition waits for. The start scale is set at once,
// so no frame shows the scale left by an earlier wipe.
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
        // Exact comparison works because the clamping below lands on scaleEnd itself, never just
        // beside it.
        if (x == scaleEnd) {
            pivotX = pivotEnd;
            if (TransitionManager* m = TransitionManager::instance.Get()) {
                if (firstHalf) m->isTransitionPart1Progress = false;
                else m->isTransitionPart2Progress = false;
            }
            co_return;
        }
        // Two scale units per second make a full wipe last about half a second: at 0.02 s per
        // frame the step is 0.04, so 0 to 1 takes about 25 frames.
        const float step = 2.0f * Engine::Time::deltaTime();
        x = scaleEnd > x ? std::min(scaleEnd, x + step) : std::max(scaleEnd, x - step);
        setX(x);
        co_await Engine::Wait::NextFrame();
    }
}

// The wipe is only started here. The returned true does not mean that it has ended; the part flag
// tells that. First halves scale from 0 to 1, second halves back from 1 to 0.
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

namespace Arcade {

void TransitionAnimAssistant::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("TransitionPart1Ended", &TransitionAnimAssistant::TransitionPart1Ended);
    R::Register("TransitionPart2Ended", &TransitionAnimAssistant::TransitionPart2Ended);
    R::Register("PlaySfx", &TransitionAnimAssistant::PlaySfx);
}

// Passes the clip's event on to the manager, which holds the flags; without a manager the event is
// dropped.
void TransitionAnimAssistant::TransitionPart1Ended() {
    if (TransitionManager::instance) TransitionManager::instance->TransitionPart1Ended();
}

void TransitionAnimAssistant::TransitionPart2Ended() {
    if (TransitionManager::instance) TransitionManager::instance->TransitionPart2Ended();
}

void BackAnim::Start() {
    for (auto* rect : GetSceneObject().GetComponentsInChildren<Engine::RectTransform>(false)) {
        Engine::SceneObject& obj = rect->GetSceneObject();
        // The component's own object and those named "Grp" are left out, so neither the root nor
        // such a group turns as a whole.
        if (&obj == &GetSceneObject() || obj.Name() == "Grp") continue;
        obj.GetTransform().Rotate(Engine::Vector3{0.0f, 0.0f, 10.0f});
        rectList.emplace_back(&obj);
    }
}

void BackAnim::Update() {
    // Scaling by frame time keeps the turn independent of the frame rate: at speed 30 a 0.02 s
    // frame adds 0.6 degrees.
    const float angle = Engine::Time::deltaTime() * speed;
    for (auto& r : rectList)
        if (r) r->GetTransform().Rotate(Engine::Vector3{0.0f, 0.0f, angle});
}

void RectTransVariousMethods::OnCreate() {
    using R = Engine::MethodRegistry;
    using C = RectTransVariousMethods;
    R::Register("ChangeScaleSmooth", &C::ChangeScaleSmooth);
    R::Register("ChangeScaleStraight", &C::ChangeScaleStraight);
    R::Register("ChangePivotSmooth", &C::ChangePivotSmooth);
    R::Register("ChangePivotStraight", &C::ChangePivotStraight);
}

void RectTransVariousMethods::ChangeScale(int vectorID, bool bSmooth) {
    if (vectorID < 0 || vectorID >= static_cast<int>(vectorThreeaList.size())) {
        CallMethods_Pc::LogOnce("Interface scale: there is no scale " + std::to_string(vectorID));
        return;
    }
    const Engine::Vector3 target = vectorThreeaList[static_cast<std::size_t>(vectorID)];
    // On an inactive object no routine is started; the target is applied directly, so the element
    // already has it when shown.
    if (!GetSceneObject().ActiveInHierarchy()) {
        GetTransform().SetLocalScale(target);
        return;
    }
    // Ends whatever this component is running, a pivot change included, so two routines never pull
    // the element towards different targets.
    StopAllRoutines();
    StartRoutine(ScaleRoutine(target, bSmooth));
}

void RectTransVariousMethods::ChangePivot(int vectorID, bool bSmooth) {
    if (vectorID < 0 || vectorID >= static_cast<int>(pivotaList.size())) {
        CallMethods_Pc::LogOnce("Interface pivot: there is no pivot " + std::to_string(vectorID));
        return;
    }
    const Engine::Vector2 target = pivotaList[static_cast<std::size_t>(vectorID)];
    if (!GetSceneObject().ActiveInHierarchy()) {
        if (auto* rect = GetSceneObject().GetComponent<Engine::RectTransform>()) rect->SetPivot(target);
        return;
    }
    StopAllRoutines();
    StartRoutine(PivotRoutine(target, bSmooth));
}

// The target is a by-value parameter, so the coroutine keeps its own copy across the waits.
Engine::Routine RectTransVariousMethods::ScaleRoutine(Engine::Vector3 target, bool smooth) {
    Engine::Transform& t = GetTransform();
    if (!smooth) {
        t.SetLocalScale(target);
        co_await Engine::Wait::NextFrame();
        co_return;
    }
    // The squared limit 1e-10 means a distance of 0.00001. scaleSpeed is distance per second and
    // must be positive for the loop to end: from (1, 1, 1) to (1.05, 1.05, 1) is about 0.071, so
    // speed 1 needs about 0.07 s.
    while ((t.LocalScale() - target).SqrMagnitude() >= 1e-10f) {
        t.SetLocalScale(Engine::Vector3::MoveTowards(t.LocalScale(), target, scaleSpeed * Engine::Time::deltaTime()));
        co_await Engine::Wait::NextFrame();
    }
}

Engine::Routine RectTransVariousMethods::PivotRoutine(Engine::Vector2 target, bool smooth) {
    auto* rect = GetSceneObject().GetComponent<Engine::RectTransform>();
    // An object without a RectTransform has no pivot, so the request ends without effect.
    if (!rect) co_return;
    if (!smooth) {
        rect->SetPivot(target);
        co_await Engine::Wait::NextFrame();
        co_return;
    }
    // Same scheme as the scale: from (0.5, 0.4) to (0.5, 0) is 0.4, which takes about 0.4 s at
    // pivotSpeed 1.
    while ((rect->Pivot() - target).SqrMagnitude() >= 1e-10f) {
        rect->SetPivot(Engine::Vector2::MoveTowards(rect->Pivot(), target, pivotSpeed * Engine::Time::deltaTime()));
        co_await Engine::Wait::NextFrame();
    }
}

} // namespace Arcade
