#pragma once
// Sends pointer events to UI objects the way the touch module would after its raycast, for tests
// and the scripted command: the event goes to the first object, from `target` up through its
// parents, that has an active and enabled component handling it.
//
// An object the raycast would miss gets nothing: an inactive one, or one under a canvas group that
// does not block raycasts. Each function returns the object that handled the event, null when none.
#include "engine/ui/PointerEventData.h"

namespace Engine {

class PointerEvents {
public:
    static GameObject* Down(GameObject& target, PointerEventData& data);
    static GameObject* Up(GameObject& target, PointerEventData& data);
    static GameObject* Click(GameObject& target, PointerEventData& data);
    static GameObject* Enter(GameObject& target, PointerEventData& data);
    static GameObject* Exit(GameObject& target, PointerEventData& data);
    static GameObject* BeginDrag(GameObject& target, PointerEventData& data);
    static GameObject* Drag(GameObject& target, PointerEventData& data);
    static GameObject* EndDrag(GameObject& target, PointerEventData& data);

    // Down, up and click, as a tap does: up and click go where the down went (or to `target` when
    // nothing took it). Returns the object that handled the click.
    static GameObject* Tap(GameObject& target, Vector2 position = {});
    // Begin drag, one drag per step of `delta` (steps of at least one), end drag.
    static GameObject* DragBy(GameObject& target, Vector2 start, Vector2 delta, int steps = 1);

    // Whether the raycast would reach `go` at all.
    static bool IsReachable(const GameObject& go);
};

} // namespace Engine
