#pragma once
// Small helpers of the garage screens for widgets that may be absent.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace GarageWidgets {

inline void Show(Engine::Component* widget, bool shown) {
    if (widget != nullptr) widget->GetGameObject().SetActive(shown);
}
inline void Show(Engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}
inline bool IsShown(const Engine::Component* widget) {
    return widget != nullptr && widget->GetGameObject().ActiveInHierarchy();
}

} // namespace GarageWidgets
