/*
 * Fills two independent panels from the session, the backend and the multiplayer client. The first
 * refreshes itself each time it is enabled: texts at once, the avatar later through a coroutine
 * that falls back to a stock picture. The second waits for the server-started event and then works
 * in sequence: display name, short id from the user's database record, and the avatar whose
 * address is in the local player's properties. Coroutines keep a guarded reference to their panel
 * and test it after a wait before touching widgets.
 */
#include "online/ProfileView.h"

#include <exception>

#include "core/GameSession.h"
#include "core/OnlineServices.h"
#include "core/ReputationRewardService.h"
#include "core/data/SaveRecordsJson.h"
#include "core/data/User.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Database.h"
#include "platform/backend/Storage.h"
#include "platform/backend/StorageReference.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "ui/AvatarAddress.h"
#include "ui/ImageDownload.h"
#include "ui/PopupSystem.h"
#include "ui/ServerStartup.h"
#include "ui/TextureImage.h"

// --- the profile panel ---

void ProfileView::OnCreate() { _backend = Backend ? Backend : &Platform::CloudBackend::DefaultInstance(); }

// Subscribes and then refreshes, so a panel reopened after a sign-in or sign-out shows the current
// account.
void ProfileView::OnEnable() {
    if (_profileButton) _clickId = _profileButton->OnClick().AddListener([this] { OnProfileButtonClick(); });
    CheckAuthorize();
}

void ProfileView::OnDisable() {
    if (_profileButton) _profileButton->OnClick().RemoveListener(_clickId);
}

// The avatar is asked for only with an authenticated session and is not awaited, so the texts are
// updated without waiting for the network. Without one the texts still change, to "Guest" if there
// is no session at all.
void ProfileView::CheckAuthorize() {
    GameSession* session = GameSession::Instance();
    if (session && session->IsAuthenticated()) UploadUserAvatarAsync().Forget();
    UpdateUserInfo();
}

// The result counts from zero. No session means zero points, and no reputation table means level
// 0.
int ProfileView::GetCurrentReputationLevel() const {
    GameSession* session = GameSession::Instance();
    const int points = session ? session->Reputations() : 0;
    return _playerReputationData ? ReputationRewardService::LevelOf(*_playerReputationData, points) : 0;
}

void ProfileView::UpdateUserInfo() {
    GameSession* session = GameSession::Instance();
    if (_userName) _userName->SetText(session ? session->GetPlayerNickname() : std::string("Guest"));
    const int level = GetCurrentReputationLevel();
    // The session keeps the zero-based level while the label shows one more: level 0 reads "Lvl1"
    // and level 4 reads "Lvl5". Code that reads CurrentLevel must not expect the displayed number.
    if (session) session->CurrentLevel = level;
    if (_userLevel) _userLevel->SetText("Lvl" + std::to_string(level + 1));
}

// On failure the picture shown before stays and false is returned. True means the download worked,
// even if the panel was gone by then and nothing was assigned.
Engine::Task<bool> ProfileView::LoadImageAsync(std::string url) {
    Engine::Ref<ProfileView> self = this;
    Engine::Task<ImageDownload::Result> fetch = ImageDownload::FetchAsync(url);
    ImageDownload::Result result = co_await fetch;
    if (!result.Texture) {
        Engine::Debug::Log("Error loading image: " + result.Error);
        co_return false;
    }
    if (self && self->_userAvatar) self->_userAvatar->Texture = result.Texture;
    co_return true;
}

// Downloads the signed-in user's avatar and shows it; nothing is sent to storage. An exception or
// a failed download leads to the stock picture, while an empty address is only logged and leaves
// the current one.
Engine::Task<void> ProfileView::UploadUserAvatarAsync() {
    const auto user = _backend->GetAuth().CurrentUser();
    if (!user) co_return;
    Engine::Ref<ProfileView> self = this;
    // Copied to a local because the fallback uses the backend after a wait, where reading a member
    // would need the panel to be still alive.
    Platform::CloudBackend* backend = _backend;
    const std::string path = AvatarAddress::ObjectPathOf(user->UserId);
    // Carries the error out of the try statement, since co_await cannot be used inside a catch
    // block and the fallback has to wait for two more tasks.
    std::string failure;
    try {
        Engine::Task<std::string> asking = backend->GetStorage().GetReference(path).GetDownloadUrlAsync();
        const std::string url = co_await asking;
        AvatarAddress::Learn(url, path);
        if (url.empty()) {
            Engine::Debug::Log("No image found for the user: " + user->DisplayName);
        } else if (self) {
            Engine::Task<bool> load = self->LoadImageAsync(url);
            if (!co_await load) failure = "The avatar could not be loaded";
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty() || !self) co_return;
    Engine::Debug::Log("Error fetching user avatar: " + failure);
    Engine::Task<std::string> asking = backend->GetStorage().GetReference("i_avatar.jpg").GetDownloadUrlAsync();
    const std::string url = co_await asking;
    AvatarAddress::Learn(url, "i_avatar.jpg");
    // Tested again, because the panel may have been closed for good during the second address
    // request.
    if (self) {
        Engine::Task<bool> load = self->LoadImageAsync(url);
        co_await load;
    }
}

void ProfileView::OnProfileButtonClick() {
    if (PopupSystem* popups = PopupSystem::Instance()) popups->OpenAccountPopup();
}

// --- the online profile header ---

void ServerProfileView::OnCreate() { _backend = Backend ? Backend : &Platform::CloudBackend::DefaultInstance(); }

// Whoever is not signed in when the header is enabled gets no subscription; the question is asked
// again at the next enable.
void ServerProfileView::OnEnable() {
    if (!_backend->GetAuth().IsSignedIn()) return;
    _startedId = ServerStartup::ServerStarted.AddListener([this] { OnServerStarted(); });
}

void ServerProfileView::OnDisable() {
    // By what was subscribed, not by who is signed in now: a sign-out in between leaves no listener.
    if (_startedId) ServerStartup::ServerStarted.RemoveListener(_startedId);
    // Back to zero, so that a later enable without a sign-in, which subscribes nothing, does not
    // make the next disable remove an old id.
    _startedId = 0;
}

void ServerProfileView::OnServerStarted() {
    Engine::Debug::Log("[Server] Server started and now we load our user info");
    SetProfile().Forget();
}

// Runs its steps one after another: the name needs no network and shows at once, then the id, then
// the avatar. An exception while reading the id is logged and ends the sequence, so the avatar is
// not tried.
Engine::Task<void> ServerProfileView::SetProfile() {
    const auto user = _backend->GetAuth().CurrentUser();
    if (!user) co_return;
    Engine::Ref<ServerProfileView> self = this;
    if (_profileEmail) _profileEmail->SetText(user->DisplayName);
    try {
        Engine::Task<void> loading = LoadShorId(user->UserId);
        co_await loading;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[Profile] ") + e.what());
        co_return;
    }
    if (!self) co_return;
    Engine::Task<void> avatar = self->LoadAvatarFromNimbra();
    co_await avatar;
}

// Any missing piece ends this quietly: a destroyed header, no record under "users", or a record
// that does not parse each leave the old id text. A record without a short id shows a bare "ID:".
Engine::Task<void> ServerProfileView::LoadShorId(std::string userId) {
    Engine::Ref<ServerProfileView> self = this;
    Engine::Task<Platform::Snapshot> reading = _backend->GetDatabase().RootReference().Child("users").Child(userId).GetValueAsync();
    const Platform::Snapshot snapshot = co_await reading;
    if (!self || !snapshot.Exists()) co_return;
    Server::User record;
    if (!SaveRecordsJson::TryRead(snapshot.GetRawJsonValue(), record)) co_return;
    if (self->_profileId) self->_profileId->SetText("ID:" + record.ShortUserId.value_or(std::string()));
}

Engine::Task<void> ServerProfileView::LoadAvatarFromNimbra() {
    Platform::MultiplayerClient& client = Client ? *Client : OnlineServices::Multiplayer();
    const auto& props = client.LocalPlayer().CustomProperties;
    auto it = props.find("AvatarURL");
    // Custom properties hold values of several types. Asking for a string in a property that holds
    // another type would throw, so the type is tested before the value is taken.
    if (it == props.end() || !std::holds_alternative<std::string>(it->second)) {
        Engine::Debug::LogWarning("[Profile] Avatar URL not found in Nimbra properties");
        co_return;
    }
    Engine::Task<bool> load = LoadImageAsync(std::get<std::string>(it->second));
    co_await load;
}

Engine::Task<bool> ServerProfileView::LoadImageAsync(std::string url) {
    Engine::Ref<ServerProfileView> self = this;
    // Other players' addresses come through the service too: only the avatar bucket is fetched.
    if (!AvatarAddress::IsTrusted(url)) {
        Engine::Debug::Log("Error loading image: not an avatar address");
        co_return false;
    }
    Engine::Task<ImageDownload::Result> fetch = ImageDownload::FetchAsync(url);
    ImageDownload::Result result = co_await fetch;
    if (!result.Texture) {
        Engine::Debug::Log("Error loading image: " + result.Error);
        co_return false;
    }
    if (self && self->_profileAvatar) {
        // The avatar object is switched on only when there is a picture for it; after a failed
        // load it stays as it was.
        self->_profileAvatar->GetSceneObject().SetActive(true);
        self->_profileAvatar->Texture = result.Texture;
    }
    co_return true;
}
