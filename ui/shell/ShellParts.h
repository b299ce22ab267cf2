#pragma once
// Small makers for the shell builders: a named child object, a child carrying one widget. Each
// child joins its parent's scene, so a tree built for a scene stays in that scene.
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace ShellParts {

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

} // namespace ShellParts
