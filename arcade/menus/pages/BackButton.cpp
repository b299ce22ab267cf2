/*
 * Turns the players' back keys into a call of PageOut::BackMenu on the current page. Start
 * subscribes one handler per player; a press that gets through asks the conditions in methodsList,
 * then the menu gate, and then leaves the page. The operations registered in OnCreate are written
 * as such conditions, so true from one of them stops the press.
 */
#include "arcade/menus/pages/BackButton.h"

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/menus/pages/Buttons.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"

namespace Arcade {

Engine::Ref<BackButtonManager> BackButtonManager::instance;

namespace {
int CurrentPage() {
    // Without a page manager the result is -1, which equals none of the page numbers tested below,
    // so those conditions do not block.
    return CanvasMainMenuManager::instance ? CanvasMainMenuManager::instance->currentSelectedPage : -1;
}
} // namespace

void BackButtonManager::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("CheckIfMonetizationDisplayedOnScreen", &BackButtonManager::CheckIfMonetizationDisplayedOnScreen);
    R::Register("returnIfRemapIsInProgress", &BackButtonManagerAssistant::returnIfRemapIsInProgress);
    R::Register("DisableBackButtonOnPageZero", &BackButtonManagerAssistant::DisableBackButtonOnPageZero);
    R::Register("ConditionsWhenGameIsPaused", &BackButtonManagerAssistant::ConditionsWhenGameIsPaused);
    R::Register("DisableBackBtnOnCustomizePage", &BackButtonManagerAssistant::DisableBackBtnOnCustomizePage);
    ClaimOrRemove(instance, *this);
}

void BackButtonManager::Start() {
    // A duplicate that lost the claim must not subscribe, or one press would be handled twice.
    if (instance.Get() != this) return;
    VehicleSide& side = VehicleSide::Get();
    Engine::Ref<BackButtonManager> self(this);
    for (int p = 0; p < side.PlayerCount(); ++p)
        subscriptions_.push_back(side.SubscribeKeyDown(p, backButtonID, [self, p] {
            if (!self) return;
            if (p == 0) self->CheckBackButtonPlayerOne();
            else self->CheckBackButtonOtherPlayers();
        }));
}

void BackButtonManager::OnDestroy() {
    if (instance.Get() != this) return;
    for (auto id : subscriptions_) VehicleSide::Get().Unsubscribe(id);
    subscriptions_.clear();
    Engine::Debug::Log("Destroy Back Button Manager");
}

bool BackButtonManager::returnIfSpecialConditionAvailable() const {
    // Asking stops at the first condition that returns true; an empty list blocks nothing.
    for (std::size_t i = 0; i < methodsList.size(); ++i)
        if (callMethods.Call_One_Bool_Method(methodsList, static_cast<int>(i))) return true;
    return false;
}

void BackButtonManager::CheckBackButtonPlayerOne() {
    if (returnIfSpecialConditionAvailable() || !MenuGateOpen()) return;
    Engine::Debug::Log("Submit Joystick back Pressed : ");
    CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get();
    // PageOut sits on the parent of the page's content. If a link of this chain is missing, the
    // press does nothing.
    Engine::SceneObject* content = pages ? pages->Page(pages->currentSelectedPage) : nullptr;
    Engine::Transform* root = content ? content->GetTransform().Parent() : nullptr;
    if (PageOut* out = root ? root->GetSceneObject().GetComponent<PageOut>() : nullptr) out->BackMenu(false);
}

void BackButtonManager::CheckBackButtonOtherPlayers() {
    if (VehicleSide::Get().IsRemapperEnabled()) CheckBackButtonPlayerOne();
}

bool BackButtonManager::CheckIfMonetizationDisplayedOnScreen() {
    if (CurrentPage() != 4) return false;
    Engine::Debug::Log("Page: Do you want to buy this item");
    return true;
}

bool BackButtonManagerAssistant::returnIfRemapIsInProgress() { return VehicleSide::Get().IsRemapInProcess(); }

bool BackButtonManagerAssistant::DisableBackButtonOnPageZero() { return CurrentPage() == 0; }

bool BackButtonManagerAssistant::ConditionsWhenGameIsPaused() {
    // Page 1 blocks only where a PauseManager exists; in a scene without one it can be left with
    // the back key.
    return PauseManager::instance && CurrentPage() == 1;
}

std::function<bool()> BackButtonManagerAssistant::customizationBackAllowed;

bool BackButtonManagerAssistant::DisableBackBtnOnCustomizePage() {
    // While no hook is set, page 19 does not block.
    return CurrentPage() == 19 && customizationBackAllowed && !customizationBackAllowed();
}

} // namespace Arcade
