/*
 * Uploads the local player's skin and publishes its id and revision as player properties, and
 * fetches the skins that other players in the room publish. Room joins, new players and property
 * changes lead to Discover, which checks the id and starts a download that fills cache_, raises
 * events and dresses matching cars through NetworkSkinSystem. seen_ holds the last id and revision
 * accepted for a player, and a waiting download compares its id with it to learn whether it is
 * still wanted. Uploads and the room check at Start do nothing until Configure has run.
 */
#include "online/skins/TextureShareManager.h"

#include "core/ConnectionFyrlo.h"
#include "core/OnlineServices.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/render/PixelTexture.h"
#include "online/skins/NetworkSkinSystem.h"
#include "platform/backend/Auth.h"
#include "platform/backend/DatabaseReference.h"
#include "platform/multiplayer/MultiplayerClient.h"

namespace SkinShare {

using Engine::Debug;

TextureShareManager* TextureShareManager::Instance = nullptr;

// The first manager wins; a later one destroys its whole scene object and leaves Instance alone.
// OnEnable, Start and OnDestroy compare Instance with this, so the losing manager neither
// registers nor clears the pointer if they still run on it.
void TextureShareManager::OnCreate() {
    if (Instance && Instance != this) {
        Debug::Log("[TextureShareManager] Another instance exists, destroying this one");
        Engine::Object::Destroy(&GetSceneObject());
        return;
    }
    Instance = this;
    Debug::Log("[TextureShareManager] Set as Instance");
}

void TextureShareManager::Configure(SkinShareSettings settings, Platform::MultiplayerClient* client) {
    Debug::Log("[TextureShareManager] Initializing components...");
    // The registration belongs to the old client, so it is undone before client_ changes.
    // Otherwise the later removal would go to the new client, and the old one would keep its
    // pointer to this object.
    const bool wasRegistered = registered_;
    if (registered_) OnDisable();
    // A null client, like a null settings.Web below, falls back to the one from OnlineServices.
    client_ = client ? client : &OnlineServices::Multiplayer();
    signedInUser_ = settings.SignedInUser;
    uploader_.Initialize(settings.Storage, settings.BucketName, settings.SkinsFolder, settings.StorageWorkers);
    downloader_.Initialize(settings.Web ? settings.Web : &OnlineServices::Web(), settings.BucketAddress,
                           settings.SkinsFolder);
    cache_.Initialize(settings.MaxCacheSize, settings.MaxCacheBytes);
    // Listeners are attached on the first call only. The uploader and downloader members survive a
    // second Configure, and attaching again would forward each event twice.
    if (!configured_) {
        uploader_.OnUploadComplete.AddListener([this](std::string file) {
            Debug::Log("[TextureShare] Upload completed: " + file);
            OnTextureUploaded.Invoke(file);
        });
        uploader_.OnUploadError.AddListener(
            [this](std::string file, std::string error) { OnUploadError.Invoke(file, error); });
        downloader_.OnDownloadComplete.AddListener(
            [](std::string file, Texture) { Debug::Log("[TextureShare] Download completed: " + file); });
        downloader_.OnDownloadProgress.AddListener(
            [this](std::string file, float progress) { OnDownloadProgress.Invoke(file, progress); });
    }
    configured_ = true;
    // OnEnable may have run before there was a client and returned at once, as can happen in
    // AddSkinShare, which adds the component first and configures it afterwards. The registration
    // is made up for here.
    if (wasRegistered || IsActiveAndEnabled()) OnEnable();
    Debug::Log("[TextureShareManager] Components initialized successfully");
}

// registered_ keeps a repeated call from adding the target twice, and tells OnDisable whether
// there is anything to undo.
void TextureShareManager::OnEnable() {
    if (!client_ || registered_ || Instance != this) return;
    client_->AddCallbackTarget(this);
    registered_ = true;
}

void TextureShareManager::Start() {
    // A scene entered while in a room (a room's level) hears no join: the skins already published
    // there are looked up here.
    if (!configured_ || Instance != this || !InRoom()) return;
    Debug::Log("[TextureShare] Started in a room, checking all players for skinId");
    CheckAllPlayersForSkinId();
}

void TextureShareManager::OnDisable() {
    if (client_ && registered_) client_->RemoveCallbackTarget(this);
    registered_ = false;
}

void TextureShareManager::OnDestroy() {
    // Unregisters first, so that the client is not left with a pointer to a destroyed manager.
    OnDisable();
    *alive_ = false;
    // A duplicate that is being destroyed must not clear the pointer to the active manager.
    if (Instance == this) Instance = nullptr;
}

void TextureShareManager::Update() {
    // StartDownload parks its tasks in running_ because nobody awaits them; finished ones are
    // released here. Until then they stay in the list, which is why PendingDownloads tests each
    // task instead of returning the list's size.
    std::erase_if(running_, [](const auto& task) { return task->IsCompleted(); });
}

int TextureShareManager::PendingDownloads() const {
    int pending = 0;
    for (const auto& task : running_) pending += task->IsCompleted() ? 0 : 1;
    return pending;
}

// CurrentRoom is tested as well because CheckAllPlayersForSkinId dereferences it.
bool TextureShareManager::InRoom() const { return client_ && client_->InRoom() && client_->CurrentRoom(); }

// The key under which a player appears in seen_ and is matched to a car's owner. The nickname
// stands in only when there is no user id; such a player gets no download, because IsSkinOf
// refuses an empty user id.
std::string TextureShareManager::PlayerIdentifier(const Platform::Player& player) {
    return player.UserId.empty() ? player.NickName : player.UserId;
}

std::optional<std::pair<std::string, int>> TextureShareManager::SeenSkin(const std::string& identifier) const {
    auto it = seen_.find(identifier);
    if (it == seen_.end()) return std::nullopt;
    return it->second;
}

// Yields the skin id only if every texture given was stored, otherwise nullopt. A room is not
// required: outside one the files are stored and the id is returned, but nothing is published, and
// the report in lastUpload_ keeps Published unset.
Engine::Task<std::optional<std::string>> TextureShareManager::UploadPlayerTextures(TextureSet textures) {
    // Types without a texture are dropped rather than counted as failures, so a set holding only
    // "Final" can still be uploaded and published.
    std::erase_if(textures, [](const auto& entry) { return !entry.second; });
    if (textures.empty()) {
        Debug::LogWarning("[TextureShare] No textures to upload");
        co_return std::nullopt;
    }
    if (!configured_) {
        Debug::LogError("[TextureShare] Upload failed: skin share not configured");
        co_return std::nullopt;
    }
    Debug::Log("[TextureShare] Starting upload of " + std::to_string(textures.size()) + " textures");
    // signedInUser_ from the settings takes precedence over the game's own login. With neither,
    // the id stays empty and the upload ends, since the skin id is derived from it.
    const std::string userId = signedInUser_ ? signedInUser_()
                               : ConnectionFyrlo::AuthorizationPlayer ? ConnectionFyrlo::AuthorizationPlayer->CurrentUserId()
                                                                      : std::string();
    if (userId.empty()) {
        Debug::LogError("[TextureShare] Upload failed: no signed-in user");
        co_return std::nullopt;
    }
    const std::string skinId = SkinIdForUser(userId);
    Debug::Log("[TextureShare] Generated texture ID: " + skinId);

    std::weak_ptr<bool> alive = alive_;
    UploadReport report;
    report.SkinId = skinId;
    std::vector<Engine::Task<bool>> uploads;
    // Every task is created before the first is awaited. uploads[i] belongs to textures[i], which
    // is how the loop below knows the type behind each result, so `textures` must keep its order
    // and length until then.
    for (const auto& [type, texture] : textures) uploads.push_back(uploader_.UploadTextureAsync(texture, FileName(skinId, type)));
    for (std::size_t i = 0; i < uploads.size(); ++i) {
        const bool stored = co_await std::move(uploads[i]);
        // Comes before any further use of members such as lastUpload_ or client_, because the
        // manager may have gone during the wait.
        if (alive.expired()) co_return std::nullopt;
        (stored ? report.Stored : report.Failed).push_back(textures[i].first);
    }
    // Peers fetch what "skinId" names: publish only a complete set.
    if (!report.Failed.empty()) {
        Debug::LogError("[TextureShare] Stored " + std::to_string(report.Stored.size()) + " of " +
                        std::to_string(textures.size()) + " textures for ID " + skinId + "; skinId not published");
        lastUpload_ = report;
        co_return std::nullopt;
    }
    const std::string localId = client_->LocalPlayer().UserId;
    PlayerTextureData record{skinId, localId, 0, {}};
    for (const auto& entry : textures) record.TextureTypes.push_back(entry.first);

    if (InRoom()) {
        // The new revision must exceed both the published one and the local count. With 4
        // published and revision_ at 2 it becomes max(4, 2) + 1 = 5; with nothing published the
        // default is revision_ itself, so 2 gives 3. An account's skin id stays the same across
        // uploads, so without a new number peers would keep their cached files.
        const int previous =
            Platform::PropertyOr<int>(client_->LocalPlayer().CustomProperties, RevisionProperty, revision_);
        revision_ = std::max(previous, revision_) + 1;
        record.Revision = revision_;
        Debug::Log("[TextureShare] Setting skinId in CustomProperties: " + skinId + " (revision " +
                   std::to_string(revision_) + ")");
        client_->SetLocalPlayerProperties({{SkinIdProperty, skinId}, {RevisionProperty, revision_}});
        Debug::Log("[TextureShare] CustomProperties updated for " + client_->LocalPlayer().NickName);
        report.Published = true;
    } else {
        Debug::LogWarning("[TextureShare] Not in room, cannot sync texture ID");
    }
    playerTextures_[localId] = std::move(record);
    lastUpload_ = report;
    Debug::Log("[TextureShare] Successfully uploaded textures with ID: " + skinId);
    co_return skinId;
}

void TextureShareManager::ClearPlayerData(const std::string& playerId) {
    auto it = playerTextures_.find(playerId);
    if (it == playerTextures_.end()) return;
    // The id is read from the entry, so the cache has to be cleared before the entry is erased.
    cache_.RemoveTextures(it->second.TextureId);
    playerTextures_.erase(it);
}

void TextureShareManager::ForceCheckAllPlayers() {
    Debug::Log("[TextureShare] Force checking all players...");
    CheckAllPlayersForSkinId();
}

void TextureShareManager::CheckAllPlayersForSkinId() {
    if (!InRoom()) return;
    const Platform::Room& room = *client_->CurrentRoom();
    Debug::Log("[TextureShare] Checking " + std::to_string(room.PlayerCount()) + " players for skinId");
    int with = 0, without = 0;
    // Works on a copy of the players. Discover starts downloads, which may reach event listeners,
    // and a change to the room's own list in the middle of the loop would break the iteration.
    const std::vector<Platform::Player> players = [&] {
        std::vector<Platform::Player> list;
        for (const auto& [actor, player] : room.Players) list.push_back(player);
        return list;
    }();
    for (const Platform::Player& player : players) {
        // The actor number also recognises the local player where IsLocal is not set on this copy.
        if (player.IsLocal || player.ActorNumber == client_->LocalPlayer().ActorNumber) continue;
        if (!player.CustomProperties.count(SkinIdProperty)) {
            Debug::Log("[TextureShare] No skinId found for player " + player.NickName);
            ++without;
            continue;
        }
        if (PlayerIdentifier(player).empty()) {
            Debug::LogError("[TextureShare] Both UserId and NickName are null or empty for player " + player.NickName);
            continue;
        }
        Discover(player, "player");
        // Counts players who carry the property, including those whose id Discover turns down.
        ++with;
    }
    Debug::Log("[TextureShare] Check completed: " + std::to_string(with) + " players with skinId, " +
               std::to_string(without) + " without skinId");
}

// The gate between a peer's properties and the downloader: form first, then ownership, then the
// download. An absent id reads as empty and fails IsSkinId; an absent revision counts as 0.
void TextureShareManager::Discover(const Platform::Player& player, const char* context) {
    const std::string skinId = Platform::PropertyOr<std::string>(player.CustomProperties, SkinIdProperty, {});
    const int revision = Platform::PropertyOr<int>(player.CustomProperties, RevisionProperty, 0);
    const std::string identifier = PlayerIdentifier(player);
    // A peer's value goes into a file name and an address: take only the id form.
    if (!IsSkinId(skinId)) {
        Debug::LogWarning("[TextureShare] Ignoring malformed skinId from " + player.NickName + " (" +
                          std::to_string(skinId.size()) + " characters)");
        return;
    }
    // A player publishes only the skin of their own account; any other id would show someone
    // else's skin (or one a stranger stored) on this player's car.
    if (!IsSkinOf(skinId, player.UserId)) {
        Debug::LogWarning("[TextureShare] Ignoring skinId " + skinId + " from " + player.NickName +
                          ": it is not the skin of that player's account");
        return;
    }
    Debug::Log("[TextureShare] Found skinId " + skinId + " for " + context + " " + player.NickName);
    Debug::Log("[TextureShare] Using player identifier: " + identifier + " for " + context + " " + player.NickName);
    StartDownload(identifier, skinId, revision);
}

// Starts a download without waiting for it. The strings are taken by value and moved into the
// coroutine, which may outlive the caller's copies; running_ then owns the task.
void TextureShareManager::StartDownload(std::string identifier, std::string skinId, int revision) {
    running_.push_back(
        std::make_shared<Engine::Task<void>>(DownloadTexturesForPlayer(std::move(identifier), std::move(skinId), revision)));
}

void TextureShareManager::OnRoomJoin() {
    Debug::Log("[TextureShare] Joined room, checking all players for skinId");
    CheckAllPlayersForSkinId();
}

void TextureShareManager::OnPlayerJoin(const Platform::Player& player) {
    Debug::Log("[TextureShare] New player " + player.NickName + " entered room, checking for skinId");
    if (!player.CustomProperties.count(SkinIdProperty)) {
        Debug::Log("[TextureShare] No skinId found for new player " + player.NickName);
        return;
    }
    if (PlayerIdentifier(player).empty()) {
        Debug::LogError("[TextureShare] Both UserId and NickName are null or empty for new player " + player.NickName);
        return;
    }
    Discover(player, "new player");
}

void TextureShareManager::OnPlayerLeave(const Platform::Player& player) {
    Debug::Log("[TextureShare] Player " + player.NickName + " left room, clearing cache");
    const std::string identifier = PlayerIdentifier(player);
    if (identifier.empty()) return;
    ClearPlayerData(identifier);
    // A peer's skin is found through seen_. Erasing the entry also ends a download still waiting
    // for this player, as its check after the wait finds nothing.
    if (auto it = seen_.find(identifier); it != seen_.end()) {
        cache_.RemoveTextures(it->second.first);
        seen_.erase(it);
    }
}

void TextureShareManager::OnPlayerPropertiesChanged(const Platform::Player& target,
                                                    const Platform::NetProperties& changed) {
    Debug::Log("[TextureShare] Player properties updated for " + target.NickName);
    // A change of revision alone matters too: a player who uploads again keeps the same id.
    if (!changed.count(SkinIdProperty) && !changed.count(RevisionProperty)) return;
    // Read from the player's full properties, because `changed` may hold only the revision.
    const std::string skinId = Platform::PropertyOr<std::string>(target.CustomProperties, SkinIdProperty, {});
    Debug::Log("[TextureShare] Received skinId: " + skinId + " from " + target.NickName);
    if (target.IsLocal || (client_ && target.ActorNumber == client_->LocalPlayer().ActorNumber)) {
        Debug::Log("[TextureShare] This is our own skinId, ignoring");
        return;
    }
    if (skinId.empty()) return Debug::LogError("[TextureShare] Received null or empty skinId");
    if (PlayerIdentifier(target).empty())
        return Debug::LogError("[TextureShare] Both UserId and NickName are null or empty");
    Discover(target, "player");
}

// Settles what is stale before the pass begins. If seen_ holds revision 1 of an id and revision 2
// arrives, the cached entries are removed, so HasTexture fails for each type and all are fetched
// again. With id and revision unchanged the cache is kept, and only types missing from it are
// downloaded.
Engine::Task<void> TextureShareManager::DownloadTexturesForPlayer(std::string playerIdentifier, std::string textureId,
                                                                  int revision) {
    if (playerIdentifier.empty()) {
        Debug::LogError("[TextureShare] PlayerIdentifier is null or empty");
        co_return;
    }
    if (!IsSkinId(textureId)) {
        Debug::LogError("[TextureShare] TextureId is null, empty or malformed");
        co_return;
    }
    // A new revision of a known id means the files changed: drop the stale copies first.
    auto seen = seen_.find(playerIdentifier);
    if (seen != seen_.end() && (seen->second.first != textureId || seen->second.second != revision))
        cache_.RemoveTextures(seen->second.first);
    // Must be written before the pass starts: the check after each download looks for this entry,
    // and would end the pass if it were missing or named another id.
    seen_[playerIdentifier] = {textureId, revision};
    Debug::Log("[TextureShare] Downloading textures for player " + playerIdentifier + " with ID: " + textureId);
    Engine::Task<void> pass = DownloadPlayerTextures(playerIdentifier, textureId);
    co_await std::move(pass);
}

// Handles the types one after another, from the cache where possible. A type that fails is skipped
// and the rest are still shown; the closing event and the cars are left out only if nothing loaded
// or the pass was cut short.
Engine::Task<void> TextureShareManager::DownloadPlayerTextures(std::string playerIdentifier, std::string textureId) {
    std::weak_ptr<bool> alive = alive_;
    Debug::Log("[TextureShare] Downloading textures for ID: " + textureId);
    Debug::Log("[TextureShare] Texture types to download: Final, Metallic, Normal");
    TextureSet set;
    for (const char* typeName : TextureTypes) {
        const std::string type = typeName;
        Debug::Log("[TextureShare] Processing texture type: " + type);
        Texture texture;
        // There is no wait between the check and the read, so the entry cannot be evicted in
        // between.
        if (cache_.HasTexture(textureId, type)) {
            Debug::Log("[TextureShare] Found " + type + " texture in cache");
            texture = cache_.GetTexture(textureId, type);
        } else {
            Debug::Log("[TextureShare] " + type + " texture not in cache, downloading from cloud...");
            const std::string fileName = FileName(textureId, type);
            Debug::Log("[TextureShare] Downloading file: " + fileName);
            Engine::Task<Texture> download = downloader_.DownloadTextureAsync(fileName);
            Texture fetched = co_await std::move(download);
            // Has to precede the look at seen_, which is a member of the manager.
            if (alive.expired()) co_return;
            // A newer publication of this player may have superseded the pass while it waited.
            auto seen = seen_.find(playerIdentifier);
            if (seen == seen_.end() || seen->second.first != textureId) co_return;
            if (!fetched) {
                Debug::LogError("[TextureShare] Failed to download " + type + " texture");
                continue;
            }
            Debug::Log("[TextureShare] Successfully downloaded " + type + " texture: " +
                       std::to_string(fetched->Width()) + "x" + std::to_string(fetched->Height()));
            // The cache gets a shared reference and this pass keeps its own, so a texture that the
            // cache refuses as too large is still shown.
            cache_.StoreTexture(textureId, type, fetched);
            Debug::Log("[TextureShare] Downloaded and cached " + type + " texture");
            texture = std::move(fetched);
        }
        if (!texture) continue;
        set.emplace_back(type, texture);
        OnTextureDownloaded.Invoke(playerIdentifier, textureId, type, texture);
        if (NetworkSkinSystem::Instance) NetworkSkinSystem::Instance->OnTextureDownloaded(playerIdentifier, type, texture);
        // Listeners called just above can run any code, including code that removes the manager,
        // so this is tested before the next type touches cache_.
        if (alive.expired()) co_return;
    }
    if (set.empty()) co_return;
    OnAllTexturesDownloaded.Invoke(textureId, set);
    if (NetworkSkinSystem* skins = NetworkSkinSystem::Instance) {
        // Gives null for a type that did not load, so the call below always passes three arguments
        // in fixed order.
        auto find = [&](const char* type) -> Texture {
            for (const auto& [t, tex] : set)
                if (t == type) return tex;
            return nullptr;
        };
        // A copy of the list, so that a change to the registered cars while textures are applied
        // does not invalidate the loop's iterators.
        const std::vector<ISkinnedCar*> cars = skins->Cars();
        for (ISkinnedCar* car : cars)
            if (!car->IsMine() && car->OwnerIdentifier() == playerIdentifier)
                skins->ApplyAllTexturesToPlayerComplete(car, find("Final"), find("Metallic"), find("Normal"));
    }
}

} // namespace SkinShare
