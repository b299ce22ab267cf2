#include "engine/ui/PointerEvents.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

namespace {

template <typename Handler, typename Call>
GameObject* Dispatch(GameObject& target, Call&& call) {
    if (!PointerEvents::IsReachable(target)) return nullptr;
    for (Transform* t = &target.GetTransform(); t; t = t->Parent()) {
        GameObject& go = t->GetGameObject();
        bool handled = false;
        for (Component* c : go.Components()) {
            auto* handler = dynamic_cast<Handler*>(c);
            if (!handler || !c->IsActiveAndEnabled()) continue;
            call(*handler);
            handled = true;
        }
        if (handled) return &go;
    }
    return nullptr;
}

} // namespace

bool PointerEvents::IsReachable(const GameObject& go) {
    return go.ActiveInHierarchy() && CanvasGroup::AllowsRaycasts(go);
}

GameObject* PointerEvents::Down(GameObject& target, PointerEventData& data) {
    data.PressPosition = data.Position;
    GameObject* got = Dispatch<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    data.PointerPress = got;
    return got;
}
GameObject* PointerEvents::Up(GameObject& target, PointerEventData& data) {
    return Dispatch<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
}
GameObject* PointerEvents::Click(GameObject& target, PointerEventData& data) {
    data.ClickCount += 1;
    return Dispatch<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}
GameObject* PointerEvents::Enter(GameObject& target, PointerEventData& data) {
    GameObject* got = Dispatch<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    data.PointerEnter = &target;
    return got;
}
GameObject* PointerEvents::Exit(GameObject& target, PointerEventData& data) {
    GameObject* got = Dispatch<IPointerExitHandler>(target, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    data.PointerEnter = nullptr;
    return got;
}
GameObject* PointerEvents::BeginDrag(GameObject& target, PointerEventData& data) {
    data.Dragging = true;
    GameObject* got = Dispatch<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.PointerDrag = got;
    return got;
}
GameObject* PointerEvents::Drag(GameObject& target, PointerEventData& data) {
    return Dispatch<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
}
GameObject* PointerEvents::EndDrag(GameObject& target, PointerEventData& data) {
    GameObject* got = Dispatch<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.Dragging = false;
    return got;
}

GameObject* PointerEvents::Tap(GameObject& target, Vector2 position) {
    Ref<GameObject> keep(&target); // a handler may destroy the object at once
    PointerEventData data;
    data.Position = position;
    Ref<GameObject> pressed(Down(target, data));
    if (!keep) return nullptr;
    Up(pressed ? *pressed : target, data);
    if (!keep) return nullptr;
    return Click(pressed ? *pressed : target, data);
}

GameObject* PointerEvents::DragBy(GameObject& target, Vector2 start, Vector2 delta, int steps) {
    if (steps < 1) steps = 1;
    PointerEventData data;
    data.Position = start;
    data.PressPosition = start;
    GameObject* got = BeginDrag(target, data);
    const Vector2 step{delta.x / steps, delta.y / steps};
    for (int i = 0; i < steps; ++i) {
        data.Delta = step;
        data.Position = Vector2{data.Position.x + step.x, data.Position.y + step.y};
        if (GameObject* d = Drag(target, data)) got = d;
    }
    data.Delta = {};
    EndDrag(target, data);
    return got;
}

} // namespace Engine
