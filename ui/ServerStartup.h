#pragma once
// Connects a signed-in player to the multiplayer service when the online entry asks for it, and,
// on every connection to the master server, names the player (display name, or the generated
// "Player" name), sets the backend user id, publishes "AvatarURL" and raises ServerStarted.
// ServerFailed tells that connecting failed, timed out or the connection was lost: one raise per
// failure, however many components report it. A disconnection the game asked for is no failure.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "platform/multiplayer/MultiplayerListeners.h"
#include "ui/ListenerBinding.h"

class LoadingScreen;
namespace Platform {
class Auth;
class MultiplayerClient;
} // namespace Platform

class ServerStartup : public Engine::Component, public Platform::IConnectionListener {
public:
    static Engine::UiEvent<> ServerStarted;
    static Engine::UiEvent<> ServerFailed;
    // The online entry: the race-category window's server button and the start screen's online
    // button raise it after opening the online window.
    static Engine::UiEvent<> EntryRequested;

    // Real seconds a connection may take before it counts as failed.
    static inline double ConnectTimeoutSeconds = 20.0;

    Engine::Ref<LoadingScreen> _loadingScreen;
    Platform::Auth* _auth = nullptr; // not owned; the backend's, taken when created

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnServerConnected();
    // Logs "[Server] Disconnected from server" and raises ServerFailed (once for this failure).
    static void Disconnect();
    void SetUserNickname();
    Engine::Task<void> SetAvatarFromFyrlo();

    // IConnectionListener
    void OnReadyForRooms() override;
    void OnDisconnected(Platform::DisconnectCause cause) override;

    // Raises ServerFailed unless it was raised for this failure already.
    static void RaiseFailed();
    // A new connection attempt: the next failure is reported again.
    static void ClearFailure();

private:
    Platform::MultiplayerClient& Client() const;
    Engine::Task<void> MasterConnectionAsync();
    Engine::Task<void> WatchConnectAsync(std::uint64_t attempt);
    void HideLoading();

    ListenerBinding entry_;
    Platform::MultiplayerClient* registeredWith_ = nullptr;
    std::uint64_t attempt_ = 0;
    bool waiting_ = false;
};
