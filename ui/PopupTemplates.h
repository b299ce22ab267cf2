/*
 * Instantiates a popup template under the given canvas and moves the copy to the end of the child
 * order; a missing source is logged with `what` and gives null, which callers must expect.
 */
#pragma once
// Copies a dialog template under a canvas, for the popup builders.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Debug.h"

template <typename T>
T* InstantiatePopupTemplate(const Engine::Ref<T>& source, Engine::Transform* canvas, const char* what) {
    T* original = source.Get();
    if (original == nullptr) {
        Engine::Debug::LogError(std::string("[Popup] Template is missing: ") + what);
        return nullptr;
    }
    T& copy = Engine::Object::Instantiate(*original, canvas);
    copy.GetSceneObject().GetTransform().SetAsLastSibling();
    return &copy;
}
