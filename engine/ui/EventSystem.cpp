/*
 * Keeps the enabled event systems in a shared list whose front is the current one, so disabling it
 * hands over to the next. Start and Navigate both change the selection through
 * SetSelectedSceneObject, which tells the old object before the new one.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
// Enabled event systems in the order they were enabled.
std::vector<Ref<EventSystem>>& EnabledSystems() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}
void Compact() {
    auto& list = EnabledSystems();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<EventSystem>& r) { return !r; }), list.end());
}
} // namespace

EventSystem* EventSystem::Current() {
    Compact();
    return EnabledSystems().empty() ? nullptr : EnabledSystems().front().Get();
}

void EventSystem::OnEnable() {
    Compact();
    EnabledSystems().push_back(Ref<EventSystem>(this));
}

void EventSystem::OnDisable() {
    auto& list = EnabledSystems();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; }),
               list.end());
}

void EventSystem::Start() {
    // A selection made before Start wins over the configured first one.
    if (!selected_ && firstSelected_) SetSelectedSceneObject(firstSelected_.Get());
}

void EventSystem::SetSelectedSceneObject(SceneObject* selected) {
    SceneObject* old = selected_.Get();
    if (old == selected) return;
    // Stored before any handler runs, so handlers already see the new selection.
    selected_ = selected;
    if (old)
        for (Component* c : old->Components())
            if (auto* h = dynamic_cast<IDeselectListener*>(c); h && c->IsActiveAndEnabled()) h->OnDeselect();
    // An OnDeselect handler may have selected something else; this object then gets no OnSelect.
    if (selected && selected_.Get() == selected)
        for (Component* c : selected->Components())
            if (auto* h = dynamic_cast<ISelectListener*>(c); h && c->IsActiveAndEnabled()) h->OnSelect();
}

bool EventSystem::Navigate(MoveDirection direction) {
    if (!navigationEventsEnabled) return false;
    SceneObject* current = selected_.Get();
    if (!current) return false;
    // The move starts from a Selectable on the selected object; without one the selection stays.
    auto* from = current->GetComponent<Selectable>();
    if (!from) return false;
    Selectable* next = from->FindSelectable(direction);
    if (!next) return false;
    SetSelectedSceneObject(&next->GetSceneObject());
    return true;
}

} // namespace Engine
