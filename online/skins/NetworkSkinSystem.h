#pragma once
// Puts downloaded skins on the other players' cars: each texture only on the car whose owner's
// download produced it, never on the local player's own car, into each renderer's own material.
// The networked cars reach it through the small ISkinnedCar face and register while they live.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "online/skins/SkinShareFormat.h"

namespace Engine {
class Renderer;
}

namespace SkinShare {

class ISkinnedCar {
public:
    virtual ~ISkinnedCar() = default;
    // The owner's user id in the multiplayer service, else the nickname; empty without an owner.
    virtual std::string OwnerIdentifier() const = 0;
    virtual std::string OwnerNickName() const = 0;
    virtual bool HasOwner() const = 0;
    virtual bool IsMine() const = 0;
    // The renderers under the car that carry a paintable texture, each once.
    virtual std::vector<Engine::Renderer*> SkinRenderers() const = 0;
};

class NetworkSkinSystem : public Engine::Component {
public:
    static NetworkSkinSystem* Instance;

    // Owner's identifier, texture type, texture.
    Engine::UiEvent<std::string, std::string, Texture> OnTextureApplied;

    void RegisterCar(ISkinnedCar* car);
    void UnregisterCar(ISkinnedCar* car);
    const std::vector<ISkinnedCar*>& Cars() const { return cars_; }

    // One texture of the download pass that ran for `playerIdentifier`.
    void OnTextureDownloaded(const std::string& playerIdentifier, const std::string& textureType,
                             const Texture& texture);
    void ApplyTextureToPlayer(ISkinnedCar* car, const std::string& textureType, const Texture& texture);
    void ApplyAllTexturesToPlayerComplete(ISkinnedCar* car, const Texture& finalTexture,
                                          const Texture& metallicTexture, const Texture& normalTexture);

    void OnCreate() override;
    void OnDestroy() override;

private:
    void ApplyTextureToMaterial(ISkinnedCar& car, const std::string& textureType, const Texture& texture);
    std::vector<ISkinnedCar*> cars_;
};

} // namespace SkinShare
