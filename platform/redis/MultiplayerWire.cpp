/*
 * Turns multiplayer values, players, objects, calls and rooms into JSON and reads them back,
 * refusing what has the wrong shape. The ToJson overloads build on one another down to NetValue,
 * and the Read functions use the same keys, so a key changed on one side must change on the other.
 * Incoming text enters through ReadMessage, which bounds and parses it, reads the envelope and
 * hands the rest to ReadKind. A reader stops at the first problem, returns nothing and leaves the
 * reason in why.
 */
#include "platform/redis/MultiplayerWire.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/format/JsonWriter.h"

namespace Platform::Wire {

using nlohmann::json;

namespace {

// 4 * 2^20 = 4194304 bytes. A text of exactly this length still passes.
constexpr std::size_t MaxMessageBytes = 4u << 20;

// Always returns false, so a check can store its reason and refuse in one expression, as in "ok ||
// Fail(...)".
bool Fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

// Takes whole numbers too, so 2 reads as 2.0. The range is tested as a double because converting
// one beyond it to float, such as 1e39, is undefined.
bool IsFloat(const json& j) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

// The fields of one object, each read with its type checked.
class Fields {
public:
    // Keeps references to the JSON and to why, and the label's pointer, so all three must outlive
    // this object. A non-object sets why here, and every later read then returns false without
    // touching it.
    Fields(const json& j, std::string& why, const char* what) : j_(j), why_(why), what_(what) {
        ok_ = j.is_object() || Fail(why_, std::string(what_) + " is not an object");
    }
    bool Ok() const { return ok_; }
    // The pointer leads into the JSON given to the constructor. A key present with a JSON null
    // counts as found, so it fails the type check instead of passing as absent.
    const json* Find(const char* key) const {
        if (!ok_) return nullptr;
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    // Each: false (and `why`) when the field is missing but required, or of another type.
    bool Int(const char* key, int& out, bool required = true) {
        return Read(key, required, "a whole number", [&](const json& v) {
            // Checked before get, which converts an oversized number without complaint: 2147483648
            // is refused here.
            if (!IsInt(v)) return false;
            out = v.get<int>();
            return true;
        });
    }
    bool Long(const char* key, long long& out, bool required = true) {
        return Read(key, required, "an id", [&](const json& v) {
            if (!IsId(v)) return false;
            out = v.get<long long>();
            return true;
        });
    }
    bool Bool(const char* key, bool& out, bool required = true) {
        return Read(key, required, "true or false", [&](const json& v) {
            if (!v.is_boolean()) return false;
            out = v.get<bool>();
            return true;
        });
    }
    bool Text(const char* key, std::string& out, bool required = true) {
        return Read(key, required, "a text", [&](const json& v) {
            if (!v.is_string()) return false;
            out = v.get<std::string>();
            return true;
        });
    }
    bool Float(const char* key, float& out, bool required = true) {
        return Read(key, required, "a number", [&](const json& v) {
            if (!IsFloat(v)) return false;
            out = static_cast<float>(v.get<double>());
            return true;
        });
    }
    bool Texts(const char* key, std::vector<std::string>& out, bool required = true) {
        return Read(key, required, "a list of texts", [&](const json& v) {
            if (!v.is_array()) return false;
            // The list replaces what out held. A wrong entry midway leaves it half filled, and the
            // readers here drop their whole result on failure.
            out.clear();
            for (const json& e : v) {
                if (!e.is_string()) return false;
                out.push_back(e.get<std::string>());
            }
            return true;
        });
    }
    // Reads a field through another reader and puts this level's label and key in front of its
    // reason: a bad tag inside "pos" gives: object "pos": value of unknown type "v9". The output
    // is written on success only, so a default survives an absent optional field.
    template <typename T>
    bool Nested(const char* key, T& out, std::optional<T> (*read)(const json&, std::string&), bool required = true) {
        const json* v = Find(key);
        // Find also returns null for a non-object. Without this test an optional field would then
        // count as read, and a required one would overwrite the constructor's reason.
        if (!ok_) return false;
        if (!v) return !required || Fail(why_, Missing(key));
        std::string inner;
        std::optional<T> r = read(*v, inner);
        if (!r) return Fail(why_, std::string(what_) + " \"" + key + "\": " + inner);
        out = std::move(*r);
        return true;
    }

private:
    // An absent optional field returns true and leaves the caller's default in place; a present
    // one of the wrong type fails even when optional.
    template <typename F>
    bool Read(const char* key, bool required, const char* type, F&& take) {
        if (!ok_) return false;
        const json* v = Find(key);
        if (!v) return !required || Fail(why_, Missing(key));
        if (!take(*v)) return Fail(why_, std::string(what_) + " field \"" + key + "\" is not " + type);
        return true;
    }
    std::string Missing(const char* key) const { return std::string(what_) + " has no \"" + key + "\""; }

    const json& j_;
    std::string& why_;
    const char* what_;
    bool ok_ = false;
};

// All or nothing: the first refused item ends the reading, and its reason is passed on without the
// item's position. An empty list gives an empty vector, not a refusal.
template <typename T>
std::optional<std::vector<T>> ListOf(const json& j, std::string& why, const char* what,
                                     std::optional<T> (*one)(const json&, std::string&)) {
    if (!j.is_array()) {
        why = std::string(what) + " is not a list";
        return std::nullopt;
    }
    std::vector<T> out;
    out.reserve(j.size());
    for (const json& item : j) {
        std::optional<T> r = one(item, why);
        if (!r) return std::nullopt;
        out.push_back(std::move(*r));
    }
    return out;
}

// Deepest bracket nesting of JSON text, strings skipped; stops counting past `limit`.
int NestingOf(std::string_view text, int limit) {
    // For {"a":[1]} the depth runs 1, 2, 1, 0 and the result is 2. With limit 3, [[[[[ returns 4
    // at the fourth bracket, so a result above the limit means "too deep", not the real depth.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // A backslash covers just the next character: an escaped quote does not end the
            // string, but a quote after an escaped backslash does.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

} // namespace

// The library's parser holds non-negative whole numbers as unsigned, and is_number_integer is true
// for those as well. They are tested first because 18446744073709551615 taken as int64 would turn
// into -1 and pass the range check. A number written 1.0 is held as floating point and refused.
bool IsInt(const json& j) {
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// Ids run from 0 to the largest long long, so casting one to uint64 keeps its value; -1 is
// refused.
bool IsId(const json& j) {
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
    return j.is_number_integer() && j.get<std::int64_t>() >= 0;
}

// Each value carries a type tag, so that int 2 and float 2 stay apart on the way back: int 12
// becomes {"t":"i","v":12}. Vectors and quaternions write their components as separate keys
// instead of "v".
json ToJson(const NetValue& value) {
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            // The final else takes whatever type is left, which is the quaternion. A new NetValue
            // alternative needs its own branch before it and a matching tag in ReadValue.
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

std::optional<NetValue> ReadValue(const json& j, std::string& why) {
    Fields f(j, why, "value");
    std::string t;
    if (!f.Text("t", t)) return std::nullopt;
    if (t == "n") return NetValue{};
    if (t == "b") {
        bool v = false;
        if (!f.Bool("v", v)) return std::nullopt;
        return NetValue{v};
    }
    if (t == "i") {
        int v = 0;
        if (!f.Int("v", v)) return std::nullopt;
        return NetValue{v};
    }
    if (t == "f") {
        float v = 0;
        if (!f.Float("v", v)) return std::nullopt;
        return NetValue{v};
    }
    if (t == "s") {
        std::string v;
        if (!f.Text("v", v)) return std::nullopt;
        return NetValue{std::move(v)};
    }
    if (t == "ai") {
        // Fields has no reader for whole-number lists, so the type and each entry are checked by
        // hand. One entry outside the int range refuses the whole value.
        const json* v = f.Find("v");
        if (!v || !v->is_array()) {
            why = "value field \"v\" is not a list of whole numbers";
            return std::nullopt;
        }
        std::vector<int> out;
        for (const json& e : *v) {
            if (!IsInt(e)) {
                why = "value field \"v\" is not a list of whole numbers";
                return std::nullopt;
            }
            out.push_back(e.get<int>());
        }
        return NetValue{std::move(out)};
    }
    if (t == "v2") {
        Engine::Vector2 v;
        // The chain stops at the first component that fails, so why names that one.
        if (!f.Float("x", v.x) || !f.Float("y", v.y)) return std::nullopt;
        return NetValue{v};
    }
    if (t == "v3") {
        Engine::Vector3 v;
        if (!f.Float("x", v.x) || !f.Float("y", v.y) || !f.Float("z", v.z)) return std::nullopt;
        return NetValue{v};
    }
    if (t == "q") {
        Engine::Quaternion q;
        if (!f.Float("x", q.x) || !f.Float("y", q.y) || !f.Float("z", q.z) || !f.Float("w", q.w)) return std::nullopt;
        return NetValue{q};
    }
    // An unknown tag refuses the value, and with it the argument list or property set that holds
    // it.
    why = "value of unknown type \"" + t + "\"";
    return std::nullopt;
}

json ToJson(const NetArgs& args) {
    // Starting from array() makes empty arguments [] and not null, which ReadArgs would refuse.
    json out = json::array();
    for (const NetValue& v : args) out.push_back(ToJson(v));
    return out;
}

std::optional<NetArgs> ReadArgs(const json& j, std::string& why) { return ListOf<NetValue>(j, why, "argument list", &ReadValue); }

json ToJson(const NetProperties& properties) {
    // No properties must likewise give {} because ReadProperties refuses null.
    json out = json::object();
    for (const auto& [k, v] : properties) out[k] = ToJson(v);
    return out;
}

// A value tagged "n" stays in the result as a null entry, so a change set keeps its removals for
// MergeProperties.
std::optional<NetProperties> ReadProperties(const json& j, std::string& why) {
    if (!j.is_object()) {
        why = "properties are not an object";
        return std::nullopt;
    }
    NetProperties out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::optional<NetValue> v = ReadValue(it.value(), why);
        if (!v) {
            // At this point why holds the value's own reason, and the key goes in front: property
            // "score": value has no "t".
            why = "property \"" + it.key() + "\": " + why;
            return std::nullopt;
        }
        out[it.key()] = std::move(*v);
    }
    return out;
}

// IsLocal and IsMasterClient are not written, so a player read back has both false.
json ToJson(const Player& player) {
    return {{"actor", player.ActorNumber}, {"nick", player.NickName}, {"uid", player.UserId},
            {"props", ToJson(player.CustomProperties)}};
}

std::optional<Player> ReadPlayer(const json& j, std::string& why) {
    Fields f(j, why, "player");
    Player p;
    if (!f.Int("actor", p.ActorNumber) || !f.Text("nick", p.NickName, false) || !f.Text("uid", p.UserId, false) ||
        !f.Nested("props", p.CustomProperties, &ReadProperties, false))
        return std::nullopt;
    return p;
}

json ToJson(const NetworkObjectInfo& o) {
    // Position and rotation are wrapped in NetValue to reuse its tagged form, whose type
    // ReadObject checks.
    return {{"view", o.ViewId}, {"template", o.TemplateName}, {"owner", o.OwnerActor}, {"creator", o.CreatorActor},
            {"pos", ToJson(NetValue(o.Position))}, {"rot", ToJson(NetValue(o.Rotation))}, {"group", o.Group},
            {"data", ToJson(o.InstantiationData)}};
}

std::optional<NetworkObjectInfo> ReadObject(const json& j, std::string& why) {
    Fields f(j, why, "object");
    NetworkObjectInfo o;
    // Seeded with the right types because both fields are optional: a default NetValue is null,
    // and an absent "pos" would then fail the type test below.
    NetValue pos = Engine::Vector3{}, rot = Engine::Quaternion{};
    if (!f.Int("view", o.ViewId) || !f.Text("template", o.TemplateName) || !f.Int("owner", o.OwnerActor) ||
        !f.Int("creator", o.CreatorActor, false) || !f.Nested("pos", pos, &ReadValue, false) ||
        !f.Nested("rot", rot, &ReadValue, false) || !f.Int("group", o.Group, false) ||
        !f.Nested("data", o.InstantiationData, &ReadArgs, false))
        return std::nullopt;
    // ReadValue accepts any known tag, so a "v2" sent as position gets this far and is refused
    // here.
    const auto* p = std::get_if<Engine::Vector3>(&pos);
    const auto* r = std::get_if<Engine::Quaternion>(&rot);
    if (!p || !r) {
        why = "object position or rotation of another type";
        return std::nullopt;
    }
    o.Position = *p;
    o.Rotation = *r;
    return o;
}

json ToJson(const RemoteCall& c) {
    return {{"view", c.ViewId}, {"method", c.MethodName}, {"args", ToJson(c.Args)}, {"sender", ToJson(c.Sender)},
            {"buffered", c.Buffered}};
}

std::optional<RemoteCall> ReadCall(const json& j, std::string& why) {
    Fields f(j, why, "call");
    RemoteCall c;
    // An absent sender leaves a default Player with actor number 0, and absent args mean a call
    // without arguments.
    if (!f.Int("view", c.ViewId) || !f.Text("method", c.MethodName) || !f.Nested("args", c.Args, &ReadArgs, false) ||
        !f.Nested("sender", c.Sender, &ReadPlayer, false) || !f.Bool("buffered", c.Buffered, false))
        return std::nullopt;
    return c;
}

json ToJson(const RoomInfo& info) {
    return {{"name", info.Name},       {"count", info.PlayerCount},        {"max", info.MaxPlayers},
            {"open", info.IsOpen},     {"visible", info.IsVisible},        {"removed", info.RemovedFromList},
            {"props", ToJson(info.CustomProperties)}};
}

std::optional<RoomInfo> ReadRoomInfo(const json& j, std::string& why) {
    Fields f(j, why, "room listing");
    RoomInfo info;
    // Name, count and max are required even for an entry marked removed. Absent flags keep the
    // struct's defaults: open, visible, not removed.
    if (!f.Text("name", info.Name) || !f.Int("count", info.PlayerCount) || !f.Int("max", info.MaxPlayers) ||
        !f.Bool("open", info.IsOpen, false) || !f.Bool("visible", info.IsVisible, false) ||
        !f.Bool("removed", info.RemovedFromList, false) || !f.Nested("props", info.CustomProperties, &ReadProperties, false))
        return std::nullopt;
    return info;
}

json ToJson(const Room& room) {
    // The map's keys are not written, since each player carries its actor number and ReadRoom
    // rebuilds the map from it.
    json players = json::array();
    for (const auto& [actor, p] : room.Players) players.push_back(ToJson(p));
    return {{"name", room.Name},      {"max", room.MaxPlayers},
            {"open", room.IsOpen},    {"visible", room.IsVisible},
            {"master", room.MasterClientId}, {"props", ToJson(room.CustomProperties)},
            {"lobby", room.PropertiesListedInLobby}, {"players", players}};
}

std::optional<Room> ReadRoom(const json& j, std::string& why) {
    Fields f(j, why, "room");
    Room room;
    std::vector<Player> players;
    if (!f.Text("name", room.Name) || !f.Int("max", room.MaxPlayers) || !f.Bool("open", room.IsOpen, false) ||
        !f.Bool("visible", room.IsVisible, false) || !f.Int("master", room.MasterClientId) ||
        !f.Nested("props", room.CustomProperties, &ReadProperties, false) ||
        !f.Texts("lobby", room.PropertiesListedInLobby, false))
        return std::nullopt;
    // Absent players give a room with none, not a refusal. If two entries share an actor number,
    // the later one replaces the earlier.
    const json* list = f.Find("players");
    if (list) {
        auto read = ListOf<Player>(*list, why, "room players", &ReadPlayer);
        if (!read) return std::nullopt;
        for (Player& p : *read) room.Players[p.ActorNumber] = std::move(p);
    }
    return room;
}

json ToJson(const RoomOptions& o) {
    return {{"max", o.MaxPlayers},   {"visible", o.IsVisible}, {"open", o.IsOpen},
            {"props", ToJson(o.CustomRoomProperties)}, {"lobby", o.CustomRoomPropertiesForLobby},
            {"cleanup", o.CleanupCacheOnLeave}, {"expected", o.ExpectedUsers}};
}

std::optional<RoomOptions> ReadOptions(const json& j, std::string& why) {
    Fields f(j, why, "room options");
    RoomOptions o;
    // The first three are required, unlike the flags in ReadRoom. An absent "cleanup" stays true,
    // the struct's default.
    if (!f.Int("max", o.MaxPlayers) || !f.Bool("visible", o.IsVisible) || !f.Bool("open", o.IsOpen) ||
        !f.Nested("props", o.CustomRoomProperties, &ReadProperties, false) ||
        !f.Texts("lobby", o.CustomRoomPropertiesForLobby, false) || !f.Bool("cleanup", o.CleanupCacheOnLeave, false) ||
        !f.Texts("expected", o.ExpectedUsers, false))
        return std::nullopt;
    return o;
}

namespace {

std::optional<FriendInfo> ReadFriend(const json& j, std::string& why) {
    Fields f(j, why, "friend");
    FriendInfo info;
    if (!f.Text("uid", info.UserId) || !f.Bool("online", info.IsOnline) || !f.Bool("inRoom", info.IsInRoom) ||
        !f.Text("room", info.Room, false))
        return std::nullopt;
    return info;
}

// Fills just the fields that kind k uses, so a consumer must look at Kind before the others. The
// Fields object must have been made with the same why, because refusals are written through both.
bool ReadKind(Fields& f, const std::string& k, InboxMessage& m, std::string& why) {
    if (k == "connected") return f.Text("region", m.Region) && f.Bool("best", m.Best);
    if (k == "disconnected") return f.Int("cause", m.Cause);
    if (k == "lobby") {
        const json* list = f.Find("list");
        if (!list) return Fail(why, "message has no \"list\"");
        auto read = ListOf<RoomInfo>(*list, why, "room list", &ReadRoomInfo);
        if (!read) return false;
        m.Listing = std::move(*read);
        return true;
    }
    if (k == "lobbyLeft" || k == "left") return true;
    if (k == "list") {
        RoomInfo info;
        if (!f.Nested("info", info, &ReadRoomInfo)) return false;
        // A single listing shares the vector with the "lobby" list, so Kind alone tells a
        // one-entry update from that list.
        m.Listing = {std::move(info)};
        return true;
    }
    if (k == "joined") {
        long long roomId = 0;
        if (!f.Long("roomId", roomId) || !f.Nested("view", m.View, &ReadRoom) || !f.Int("actor", m.Actor) ||
            !f.Bool("created", m.Created))
            return false;
        // Replaces the envelope's room id that ReadMessage stored. Long has refused negatives, so
        // the cast keeps the value.
        m.RoomId = static_cast<std::uint64_t>(roomId);
        return true;
    }
    if (k == "joinFailed") {
        int code = 0;
        if (!f.Int("kind", m.FailKind) || !f.Int("code", code) || !f.Text("message", m.Text)) return false;
        // Checked before narrowing to short, where 40000 would typically become -25536.
        if (code < std::numeric_limits<short>::min() || code > std::numeric_limits<short>::max())
            return Fail(why, "message field \"code\" is out of range");
        m.Code = static_cast<short>(code);
        return true;
    }
    if (k == "entered") return f.Nested("player", m.Entered, &ReadPlayer);
    if (k == "playerLeft" || k == "master") return f.Int("actor", m.Actor);
    if (k == "roomProps") return f.Nested("changes", m.Changes, &ReadProperties) && f.Int("sender", m.Sender, false);
    if (k == "flags") return f.Bool("open", m.Open) && f.Bool("visible", m.Visible);
    if (k == "playerProps") return f.Int("actor", m.Actor) && f.Nested("changes", m.Changes, &ReadProperties);
    if (k == "rpc") return f.Nested("call", m.Call, &ReadCall);
    if (k == "spawn") return f.Nested("object", m.Object, &ReadObject);
    if (k == "destroy") return f.Int("view", m.ViewId);
    if (k == "state") return f.Int("view", m.ViewId) && f.Int("actor", m.Actor) && f.Nested("state", m.State, &ReadArgs);
    if (k == "friends") {
        const json* list = f.Find("list");
        if (!list) return Fail(why, "message has no \"list\"");
        auto read = ListOf<FriendInfo>(*list, why, "friend list", &ReadFriend);
        if (!read) return false;
        m.Friends = std::move(*read);
        return true;
    }
    if (k == "speaking") return f.Int("actor", m.Actor) && f.Bool("on", m.On);
    // Result i belongs to channel i, so unequal lengths are refused and a consumer can walk both
    // lists with one index.
    if (k == "chatJoined") {
        const json* results = f.Find("results");
        if (!f.Texts("channels", m.Channels)) return false;
        if (!results || !results->is_array()) return Fail(why, "message field \"results\" is not a list");
        for (const json& r : *results) {
            if (!r.is_boolean()) return Fail(why, "message field \"results\" is not a list of true or false");
            m.Results.push_back(r.get<bool>());
        }
        if (m.Results.size() != m.Channels.size()) return Fail(why, "message has a result for each channel");
        return true;
    }
    if (k == "chatLeft") return f.Texts("channels", m.Channels);
    if (k == "chatMessages") {
        if (!f.Text("channel", m.Channel) || !f.Texts("senders", m.Senders) || !f.Texts("messages", m.Messages))
            return false;
        // Sender i wrote line i, so the lists must be equally long.
        if (m.Senders.size() != m.Messages.size()) return Fail(why, "message has not one sender for each line");
        return true;
    }
    if (k == "chatUserJoined" || k == "chatUserLeft") return f.Text("channel", m.Channel) && f.Text("user", m.User);
    // A new kind needs its own branch above, or ReadMessage refuses it.
    return Fail(why, "unknown kind of message");
}

} // namespace

bool ParseJson(std::string_view text, json& out, std::string& why, int maxNesting) {
    // Counted on the raw text, so one nested too deep is turned away before the parser builds
    // anything from it.
    if (NestingOf(text, maxNesting) > maxNesting) return Fail(why, "nested too deep");
    if (!Engine::JsonWriter::TryParse(text, out)) return Fail(why, "not JSON");
    return true;
}

std::optional<InboxMessage> ReadMessage(std::string_view text, std::string& why, std::string& kind, long long& from) {
    // Reset before the first check, so a caller reusing its variables does not see the previous
    // message's kind or sender. They stay empty and 0 when the text is too long or not JSON.
    kind.clear();
    from = 0;
    if (text.size() > MaxMessageBytes) {
        why = "message is too long";
        return std::nullopt;
    }
    json j;
    if (!ParseJson(text, j, why)) return std::nullopt;
    Fields f(j, why, "message");
    if (!f.Ok()) return std::nullopt;
    InboxMessage m;
    // Who sent it and what it is come first, so that a refusal can name them.
    if (const json* k = f.Find("k"); k && k->is_string()) kind = k->get<std::string>();
    // An invalid sender id leaves 0 here without a refusal; the stricter reads below then refuse
    // the message.
    if (const json* p = f.Find("from"); p && IsId(*p)) from = p->get<long long>();
    long long room = 0;
    // Kind and "to" are required. The other two may be absent, but a wrong type refuses them all
    // the same.
    if (!f.Text("k", m.Kind) || !f.Long("to", m.To) || !f.Long("from", m.From, false) || !f.Long("room", room, false))
        return std::nullopt;
    // Must come before ReadKind: a "joined" message writes its own roomId over this one, and the
    // reverse order would lose it.
    m.RoomId = static_cast<std::uint64_t>(room);
    if (!ReadKind(f, m.Kind, m, why)) return std::nullopt;
    return m;
}

} // namespace Platform::Wire
