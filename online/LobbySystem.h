#pragma once
// The multiplayer lobby service: the online screens create, join and leave rooms through it and
// hear of the lobby's rooms and of their own room requests from it. It keeps the lobby's rooms by
// name, raises RoomCreated when the service confirms a creation, surfaces refused requests through
// RoomRequestFailed, and reports a lost connection to the online start-up. A component of the
// object template "LobbySystem", the project container's eager singleton.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "platform/multiplayer/MultiplayerListeners.h"

namespace Platform {
class MultiplayerClient;
}

class LobbySystem : public Engine::Component,
                    public Platform::IConnectionListener,
                    public Platform::ILobbyListener,
                    public Platform::IRoomListener {
public:
    using RoomMap = std::map<std::string, Platform::RoomInfo>;
    // Typed room names are trimmed and at most this many characters long.
    static constexpr std::size_t MaxRoomNameLength = 32;

    std::vector<Platform::RoomInfo> RoomList;
    RoomMap CachedRoomList;

    Engine::UiEvent<const RoomMap&> LobbyListUpdated;
    Engine::UiEvent<const std::vector<Platform::RoomInfo>&> RoomListUpdated;
    Engine::UiEvent<> LobbyRoomJoined;
    Engine::UiEvent<const Platform::Room*> RoomJoined;
    Engine::UiEvent<std::string> RoomCreated;
    Engine::UiEvent<> RoomLeft;
    // A create or join the service refused, with its reason.
    Engine::UiEvent<std::string> RoomRequestFailed;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Requests: the outcome arrives through the events.
    void JoinOrCreate(const Platform::RoomInfo& roomInfo);
    void JoinRoom(const std::string& lobbyName);
    void CreateRoom(const std::string& roomName, const Platform::RoomOptions& roomOptions);
    void CreateRoom(const std::string& lobbyName, int slot);
    void LeaveFromCurrentRoom();

    // A typed room name without surrounding blanks, cut to MaxRoomNameLength characters; nothing
    // when no character is left.
    static std::optional<std::string> CleanRoomName(const std::string& typed);

    void UpdateCachedRoomList(const std::vector<Platform::RoomInfo>& list);

    // IConnectionListener
    void OnConnected() override;
    void OnDisconnected(Platform::DisconnectCause cause) override;
    // ILobbyListener
    void OnLobbyJoin() override;
    void OnLobbyLeave() override;
    void OnRoomListUpdate(const std::vector<Platform::RoomInfo>& rooms) override;
    // IRoomListener
    void OnRoomCreated() override;
    void OnRoomCreateFailed(short code, const std::string& message) override;
    void OnRoomJoin() override;
    void OnRoomJoinFailed(short code, const std::string& message) override;
    void OnRandomJoinFailed(short code, const std::string& message) override;
    void OnRoomLeave() override;

private:
    Platform::MultiplayerClient& Client() const;
    void Request(bool sent, const std::string& what);

    Platform::MultiplayerClient* registeredWith_ = nullptr;
    std::string pendingCreate_;
};
