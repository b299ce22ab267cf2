/*
 * Holds the registered cars as plain pointers it does not own and routes each downloaded texture
 * to the cars whose owner it belongs to. OnTextureDownloaded picks the cars, ApplyTextureToPlayer
 * checks the target and announces the result, and ApplyTextureToMaterial writes the shader
 * properties. ApplyAllTexturesToPlayerComplete is a separate entry that sets up to three textures
 * in one go and raises no event. A car has to unregister before it is destroyed, because the list
 * cannot tell that it has gone.
 */
#include "online/skins/NetworkSkinSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/Renderer.h"

namespace SkinShare {

using Engine::Debug;

NetworkSkinSystem* NetworkSkinSystem::Instance = nullptr;

void NetworkSkinSystem::OnCreate() {
    if (!Instance) Instance = this;
}

// Only the holder clears the pointer, so destroying a second component leaves the first one
// reachable.
void NetworkSkinSystem::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Null and repeated cars are ignored. A car listed twice would get every texture, and raise
// OnTextureApplied, twice.
void NetworkSkinSystem::RegisterCar(ISkinnedCar* car) {
    if (car && std::find(cars_.begin(), cars_.end(), car) == cars_.end()) cars_.push_back(car);
}

// A car that was never registered is simply not found, so this can be called without checking
// first.
void NetworkSkinSystem::UnregisterCar(ISkinnedCar* car) { std::erase(cars_, car); }

void NetworkSkinSystem::OnTextureDownloaded(const std::string& playerIdentifier, const std::string& textureType,
                                            const Texture& texture) {
    // Has to come before the log line below, which reads the texture's size.
    if (!texture) return;
    Debug::Log("[NetworkSkinSystem] Received " + textureType + " texture: " + std::to_string(texture->Width()) +
               "x" + std::to_string(texture->Height()));
    Debug::Log("[NetworkSkinSystem] Found " + std::to_string(cars_.size()) + " NetworkPlayerCarBehaviour instances");
    bool applied = false;
    const std::vector<ISkinnedCar*> cars = cars_; // an application may register or drop cars
    for (ISkinnedCar* car : cars) {
        Debug::Log("[NetworkSkinSystem] Checking player: " + car->OwnerNickName() +
                   ", IsMine: " + (car->IsMine() ? "True" : "False"));
        // The empty test matters because a car without an owner also reports an empty identifier,
        // and the two would compare equal. The loop goes on after a match, so every car of that
        // owner gets the texture.
        if (car->IsMine() || playerIdentifier.empty() || car->OwnerIdentifier() != playerIdentifier) continue;
        ApplyTextureToPlayer(car, textureType, texture);
        // Records that a car matched, not that its materials changed: ApplyTextureToPlayer may
        // still return early, for instance when the car has no renderers.
        applied = true;
    }
    if (!applied) Debug::LogWarning("[NetworkSkinSystem] No other players found to apply texture to");
}

// Does not test IsMine; OnTextureDownloaded has done so by then, and a direct caller must do it to
// keep the local car untouched. The checks run from the car to its owner to the identifier, each
// with its own log line.
void NetworkSkinSystem::ApplyTextureToPlayer(ISkinnedCar* car, const std::string& textureType,
                                             const Texture& texture) {
    if (!car) return Debug::LogWarning("[NetworkSkinSystem] NetworkPlayer is null");
    if (!car->HasOwner()) return Debug::LogWarning("[NetworkSkinSystem] NetworkPlayer Owner is null");
    const std::string identifier = car->OwnerIdentifier();
    if (identifier.empty()) return Debug::LogError("[NetworkSkinSystem] Both UserId and NickName are null or empty");
    Debug::Log("[NetworkSkinSystem] Applying " + textureType + " texture to player " + car->OwnerNickName() + " (" +
               identifier + ")");
    const std::vector<Engine::Renderer*> renderers = car->SkinRenderers();
    // Stops before the event, so listeners do not hear of a texture that had no renderer to go on.
    if (renderers.empty()) {
        Debug::LogWarning("[NetworkSkinSystem] No TolvPaintableTexture renderers found for player " +
                          car->OwnerNickName());
        return;
    }
    ApplyTextureToMaterial(*car, textureType, texture);
    Debug::Log("[NetworkSkinSystem] Applied " + textureType + " texture to player " + car->OwnerNickName());
    // Raised last, when the materials have been updated, so a listener that inspects the car finds
    // the new texture.
    OnTextureApplied.Invoke(identifier, textureType, texture);
}

// Each type name maps to its own material property, and a call changes only that one: "Final"
// leaves the metallic and normal settings as they were. An unknown name changes nothing and is
// logged for each renderer that has a material.
void NetworkSkinSystem::ApplyTextureToMaterial(ISkinnedCar& car, const std::string& textureType,
                                               const Texture& texture) {
    const std::vector<Engine::Renderer*> renderers = car.SkinRenderers();
    for (Engine::Renderer* renderer : renderers) {
        std::shared_ptr<Engine::Material> material = renderer->GetMaterial(); // its own copy
        if (!material) continue;
        const std::string& objectName = renderer->GetSceneObject().Name();
        if (textureType == "Final") {
            material->SetTexture("_BaseMap", texture);
        } else if (textureType == "Metallic") {
            material->SetTexture("_MetallicGlossMap", texture);
            material->SetFloat("_Metallic", 1.0f);
            material->SetFloat("_Smoothness", 1.0f);
        } else if (textureType == "Normal") {
            material->SetTexture("_BumpMap", texture);
            // The keyword goes on together with the map; ApplyAllTexturesToPlayerComplete switches
            // it off again when it is given no normal texture.
            material->EnableKeyword("_NORMALMAP");
        } else {
            Debug::LogWarning("[NetworkSkinSystem] Unknown texture type: " + textureType);
            continue;
        }
        Debug::Log("[NetworkSkinSystem] Applied " + textureType + " texture to " + objectName);
    }
    Debug::Log("[NetworkSkinSystem] Applied " + textureType + " texture to " + std::to_string(renderers.size()) +
               " renderers of " + car.OwnerNickName());
}

// Null means different things here. A null final or metallic texture leaves what the material has,
// while a null normal texture turns normal mapping off. With only finalTexture given, _BaseMap
// changes, the metallic values stay and _NORMALMAP is disabled.
void NetworkSkinSystem::ApplyAllTexturesToPlayerComplete(ISkinnedCar* car, const Texture& finalTexture,
                                                         const Texture& metallicTexture,
                                                         const Texture& normalTexture) {
    if (!car || car->IsMine()) return;
    const std::vector<Engine::Renderer*> renderers = car->SkinRenderers();
    if (renderers.empty()) {
        Debug::LogWarning("[NetworkSkinSystem] No TolvPaintableTexture renderers found for player " +
                          car->OwnerNickName());
        return;
    }
    for (Engine::Renderer* renderer : renderers) {
        std::shared_ptr<Engine::Material> material = renderer->GetMaterial();
        if (!material) continue;
        if (finalTexture) material->SetTexture("_BaseMap", finalTexture);
        if (metallicTexture) {
            material->SetTexture("_MetallicGlossMap", metallicTexture);
            material->SetFloat("_Metallic", 1.0f);
            material->SetFloat("_Smoothness", 1.0f);
        }
        if (normalTexture) {
            material->SetTexture("_BumpMap", normalTexture);
            material->EnableKeyword("_NORMALMAP");
        } else {
            // Only the keyword is cleared; a texture set in _BumpMap earlier stays assigned.
            material->DisableKeyword("_NORMALMAP");
        }
    }
    Debug::Log("[NetworkSkinSystem] Applied complete texture set to " + std::to_string(renderers.size()) +
               " renderers of " + car->OwnerNickName());
}

} // namespace SkinShare
