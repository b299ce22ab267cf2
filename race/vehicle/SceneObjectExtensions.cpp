/*
 * Applies one change to the matching components in an object's tree, gathered afresh on each call.
 * The two material functions differ in ownership: one hands the same material to all the
 * renderers, the other edits the materials each renderer holds.
 */
#include "race/vehicle/SceneObjectExtensions.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/LayerMask.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Client {

int SceneObjectExtensions::ChangeColliderLayer(Engine::SceneObject& root, std::string_view layerName) {
    const int layer = Engine::LayerMask::NameToLayer(layerName);
    // Looked up before anything is touched, so an unknown name leaves the whole tree as it was.
    if (layer < 0) {
        Engine::Debug::LogError("No physics layer named \"" + std::string(layerName) + "\"", &root);
        return 0;
    }
    int moved = 0;
    for (Engine::Collider* c : root.GetComponentsInChildren<Engine::Collider>(false)) {
        if (!c->Enabled() || c->IsTrigger()) continue;
        c->GetSceneObject().SetLayer(layer);
        ++moved;
    }
    return moved;
}

void SceneObjectExtensions::ChangeRendererMaterials(Engine::SceneObject& root,
                                                    const std::shared_ptr<Engine::Material>& material) {
    for (Engine::Renderer* renderer : root.GetComponentsInChildren<Engine::Renderer>(false)) {
        // The slot count is kept, so a renderer with three slots gets three pointers to the one
        // material; a later edit of that material shows in all of them.
        const std::size_t slots = renderer->SharedMaterials().size();
        renderer->SetSharedMaterials(std::vector<std::shared_ptr<Engine::Material>>(slots, material));
    }
}

void SceneObjectExtensions::ChangeRendererMaterials(Engine::SceneObject& root, std::string_view shader, float alpha) {
    // GetMaterials is what gives the renderer its own copies; edits made through SharedMaterials
    // would reach other users of the same assets.
    for (Engine::Renderer* renderer : root.GetComponentsInChildren<Engine::Renderer>(false))
        for (const std::shared_ptr<Engine::Material>& material : renderer->GetMaterials()) {
            // A slot may be empty.
            if (!material) continue;
            material->SetShader(std::string(shader));
            // A material without a colour has no alpha to set (reading one would be an error).
            if (!material->HasProperty("_BaseColor") && !material->HasProperty("_Color")) continue;
            // Read, change and write back, so only the alpha differs and the tint stays.
            Engine::Color color = material->GetMainColor();
            color.a = alpha;
            material->SetMainColor(color);
        }
}

} // namespace Client
