/*
 * Implements the operations that page sequences and page initialisation call by name, and
 * registers them. PageSwitcher::CustomEvent raises b_IsPageCustomPartInProcess on InfoPlayerKQ,
 * calls one operation and waits until the flag drops, so an operation lowers it through
 * EndCustomPart when its work is done. EnableEntity and its like do that before they return, while
 * the camera change and the staged reveals run as routines and do it at their end. The methods
 * that return bool answer true and leave the flag alone.
 */
#include <algorithm>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/menus/pages/Transitions.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/CanvasGroup.h"

namespace Arcade {

namespace {
// Lowers the flag that holds up a sequence's custom step. With no InfoPlayerKQ there is nothing to
// lower, and CustomEvent does not wait in that case either.
void EndCustomPart() {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = false;
}
// Null for a null object and for one without a CanvasGroup. The callers test the result, so an
// operation on such an object changes nothing but still ends its custom part.
Engine::CanvasGroup* GroupOn(Engine::SceneObject* obj) { return obj ? obj->GetComponent<Engine::CanvasGroup>() : nullptr; }
} // namespace

// SetSelectedEntity is registered for two classes: PageIn's selects its object unconditionally,
// PageInitAssistant's only while its own page is the current one.
void RegisterPageStepOperations() {
    using R = Engine::MethodRegistry;
    R::Register("EnableEntity", &PageIn::EnableEntity);
    R::Register("DisableEntity", &PageIn::DisableEntity);
    R::Register("CanvasGroupInteractableSetToTrue", &PageIn::CanvasGroupInteractableSetToTrue);
    R::Register("CanvasGroupInteractableSetToFalse", &PageIn::CanvasGroupInteractableSetToFalse);
    R::Register("CanvasGroupAlphaSetToOne", &PageIn::CanvasGroupAlphaSetToOne);
    R::Register("CanvasGroupAlphaSetToZero", &PageIn::CanvasGroupAlphaSetToZero);
    R::Register("SetSelectedEntity", &PageIn::SetSelectedEntity);
    R::Register("InitMenu", &PageIn::InitMenu);
    R::Register("EnableCamera", &PageIn::EnableCamera);
    R::Register("StartNewMusic", &PageInAssistant::StartNewMusic);
    R::Register("InitMenu2", &PageIn::InitMenu2);
    R::Register("DisableListObj", &PageInAssistant::DisableListObj);
    R::Register("DisableListObj2", &PageInAssistant::DisableListObj2);
    R::Register("Seq", &PageInAssistant::Seq);
    R::Register("Seq2", &PageInAssistant::Seq2);
    R::Register("UpdateLastPageSelected", &PageInitAssistant::UpdateLastPageSelected);
    R::Register("SetSelectedEntity", &PageInitAssistant::SetSelectedEntity);
    R::Register("InitCoinsValue", &PageInitAssistant::InitCoinsValue);
    R::Register("InitPageEventExample", &PageInitAssistant::InitPageEventExample);
    R::Register("CanvasInteractable", &PageOutAssistant::CanvasInteractable);
    R::Register("Test_01", &PageOutAssistant::Test_01);
    R::Register("Test_02", &PageOutAssistant::Test_02);
}

// Wraps work that completes within the call. Both flags are settled after the work, on every path,
// including the one where the object is null and the lambda does nothing.
template <typename F>
void PageIn::Event(F&& work) {
    isOperationFinished = false;
    work();
    isOperationFinished = true;
    EndCustomPart();
}

void PageIn::EnableEntity(Engine::SceneObject* obj) {
    Event([obj] { if (obj) obj->SetActive(true); });
}
void PageIn::DisableEntity(Engine::SceneObject* obj) {
    Event([obj] { if (obj) obj->SetActive(false); });
}
void PageIn::CanvasGroupInteractableSetToTrue(Engine::SceneObject* obj) {
    Event([obj] { if (auto* g = GroupOn(obj)) g->SetInteractable(true); });
}
void PageIn::CanvasGroupInteractableSetToFalse(Engine::SceneObject* obj) {
    Event([obj] { if (auto* g = GroupOn(obj)) g->SetInteractable(false); });
}
void PageIn::CanvasGroupAlphaSetToOne(Engine::SceneObject* obj) {
    Event([obj] { if (auto* g = GroupOn(obj)) g->SetAlpha(1.0f); });
}
void PageIn::CanvasGroupAlphaSetToZero(Engine::SceneObject* obj) {
    Event([obj] { if (auto* g = GroupOn(obj)) g->SetAlpha(0.0f); });
}
void PageIn::SetSelectedEntity(Engine::SceneObject* obj) {
    Event([obj] { MenuSelection::Select(obj); });
}

void PageIn::EnableCamera(int index) { StartRoutine(IEnableCamera(index)); }

// Shows one camera group and hides the others. The custom-part flag is raised here as well, so the
// camera change counts as a custom part even when no sequence step started it.
Engine::Routine PageIn::IEnableCamera(int index) {
    isOperationFinished = false;
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = true;
    const std::vector<Engine::SceneObject*> groups = VehicleSide::Get().MenuCameraGroups();
    // Everything goes off first, so an index outside the list leaves no group on: with 3 groups,
    // index 1 ends with only the second active, index 3 with none.
    for (Engine::SceneObject* g : groups)
        if (g) g->SetActive(false);
    if (index >= 0 && index < static_cast<int>(groups.size()) && groups[static_cast<std::size_t>(index)]) {
        // Held as a Ref across the wait, whose condition also ends when the reference becomes
        // empty; otherwise a group that goes away would keep the sequence waiting.
        Engine::Ref<Engine::SceneObject> shown(groups[static_cast<std::size_t>(index)]);
        shown->SetActive(true);
        co_await Engine::Wait::Until([shown] { return !shown || shown->ActiveSelf(); });
    }
    isOperationFinished = true;
    EndCustomPart();
}

// An unknown music number is logged once and the playing music is left alone. The custom part ends
// in both cases, so the sequence goes on.
void PageInAssistant::StartNewMusic(int newMusic) {
    VehicleSide& side = VehicleSide::Get();
    if (auto clip = side.MusicClip(newMusic)) side.MCrossFade(1.0f, std::move(clip), 0, -1.0f);
    else CallMethods_Pc::LogOnce("Pages: there is no music " + std::to_string(newMusic));
    EndCustomPart();
}

void PageIn::InitMenu() { Engine::Debug::Log("Init Menu"); }
void PageIn::InitMenu2() { StartRoutine(IInitMenu2()); }

Engine::Routine PageIn::IInitMenu2() {
    isOperationFinished = false;
    Engine::Debug::Log("Init Step 1");
    co_await Engine::Wait::Seconds(2.0);
    Engine::Debug::Log("Init Step 2");
    isOperationFinished = true;
}

// Hides the objects that Seq later reveals one by one; DisableListObj2 and Seq2 are the same pair
// for the second list.
void PageInAssistant::DisableListObj() {
    for (auto& o : listGrpBtn)
        if (o) o->SetActive(false);
    EndCustomPart();
}
void PageInAssistant::DisableListObj2() {
    for (auto& o : listGrpBtn2)
        if (o) o->SetActive(false);
    EndCustomPart();
}
void PageInAssistant::Seq() { StartRoutine(Reveal(listGrpBtn)); }
void PageInAssistant::Seq2() { StartRoutine(Reveal(listGrpBtn2)); }

// The list is taken by reference to the component's own member, so it must outlive the routine.
// Nothing appears until the second part of a running transition is over, and the custom part ends
// only after the last object's pause.
Engine::Routine PageInAssistant::Reveal(std::vector<Engine::Ref<Engine::SceneObject>>& list) {
    co_await Engine::Wait::Until([] { return !TransitionManager::instance || !TransitionManager::instance->isTransitionPart2Progress; });
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]) list[i]->SetActive(true);
        // Each entry takes at least 0.15 s, empty ones too. At 0.04 s a frame, t runs 0.04, 0.08,
        // 0.12, 0.15, so the next object appears after four frames; four entries take at least 0.6
        // s.
        float t = 0.0f;
        while (t < 0.15f) {
            co_await Engine::Wait::NextFrame();
            t = std::min(0.15f, t + Engine::Time::deltaTime());
        }
    }
    EndCustomPart();
}

void PageInitAssistant::UpdateLastPageSelected(int value) {
    if (GameModeGlobal::instance) GameModeGlobal::instance->lastSelectedMenuPage = value;
    EndCustomPart();
}

// Page initialisation runs for every page that has a PageInit, not just the visible one. The first
// child is this page's content, and comparing it with the current page's content keeps the other
// pages from taking the selection. The answer is true even when nothing was selected.
bool PageInitAssistant::SetSelectedEntity(Engine::SceneObject* newButton) {
    const GlobalDatas* g = DataRef::instance ? &DataRef::instance->mainMenuBuildInSceneID : nullptr;
    CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get();
    if ((!g || g->returnPageInitSetSelectedButtonAllowed()) && pages) {
        Engine::Transform& t = GetTransform();
        Engine::SceneObject* first = t.ChildCount() > 0 ? &t.GetChild(0)->GetSceneObject() : nullptr;
        if (first && pages->Page(pages->currentSelectedPage) == first)
            MenuSelection::Select(newButton);
    }
    return true;
}

bool PageInitAssistant::InitCoinsValue(Engine::SceneObject*) {
    if (InfoCoins::instance) InfoCoins::instance->UpdateCoins(0);
    return true;
}

bool PageInitAssistant::InitPageEventExample() {
    Engine::Debug::Log("Main Page is initialized");
    return true;
}

// Blocks input on the page that a back would return to. Only pages 0 to 3 are considered: a return
// point of 2 is made non-interactable, one of 5 is left as it is.
void PageOutAssistant::CanvasInteractable() {
    CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get();
    if (pages && !pages->ComeBackFromPageList.empty())
        for (int p = 0; p < 4; ++p)
            if (p == pages->ComeBackFromPageList[0].comeBackToPage)
                if (Engine::CanvasGroup* g = CanvasMainMenuManager::Group(pages->Page(p))) g->SetInteractable(false);
    EndCustomPart();
}

bool PageOutAssistant::Test_01() {
    Engine::Debug::Log("Test 01");
    return true;
}

bool PageOutAssistant::Test_02() {
    Engine::Debug::Log("Test 02");
    return true;
}

} // namespace Arcade
