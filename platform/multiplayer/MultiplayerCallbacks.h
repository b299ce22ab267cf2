#pragma once
// The listener interfaces of a MultiplayerClient. Every method has an empty default, so a
// listener overrides only what it answers. All of them run on the main thread, inside
// MultiplayerClient::Service, in the order the service produced the events.
#include <string>
#include <vector>

#include "platform/multiplayer/MultiplayerTypes.h"
#include "platform/multiplayer/NetworkEvents.h"
#include "platform/multiplayer/Room.h"

namespace Platform {

class IConnectionCallbacks {
public:
    virtual ~IConnectionCallbacks() = default;
    virtual void OnConnected() {}
    // Also after every leave of a room: the client is back on the master server.
    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(DisconnectCause /*cause*/) {}
    virtual void OnRegionListReceived(const std::vector<RegionInfo>& /*regions*/) {}
};

class ILobbyCallbacks {
public:
    virtual ~ILobbyCallbacks() = default;
    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}
    // The whole list right after joining the lobby; afterwards only what changed.
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& /*rooms*/) {}
};

class IMatchmakingCallbacks {
public:
    virtual ~IMatchmakingCallbacks() = default;
    virtual void OnFriendListUpdate(const std::vector<FriendInfo>& /*friends*/) {}
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(short /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(short /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRandomFailed(short /*code*/, const std::string& /*message*/) {}
    virtual void OnLeftRoom() {}
};

class IInRoomCallbacks {
public:
    virtual ~IInRoomCallbacks() = default;
    virtual void OnPlayerEnteredRoom(const Player& /*player*/) {}
    virtual void OnPlayerLeftRoom(const Player& /*player*/) {}
    virtual void OnRoomPropertiesUpdate(const NetProperties& /*changed*/) {}
    virtual void OnPlayerPropertiesUpdate(const Player& /*target*/, const NetProperties& /*changed*/) {}
    virtual void OnMasterClientSwitched(const Player& /*newMaster*/) {}
};

// Remote calls and networked objects of the room.
class INetworkEventCallbacks {
public:
    virtual ~INetworkEventCallbacks() = default;
    virtual void OnRpc(const RpcCall& /*call*/) {}
    virtual void OnNetworkObjectInstantiated(const NetworkObjectInfo& /*object*/) {}
    virtual void OnNetworkObjectDestroyed(const NetworkObjectInfo& /*object*/) {}
    // Speaking flags of the room's players changed (voice).
    virtual void OnSpeakingChanged(int /*actorNumber*/, bool /*speaking*/) {}
};

} // namespace Platform
