#pragma once
// The multiplayer service's values as JSON, the form in which they cross the Redis server.
#include <nlohmann/json.hpp>

#include "platform/multiplayer/NetworkEvents.h"
#include "platform/multiplayer/Room.h"

namespace Platform::Wire {

nlohmann::json ToJson(const NetValue& value);
NetValue ValueFromJson(const nlohmann::json& j);
nlohmann::json ToJson(const NetArgs& args);
NetArgs ArgsFromJson(const nlohmann::json& j);
nlohmann::json ToJson(const NetProperties& properties);
NetProperties PropertiesFromJson(const nlohmann::json& j);
nlohmann::json ToJson(const Player& player);
Player PlayerFromJson(const nlohmann::json& j);
nlohmann::json ToJson(const NetworkObjectInfo& object);
NetworkObjectInfo ObjectFromJson(const nlohmann::json& j);
nlohmann::json ToJson(const RemoteCall& call);
RemoteCall CallFromJson(const nlohmann::json& j);
nlohmann::json ToJson(const RoomInfo& info);
RoomInfo RoomInfoFromJson(const nlohmann::json& j);
nlohmann::json ToJson(const Room& room);
Room RoomFromJson(const nlohmann::json& j);
nlohmann::json ToJson(const RoomOptions& options);
RoomOptions OptionsFromJson(const nlohmann::json& j);

} // namespace Platform::Wire
