#pragma once
// What a pointer event carries to its handlers, and the handler interfaces a component implements
// to receive them (see PointerEvents for the dispatch).
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {

class SceneObject;

struct PointerEvent {
    enum class InputButton { Left, Right, Middle };

    int PointerId = -1; // a finger id, or -1 for the left mouse button
    InputButton Button = InputButton::Left;
    Vector2 Position;
    Vector2 Delta;
    Vector2 PressPosition;
    int ClickCount = 0;
    bool Dragging = false;
    bool Used = false; // a handler may mark the event as taken
    Ref<SceneObject> PointerPress; // the object that received the down event
    Ref<SceneObject> PointerEnter; // the object under the pointer
    Ref<SceneObject> PointerDrag;

    void Use() { Used = true; }
};

class IPointerDownListener {
public:
    virtual ~IPointerDownListener() = default;
    virtual void OnPointerDown(PointerEvent& eventData) = 0;
};
class IPointerUpListener {
public:
    virtual ~IPointerUpListener() = default;
    virtual void OnPointerUp(PointerEvent& eventData) = 0;
};
class IPointerClickListener {
public:
    virtual ~IPointerClickListener() = default;
    virtual void OnPointerClick(PointerEvent& eventData) = 0;
};
class IPointerEnterListener {
public:
    virtual ~IPointerEnterListener() = default;
    virtual void OnPointerEnter(PointerEvent& eventData) = 0;
};
class IPointerExitListener {
public:
    virtual ~IPointerExitListener() = default;
    virtual void OnPointerExit(PointerEvent& eventData) = 0;
};
class IDragStartListener {
public:
    virtual ~IDragStartListener() = default;
    virtual void OnDragStart(PointerEvent& eventData) = 0;
};
class IDragListener {
public:
    virtual ~IDragListener() = default;
    virtual void OnDrag(PointerEvent& eventData) = 0;
};
class IDragEndListener {
public:
    virtual ~IDragEndListener() = default;
    virtual void OnDragEnd(PointerEvent& eventData) = 0;
};
class ISelectListener {
public:
    virtual ~ISelectListener() = default;
    virtual void OnSelect() = 0;
};
class IDeselectListener {
public:
    virtual ~IDeselectListener() = default;
    virtual void OnDeselect() = 0;
};

} // namespace Engine
