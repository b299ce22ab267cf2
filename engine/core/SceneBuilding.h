#pragma once
// Helpers for the functions that build a scene's objects in code.
#include <string>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

// Helpers that create their objects in the active scene (tracks, cars, screens) are run with the scene
// being built made active; the previous active scene comes back when the scope ends, if still loaded.
class ActiveSceneScope {
public:
    explicit ActiveSceneScope(Scene& scene) : world_(scene.GetWorld()), previous_(&world_.ActiveScene()) {
        if (previous_ != &scene) world_.SetActiveScene(scene);
    }
    ~ActiveSceneScope() {
        for (Scene* loaded : world_.LoadedScenes())
            if (loaded == previous_ && previous_ != &world_.ActiveScene()) {
                world_.SetActiveScene(*previous_);
                break;
            }
    }
    ActiveSceneScope(const ActiveSceneScope&) = delete;
    ActiveSceneScope& operator=(const ActiveSceneScope&) = delete;

private:
    World& world_;
    Scene* previous_;
};

// A new object in `scene`, under `parent` when one is given (local pose kept).
inline SceneObject& CreateInScene(Scene& scene, std::string name, SceneObject* parent = nullptr) {
    SceneObject& go = scene.GetWorld().CreateSceneObject(std::move(name), &scene);
    if (parent) go.GetTransform().SetParent(&parent->GetTransform(), false);
    return go;
}

} // namespace Engine
