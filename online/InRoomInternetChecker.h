#pragma once
// Watches the multiplayer connection while it exists; a disconnection without internet shows the
// popup "WiFiDisconnect" (check again, or leave). It neither reconnects nor leaves the room.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "platform/multiplayer/MultiplayerListeners.h"

class LoadingScreen;
namespace Platform {
class MultiplayerClient;
}

class InRoomInternetChecker : public Engine::Component, public Platform::IConnectionListener {
public:
    Engine::Ref<LoadingScreen> _loadingScreen;

    void OnCreate() override;
    void OnDestroy() override;

    Engine::Task<void> Checker();
    void DisconnectPopup();

    void OnConnected() override;
    void OnReadyForRooms() override;
    void OnDisconnected(Platform::DisconnectCause cause) override;
    void OnRegionsReceived(const std::vector<Platform::RegionInfo>& regions) override;

private:
    Platform::MultiplayerClient* registeredWith_ = nullptr;
};
