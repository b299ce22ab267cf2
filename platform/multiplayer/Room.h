#pragma once
// Rooms as requests describe them (RoomOptions), as the lobby lists them (RoomInfo) and as a
// member sees the room it is in (Room).
#include <map>
#include <string>
#include <vector>

#include "platform/multiplayer/NetValue.h"
#include "platform/multiplayer/Player.h"

namespace Platform {

struct RoomOptions {
    int MaxPlayers = 0;  // 0: no limit
    bool IsVisible = true;
    bool IsOpen = true;
    NetProperties CustomRoomProperties;
    // The keys of CustomRoomProperties that the lobby lists and join-random filters on.
    std::vector<std::string> CustomRoomPropertiesForLobby;
    // Destroy a leaver's networked objects and drop its buffered calls when it leaves.
    bool CleanupCacheOnLeave = true;
    // When not empty, only these user ids (and the creator) may join.
    std::vector<std::string> ExpectedUsers;
};

// A room as listed in the lobby. A room-list update may name only what changed: an entry with
// RemovedFromList set tells that the room has gone from the list (emptied, hidden).
struct RoomInfo {
    std::string Name;
    int PlayerCount = 0;
    int MaxPlayers = 0;
    bool IsOpen = true;
    bool IsVisible = true;
    bool RemovedFromList = false;
    NetProperties CustomProperties;  // only the lobby-listed ones
};

// The room the local client is in, as the messages delivered so far describe it.
struct Room {
    std::string Name;
    int MaxPlayers = 0;
    bool IsOpen = true;
    bool IsVisible = true;
    int MasterClientId = 0;
    NetProperties CustomProperties;
    std::vector<std::string> PropertiesListedInLobby;
    std::map<int, Player> Players;  // by actor number

    int PlayerCount() const { return static_cast<int>(Players.size()); }
    // Null when no such actor is in the room; the pointer lives until the room view changes.
    const Player* GetPlayer(int actorNumber) const {
        auto it = Players.find(actorNumber);
        return it == Players.end() ? nullptr : &it->second;
    }
};

} // namespace Platform
