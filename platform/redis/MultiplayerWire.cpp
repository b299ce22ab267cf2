#include "platform/redis/MultiplayerWire.h"

namespace Platform::Wire {

using nlohmann::json;

namespace {

float F(const json& j, const char* key) { return j.value(key, 0.0f); }

template <typename T>
std::vector<T> ListFrom(const json& j, T (*one)(const json&)) {
    std::vector<T> out;
    if (j.is_array())
        for (const json& item : j) out.push_back(one(item));
    return out;
}

} // namespace

json ToJson(const NetValue& value) {
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return {{"t", "n"}};
            else if constexpr (std::is_same_v<T, bool>) return {{"t", "b"}, {"v", v}};
            else if constexpr (std::is_same_v<T, int>) return {{"t", "i"}, {"v", v}};
            else if constexpr (std::is_same_v<T, float>) return {{"t", "f"}, {"v", v}};
            else if constexpr (std::is_same_v<T, std::string>) return {{"t", "s"}, {"v", v}};
            else if constexpr (std::is_same_v<T, std::vector<int>>) return {{"t", "ai"}, {"v", v}};
            else if constexpr (std::is_same_v<T, Engine::Vector2>) return {{"t", "v2"}, {"x", v.x}, {"y", v.y}};
            else if constexpr (std::is_same_v<T, Engine::Vector3>)
                return {{"t", "v3"}, {"x", v.x}, {"y", v.y}, {"z", v.z}};
            else return {{"t", "q"}, {"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}};
        },
        value);
}

NetValue ValueFromJson(const json& j) {
    const std::string t = j.value("t", "n");
    if (t == "b") return j.value("v", false);
    if (t == "i") return j.value("v", 0);
    if (t == "f") return j.value("v", 0.0f);
    if (t == "s") return j.value("v", std::string());
    if (t == "ai") return j.value("v", std::vector<int>());
    if (t == "v2") return Engine::Vector2{F(j, "x"), F(j, "y")};
    if (t == "v3") return Engine::Vector3{F(j, "x"), F(j, "y"), F(j, "z")};
    if (t == "q") {
        Engine::Quaternion q;
        q.x = F(j, "x");
        q.y = F(j, "y");
        q.z = F(j, "z");
        q.w = F(j, "w");
        return q;
    }
    return std::monostate{};
}

json ToJson(const NetArgs& args) {
    json out = json::array();
    for (const NetValue& v : args) out.push_back(ToJson(v));
    return out;
}

NetArgs ArgsFromJson(const json& j) { return ListFrom<NetValue>(j, &ValueFromJson); }

json ToJson(const NetProperties& properties) {
    json out = json::object();
    for (const auto& [k, v] : properties) out[k] = ToJson(v);
    return out;
}

NetProperties PropertiesFromJson(const json& j) {
    NetProperties out;
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = ValueFromJson(it.value());
    return out;
}

json ToJson(const Player& player) {
    return {{"actor", player.ActorNumber}, {"nick", player.NickName}, {"uid", player.UserId},
            {"props", ToJson(player.CustomProperties)}};
}

Player PlayerFromJson(const json& j) {
    Player p;
    p.ActorNumber = j.value("actor", 0);
    p.NickName = j.value("nick", std::string());
    p.UserId = j.value("uid", std::string());
    if (j.contains("props")) p.CustomProperties = PropertiesFromJson(j["props"]);
    return p;
}

json ToJson(const NetworkObjectInfo& o) {
    return {{"view", o.ViewId}, {"template", o.TemplateName}, {"owner", o.OwnerActor}, {"creator", o.CreatorActor},
            {"pos", ToJson(NetValue(o.Position))}, {"rot", ToJson(NetValue(o.Rotation))}, {"group", o.Group},
            {"data", ToJson(o.InstantiationData)}};
}

NetworkObjectInfo ObjectFromJson(const json& j) {
    NetworkObjectInfo o;
    o.ViewId = j.value("view", 0);
    o.TemplateName = j.value("template", std::string());
    o.OwnerActor = j.value("owner", 0);
    o.CreatorActor = j.value("creator", 0);
    if (j.contains("pos")) o.Position = ValueOr(ValueFromJson(j["pos"]), Engine::Vector3{});
    if (j.contains("rot")) o.Rotation = ValueOr(ValueFromJson(j["rot"]), Engine::Quaternion{});
    o.Group = j.value("group", 0);
    if (j.contains("data")) o.InstantiationData = ArgsFromJson(j["data"]);
    return o;
}

json ToJson(const RemoteCall& c) {
    return {{"view", c.ViewId}, {"method", c.MethodName}, {"args", ToJson(c.Args)}, {"sender", ToJson(c.Sender)},
            {"buffered", c.Buffered}};
}

RemoteCall CallFromJson(const json& j) {
    RemoteCall c;
    c.ViewId = j.value("view", 0);
    c.MethodName = j.value("method", std::string());
    if (j.contains("args")) c.Args = ArgsFromJson(j["args"]);
    if (j.contains("sender")) c.Sender = PlayerFromJson(j["sender"]);
    c.Buffered = j.value("buffered", false);
    return c;
}

json ToJson(const RoomInfo& info) {
    return {{"name", info.Name},       {"count", info.PlayerCount},        {"max", info.MaxPlayers},
            {"open", info.IsOpen},     {"visible", info.IsVisible},        {"removed", info.RemovedFromList},
            {"props", ToJson(info.CustomProperties)}};
}

RoomInfo RoomInfoFromJson(const json& j) {
    RoomInfo info;
    info.Name = j.value("name", std::string());
    info.PlayerCount = j.value("count", 0);
    info.MaxPlayers = j.value("max", 0);
    info.IsOpen = j.value("open", true);
    info.IsVisible = j.value("visible", true);
    info.RemovedFromList = j.value("removed", false);
    if (j.contains("props")) info.CustomProperties = PropertiesFromJson(j["props"]);
    return info;
}

json ToJson(const Room& room) {
    json players = json::array();
    for (const auto& [actor, p] : room.Players) players.push_back(ToJson(p));
    return {{"name", room.Name},      {"max", room.MaxPlayers},
            {"open", room.IsOpen},    {"visible", room.IsVisible},
            {"master", room.MasterClientId}, {"props", ToJson(room.CustomProperties)},
            {"lobby", room.PropertiesListedInLobby}, {"players", players}};
}

Room RoomFromJson(const json& j) {
    Room room;
    room.Name = j.value("name", std::string());
    room.MaxPlayers = j.value("max", 0);
    room.IsOpen = j.value("open", true);
    room.IsVisible = j.value("visible", true);
    room.MasterClientId = j.value("master", 0);
    if (j.contains("props")) room.CustomProperties = PropertiesFromJson(j["props"]);
    room.PropertiesListedInLobby = j.value("lobby", std::vector<std::string>());
    for (const Player& p : ListFrom<Player>(j.value("players", json::array()), &PlayerFromJson))
        room.Players[p.ActorNumber] = p;
    return room;
}

json ToJson(const RoomOptions& o) {
    return {{"max", o.MaxPlayers},   {"visible", o.IsVisible}, {"open", o.IsOpen},
            {"props", ToJson(o.CustomRoomProperties)}, {"lobby", o.CustomRoomPropertiesForLobby},
            {"cleanup", o.CleanupCacheOnLeave}, {"expected", o.ExpectedUsers}};
}

RoomOptions OptionsFromJson(const json& j) {
    RoomOptions o;
    o.MaxPlayers = j.value("max", 0);
    o.IsVisible = j.value("visible", true);
    o.IsOpen = j.value("open", true);
    if (j.contains("props")) o.CustomRoomProperties = PropertiesFromJson(j["props"]);
    o.CustomRoomPropertiesForLobby = j.value("lobby", std::vector<std::string>());
    o.CleanupCacheOnLeave = j.value("cleanup", true);
    o.ExpectedUsers = j.value("expected", std::vector<std::string>());
    return o;
}

} // namespace Platform::Wire
