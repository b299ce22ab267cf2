/*
 * Keeps one process-wide function that supplies the skin store settings, and builds the scene
 * object that carries the share. The function is asked anew on every DeviceSettings call, so its
 * answer may differ from scene to scene.
 */
#include "online/skins/SkinShareSetup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "online/skins/NetworkSkinSystem.h"

namespace SkinShare {

namespace {
// A function-local static is built on first use, so the source can be set even during the static
// initialisation of another file.
std::function<std::optional<SkinShareSettings>()>& Source() {
    static std::function<std::optional<SkinShareSettings>()> source;
    return source;
}
} // namespace

void SetDeviceSettings(std::function<std::optional<SkinShareSettings>()> source) { Source() = std::move(source); }

std::optional<SkinShareSettings> DeviceSettings() {
    return Source() ? Source()() : std::nullopt;
}

TextureShareManager* AddSkinShare(Engine::SceneObject& parent, const SkinShareSettings& settings,
                                  Platform::MultiplayerClient* client) {
    if (TextureShareManager::Instance != nullptr) return nullptr;
    Engine::SceneObject& go = parent.GetWorld().CreateSceneObject("TextureShare", &parent.GetScene());
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& manager = go.AddComponent<TextureShareManager>();
    manager.Configure(settings, client);
    go.AddComponent<NetworkSkinSystem>();
    return &manager;
}

} // namespace SkinShare
