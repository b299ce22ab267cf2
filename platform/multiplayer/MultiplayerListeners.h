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

class IConnectionListener {
public:
    virtual ~IConnectionListener() = default;
    virtual void OnConnected() {}
    // Also after every leave of a room: the client is back on the master server.
    virtual void OnReadyForRooms() {}
    virtual void OnDisconnected(DisconnectCause /*cause*/) {}
    virtual void OnRegionsReceived(const std::vector<RegionInfo>& /*regions*/) {}
};

class ILobbyListener {
public:
    virtual ~ILobbyListener() = default;
    virtual void OnLobbyJoin() {}
    virtual void OnLobbyLeave() {}
    // The whole list right after joining the lobby; afterwards only what changed.
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& /*rooms*/) {}
};

class IRoomListener {
public:
    virtual ~IRoomListener() = default;
    virtual void OnFriendsUpdate(const std::vector<FriendInfo>& /*friends*/) {}
    virtual void OnRoomCreated() {}
    virtual void OnRoomCreateFailed(short /*code*/, const std::string& /*message*/) {}
    virtual void OnRoomJoin() {}
    virtual void OnRoomJoinFailed(short /*code*/, const std::string& /*message*/) {}
    virtual void OnRandomJoinFailed(short /*code*/, const std::string& /*message*/) {}
    virtual void OnRoomLeave() {}
};

class IRoomMembersListener {
public:
    virtual ~IRoomMembersListener() = default;
    virtual void OnPlayerJoin(const Player& /*player*/) {}
    virtual void OnPlayerLeave(const Player& /*player*/) {}
    virtual void OnRoomPropertiesChanged(const NetProperties& /*changed*/) {}
    virtual void OnPlayerPropertiesChanged(const Player& /*target*/, const NetProperties& /*changed*/) {}
    virtual void OnMasterChanged(const Player& /*newMaster*/) {}
};

// Remote calls and networked objects of the room.
class INetworkEventListener {
public:
    virtual ~INetworkEventListener() = default;
    virtual void OnRemoteCall(const RemoteCall& /*call*/) {}
    virtual void OnNetworkObjectInstantiated(const NetworkObjectInfo& /*object*/) {}
    virtual void OnNetworkObjectDestroyed(const NetworkObjectInfo& /*object*/) {}
    virtual void OnNetworkObjectState(const ObjectStateUpdate& /*update*/) {}
    // Speaking flags of the room's players changed (voice).
    virtual void OnSpeakingChanged(int /*actorNumber*/, bool /*speaking*/) {}
};

} // namespace Platform
