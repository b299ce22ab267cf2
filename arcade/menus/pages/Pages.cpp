/*
 * Runs the menu's page changes: forward through PageIn, back through PageOut, both built on
 * PageSwitcher, with CanvasMainMenuManager holding the page list and the current page. A change is
 * a routine that walks a sequence of PageStep entries and waits for each step to finish.
 * PageSwitcher first disables the old page and remembers it, then enables the new one, fading and
 * deactivating the remembered page. The routines signal each other through shared flags:
 * isOperationFinished on the switcher, b_WaitUntilPageInit on the manager, and the process and
 * custom-part flags on InfoPlayerKQ. Code that starts a change gets control back before it is
 * over.
 */
#include "arcade/menus/pages/Pages.h"

#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/pages/Buttons.h"

#include <algorithm>

#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/menus/pages/Transitions.h"
#include "arcade/menus/core/GameMode.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/CanvasGroup.h"

namespace Arcade {

Engine::Ref<Engine::SceneObject> MenuSelection::selected;
bool MenuSelection::navigationEnabled = true;

// Selecting the object that is already selected raises nothing. The new value is stored before the
// callbacks, so OnDeselect and OnSelect both see the new selection. Null only deselects.
// navigationEnabled is not consulted, which lets page steps select a button while navigation is
// off.
void MenuSelection::Select(Engine::SceneObject* obj) {
    Engine::SceneObject* old = selected.Get();
    if (old == obj) return;
    selected = Engine::Ref<Engine::SceneObject>(obj);
    if (old)
        if (auto* nav = old->GetComponent<ButtonNavigation>()) nav->OnDeselect();
    if (obj)
        if (auto* nav = obj->GetComponent<ButtonNavigation>()) nav->OnSelect();
}
Engine::Ref<CanvasMainMenuManager> CanvasMainMenuManager::instance;

namespace {
CanvasMainMenuManager* Manager() { return CanvasMainMenuManager::instance.Get(); }
InfoPlayerKQ* Gate() { return InfoPlayerKQ::instance.Get(); }
// A missing gate counts as available, so pages also change where no InfoPlayerKQ exists.
bool Available() { return !Gate() || Gate()->b_IsAvailableToDoSomething; }
const GlobalDatas* Globals() { return DataRef::instance ? &DataRef::instance->mainMenuBuildInSceneID : nullptr; }

// A sequence's sound step: effect `_Value` of the effects list, when the list has it.
void PlayStepSound(const PageStep& step) {
    VehicleSide& side = VehicleSide::Get();
    if (step._Value >= 0 && step._Value < side.SfxCount()) side.PlaySfx(step._Value, step._Volume);
}

// Alpha from `from` toward `to` over `duration`, one change per frame.
Engine::Routine Fade(Engine::CanvasGroup* group, float from, float to, float duration) {
    // The cap makes the last change land exactly on `to`. From 1 to 0 over 0.5 s at 0.2 s a frame,
    // t is 0.2, 0.4, 0.5 and alpha 0.6, 0.2, 0. A duration of 0 or less skips the loop, so the
    // division never sees zero.
    float t = 0.0f;
    while (t < duration) {
        t = std::min(duration, t + Engine::Time::deltaTime());
        if (group) group->SetAlpha(from + (to - from) * (t / duration));
        co_await Engine::Wait::NextFrame();
    }
}
} // namespace

void RegisterPageStepOperations();

void CanvasMainMenuManager::RegisterOperations() {
    RegisterPageStepOperations();
    using R = Engine::MethodRegistry;
    R::Register("initAllPage", &CanvasMainMenuManager::initAllPage);
    R::Register("checkIfAllPageAreInitialized", &CanvasMainMenuManager::checkIfAllPageAreInitialized);
    R::Register("B_GamePageInGameplayScene", &CanvasMainMenuManager::B_GamePageInGameplayScene);
    R::Register("B_MenuPageInGameplayScene", &CanvasMainMenuManager::B_MenuPageInGameplayScene);
    // The cast picks the overload that takes only the page number; DisplayNewPage also exists with
    // a sequence number, and the bare name would be ambiguous.
    R::Register("DisplayNewPage", static_cast<bool (PageIn::*)(int)>(&PageIn::DisplayNewPage));
    R::Register("BackMenu", &PageOut::BackMenu);
}

namespace {
// Stores the current page and selected button in entry 0, the one BackToReturnPoint reads. It must
// run before the page changes, since both values are taken as they are at the call.
void RememberReturnPoint() {
    CanvasMainMenuManager* m = CanvasMainMenuManager::instance.Get();
    if (!m || m->ComeBackFromPageList.empty()) return;
    m->ComeBackFromPageList[0].comeBackToPage = m->currentSelectedPage;
    m->ComeBackFromPageList[0].selectedButtonWhenBackToPage = MenuSelection::selected;
}

// The switch is done by the PageOut on the root of the page being left, not the one returned to.
// If that root has no PageOut, nothing happens.
void BackToReturnPoint(bool fade, float duration) {
    CanvasMainMenuManager* m = CanvasMainMenuManager::instance.Get();
    if (!m || m->ComeBackFromPageList.empty()) return;
    Engine::SceneObject* content = m->Page(m->currentSelectedPage);
    Engine::Transform* root = content ? content->GetTransform().Parent() : nullptr;
    PageOut* out = root ? root->GetSceneObject().GetComponent<PageOut>() : nullptr;
    if (!out) return;
    const ComeBackFromPage& back = m->ComeBackFromPageList[0];
    out->DisableCurrentPageAndSelectManualyANewPage(back.comeBackToPage, fade, duration, back.selectedButtonWhenBackToPage.Get());
}
} // namespace

// The first manager to be created stays the instance. The three CoinPages hooks are plain
// functions that look the instance up at each call, so they are not tied to this object.
void CanvasMainMenuManager::OnCreate() {
    RegisterOperations();
    if (!instance) instance = Engine::Ref<CanvasMainMenuManager>(this);
    CoinPages::open = &CanvasMainMenuManager::OpenPage;
    CoinPages::remember = &RememberReturnPoint;
    CoinPages::back = &BackToReturnPoint;
}

void CanvasMainMenuManager::Start() {
    Engine::SceneObject* container = objCanvasMainMenuManager.Get();
    howManyObject = container ? container->GetTransform().ChildCount() : 0;
}

// Null for a number outside the list as well as for an empty entry. Callers rely on this and pass
// page numbers in unchecked.
Engine::SceneObject* CanvasMainMenuManager::Page(int page) const {
    if (page < 0 || page >= static_cast<int>(listMenu.size())) return nullptr;
    return listMenu[static_cast<std::size_t>(page)].Get();
}

Engine::CanvasGroup* CanvasMainMenuManager::Group(Engine::SceneObject* content) {
    return content ? content->GetComponent<Engine::CanvasGroup>() : nullptr;
}

// listMenu holds a page's content; the parent is the page root, which carries PageIn, PageOut and
// PageInit. The root is what gets reordered among the pages.
void CanvasMainMenuManager::MoveToTop(Engine::SceneObject* content) {
    if (!content) return;
    if (Engine::Transform* root = content->GetTransform().Parent()) root->SetAsLastSibling();
}

// True means that the change was started, not that the page is displayed. The PageIn used is the
// one on the root of the page to open.
bool CanvasMainMenuManager::OpenPage(int page) {
    CanvasMainMenuManager* m = Manager();
    Engine::SceneObject* content = m ? m->Page(page) : nullptr;
    Engine::Transform* root = content ? content->GetTransform().Parent() : nullptr;
    PageIn* in = root ? root->GetSceneObject().GetComponent<PageIn>() : nullptr;
    if (!in) {
        CallMethods_Pc::LogOnce("Pages: there is no page " + std::to_string(page) + " to open");
        return false;
    }
    in->DisplayNewPage(page);
    return true;
}

// Meant to be called repeatedly until it answers true. loadInProgress goes from 0 (idle) to 1
// (running) to 2 (finished by the routine); the call that finds 2 resets it to 0 and answers true,
// so a further call would initialise everything again. Each call also makes the current page the
// only interactable one.
bool CanvasMainMenuManager::initAllPage() {
    for (int i = 0; i < static_cast<int>(listMenu.size()); ++i)
        if (Engine::CanvasGroup* g = Group(Page(i))) g->SetInteractable(i == currentSelectedPage);
    if (loadInProgress == 0) {
        // Set before the routine starts: with an empty page list the routine has nothing to wait
        // for and goes straight to 2, which a later assignment would overwrite.
        loadInProgress = 1;
        StartRoutine(InitAllPageOneByOne());
        return false;
    }
    if (loadInProgress == 1) return false;
    Engine::Debug::Log("All pages are initialized");
    loadInProgress = 0;
    return true;
}

// Pages go strictly one after another because they share a single completion flag. A page without
// a PageInit is logged and passed over, so it cannot stall the rest.
Engine::Routine CanvasMainMenuManager::InitAllPageOneByOne() {
    for (int i = 0; i < static_cast<int>(listMenu.size()); ++i) {
        Engine::SceneObject* content = Page(i);
        Engine::Transform* root = content ? content->GetTransform().Parent() : nullptr;
        PageInit* init = root ? root->GetSceneObject().GetComponent<PageInit>() : nullptr;
        if (!init) {
            CallMethods_Pc::LogOnce("Pages: page " + std::to_string(i) + " has no page initialisation");
            continue;
        }
        // Despite its name, the flag is true when the page is done. Clearing it here keeps the
        // previous page's true from ending the wait below too early.
        b_WaitUntilPageInit = false;
        init->StartRoutine(init->IPageInit());
        co_await Engine::Wait::Until([this] { return b_WaitUntilPageInit; });
    }
    loadInProgress = 2;
}

// Platform 0 is desktop, and so is a missing settings object; every other value uses b_Mobile. An
// entry with b_Desktop false and b_Mobile true is hidden on platform 0 and shown on platform 1.
void ObjectsDependingPlatform::Apply() const {
    const GlobalDatas* g = Globals();
    const bool desktop = !g || g->selectedPlatform == 0;
    for (const ObjectAvailable& entry : listDesktopMobileObjects)
        if (Engine::SceneObject* obj = entry._Obj.Get()) obj->SetActive(desktop ? entry.b_Desktop : entry.b_Mobile);
}

// Platform objects are set before the page's methods run, so a method that changes the same
// objects has the last word. The manager's flag is raised at the very end, as both the start-up
// loop and step 4 of a page sequence wait on it.
Engine::Routine PageInit::IPageInit() {
    if (CanvasMainMenuManager* m = Manager()) m->b_WaitUntilPageInit = false;
    if (auto* platform = GetSceneObject().GetComponent<ObjectsDependingPlatform>()) platform->Apply();
    bool done = false;
    co_await CallMethods_Pc::CallAllTheMethodsOneByOne(methodsList, done);
    if (CanvasMainMenuManager* m = Manager()) m->b_WaitUntilPageInit = true;
}

// The page stops taking input but stays active and fully opaque: it is the picture that the next
// enableThisMenu fades out or switches off. A number without a page clears the remembered one, and
// the next page then opens as if none were leaving.
void PageSwitcher::DisablePageWithItsNumber(int page) {
    Engine::Debug::Log("DisablePageWithItsNumber");
    CanvasMainMenuManager* m = Manager();
    Engine::SceneObject* content = m ? m->Page(page) : nullptr;
    if (Engine::CanvasGroup* g = CanvasMainMenuManager::Group(content)) {
        g->SetBlocksRaycasts(false);
        g->SetAlpha(1.0f);
        g->SetInteractable(false);
    }
    rememberDisabledMenu = Engine::Ref<Engine::SceneObject>(content);
}

// Finds the leaving page through currentSelectedPage, so it must run before that number moves on
// to the new page.
void PageSwitcher::DisableCurrentMenu() {
    CanvasMainMenuManager* m = Manager();
    Engine::SceneObject* content = m ? m->Page(m->currentSelectedPage) : nullptr;
    if (Engine::CanvasGroup* g = CanvasMainMenuManager::Group(content)) {
        g->SetBlocksRaycasts(false);
        g->SetAlpha(1.0f);
        g->SetInteractable(false);
    }
    rememberDisabledMenu = Engine::Ref<Engine::SceneObject>(content);
}

// Starts the change; callers wait for isOperationFinished. A null page sets it at once, so that
// wait still ends. When an old page is remembered, the new one is put at full alpha beneath it and
// the old one fades away; otherwise it begins at 0, where the fade-in starts.
void PageSwitcher::enableThisMenu(Engine::SceneObject* newObj, const PageStep& step) {
    isOperationFinished = false;
    if (!newObj) {
        isOperationFinished = true;
        return;
    }
    newObj->SetActive(true);
    const bool leaving = static_cast<bool>(rememberDisabledMenu);
    if (Engine::CanvasGroup* g = CanvasMainMenuManager::Group(newObj)) {
        g->SetBlocksRaycasts(true);
        g->SetAlpha(leaving ? 1.0f : 0.0f);
        // On the way back the new page takes input during the old one's fade. On the way forward
        // it has to wait until the old page is gone.
        if (isPageOut_) g->SetInteractable(leaving);
    }
    StartRoutine(I_enableThisMenuWithFade(Engine::Ref<Engine::SceneObject>(newObj), step.b_EnableFade, step._FadeValue));
}

// The page reference and fade values are passed by value because this routine runs on its own and
// cannot depend on the caller's step.
Engine::Routine PageSwitcher::I_enableThisMenuWithFade(Engine::Ref<Engine::SceneObject> newObj, bool fade, float duration) {
    CanvasMainMenuManager* m = Manager();
    Engine::SceneObject* old = rememberDisabledMenu.Get();
    // The old page has to be on top for its fade-out to be seen, as the new one is already opaque.
    if (fade && old) CanvasMainMenuManager::MoveToTop(old);
    co_await Engine::Wait::Until([&] { return !newObj || newObj->ActiveSelf(); });
    // Cleared as soon as the new page is active, before any fade. Code that needs the end of the
    // change must look at isOperationFinished instead.
    if (m) m->b_IsSwitchPageInProgress = false;
    Engine::CanvasGroup* group = CanvasMainMenuManager::Group(newObj.Get());
    if (old) {
        if (fade) {
            co_await Fade(CanvasMainMenuManager::Group(old), 1.0f, 0.0f, duration);
            old->SetActive(false);
            Engine::Debug::Log("Fade");
        } else {
            old->SetActive(false);
            if (!isPageOut_) Engine::Debug::Log("No Fade");
        }
        // Forgetting the old page matters for the next change: enableThisMenu takes a remembered
        // page as one that is leaving.
        rememberDisabledMenu.Reset();
        CanvasMainMenuManager::MoveToTop(newObj.Get());
        if (!isPageOut_ && group) group->SetInteractable(true);
    } else {
        if (!isPageOut_) {
            CanvasMainMenuManager::MoveToTop(newObj.Get());
            if (fade) {
                co_await Fade(group, 0.0f, 1.0f, duration);
                Engine::Debug::Log("Fade Only");
            } else {
                Engine::Debug::Log("No Fade Only");
            }
        }
        if (group) group->SetInteractable(true);
    }
    // An animated transition is let go on only now, when the pages have been exchanged behind it.
    if (TransitionManager::instance && bIsAnimatorInProgress) TransitionManager::instance->UnPauseAnimation();
    isOperationFinished = true;
}

// Skipped when the step, the scene's SceneInitList or a missing TransitionManager rules it out.
// `step` is a reference, so this routine must be awaited directly by the one that owns the step.
// Only the transition's first part is waited for; the second runs alongside the following steps.
Engine::Routine PageSwitcher::TransitionStep(const PageStep& step) {
    if (!step.isTransitionAvailable) co_return;
    if (!SceneInitList::current || !SceneInitList::current->bAllowTransition) co_return;
    TransitionManager* t = TransitionManager::instance.Get();
    if (!t) co_return;
    const bool animated = t->IsAnimated(step._Value);
    if (animated) bIsAnimatorInProgress = true;
    StartRoutine(t->Transition(step._Value, animated));
    co_await Engine::Wait::Until([] { return !TransitionManager::instance || !TransitionManager::instance->isTransitionPart1Progress; });
}

// Uses the same isTransitionAvailable switch as the transition step; when it is false the event is
// not called.
Engine::Routine PageSwitcher::CustomEvent(const PageStep& step) {
    if (!step.isTransitionAvailable) co_return;
    // Raised before the call, because an operation may lower it before returning. Raised
    // afterwards, it would stay up and the wait below would not end.
    if (InfoPlayerKQ* gate = Gate()) gate->b_IsPageCustomPartInProcess = true;
    const CallMethods_Pc callMethods;
    callMethods.Call_A_Method(step._MyEvent);
    co_await Engine::Wait::Until([] { return !Gate() || !Gate()->b_IsPageCustomPartInProcess; });
}

bool PageIn::DisplayNewPage(int whichPage, int whichSequence) {
    StartRoutine(IDisplayNewPage(whichPage, whichSequence));
    return true;
}

void PageIn::SetCanvasInteractable(int page, bool state) {
    CanvasMainMenuManager* m = Manager();
    if (Engine::CanvasGroup* g = CanvasMainMenuManager::Group(m ? m->Page(page) : nullptr)) g->SetInteractable(state);
}

void PageIn::PagesCrossFade(int pageFrom, int pageTo, float duration) {
    StartRoutine(ICrossFade(pageFrom, pageTo, duration));
}

// Exchanges two pages by number without touching currentSelectedPage. If either is missing, the
// operation counts as finished at once, so a waiting sequence continues.
Engine::Routine PageIn::ICrossFade(int pageFrom, int pageTo, float duration) {
    isOperationFinished = false;
    Engine::Debug::Log("Cross Fade");
    CanvasMainMenuManager* m = Manager();
    Engine::SceneObject* from = m ? m->Page(pageFrom) : nullptr;
    Engine::SceneObject* to = m ? m->Page(pageTo) : nullptr;
    if (!from || !to) {
        isOperationFinished = true;
        co_return;
    }
    // The order counts: moving `from` last puts both pages above the others with the leaving one
    // uppermost.
    CanvasMainMenuManager::MoveToTop(to);
    CanvasMainMenuManager::MoveToTop(from);
    Engine::CanvasGroup* gFrom = CanvasMainMenuManager::Group(from);
    Engine::CanvasGroup* gTo = CanvasMainMenuManager::Group(to);
    if (gTo) gTo->SetAlpha(0.0f);
    to->SetActive(true);
    float t = 0.0f;
    // The two alphas add up to 1: over 0.4 s, after 0.1 s, the old page is at 0.75 and the new one
    // at 0.25. The new page takes input only after the loop.
    while (t < duration) {
        t = std::min(duration, t + Engine::Time::deltaTime());
        if (gFrom) gFrom->SetAlpha(1.0f - t / duration);
        if (gTo) gTo->SetAlpha(t / duration);
        co_await Engine::Wait::NextFrame();
    }
    if (gTo) {
        gTo->SetInteractable(true);
        gTo->SetBlocksRaycasts(true);
    }
    from->SetActive(false);
    if (gFrom) {
        gFrom->SetInteractable(false);
        gFrom->SetBlocksRaycasts(false);
    }
    isOperationFinished = true;
}

// The gate flag is up from the first line until the last step is done and the menu is available
// again. An unknown sequence number runs no steps, but whichPage still becomes the current page.
Engine::Routine PageIn::IDisplayNewPage(int whichPage, int whichSequence) {
    CanvasMainMenuManager* m = Manager();
    if (InfoPlayerKQ* gate = Gate()) gate->b_ProcessToDisplayNewPageInProgress = true;
    if (m) m->b_IsSwitchPageInProgress = true;
    MenuSelection::Select(nullptr);
    MenuSelection::navigationEnabled = false;
    const bool known = whichSequence >= 0 && whichSequence < static_cast<int>(listdisplaynewCanvasSequence.size());
    if (!known && !listdisplaynewCanvasSequence.empty())
        CallMethods_Pc::LogOnce("Pages: " + GetSceneObject().Name() + " has no sequence " + std::to_string(whichSequence));
    const std::size_t count = known ? listdisplaynewCanvasSequence[static_cast<std::size_t>(whichSequence)]._NewEntry.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, so the step's values hold across the waits below. Its operation codes are
        // PageIn's own: PageOut numbers its steps differently, 1 being a transition there and a
        // disable here.
        const PageStep step = listdisplaynewCanvasSequence[static_cast<std::size_t>(whichSequence)]._NewEntry[i];
        switch (step._whichOperation) {
        case 0: {
            Engine::Transform& t = GetTransform();
            enableThisMenu(t.ChildCount() > 0 ? &t.GetChild(0)->GetSceneObject() : nullptr, step);
            co_await Engine::Wait::Until([this] { return isOperationFinished; });
            break;
        }
        case 1: DisableCurrentMenu(); break;
        case 2: co_await TransitionStep(step); break;
        case 3: co_await CustomEvent(step); break;
        case 4:
            if (PageInit* init = GetComponent<PageInit>()) {
                init->StartRoutine(init->IPageInit());
                co_await Engine::Wait::Until([] { return !Manager() || Manager()->b_WaitUntilPageInit; });
            }
            break;
        case 5:
            if (const GlobalDatas* g = Globals(); !g || g->returnPageInSetSelectedButtonAllowed())
                MenuSelection::Select(step._Obj.Get());
            break;
        case 8: DisablePageWithItsNumber(step._Value); break;
        case 9: SetCanvasInteractable(step._Value, step.b_InteractableState); break;
        case 10:
            PagesCrossFade(step._Value, step._Value2, step._FadeValue);
            co_await Engine::Wait::Until([this] { return isOperationFinished; });
            break;
        case 6: PlayStepSound(step); break;
        default: break; // 7 nothing
        }
        co_await Engine::Wait::NextFrame();
    }
    if (m) {
        // A special page does not become the return point. Opening special page 5 while the return
        // point is 2 makes 5 current and leaves 2 as the page to go back to.
        if (!b_SpecialPage && !m->ComeBackFromPageList.empty()) m->ComeBackFromPageList[0].comeBackToPage = whichPage;
        m->currentSelectedPage = whichPage;
    }
    co_await Engine::Wait::Until([] { return Available(); });
    Engine::Debug::Log("Process Ended");
    if (InfoPlayerKQ* gate = Gate()) gate->b_ProcessToDisplayNewPageInProgress = false;
    bIsAnimatorInProgress = false;
    MenuSelection::navigationEnabled = true;
    co_await Engine::Wait::NextFrame();
}

void PageOut::BackMenu(bool b_Force) { StartRoutine(IBackMenu(b_Force)); }

// Unless forced, a back is dropped, not postponed, while a custom part runs or the menu is
// unavailable.
Engine::Routine PageOut::IBackMenu(bool force) {
    InfoPlayerKQ* gate = Gate();
    if (force || !gate || (!gate->b_IsPageCustomPartInProcess && gate->b_IsAvailableToDoSomething))
        StartRoutine(IDisplayNewScreen());
    co_await Engine::Wait::NextFrame();
}

// Plays the sequence chosen by currentListDisplayed. When that number is out of range no step
// runs, yet the gate flag is still raised and lowered again.
Engine::Routine PageOut::IDisplayNewScreen() {
    CanvasMainMenuManager* m = Manager();
    if (m) m->b_IsSwitchPageInProgress = true;
    if (InfoPlayerKQ* gate = Gate()) gate->b_ProcessToDisplayNewPageInProgress = true;
    const bool known = currentListDisplayed >= 0 && currentListDisplayed < static_cast<int>(listdisplaynewCanvasSequence.size());
    if (known) {
        const auto& first = listdisplaynewCanvasSequence[static_cast<std::size_t>(currentListDisplayed)]._NewEntry;
        // Code 5 as the very first step keeps the current selection. Anywhere else in the list it
        // does nothing, because the selection was already cleared here.
        if (first.empty() || first[0]._whichOperation != 5) MenuSelection::Select(nullptr);
        MenuSelection::navigationEnabled = false;
        const std::size_t count = first.size();
        for (std::size_t i = 0; i < count; ++i) {
            const PageStep step = listdisplaynewCanvasSequence[static_cast<std::size_t>(currentListDisplayed)]._NewEntry[i];
            switch (step._whichOperation) {
            case 0:
                DisableCurrentMenu();
                if (m && m->Page(step._Value)) {
                    enableThisMenu(m->Page(step._Value), step);
                    co_await Engine::Wait::Until([this] { return isOperationFinished; });
                }
                // Changed only after DisableCurrentMenu has used the old number to find the page
                // being left.
                if (m) m->currentSelectedPage = step._Value;
                break;
            case 1: co_await TransitionStep(step); break;
            case 2: co_await CustomEvent(step); break;
            case 3:
                if (const GlobalDatas* g = Globals(); !g || g->returnPageOutSetSelectedButtonAllowed())
                    MenuSelection::Select(step._Obj.Get());
                break;
            case 4: PlayStepSound(step); break;
            default: break; // 5 keeps the selection
            }
            co_await Engine::Wait::NextFrame();
        }
    }
    co_await Engine::Wait::Until([] { return Available(); });
    if (InfoPlayerKQ* gate = Gate()) gate->b_ProcessToDisplayNewPageInProgress = false;
    bIsAnimatorInProgress = false;
    MenuSelection::navigationEnabled = true;
    // Looked up again at this point, since a step may have selected another button along the way.
    if (Engine::SceneObject* selected = MenuSelection::selected.Get())
        if (auto* nav = selected->GetComponent<ButtonNavigation>()) nav->RaiseInit();
    co_await Engine::Wait::NextFrame();
}

// Goes to a page chosen by the caller instead of playing the back sequence. The fade settings are
// written into the sequence's first step, where IManualSwitch reads them, and they stay there for
// later uses of that sequence.
void PageOut::DisableCurrentPageAndSelectManualyANewPage(int newPageValue, bool B_fade, float FadeDuration,
                                                         Engine::SceneObject* newButton) {
    isOperationFinished = false;
    if (currentListDisplayed >= 0 && currentListDisplayed < static_cast<int>(listdisplaynewCanvasSequence.size())) {
        auto& steps = listdisplaynewCanvasSequence[static_cast<std::size_t>(currentListDisplayed)]._NewEntry;
        if (!steps.empty()) {
            steps[0].b_EnableFade = B_fade;
            steps[0]._FadeValue = FadeDuration;
        }
    }
    StartRoutine(IManualSwitch(newPageValue, Engine::Ref<Engine::SceneObject>(newButton)));
}

// Takes only the fade settings from the first step and runs none of the sequence's steps. Without
// a sequence, a default PageStep supplies them.
Engine::Routine PageOut::IManualSwitch(int newPageValue, Engine::Ref<Engine::SceneObject> newButton) {
    PageStep step;
    if (currentListDisplayed >= 0 && currentListDisplayed < static_cast<int>(listdisplaynewCanvasSequence.size()) &&
        !listdisplaynewCanvasSequence[static_cast<std::size_t>(currentListDisplayed)]._NewEntry.empty())
        step = listdisplaynewCanvasSequence[static_cast<std::size_t>(currentListDisplayed)]._NewEntry[0];
    DisableCurrentMenu();
    CanvasMainMenuManager* m = Manager();
    if (m && m->Page(newPageValue)) {
        enableThisMenu(m->Page(newPageValue), step);
        co_await Engine::Wait::Until([this] { return isOperationFinished; });
    }
    if (m) m->currentSelectedPage = newPageValue;
    // Without a button to return to, the selection stays as it is.
    if (const GlobalDatas* g = Globals(); (!g || g->returnPageOutSetSelectedButtonAllowed()) && newButton)
        MenuSelection::Select(newButton.Get());
    isOperationFinished = true;
    // Ends the custom part too, so a sequence step that called this switch and waits on the flag
    // can continue.
    if (InfoPlayerKQ* gate = Gate()) gate->b_IsPageCustomPartInProcess = false;
    co_await Engine::Wait::NextFrame();
}

} // namespace Arcade
