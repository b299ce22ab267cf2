/*
 * Runs the character window's buttons as it opens and closes, and decides what going back means.
 * Back raises BackClicked first, then either leaves through the windows manager or, with items
 * still in the basket, hands over to the category panel's shop click.
 */
#include "character/screens/CharacterWindowView.h"

#include "character/screens/CharacterCategoryPanel.h"
#include "character/screens/CharacterPartsPanel.h"
#include "character/system/CharacterSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "ui/ShopButtonView.h"
#include "ui/WindowsManager.h"

namespace Client {

void CharacterWindowView::OnEnable() {
    back_.BindClick(_backButton.Get(), [this] { OnBackButtonClick(); });
    // The shop button starts hidden but ready to press.
    if (Engine::Button* shop = _shopButton.Get()) {
        shop->SetInteractable(true);
        shop->GetSceneObject().SetActive(false);
    }
    if (Engine::SceneObject* group = _buttonGroup.Get()) group->SetActive(true);
}

void CharacterWindowView::OnDisable() {
    back_.Unbind();
    if (Engine::Button* shop = _shopButton.Get()) shop->SetInteractable(true);
    if (Engine::SceneObject* group = _buttonGroup.Get()) group->SetActive(false);
}

void CharacterWindowView::OnBackButtonClick() {
    Client::CharacterSystem* system = _characterSystem.Get();
    // Without a system the male panel is taken.
    CharacterPartsPanel* panel = (system == nullptr || system->IsMan) ? _malePartsPanel.Get() : _femalePartsPanel.Get();
    if (panel != nullptr) panel->GetSceneObject().SetActive(true);
    BackClicked.Invoke();
    CharacterCategoryPanel* category = _characterCategoryPanel.Get();
    ShopButtonView* basket = category ? category->GetShopButtonView() : nullptr;
    // A missing category panel or basket counts as empty, so the player can still leave.
    if (basket == nullptr || basket->CollectableItems.empty()) {
        if (Engine::VirtualCamera* camera = _characterCamera.Get()) camera->GetSceneObject().SetActive(false);
        if (WindowsManager* windows = WindowsManager::Instance()) windows->BackWindow();
        return;
    }
    // The flag is set before the shop click, so it is already in place when that click is handled.
    category->SetBackButtonClick(true);
    category->OnShopButtonClick();
}

} // namespace Client
