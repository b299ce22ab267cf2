#pragma once
// Small records and enumerations of the multiplayer service shared by the service and its clients.
#include <string>
#include <string_view>

namespace Platform {

// Where a client is in its session. A request changes it at once (Joining, Leaving, ...); the
// service's answer, delivered by MultiplayerClient::Service, completes the change.
enum class ClientState {
    PeerCreated,        // never connected
    ConnectingToMaster,
    ConnectedToMaster,
    JoiningLobby,
    JoinedLobby,
    Joining,            // a create or join request is on its way
    Joined,             // in a room
    Leaving,
    Disconnecting,
    Disconnected,
};

enum class DisconnectCause {
    None,
    DisconnectByClientLogic,
    DisconnectByServerLogic,
    ClientTimeout,
    ServerTimeout,
    ExceptionOnConnect,
    InvalidRegion,
    MaxCcuReached,
    InvalidAuthentication,  // the identity token was missing or not verified
};

// Where a remote call goes. The buffered kinds are also kept by the room and replayed, in their
// original order, to every player who joins later.
enum class CallTarget {
    All,            // every member, the sender included
    Others,         // every member but the sender
    MasterClient,   // the master at the moment the call reaches the service
    AllBuffered,
    OthersBuffered,
};

// Reasons the service gives for a refused create or join.
struct ErrorCode {
    static constexpr short Ok = 0;
    static constexpr short OperationNotAllowedInCurrentState = -3;
    static constexpr short JoinFailedFoundActiveJoiner = 32746;
    static constexpr short NoRandomMatchFound = 32760;
    static constexpr short GameDoesNotExist = 32758;
    static constexpr short GameClosed = 32764;
    static constexpr short GameFull = 32765;
    static constexpr short GameIdAlreadyExists = 32766;
    static constexpr short InternalServerError = -1;
};

// The project's service settings: configuration handed to the program, never built-in values.
struct AppSettings {
    std::string AppIdRealtime;
    std::string AppIdChat;
    std::string AppVersion;   // clients only meet clients of the same version
    std::string FixedRegion;  // empty: the region with the best ping
};

struct RegionInfo {
    std::string Code;  // "eu", "us", "asia", ...
    int Ping = 0;      // round-trip time in milliseconds, scripted by tests
};

// One entry of a friend lookup answer.
struct FriendInfo {
    std::string UserId;
    bool IsOnline = false;
    bool IsInRoom = false;
    std::string Room;  // the room's name while IsInRoom
};

std::string_view ToString(ClientState state);
std::string_view ToString(DisconnectCause cause);

} // namespace Platform
