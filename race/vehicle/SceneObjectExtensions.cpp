#include "race/vehicle/SceneObjectExtensions.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"

namespace Client {

int SceneObjectExtensions::ChangeColliderLayer(Engine::GameObject& root, std::string_view layerName) {
    const int layer = Engine::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        Engine::Debug::LogError("No physics layer named \"" + std::string(layerName) + "\"", &root);
        return 0;
    }
    int moved = 0;
    for (Engine::Collider* c : root.GetComponentsInChildren<Engine::Collider>(false)) {
        if (!c->Enabled() || c->IsTrigger()) continue;
        c->GetGameObject().SetLayer(layer);
        ++moved;
    }
    return moved;
}

} // namespace Client
