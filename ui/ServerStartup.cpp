/*
 * Takes the player from an entry request to a named, ready multiplayer connection. EntryRequested
 * leads to OnServerConnected, which connects and starts a timeout watch; the client then calls
 * back OnReadyForRooms, whose coroutine sets the name, id and avatar before it raises
 * ServerStarted. Errors, timeouts and lost connections end in RaiseFailed, which shares one
 * file-wide flag among all instances. Callbacks arrive between OnEnable and OnDisable, while the
 * component is registered with the client.
 */
#include "ui/ServerStartup.h"

#include "core/OnlineServices.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Storage.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "ui/AvatarAddress.h"
#include "ui/LoadingScreen.h"
#include "ui/PlayerNames.h"

Engine::UiEvent<> ServerStartup::ServerStarted;
Engine::UiEvent<> ServerStartup::ServerFailed;
Engine::UiEvent<> ServerStartup::EntryRequested;

namespace {
// Shared by all instances and the static Disconnect: set by the first report, cleared by a new
// attempt or a successful connection.
bool failureRaised = false;
} // namespace

void ServerStartup::RaiseFailed() {
    if (failureRaised) return;
    failureRaised = true;
    ServerFailed.Invoke();
}

void ServerStartup::ClearFailure() { failureRaised = false; }

void ServerStartup::Disconnect() {
    Engine::Debug::Log("[Server] Disconnected from server");
    RaiseFailed();
}

Platform::MultiplayerClient& ServerStartup::Client() const { return OnlineServices::Multiplayer(); }

void ServerStartup::OnCreate() {
    // An _auth assigned before creation is kept.
    if (_auth == nullptr) _auth = &Platform::CloudBackend::DefaultInstance().GetAuth();
}

void ServerStartup::OnEnable() {
    entry_.Bind(nullptr, EntryRequested, [this] { OnServerConnected(); });
    // Remembered so that removal goes to the very client that was registered with, whatever
    // Client() returns by then.
    registeredWith_ = &Client();
    registeredWith_->AddCallbackTarget(this);
}

void ServerStartup::OnDisable() {
    entry_.Unbind();
    if (registeredWith_) registeredWith_->RemoveCallbackTarget(this);
    registeredWith_ = nullptr;
    // A timeout watch still sleeping finds this false and ends without reporting a failure.
    waiting_ = false;
}

void ServerStartup::OnDestroy() {
    if (registeredWith_) registeredWith_->RemoveCallbackTarget(this);
    registeredWith_ = nullptr;
}

void ServerStartup::HideLoading() {
    if (LoadingScreen* loading = _loadingScreen.Get()) loading->Hide();
}

void ServerStartup::OnServerConnected() {
    if (_auth == nullptr || !_auth->IsSignedIn()) return;
    if (LoadingScreen* loading = _loadingScreen.Get()) loading->Show();
    Platform::MultiplayerClient& client = Client();
    // Cleared before connecting, so that a failure of this attempt is reported even if the last
    // one was too.
    ClearFailure();
    if (client.IsConnected()) {
        // Already on the service (back from a room, or a second press): the master steps run again.
        OnReadyForRooms();
        return;
    }
    Platform::AppSettings settings = OnlineServices::MultiplayerSettings();
    settings.AppVersion = Engine::Application::Version();
    OnlineServices::MultiplayerSettings().AppVersion = settings.AppVersion;
    if (!client.ConnectUsingSettings(settings)) {
        Engine::Debug::LogError("[Server] Has problem with connection.");
        HideLoading();
        RaiseFailed();
        return;
    }
    waiting_ = true;
    // The new number makes watches of earlier attempts stale.
    WatchConnectAsync(++attempt_).Forget();
}

Engine::Task<void> ServerStartup::WatchConnectAsync(std::uint64_t attempt) {
    // The component can be destroyed during the wait, so members are reached through this
    // reference and checked after it.
    Engine::Ref<ServerStartup> self = this;
    const double timeout = ConnectTimeoutSeconds;
    co_await Engine::Wait::RealSeconds(timeout);
    // With attempt_ at 2, the watch of attempt 1 wakes, sees that the numbers differ and ends, so
    // it can't cut off the newer connection.
    if (!self || !self->waiting_ || self->attempt_ != attempt) co_return;
    self->waiting_ = false;
    Engine::Debug::LogError("[Server] Connection timed out");
    self->HideLoading();
    self->Client().Disconnect();
    // Raised here because a disconnect by client logic is not reported as a failure in
    // OnDisconnected.
    RaiseFailed();
}

void ServerStartup::OnReadyForRooms() {
    if (_auth == nullptr || !_auth->IsSignedIn()) return;
    MasterConnectionAsync().Forget();
}

void ServerStartup::SetUserNickname() {
    Platform::MultiplayerClient& client = Client();
    const auto& user = _auth->CurrentUser();
    // With no user the name is made from an empty string and the user id is left empty.
    client.SetNickName(PlayerNames::OrGenerated(user ? user->DisplayName : std::string()));
    client.SetUserId(user ? user->UserId : std::string());
}

Engine::Task<void> ServerStartup::SetAvatarFromFyrlo() {
    const std::string userId = _auth ? _auth->CurrentUserId() : std::string();
    if (userId.empty()) co_return;
    const std::string path = AvatarAddress::ObjectPathOf(userId);
    Platform::Storage& storage = Platform::CloudBackend::DefaultInstance().GetStorage();
    Engine::Task<std::string> request = storage.GetReference(path).GetDownloadUrlAsync();
    try {
        const std::string url = co_await request;
        AvatarAddress::Learn(url, path);
        // A refused property update is logged just like a failed download; neither stops the
        // connection steps.
        if (!Client().SetLocalPlayerProperties({{"AvatarURL", url}}))
            Engine::Debug::Log("[Avatar] Failed to fetch avatar. Will use default.");
    } catch (const std::exception&) {
        Engine::Debug::Log("[Avatar] Failed to fetch avatar. Will use default.");
    }
}

Engine::Task<void> ServerStartup::MasterConnectionAsync() {
    Engine::Ref<ServerStartup> self = this;
    // The connection was made in time, so the pending watch must not disconnect it.
    waiting_ = false;
    ClearFailure();
    SetUserNickname();
    Engine::Task<void> avatar = SetAvatarFromFyrlo();
    // Awaited before ServerStarted, so its listeners run after the avatar attempt has finished,
    // whether or not it worked.
    co_await avatar;
    if (!self) co_return;
    ServerStarted.Invoke();
    // A ServerStarted listener may have destroyed this component, hence the second check.
    if (self) self->HideLoading();
}

void ServerStartup::OnDisconnected(Platform::DisconnectCause cause) {
    waiting_ = false;
    HideLoading();
    if (cause == Platform::DisconnectCause::DisconnectByClientLogic) {
        Engine::Debug::Log("[Server] Disconnected on request");
        return;
    }
    Engine::Debug::LogError("[Server] Disconnected from server: " + std::string(Platform::ToString(cause)));
    RaiseFailed();
}
