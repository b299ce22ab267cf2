#pragma once
// The multiplayer service's values as JSON, the form in which they cross the Redis server.
//
// Everything read back comes from the server, which any process of the deployment writes to, so
// the readers take nothing on trust: each returns nothing, with `why` telling what was wrong,
// unless the value has the shape and types its writer gives it. None throws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/multiplayer/MultiplayerTypes.h"
#include "platform/multiplayer/NetworkEvents.h"
#include "platform/multiplayer/Room.h"

namespace Platform::Wire {

nlohmann::json ToJson(const NetValue& value);
nlohmann::json ToJson(const NetArgs& args);
nlohmann::json ToJson(const NetProperties& properties);
nlohmann::json ToJson(const Player& player);
nlohmann::json ToJson(const NetworkObjectInfo& object);
nlohmann::json ToJson(const RemoteCall& call);
nlohmann::json ToJson(const RoomInfo& info);
nlohmann::json ToJson(const Room& room);
nlohmann::json ToJson(const RoomOptions& options);

std::optional<NetValue> ReadValue(const nlohmann::json& j, std::string& why);
std::optional<NetArgs> ReadArgs(const nlohmann::json& j, std::string& why);
std::optional<NetProperties> ReadProperties(const nlohmann::json& j, std::string& why);
std::optional<Player> ReadPlayer(const nlohmann::json& j, std::string& why);
std::optional<NetworkObjectInfo> ReadObject(const nlohmann::json& j, std::string& why);
std::optional<RemoteCall> ReadCall(const nlohmann::json& j, std::string& why);
std::optional<RoomInfo> ReadRoomInfo(const nlohmann::json& j, std::string& why);
std::optional<Room> ReadRoom(const nlohmann::json& j, std::string& why);
std::optional<RoomOptions> ReadOptions(const nlohmann::json& j, std::string& why);

// One message of a process's inbox, as a decision of some process queued it: the session it is
// for, the process that sent it, its kind and what that kind carries (the other fields stay at
// their defaults).
struct InboxMessage {
    long long To = 0;
    long long From = 0;  // 0 when the message does not say
    std::string Kind;
    std::uint64_t RoomId = 0;  // "room": the room the message belongs to, 0 for none

    std::string Region;                  // connected
    bool Best = false;                   // connected
    int Cause = 0;                       // disconnected
    std::vector<RoomInfo> Listing;       // lobby (the list), list (one entry)
    Room View;                           // joined
    int Actor = 0;                       // joined, playerLeft, master, playerProps, speaking, state
    bool Created = false;                // joined
    int FailKind = 0;                    // joinFailed
    short Code = 0;                      // joinFailed
    std::string Text;                    // joinFailed
    Player Entered;                      // entered
    NetProperties Changes;               // roomProps, playerProps
    int Sender = 0;                      // roomProps
    bool Open = true, Visible = true;    // flags
    RemoteCall Call;                     // rpc
    NetworkObjectInfo Object;            // spawn
    int ViewId = 0;                      // destroy, state
    NetArgs State;                       // state
    std::vector<FriendInfo> Friends;     // friends
    bool On = false;                     // speaking
    std::vector<std::string> Channels;   // chatJoined, chatLeft
    std::vector<bool> Results;           // chatJoined
    std::string Channel;                 // chatMessages, chatUserJoined, chatUserLeft
    std::vector<std::string> Senders;    // chatMessages
    std::vector<std::string> Messages;   // chatMessages
    std::string User;                    // chatUserJoined, chatUserLeft
};

// The message in `text`, or nothing with `why`; `kind` and `from` are filled as far as they
// could be read, so a refusal can name them.
std::optional<InboxMessage> ReadMessage(std::string_view text, std::string& why, std::string& kind, long long& from);

// JSON text nested no deeper than `maxNesting` (the service's messages and state entries are
// a few levels deep); false with `why` otherwise.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& why, int maxNesting = 24);

// Small helpers the service's state checks share.
bool IsInt(const nlohmann::json& j);
bool IsId(const nlohmann::json& j);  // a whole number that fits a long long, 0 or more

} // namespace Platform::Wire
