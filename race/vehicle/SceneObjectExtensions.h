#pragma once
// Changes to a whole object tree at once (ghost cars, cars being reset).
#include <memory>
#include <string_view>

namespace Engine {
class SceneObject;
class Material;
} // namespace Engine

namespace Client {

class SceneObjectExtensions {
public:
    // Every active, enabled, non-trigger collider on the object or below it moves its object to the
    // named layer; triggers (sensors) keep theirs. An unknown layer name is logged and changes nothing.
    // Returns the number of objects moved.
    static int ChangeColliderLayer(Engine::SceneObject& root, std::string_view layerName);
    // Every renderer on the object or below it shows `material` in all its slots (shared, not copied).
    static void ChangeRendererMaterials(Engine::SceneObject& root, const std::shared_ptr<Engine::Material>& material);
    // Every material of every renderer below gets `shader` and main-colour alpha `alpha`. Each renderer
    // takes its own copies first, so other objects sharing the assets (the original car) keep theirs.
    static void ChangeRendererMaterials(Engine::SceneObject& root, std::string_view shader, float alpha);
};

} // namespace Client
