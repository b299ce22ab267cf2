#pragma once
// What a pointer event carries to its handlers, and the handler interfaces a component implements
// to receive them (see PointerEvents for the dispatch).
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {

class GameObject;

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    int PointerId = -1; // a finger id, or -1 for the left mouse button
    InputButton Button = InputButton::Left;
    Vector2 Position;
    Vector2 Delta;
    Vector2 PressPosition;
    int ClickCount = 0;
    bool Dragging = false;
    bool Used = false; // a handler may mark the event as taken
    Ref<GameObject> PointerPress; // the object that received the down event
    Ref<GameObject> PointerEnter; // the object under the pointer
    Ref<GameObject> PointerDrag;

    void Use() { Used = true; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

} // namespace Engine
