#pragma once
// Small makers for the scene builders: a named child object, a child carrying one widget, a label,
// a button with its label. Each child joins its parent's scene, so a tree built for a scene stays
// in that scene.
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace BuilderParts {

inline Engine::SceneObject& Child(Engine::SceneObject& parent, std::string name, bool active = true) {
    Engine::SceneObject& go = parent.GetWorld().CreateSceneObject(std::move(name), &parent.GetScene());
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    if (!active) go.SetActive(false);
    return go;
}

template <typename T>
T& ChildWith(Engine::SceneObject& parent, std::string name, bool active = true) {
    return Child(parent, std::move(name), active).AddComponent<T>();
}

inline Engine::Text& Label(Engine::SceneObject& parent, const std::string& name, const std::string& text = {}) {
    auto& label = ChildWith<Engine::Text>(parent, name);
    label.SetText(text);
    return label;
}

// A button named `name` whose "Label" child reads its name.
inline Engine::Button& LabelledButton(Engine::SceneObject& parent, const std::string& name) {
    auto& button = ChildWith<Engine::Button>(parent, name);
    Label(button.GetSceneObject(), "Label", name);
    return button;
}

} // namespace BuilderParts
