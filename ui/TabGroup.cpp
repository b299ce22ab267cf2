/*
 * Lets a row of tab buttons share one selection. A button joins its group in Start and passes
 * pointer events on to it; the group returns the unselected buttons to the idle picture before it
 * paints the one concerned. The selected button's place among its siblings decides which content
 * object is shown.
 */
#include "ui/TabGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace Tallyon {

namespace {

void Show(TabButton& button, const TabGroup::Picture& picture) {
    if (Engine::Image* image = button.background.Get()) image->SetSprite(picture);
}

} // namespace

void TabGroup::Subscribe(TabButton& button) {
    // The list is created by the first button to join; until then ResetTabs returns early.
    if (!tabButtons) tabButtons.emplace();
    tabButtons->emplace_back(&button);
}

void TabGroup::OnTabEnter(TabButton& button) {
    ResetTabs();
    if (!selectedTab || selectedTab.Get() != &button) Show(button, tabHover);
}

void TabGroup::OnTabSelected(TabButton& button) {
    if (TabButton* previous = selectedTab.Get()) previous->Deselect();
    // Set before ResetTabs, which skips the selected tab and so returns the previous one to idle.
    selectedTab = &button;
    button.Select();
    ResetTabs();
    Show(button, tabActive);
    const int position = button.GetTransform().GetSiblingIndex();
    // A button at sibling position 2 shows objectsToSwap[2] and hides the others; a position
    // beyond the list hides them all.
    for (std::size_t i = 0; i < objectsToSwap.size(); ++i)
        if (Engine::SceneObject* content = objectsToSwap[i].Get()) content->SetActive(static_cast<int>(i) == position);
}

void TabGroup::ResetTabs() {
    if (!tabButtons) return;
    for (auto& ref : *tabButtons) {
        TabButton* button = ref.Get();
        if (button == nullptr || button == selectedTab.Get()) continue;
        Show(*button, tabIdle);
    }
}

void TabButton::Start() {
    background = GetSceneObject().GetComponent<Engine::Image>();
    if (TabGroup* group = tabGroup.Get()) group->Subscribe(*this);
}

void TabButton::OnPointerClick(Engine::PointerEvent&) {
    if (TabGroup* group = tabGroup.Get()) group->OnTabSelected(*this);
}

void TabButton::OnPointerEnter(Engine::PointerEvent&) {
    if (TabGroup* group = tabGroup.Get()) group->OnTabEnter(*this);
}

void TabButton::OnPointerExit(Engine::PointerEvent&) {
    if (TabGroup* group = tabGroup.Get()) group->ResetTabs();
}

} // namespace Tallyon
