#pragma once
// The skin share of a room: uploads the local player's baked textures as {skin id}_{type}.png and
// publishes "skinId" with a revision once every file is stored; fetches the skins other players
// publish (on joining, when one enters, when one's properties change) through the cache onto
// their own cars; forgets a leaver's skin. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "online/skins/SkinShareFormat.h"
#include "online/skins/TextureCache.h"
#include "online/skins/TextureDownloader.h"
#include "online/skins/TextureUploader.h"
#include "platform/multiplayer/MultiplayerListeners.h"

namespace Platform {
class IObjectStorage;
class MultiplayerClient;
class WebRequest;
} // namespace Platform

namespace SkinShare {

using TextureSet = std::vector<std::pair<std::string, Texture>>; // in type order

struct SkinShareSettings {
    Platform::IObjectStorage* Storage = nullptr;  // where uploads go; not owned
    Platform::WebRequest* Web = nullptr;          // public GETs; not owned
    Engine::WorkerPool* StorageWorkers = nullptr; // runs the store's calls off the main thread; not owned
    std::string BucketAddress;                     // public address of the bucket
    std::string BucketName = "skins";
    std::string SkinsFolder = "Content/Skins";
    int MaxCacheSize = 100;
    std::int64_t MaxCacheBytes = TextureCache::DefaultMaxBytes;
    // The signed-in backend user whose id names the uploads; empty: the device's sign-in.
    std::function<std::string()> SignedInUser;
};

struct PlayerTextureData {
    std::string TextureId;
    std::string PlayerId;
    int Revision = 0;
    std::vector<std::string> TextureTypes;
};

// What one upload call stored.
struct UploadReport {
    std::string SkinId;
    std::vector<std::string> Stored;
    std::vector<std::string> Failed;
    bool Published = false;
};

class TextureShareManager : public Engine::Component,
                            public Platform::IRoomListener,
                            public Platform::IRoomMembersListener {
public:
    static TextureShareManager* Instance;

    // Owner's identifier, skin id, type, texture: each texture obtained for a player.
    Engine::UiEvent<std::string, std::string, std::string, Texture> OnTextureDownloaded;
    Engine::UiEvent<std::string, TextureSet> OnAllTexturesDownloaded;
    Engine::UiEvent<std::string> OnTextureUploaded;
    Engine::UiEvent<std::string, std::string> OnUploadError;
    Engine::UiEvent<std::string, float> OnDownloadProgress;

    // Sets up the companions; the multiplayer client defaults to the device's.
    void Configure(SkinShareSettings settings, Platform::MultiplayerClient* client = nullptr);

    // The skin id once every file is stored and the id published; nullopt otherwise.
    Engine::Task<std::optional<std::string>> UploadPlayerTextures(TextureSet textures);
    const UploadReport& LastUpload() const { return lastUpload_; }

    void CheckAllPlayersForSkinId();
    void ForceCheckAllPlayers();
    bool HasPlayerTextures(const std::string& playerId) const { return playerTextures_.count(playerId) > 0; }
    void ClearPlayerData(const std::string& playerId);
    // Runs one pass for a player; awaitable so tests and the run can wait for it.
    Engine::Task<void> DownloadTexturesForPlayer(std::string playerIdentifier, std::string textureId, int revision);
    // The passes started by room events that have not finished.
    int PendingDownloads() const;

    TextureCache* Cache() { return configured_ ? &cache_ : nullptr; }
    TextureUploader& Uploader() { return uploader_; }
    TextureDownloader& Downloader() { return downloader_; }
    // The skin id and revision last seen for a player identifier.
    std::optional<std::pair<std::string, int>> SeenSkin(const std::string& identifier) const;

    static std::string PlayerIdentifier(const Platform::Player& player);

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Room events.
    void OnRoomJoin() override;
    void OnPlayerJoin(const Platform::Player& player) override;
    void OnPlayerLeave(const Platform::Player& player) override;
    void OnPlayerPropertiesChanged(const Platform::Player& target, const Platform::NetProperties& changed) override;

private:
    Engine::Task<void> DownloadPlayerTextures(std::string playerIdentifier, std::string textureId);
    // Checks the published value and starts a pass; `context` names the event in the logs.
    void Discover(const Platform::Player& player, const char* context);
    void StartDownload(std::string identifier, std::string skinId, int revision);
    bool InRoom() const;

    Platform::MultiplayerClient* client_ = nullptr;
    std::function<std::string()> signedInUser_;
    bool configured_ = false;
    bool registered_ = false;
    TextureUploader uploader_;
    TextureDownloader downloader_;
    TextureCache cache_;
    std::map<std::string, PlayerTextureData> playerTextures_;
    std::map<std::string, std::pair<std::string, int>> seen_;
    UploadReport lastUpload_;
    int revision_ = 0;
    std::vector<std::shared_ptr<Engine::Task<void>>> running_; // shared: components are copied when cloned
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace SkinShare
