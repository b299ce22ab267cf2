#pragma once
// Small helpers of the garage screens for widgets that may be absent.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace GarageWidgets {

inline void Show(Engine::Component* widget, bool shown) {
    if (widget != nullptr) widget->GetSceneObject().SetActive(shown);
}
inline void Show(Engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}
inline bool IsShown(const Engine::Component* widget) {
    return widget != nullptr && widget->GetSceneObject().ActiveInHierarchy();
}

} // namespace GarageWidgets
