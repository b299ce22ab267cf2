/*
 * Keeps references to the bake's current textures and passes them to TextureShareManager. Attach
 * has to run first, since both upload coroutines stop without client_. A completed bake or a
 * joined room starts UploadAfterBake, whose task stays in running_ until Update sweeps it out once
 * finished; UploadTexturesManually hands its task to the caller instead. Both gather their input
 * through CollectBakedTextures and, once the upload returns, stop if the alive_ flag has expired.
 */
#include "online/skins/BakeSystemTextureShareIntegration.h"

#include "core/GameSession.h"
#include "core/OnlineServices.h"
#include "engine/log/Debug.h"
#include "engine/render/PixelTexture.h"
#include "paint/BakeSystem.h"
#include "platform/multiplayer/MultiplayerClient.h"

namespace SkinShare {

using Engine::Debug;

BakeSystemTextureShareIntegration* BakeSystemTextureShareIntegration::Instance = nullptr;

// The first component created holds Instance, and OnDestroy clears it only for that holder, so a
// second one coming and going leaves it in place.
void BakeSystemTextureShareIntegration::OnCreate() {
    if (!Instance) Instance = this;
}

void BakeSystemTextureShareIntegration::Attach(BakeSystem* bake, Platform::MultiplayerClient* client) {
    // Attaching again must drop the old listeners first, or each bake would start two uploads.
    Detach();
    bake_ = bake ? bake : BakeSystem::Instance;
    client_ = client ? client : &OnlineServices::Multiplayer();
    // Without a bake system the client is still registered, so textures placed directly in the
    // public fields can go up on joining a room.
    if (bake_) {
        changedListener_ = bake_->ResultsChanged.AddListener([this] { TakeResults(); });
        completedListener_ = bake_->BakeCompleted.AddListener([this] {
            Debug::Log("[BakeSystemIntegration] Bake completed, starting upload...");
            running_.push_back(std::make_shared<Engine::Task<void>>(UploadAfterBake()));
        });
        Debug::Log("[BakeSystemIntegration] Subscribed to BakeCompleted event");
        // Picks up results of a bake that finished before attaching, for which no further event
        // would come.
        TakeResults();
    }
    client_->AddCallbackTarget(this);
}

// The listeners capture this, so they have to be removed before the component goes. Both pointers
// are cleared at the end, which makes a second call do nothing.
void BakeSystemTextureShareIntegration::Detach() {
    if (bake_) {
        bake_->ResultsChanged.RemoveListener(changedListener_);
        bake_->BakeCompleted.RemoveListener(completedListener_);
        Debug::Log("[BakeSystemIntegration] Unsubscribed from BakeCompleted event");
    }
    if (client_) client_->RemoveCallbackTarget(this);
    bake_ = {};
    client_ = nullptr;
}

void BakeSystemTextureShareIntegration::OnDestroy() {
    Detach();
    *alive_ = false;
    if (Instance == this) Instance = nullptr;
}

void BakeSystemTextureShareIntegration::Update() {
    // Finished tasks are dropped here and not where they are started, so PendingUploads has to
    // skip those still waiting for the sweep: three tasks with one completed count as 2.
    std::erase_if(running_, [](const auto& task) { return task->IsCompleted(); });
}

int BakeSystemTextureShareIntegration::PendingUploads() const {
    int pending = 0;
    for (const auto& task : running_) pending += task->IsCompleted() ? 0 : 1;
    return pending;
}

// Once the bake system is gone the fields keep the last textures they were given.
void BakeSystemTextureShareIntegration::TakeResults() {
    if (!bake_) return;
    FinalBakedTexture = bake_->FinalBakedTexture();
    MetallicBakedTexture = bake_->MetallicBakedTexture();
    NormalBakedTexture = bake_->NormalBakedTexture();
}

// An entry needs its switch on and a texture that still exists. With uploadNormalTexture off and
// no metallic texture, the set holds "Final" alone. The type names are the ones NetworkSkinSystem
// matches when it applies a texture. HasBakedTextures and GetTextureCount also run this, log lines
// included.
TextureSet BakeSystemTextureShareIntegration::CollectBakedTextures() const {
    TextureSet textures;
    auto add = [&](bool on, const Texture& texture, const char* type) {
        if (!on || !texture || texture->IsDestroyed()) return;
        textures.emplace_back(type, texture);
        Debug::Log(std::string("[BakeSystemIntegration] Added ") + type + " texture");
    };
    add(uploadFinalTexture, FinalBakedTexture, "Final");
    add(uploadMetallicTexture, MetallicBakedTexture, "Metallic");
    add(uploadNormalTexture, NormalBakedTexture, "Normal");
    Debug::Log("[BakeSystemIntegration] Collected " + std::to_string(textures.size()) + " textures");
    return textures;
}

// Catches up on a bake that completed outside a room, when UploadAfterBake stopped at its InRoom
// test.
void BakeSystemTextureShareIntegration::OnRoomJoin() {
    Debug::Log("[BakeSystemIntegration] Joined room, checking for baked textures...");
    GameSession* session = GameSession::Instance();
    if (HasBakedTextures() && session && session->IsOnlineMode) {
        Debug::Log("[BakeSystemIntegration] Found baked textures, uploading...");
        running_.push_back(std::make_shared<Engine::Task<void>>(UploadAfterBake()));
    }
}

// The single gate for both automatic triggers: enableAutoUpload, room and manager are tested here,
// so callers need not repeat them.
Engine::Task<void> BakeSystemTextureShareIntegration::UploadAfterBake() {
    GameSession* session = GameSession::Instance();
    if (!session || !session->IsOnlineMode) co_return;
    TextureShareManager* manager = TextureShareManager::Instance;
    if (!enableAutoUpload || !client_ || !client_->InRoom() || !manager) {
        Debug::Log("[BakeSystemIntegration] Auto upload disabled or not in room");
        co_return;
    }
    Debug::Log("[BakeSystemIntegration] Starting texture upload after bake");
    TextureSet textures = CollectBakedTextures();
    if (textures.empty()) co_return;
    std::weak_ptr<bool> alive = alive_;
    // The set carries its own references, so a bake that replaces the fields during the upload
    // does not change which textures are sent.
    Engine::Task<std::optional<std::string>> upload = manager->UploadPlayerTextures(std::move(textures));
    std::optional<std::string> id = co_await std::move(upload);
    if (alive.expired()) co_return;
    // An empty id counts as a failure, just like no id at all.
    if (id && !id->empty()) {
        Debug::Log("[BakeSystemIntegration] Successfully uploaded textures after bake: " + *id);
    } else {
        Debug::LogError("[BakeSystemIntegration] Failed to upload textures after bake: " +
                        std::to_string(manager->LastUpload().Failed.size()) + " files not stored");
    }
}

// Ignores enableAutoUpload and the session's online mode but still needs a room. The switches for
// each texture type apply here too, through CollectBakedTextures.
Engine::Task<void> BakeSystemTextureShareIntegration::UploadTexturesManually() {
    if (!client_ || !client_->InRoom()) {
        Debug::LogWarning("[BakeSystemIntegration] Not in room, cannot upload textures");
        co_return;
    }
    TextureShareManager* manager = TextureShareManager::Instance;
    if (!manager) {
        Debug::LogWarning("[BakeSystemIntegration] TextureShareManager not available");
        co_return;
    }
    Debug::Log("[BakeSystemIntegration] Manual texture upload started");
    TextureSet textures = CollectBakedTextures();
    if (textures.empty()) {
        Debug::LogWarning("[BakeSystemIntegration] No textures to upload");
        co_return;
    }
    std::weak_ptr<bool> alive = alive_;
    Engine::Task<std::optional<std::string>> upload = manager->UploadPlayerTextures(std::move(textures));
    std::optional<std::string> id = co_await std::move(upload);
    if (alive.expired()) co_return;
    if (!id || id->empty()) {
        Debug::LogError("[BakeSystemIntegration] Manual upload failed");
        co_return;
    }
    Debug::Log("[BakeSystemIntegration] Manual upload successful: " + *id);
}

} // namespace SkinShare
