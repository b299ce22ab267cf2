#pragma once
// Sends pointer events to UI objects the way the touch module would after its raycast, for tests
// and the scripted command: the event goes to the first object, from `target` up through its
// parents, that has an active and enabled component handling it.
//
// An object the raycast would miss gets nothing: an inactive one, or one under a canvas group that
// does not block raycasts. Each function returns the object that handled the event, null when none.
#include "engine/ui/PointerEvent.h"

namespace Engine {

class PointerEvents {
public:
    static SceneObject* Down(SceneObject& target, PointerEvent& data);
    static SceneObject* Up(SceneObject& target, PointerEvent& data);
    static SceneObject* Click(SceneObject& target, PointerEvent& data);
    static SceneObject* Enter(SceneObject& target, PointerEvent& data);
    static SceneObject* Exit(SceneObject& target, PointerEvent& data);
    static SceneObject* BeginDrag(SceneObject& target, PointerEvent& data);
    static SceneObject* Drag(SceneObject& target, PointerEvent& data);
    static SceneObject* EndDrag(SceneObject& target, PointerEvent& data);

    // Down, up and click, as a tap does: up and click go where the down went (or to `target` when
    // nothing took it). Returns the object that handled the click.
    static SceneObject* Tap(SceneObject& target, Vector2 position = {});
    // Begin drag, one drag per step of `delta` (steps of at least one), end drag.
    static SceneObject* DragBy(SceneObject& target, Vector2 start, Vector2 delta, int steps = 1);

    // Whether the raycast would reach `go` at all.
    static bool IsReachable(const SceneObject& go);
};

} // namespace Engine
