#pragma once
// One player as a client sees it: a member of the current room, or the local player before it
// joins one. A plain value: copies are snapshots.
#include <string>

#include "platform/multiplayer/NetValue.h"

namespace Platform {

struct Player {
    int ActorNumber = 0;  // unique in its room, from 1 in joining order; 0 outside a room
    std::string NickName;
    std::string UserId;
    bool IsLocal = false;
    bool IsMasterClient = false;
    NetProperties CustomProperties;

    friend bool operator==(const Player& a, const Player& b) {
        return a.ActorNumber == b.ActorNumber && a.UserId == b.UserId && a.NickName == b.NickName;
    }
};

} // namespace Platform
