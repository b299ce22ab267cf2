#pragma once
// What a client is told about remote calls and networked objects.
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/multiplayer/NetValue.h"
#include "platform/multiplayer/Player.h"

namespace Platform {

// A networked object: made on every client from the template named here, with the creator's
// instantiation data (the car's 15 integers, for instance).
struct NetworkObjectInfo {
    int ViewId = 0;
    std::string TemplateName;
    int OwnerActor = 0;       // 0 for a room object, which the master controls and nobody's leave removes
    int CreatorActor = 0;
    Engine::Vector3 Position;
    Engine::Quaternion Rotation;
    int Group = 0;            // interest group
    NetArgs InstantiationData;

    bool IsRoomObject() const { return OwnerActor == 0; }
};

// The latest state of a networked object from its owner (a car's pose and speed, say): sent often,
// never kept for later joiners, and only of objects the receiver knows.
struct ObjectStateUpdate {
    int ViewId = 0;
    int SenderActor = 0;
    NetArgs State;
};

// One remote call as it reaches a client, with who sent it.
struct RemoteCall {
    int ViewId = 0;  // the networked object it is addressed to; 0 for room-wide calls
    std::string MethodName;
    NetArgs Args;
    Player Sender;   // snapshot when sent: actor number, user id, nickname
    bool Buffered = false;
};

} // namespace Platform
