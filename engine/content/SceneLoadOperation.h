#pragma once
// The handle of a scene load or unload: progress 0..1 (a load waits at 0.9 while its activation is
// held back), done, status, the scene and an awaitable task.
#include "engine/content/ContentHandle.h"
#include "engine/core/Scene.h"

namespace Engine {

class SceneLoadOperation : public ContentHandle<SceneHandle> {
public:
    SceneLoadOperation() = default;
    explicit SceneLoadOperation(std::shared_ptr<Detail::OperationState<SceneHandle>> state)
        : ContentHandle<SceneHandle>(std::move(state)) {}

    float Progress() const { return PercentComplete(); }
    bool AllowSceneActivation() const { return State() && State()->AllowActivation; }
    void SetAllowSceneActivation(bool allow) {
        if (State()) State()->AllowActivation = allow;
    }
};

} // namespace Engine
