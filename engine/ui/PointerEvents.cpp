/*
 * Delivers a pointer event to the nearest object that listens for it, walking from the target up
 * through its parents. The single-event functions share one dispatch template and differ in the
 * listener type and in the event fields they write before or after the handlers run. Tap and
 * DragBy chain them over one event record, so what one stage writes is visible to the next.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

namespace {

// Reachability is tested once, on the target; on the way up only each component's own active state
// counts. Every matching component on the first handling object is called, not just the first one.
template <typename Handler, typename Call>
SceneObject* Dispatch(SceneObject& target, Call&& call) {
    if (!PointerEvents::IsReachable(target)) return nullptr;
    for (Transform* t = &target.GetTransform(); t; t = t->Parent()) {
        SceneObject& go = t->GetSceneObject();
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

bool PointerEvents::IsReachable(const SceneObject& go) {
    return go.ActiveInHierarchy() && CanvasGroup::AllowsRaycasts(go);
}

// PressPosition is ready before the handlers run, but PointerPress is set after them, so handlers
// still see the earlier value.
SceneObject* PointerEvents::Down(SceneObject& target, PointerEvent& data) {
    data.PressPosition = data.Position;
    SceneObject* got = Dispatch<IPointerDownListener>(target, [&](IPointerDownListener& h) { h.OnPointerDown(data); });
    data.PointerPress = got;
    return got;
}
SceneObject* PointerEvents::Up(SceneObject& target, PointerEvent& data) {
    return Dispatch<IPointerUpListener>(target, [&](IPointerUpListener& h) { h.OnPointerUp(data); });
}
SceneObject* PointerEvents::Click(SceneObject& target, PointerEvent& data) {
    data.ClickCount += 1;
    return Dispatch<IPointerClickListener>(target, [&](IPointerClickListener& h) { h.OnPointerClick(data); });
}
SceneObject* PointerEvents::Enter(SceneObject& target, PointerEvent& data) {
    SceneObject* got = Dispatch<IPointerEnterListener>(target, [&](IPointerEnterListener& h) { h.OnPointerEnter(data); });
    // Records the target itself, not the handler, even when nothing handled the event.
    data.PointerEnter = &target;
    return got;
}
SceneObject* PointerEvents::Exit(SceneObject& target, PointerEvent& data) {
    SceneObject* got = Dispatch<IPointerExitListener>(target, [&](IPointerExitListener& h) { h.OnPointerExit(data); });
    data.PointerEnter = nullptr;
    return got;
}
SceneObject* PointerEvents::BeginDrag(SceneObject& target, PointerEvent& data) {
    data.Dragging = true;
    SceneObject* got = Dispatch<IDragStartListener>(target, [&](IDragStartListener& h) { h.OnDragStart(data); });
    data.PointerDrag = got;
    return got;
}
SceneObject* PointerEvents::Drag(SceneObject& target, PointerEvent& data) {
    return Dispatch<IDragListener>(target, [&](IDragListener& h) { h.OnDrag(data); });
}
// Dragging is still true while the end handlers run.
SceneObject* PointerEvents::EndDrag(SceneObject& target, PointerEvent& data) {
    SceneObject* got = Dispatch<IDragEndListener>(target, [&](IDragEndListener& h) { h.OnDragEnd(data); });
    data.Dragging = false;
    return got;
}

SceneObject* PointerEvents::Tap(SceneObject& target, Vector2 position) {
    Ref<SceneObject> keep(&target); // a handler may destroy the object at once
    PointerEvent data;
    data.Position = position;
    Ref<SceneObject> pressed(Down(target, data));
    if (!keep) return nullptr;
    // Reachability is checked again at each stage, so a press that deactivates the pressed object
    // leaves up and click unhandled.
    Up(pressed ? *pressed : target, data);
    if (!keep) return nullptr;
    return Click(pressed ? *pressed : target, data);
}

SceneObject* PointerEvents::DragBy(SceneObject& target, Vector2 start, Vector2 delta, int steps) {
    if (steps < 1) steps = 1;
    PointerEvent data;
    data.Position = start;
    // No Down runs in a drag, so the press position is set here.
    data.PressPosition = start;
    SceneObject* got = BeginDrag(target, data);
    // A delta of (30, 0) in 3 steps from x = 100 gives drags at 110, 120 and 130.
    const Vector2 step{delta.x / steps, delta.y / steps};
    for (int i = 0; i < steps; ++i) {
        data.Delta = step;
        data.Position = Vector2{data.Position.x + step.x, data.Position.y + step.y};
        // The last drag that was handled names the result; with none, the begin handler stays.
        if (SceneObject* d = Drag(target, data)) got = d;
    }
    data.Delta = {};
    EndDrag(target, data);
    return got;
}

} // namespace Engine
