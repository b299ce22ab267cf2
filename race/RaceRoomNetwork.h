#pragma once
// The race manager's network view in the room: the race-start handshake as the race manager sees
// it (IRaceNetwork), over this client's multiplayer connection. Remote calls addressed to the view
// reach the manager with their real sender; players who leave are passed on so nobody waits for
// them, and a new master is told again that this client is ready.
//
// The view id is part of the race scene, so it is the same on every client; scene view ids are
// negative and never meet the ids the service hands out for networked objects. Put the component
// beside the race manager; it points the manager at itself when it wakes (before the manager's own
// set-up reads the room, when it comes first on the object) and listens to the client while enabled.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/multiplayer/MultiplayerListeners.h"
#include "race/RaceSeams.h"

namespace Platform {
class MultiplayerClient;
}
class RaceManager;

class RaceRoomNetwork : public Engine::Component,
                        public IRaceNetwork,
                        public Platform::IRoomMembersListener,
                        public Platform::INetworkEventListener {
public:
    static constexpr int kSceneViewId = -1;

    RaceRoomNetwork() = default;
    // A copy starts unregistered and has reported nothing.
    RaceRoomNetwork(const RaceRoomNetwork& other);
    ~RaceRoomNetwork() override;

    Platform::MultiplayerClient* client = nullptr; // this client's connection; not owned, must outlive the view
    Engine::Ref<RaceManager> raceManager;
    int viewId = kSceneViewId;

    // IRaceNetwork
    bool IsConnectedAndReady() const override;
    bool InRoom() const override;
    bool IsMasterClient() const override;
    int LocalActorNumber() const override;
    int MasterActorNumber() const override;
    std::vector<int> RoomActorNumbers() const override;
    void SendToMaster(const std::string& method, int argument) override;
    void SendToAllBuffered(const std::string& method) override;

    // Platform callbacks
    void OnRemoteCall(const Platform::RemoteCall& call) override;
    void OnPlayerLeave(const Platform::Player& player) override;
    void OnMasterChanged(const Platform::Player& newMaster) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Attach();
    void Register();
    void Unregister();

    Platform::MultiplayerClient* registeredWith_ = nullptr; // the client our callbacks are on
    bool reportedReady_ = false; // this client told a master it is ready
};
