#pragma once
// Hands the bake's results to the skin share: uploads them after a bake and on joining a room
// (when online and allowed), and on demand. Holds references to the bake's current results only,
// switching to new ones when the bake replaces them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "online/skins/TextureShareManager.h"

class BakeSystem;

namespace SkinShare {

class BakeSystemTextureShareIntegration : public Engine::Component, public Platform::IRoomListener {
public:
    static BakeSystemTextureShareIntegration* Instance;

    bool enableAutoUpload = true;
    bool uploadFinalTexture = true;
    bool uploadMetallicTexture = true;
    bool uploadNormalTexture = true;
    Texture FinalBakedTexture;
    Texture MetallicBakedTexture;
    Texture NormalBakedTexture;

    // The bake and the client it works with; null takes BakeSystem::Instance and the device's client.
    void Attach(BakeSystem* bake = nullptr, Platform::MultiplayerClient* client = nullptr);

    TextureSet CollectBakedTextures() const;
    bool HasBakedTextures() const { return !CollectBakedTextures().empty(); }
    int GetTextureCount() const { return static_cast<int>(CollectBakedTextures().size()); }
    Engine::Task<void> UploadAfterBake();
    Engine::Task<void> UploadTexturesManually();
    // The automatic uploads started and not yet finished.
    int PendingUploads() const;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void OnRoomJoin() override;

private:
    void TakeResults();
    void Detach();
    Engine::Ref<BakeSystem> bake_; // a handle: the bake system may go first
    Platform::MultiplayerClient* client_ = nullptr;
    Engine::ListenerId completedListener_ = 0, changedListener_ = 0;
    std::vector<std::shared_ptr<Engine::Task<void>>> running_; // shared: components are copied when cloned
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace SkinShare
