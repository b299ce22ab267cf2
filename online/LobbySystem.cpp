/*
 * Turns calls from the online screens into requests to the multiplayer client, and the client's
 * callbacks into events. A request returns at once: the client's bool says only whether it was
 * sent, and Request raises RoomRequestFailed when it was not, while the real outcome comes later
 * through a callback. The object is registered for those callbacks from OnEnable to OnDisable.
 * Room list updates are merged into CachedRoomList, which is emptied on joining or leaving a lobby
 * and on disconnection, so rooms of two lobbies do not mix.
 */
#include "online/LobbySystem.h"

#include "core/OnlineServices.h"
#include "engine/log/Debug.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "ui/ServerStartup.h"

Platform::MultiplayerClient& LobbySystem::Client() const { return OnlineServices::Multiplayer(); }

void LobbySystem::OnEnable() {
    // The client is remembered so that OnDisable unregisters from the very one used here, whatever
    // Client() returns by then.
    registeredWith_ = &Client();
    registeredWith_->AddCallbackTarget(this);
}

void LobbySystem::OnDisable() {
    if (registeredWith_) registeredWith_->RemoveCallbackTarget(this);
    // With the pointer cleared, a second call, such as OnDestroy after a normal disable, does
    // nothing.
    registeredWith_ = nullptr;
}

void LobbySystem::OnDestroy() { OnDisable(); }

void LobbySystem::Request(bool sent, const std::string& what) {
    if (sent) return;
    // The client refused to send it (not connected, or another request on its way).
    Engine::Debug::LogError("[LobbySystem] " + what + " could not be sent");
    RoomRequestFailed.Invoke(what + " could not be sent");
}

void LobbySystem::JoinOrCreate(const Platform::RoomInfo& roomInfo) {
    Platform::RoomOptions options;
    options.MaxPlayers = roomInfo.MaxPlayers;
    options.IsVisible = true;
    options.IsOpen = true;
    // Stored before the request goes out, so that OnRoomCreated has a name to report even when the
    // client gives no current room.
    pendingCreate_ = roomInfo.Name;
    Request(Client().JoinOrCreateRoom(roomInfo.Name, options), "Join or create " + roomInfo.Name);
}

void LobbySystem::JoinRoom(const std::string& lobbyName) {
    Request(Client().JoinRoom(lobbyName), "Join " + lobbyName);
}

void LobbySystem::CreateRoom(const std::string& roomName, const Platform::RoomOptions& roomOptions) {
    pendingCreate_ = roomName;
    Request(Client().CreateRoom(roomName, roomOptions), "Create " + roomName);
}

void LobbySystem::CreateRoom(const std::string& lobbyName, int slot) {
    // A blank name ends here: nothing is sent, and RoomRequestFailed is raised before this call
    // returns.
    const auto name = CleanRoomName(lobbyName);
    if (!name) {
        Engine::Debug::LogError("[LobbySystem] A room needs a name");
        RoomRequestFailed.Invoke("A room needs a name");
        return;
    }
    Platform::RoomOptions options;
    options.MaxPlayers = slot;
    options.IsVisible = true;
    options.IsOpen = true;
    CreateRoom(*name, options);
}

void LobbySystem::LeaveFromCurrentRoom() {
    // A plain leave: an inactive leave would keep the player's slot in the room.
    Client().LeaveRoom(false);
}

std::optional<std::string> LobbySystem::CleanRoomName(const std::string& typed) {
    const auto first = typed.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const auto last = typed.find_last_not_of(" \t\r\n");
    // Both positions are inclusive, hence the + 1: two blanks, "My room" and a newline give first
    // 2 and last 8, so 7 bytes are kept.
    std::string name = typed.substr(first, last - first + 1);
    // Cut by characters, never inside one.
    std::string cut;
    std::size_t count = 0;
    for (std::size_t i = 0; i < name.size() && count < MaxRoomNameLength;) {
        std::size_t length = 1;
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // The first byte of a UTF-8 character tells how many bytes it has. Forty two-byte letters
        // are therefore cut to 32 letters, which is 64 bytes.
        if (c >= 0xF0) length = 4;
        else if (c >= 0xE0) length = 3;
        else if (c >= 0xC0) length = 2;
        cut += name.substr(i, length);
        i += length;
        ++count;
    }
    return cut;
}

void LobbySystem::UpdateCachedRoomList(const std::vector<Platform::RoomInfo>& list) {
    for (const Platform::RoomInfo& info : list) {
        // An update carries changes, so rooms it does not mention stay in the cache. Erasing a
        // name that is not cached does nothing.
        if (info.RemovedFromList) CachedRoomList.erase(info.Name);
        else CachedRoomList[info.Name] = info;
    }
}

void LobbySystem::OnConnected() { ServerStartup::ClearFailure(); }

void LobbySystem::OnDisconnected(Platform::DisconnectCause cause) {
    Engine::Debug::Log("[LobbySystem] Disconnected to lobby");
    CachedRoomList.clear();
    // A disconnection the game asked for (leaving online mode, moving region) is no failure.
    if (cause != Platform::DisconnectCause::DisconnectByClientLogic) ServerStartup::Disconnect();
    RoomList.clear();
}

void LobbySystem::OnLobbyJoin() {
    Engine::Debug::Log("[LobbySystem] Success joined to lobby");
    CachedRoomList.clear();
    RoomList.clear();
}

void LobbySystem::OnLobbyLeave() {
    Engine::Debug::Log("[LobbySystem] Success left to lobby");
    CachedRoomList.clear();
    RoomList.clear();
}

void LobbySystem::OnRoomListUpdate(const std::vector<Platform::RoomInfo>& rooms) {
    // RoomList holds just this update, entries marked as removed included. The merge comes before
    // both events, so listeners of either one find CachedRoomList up to date.
    RoomList = rooms;
    UpdateCachedRoomList(rooms);
    LobbyListUpdated.Invoke(CachedRoomList);
    RoomListUpdated.Invoke(RoomList);
}

void LobbySystem::OnRoomCreated() {
    const Platform::Room* room = Client().CurrentRoom();
    // The name is copied out before pendingCreate_ is cleared, as it may be the only source.
    const std::string name = room ? room->Name : pendingCreate_;
    pendingCreate_.clear();
    RoomCreated.Invoke(name);
}

void LobbySystem::OnRoomCreateFailed(short code, const std::string& message) {
    pendingCreate_.clear();
    Engine::Debug::LogError("[LobbySystem] Room creation failed (" + std::to_string(code) + "): " + message);
    RoomRequestFailed.Invoke(message);
}

void LobbySystem::OnRoomJoin() {
    LobbyRoomJoined.Invoke();
    RoomJoined.Invoke(Client().CurrentRoom());
}

void LobbySystem::OnRoomJoinFailed(short code, const std::string& message) {
    // A join-or-create request can fail as a join, so the name kept for the creation is dropped
    // here too.
    pendingCreate_.clear();
    Engine::Debug::LogError("[LobbySystem] Room join failed (" + std::to_string(code) + "): " + message);
    RoomRequestFailed.Invoke(message);
}

void LobbySystem::OnRandomJoinFailed(short code, const std::string& message) { OnRoomJoinFailed(code, message); }

void LobbySystem::OnRoomLeave() { RoomLeft.Invoke(); }
