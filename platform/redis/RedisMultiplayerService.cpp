#include "platform/redis/RedisMultiplayerService.h"

#include <algorithm>

#include "engine/format/JsonWriter.h"
#include "engine/log/Debug.h"
#include "platform/backend/IdToken.h"
#include "platform/multiplayer/ChatClient.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/redis/MultiplayerWire.h"

namespace Platform {

using nlohmann::json;

namespace {

constexpr int kCreate = 0;
constexpr int kJoin = 1;
constexpr int kJoinOrCreate = 2;
constexpr int kJoinRandom = 3;
constexpr int kJoinRandomOrCreate = 4;
constexpr int MaxDecideAttempts = 200;
constexpr int ChatHistoryLimit = 100;

std::string Key(long long id) { return std::to_string(id); }

// Entries of the state are checked when it is read (CheckWorld), so these readers of checked
// entries only fall back for form's sake.
RoomOptions OptionsOf(const json& room) {
    std::string why;
    return Wire::ReadOptions(room["opt"], why).value_or(RoomOptions{});
}

Player PlayerOf(const json& member) {
    std::string why;
    return Wire::ReadPlayer(member["player"], why).value_or(Player{});
}

json* FindRoom(json& world, long long id) {
    for (json& room : world["rooms"])
        if (room["id"].get<long long>() == id) return &room;
    return nullptr;
}

json* FindRoomByName(json& world, const std::string& version, const std::string& region, const std::string& name) {
    for (json& room : world["rooms"])
        if (room["version"] == version && room["region"] == region && room["name"] == name) return &room;
    return nullptr;
}

json* FindMember(json& room, int actor) {
    for (json& m : room["members"])
        if (m["player"]["actor"].get<int>() == actor) return &m;
    return nullptr;
}

bool Listed(const json& room) { return room["opt"]["visible"].get<bool>() && !room["members"].empty(); }

bool Full(const json& room) {
    const int max = room["opt"]["max"].get<int>();
    return max > 0 && static_cast<int>(room["members"].size()) >= max;
}

RoomInfo ListingOf(const json& room) {
    const RoomOptions options = OptionsOf(room);
    RoomInfo info;
    info.Name = room["name"].get<std::string>();
    info.PlayerCount = static_cast<int>(room["members"].size());
    info.MaxPlayers = options.MaxPlayers;
    info.IsOpen = options.IsOpen;
    info.IsVisible = options.IsVisible;
    for (const std::string& key : options.CustomRoomPropertiesForLobby) {
        auto it = options.CustomRoomProperties.find(key);
        if (it != options.CustomRoomProperties.end()) info.CustomProperties[key] = it->second;
    }
    info.RemovedFromList = !Listed(room);
    return info;
}

Room ViewOf(const json& room) {
    const RoomOptions options = OptionsOf(room);
    Room view;
    view.Name = room["name"].get<std::string>();
    view.MaxPlayers = options.MaxPlayers;
    view.IsOpen = options.IsOpen;
    view.IsVisible = options.IsVisible;
    view.MasterClientId = room["master"].get<int>();
    view.CustomProperties = options.CustomRoomProperties;
    view.PropertiesListedInLobby = options.CustomRoomPropertiesForLobby;
    for (const json& m : room["members"]) {
        Player p = PlayerOf(m);
        view.Players[p.ActorNumber] = p;
    }
    return view;
}

bool MatchesFilter(const json& room, const NetProperties& expected, int expectedMaxPlayers) {
    const RoomOptions options = OptionsOf(room);
    if (expectedMaxPlayers > 0 && options.MaxPlayers != expectedMaxPlayers) return false;
    const auto& listed = options.CustomRoomPropertiesForLobby;
    for (const auto& [key, value] : expected) {
        if (std::find(listed.begin(), listed.end(), key) == listed.end()) return false;
        auto it = options.CustomRoomProperties.find(key);
        if (it == options.CustomRoomProperties.end() || !(it->second == value)) return false;
    }
    return true;
}

json EmptyWorld() {
    return {{"rooms", json::array()}, {"sessions", json::object()}, {"chat", json::object()},
            {"nextRoom", 1}, {"generated", 0}};
}

} // namespace

// What one decision sends: messages for the inboxes of the processes of their sessions.
struct RedisMultiplayerService::Outbox {
    long long from = 0;  // the deciding process, named in every message
    std::map<long long, std::vector<std::string>> byProcess;

    void To(const json& world, long long session, json message) {
        auto it = world["sessions"].find(Key(session));
        if (it == world["sessions"].end()) return;
        message["to"] = session;
        message["from"] = from;
        byProcess[(*it)["proc"].get<long long>()].push_back(message.dump());
    }
    void ToMembers(const json& world, const json& room, int exceptActor, const json& message) {
        json m = message;
        m["room"] = room["id"];
        for (const json& member : room["members"]) {
            if (member["player"]["actor"].get<int>() == exceptActor) continue;
            To(world, member["sid"].get<long long>(), m);
        }
    }
};

// --- decisions on the state ---------------------------------------------------------------

// The rules of rooms and channels, on the service's state.
class RedisRoomRules {
public:
    using Outbox = RedisMultiplayerService::Outbox;

    static void AnnounceListing(json& world, const json& room, bool wasListed, Outbox& out) {
        if (!wasListed && !Listed(room)) return;
        const json info = Wire::ToJson(ListingOf(room));
        for (auto it = world["sessions"].begin(); it != world["sessions"].end(); ++it) {
            const json& s = it.value();
            if (s.value("chat", false) || !s["lobby"].get<bool>()) continue;
            if (s["version"] != room["version"] || s["region"] != room["region"]) continue;
            out.To(world, std::stoll(it.key()), {{"k", "list"}, {"info", info}});
        }
    }

    static void DestroyObject(json& world, json& room, int viewId, Outbox& out) {
        room["objects"].erase(Key(viewId));
        json cache = json::array();
        for (json& e : room["cache"]) {
            const bool rpc = e["rpc"].get<bool>();
            const int view = rpc ? e["call"]["view"].get<int>() : e["object"]["view"].get<int>();
            if (view != viewId) cache.push_back(std::move(e));
        }
        room["cache"] = std::move(cache);
        out.ToMembers(world, room, 0, {{"k", "destroy"}, {"view", viewId}});
    }

    static void RemoveMember(json& world, long long sid, Outbox& out) {
        auto found0 = world["sessions"].find(Key(sid));
        if (found0 == world["sessions"].end() || !found0->is_object()) return;
        json& s = *found0;
        const long long roomId = s.value("room", 0LL);
        if (roomId == 0) return;
        s["room"] = 0;
        const int actor = s.value("actor", 0);
        s["actor"] = 0;
        json* found = FindRoom(world, roomId);
        if (!found) return;
        json& room = *found;
        const bool wasListed = Listed(room);
        json members = json::array();
        for (json& m : room["members"])
            if (m["player"]["actor"].get<int>() != actor) members.push_back(std::move(m));
        room["members"] = std::move(members);

        if (room["opt"]["cleanup"].get<bool>()) {
            std::vector<int> gone;
            for (auto it = room["objects"].begin(); it != room["objects"].end(); ++it)
                if (it.value()["owner"].get<int>() == actor) gone.push_back(it.value()["view"].get<int>());
            for (int viewId : gone) DestroyObject(world, room, viewId, out);
            json cache = json::array();
            for (json& e : room["cache"])
                if (e["actor"].get<int>() != actor) cache.push_back(std::move(e));
            room["cache"] = std::move(cache);
        }
        out.ToMembers(world, room, 0, {{"k", "playerLeft"}, {"actor", actor}});
        if (room["master"].get<int>() == actor) {
            const int next = room["members"].empty() ? 0 : room["members"][0]["player"]["actor"].get<int>();
            room["master"] = next;
            if (next != 0) out.ToMembers(world, room, 0, {{"k", "master"}, {"actor", next}});
        }
        AnnounceListing(world, room, wasListed, out);
        if (room["members"].empty()) {
            json rooms = json::array();
            for (json& r : world["rooms"])
                if (r["id"].get<long long>() != roomId) rooms.push_back(std::move(r));
            world["rooms"] = std::move(rooms);
        }
    }

    static void AddMember(json& world, long long sid, json& room, bool created, const json& identity, Outbox& out) {
        json& s = world["sessions"][Key(sid)];
        const bool wasListed = Listed(room);
        Player player;
        player.ActorNumber = room["nextActor"].get<int>();
        room["nextActor"] = player.ActorNumber + 1;
        player.NickName = identity["nick"].get<std::string>();
        player.UserId = s["uid"].get<std::string>();
        std::string why;
        player.CustomProperties = Wire::ReadProperties(identity["props"], why).value_or(NetProperties{});
        if (room["master"].get<int>() == 0) room["master"] = player.ActorNumber;
        const json entered = Wire::ToJson(player);
        out.ToMembers(world, room, 0, {{"k", "entered"}, {"player", entered}});
        room["members"].push_back({{"sid", sid}, {"player", entered}, {"speaking", false}});
        s["room"] = room["id"];
        s["actor"] = player.ActorNumber;
        s["lobby"] = false;
        out.To(world, sid, {{"k", "joined"}, {"roomId", room["id"]}, {"view", Wire::ToJson(ViewOf(room))},
                            {"actor", player.ActorNumber}, {"created", created}});
        for (const json& e : room["cache"]) {
            if (e["rpc"].get<bool>())
                out.To(world, sid, {{"k", "rpc"}, {"room", room["id"]}, {"call", e["call"]}});
            else
                out.To(world, sid, {{"k", "spawn"}, {"room", room["id"]}, {"object", e["object"]}});
        }
        AnnounceListing(world, room, wasListed, out);
    }

    static void RemoveChat(json& world, long long sid, const std::vector<std::string>& only, Outbox& out) {
        const json& s = world["sessions"][Key(sid)];
        const std::string user = s.value("user", std::string());
        for (auto it = world["chat"].begin(); it != world["chat"].end(); ++it) {
            if (!only.empty() && std::find(only.begin(), only.end(), it.key()) == only.end()) continue;
            json& subs = it.value()["subs"];
            json kept = json::array();
            bool was = false;
            for (const json& id : subs) {
                if (id.get<long long>() == sid) was = true;
                else kept.push_back(id);
            }
            if (!was) continue;
            subs = kept;
            for (const json& id : subs)
                out.To(world, id.get<long long>(), {{"k", "chatUserLeft"}, {"channel", it.key()}, {"user", user}});
        }
    }

    // Takes a session out entirely: its room, its chat channels, its entry.
    static void DropSession(json& world, long long sid, Outbox& out) {
        if (!world["sessions"].contains(Key(sid))) return;
        RemoveMember(world, sid, out);
        RemoveChat(world, sid, {}, out);
        world["sessions"].erase(Key(sid));
    }
};

// --- the service --------------------------------------------------------------------------

RedisMultiplayerService::RedisMultiplayerService(const RedisAddress& address, RedisMultiplayerOptions options)
    : address_(address),
      options_(std::move(options)),
      worldKey_(options_.Namespace + ":mp:world"),
      connection_(std::make_unique<RedisConnection>(address)) {
    process_ = NewId("process");
    const std::string aliveKey = options_.Namespace + ":mp:alive:" + Key(process_);
    const int timeout = std::max(100, options_.HeartbeatTimeoutMs);
    auto first = std::make_unique<RedisConnection>(address);
    first->Command({"SET", aliveKey, "1", "PX", std::to_string(timeout)});
    heartbeat_ = std::thread([this, beat = std::move(first), address, aliveKey, timeout]() mutable {
        std::unique_lock lock(heartbeatMutex_);
        while (!heartbeatStop_) {
            heartbeatWake_.wait_for(lock, std::chrono::milliseconds(timeout / 4));
            if (heartbeatStop_) break;
            lock.unlock();
            try {
                if (!beat) beat = std::make_unique<RedisConnection>(address, timeout / 4);
                beat->Command({"SET", aliveKey, "1", "PX", std::to_string(timeout)});
            } catch (const RedisError&) {
                // The server went; the main thread's requests report it. Beat again once it is back.
                beat.reset();
            }
            lock.lock();
        }
    });
}

RedisMultiplayerService::~RedisMultiplayerService() {
    StopHeartbeat();
    // Players still registered leave as at a disconnect.
    try {
        std::vector<long long> sessions;
        for (const auto& [sid, client] : clients_) sessions.push_back(sid);
        for (const auto& [sid, chat] : chats_) sessions.push_back(sid);
        if (!sessions.empty())
            Decide([&](json& world, Outbox& out) {
                for (long long sid : sessions) RedisRoomRules::DropSession(world, sid, out);
            });
        Connection().Command({"DEL", options_.Namespace + ":mp:alive:" + Key(process_),
                              options_.Namespace + ":mp:inbox:" + Key(process_)});
    } catch (const RedisError&) {
    }
}

void RedisMultiplayerService::StopHeartbeat() {
    {
        std::lock_guard lock(heartbeatMutex_);
        heartbeatStop_ = true;
    }
    heartbeatWake_.notify_all();
    if (heartbeat_.joinable()) heartbeat_.join();
}

void RedisMultiplayerService::SetRegionPing(const std::string& code, int ping) {
    for (RegionInfo& r : regions_) {
        if (r.Code == code) {
            r.Ping = ping;
            return;
        }
    }
    regions_.push_back({code, ping});
}

bool RedisMultiplayerService::ProcessAlive(long long process) {
    try {
        return Connection().Command({"EXISTS", options_.Namespace + ":mp:alive:" + Key(process)}).Integer != 0;
    } catch (const RedisError&) {
        connection_.reset();
        return false;
    }
}

bool RedisMultiplayerService::ClaimName(const std::string& name) {
    try {
        const RedisReply r = Connection().Command({"SET", options_.Namespace + ":names:" + name, Key(process_), "NX"});
        return r.Type == RedisReply::Kind::Status;  // nil: taken
    } catch (const RedisError&) {
        connection_.reset();
        return true;
    }
}

long long RedisMultiplayerService::NewId(const char* counter) {
    const RedisReply reply = Connection().Command({"INCR", options_.Namespace + ":mp:next:" + counter});
    return reply.Integer;
}

RedisConnection& RedisMultiplayerService::Connection() {
    if (!connection_) {
        // A server that is away is asked again a second later, not at every frame.
        const auto now = std::chrono::steady_clock::now();
        if (now < retryAt_) throw RedisError("the multiplayer server " + address_.Text() + " is away");
        try {
            connection_ = std::make_unique<RedisConnection>(address_);
        } catch (const RedisError&) {
            retryAt_ = now + std::chrono::seconds(1);
            throw;
        }
    }
    return *connection_;
}

void RedisMultiplayerService::LostServer(const std::string& why) {
    connection_.reset();
    if (!serverAway_) Engine::Debug::LogWarning("[Multiplayer] " + why);
    serverAway_ = true;
    for (const auto& [sid, client] : clients_) {
        if (!client->IsConnected()) continue;
        if (std::find(toldLost_.begin(), toldLost_.end(), sid) != toldLost_.end()) continue;
        toldLost_.push_back(sid);
        MultiplayerClient* c = client;
        c->Post(0, [c] { c->DeliverDisconnected(DisconnectCause::ServerTimeout); });
    }
}

long long RedisMultiplayerService::SessionFor(MultiplayerClient& client) {
    if (const long long sid = SessionOf(client); sid != 0) return sid;
    if (std::find(unregistered_.begin(), unregistered_.end(), &client) == unregistered_.end()) return 0;
    try {
        const long long sid = NewId("session");
        std::erase(unregistered_, &client);
        clients_[sid] = &client;
        return sid;
    } catch (const RedisError& e) {
        connection_.reset();
        Engine::Debug::LogWarning(std::string("[Multiplayer] ") + e.what());
        return 0;
    }
}

long long RedisMultiplayerService::SessionOf(const MultiplayerClient& client) const {
    for (const auto& [sid, c] : clients_)
        if (c == &client) return sid;
    return 0;
}

long long RedisMultiplayerService::SessionOf(const ChatClient& client) const {
    for (const auto& [sid, c] : chats_)
        if (c == &client) return sid;
    return 0;
}

void RedisMultiplayerService::EvictSilentProcesses(json& world, Outbox& out) {
    std::vector<long long> processes;
    for (const auto& [key, s] : world["sessions"].items()) {
        const long long proc = s["proc"].get<long long>();
        if (proc != process_ && std::find(processes.begin(), processes.end(), proc) == processes.end())
            processes.push_back(proc);
    }
    if (processes.empty()) return;
    std::vector<std::vector<std::string>> checks;
    for (long long proc : processes) checks.push_back({"EXISTS", options_.Namespace + ":mp:alive:" + Key(proc)});
    const std::vector<RedisReply> alive = Connection().Pipeline(checks);
    for (std::size_t i = 0; i < processes.size(); ++i) {
        if (alive[i].Integer != 0) continue;
        std::vector<long long> gone;
        for (const auto& [key, s] : world["sessions"].items())
            if (s["proc"].get<long long>() == processes[i]) gone.push_back(std::stoll(key));
        Engine::Debug::Log("[Multiplayer] Process " + Key(processes[i]) + " went silent: its " +
                           std::to_string(gone.size()) + " players leave");
        for (long long sid : gone) {
            // A process that was only slow hears that it lost its players.
            if (!world["sessions"][Key(sid)].value("chat", false))
                out.To(world, sid, {{"k", "disconnected"}, {"cause", static_cast<int>(DisconnectCause::ServerTimeout)}});
            RedisRoomRules::DropSession(world, sid, out);
        }
    }
}

namespace {

// The entry's fields of simple types: each present of its type, or filled with its default.
// False (and `why`) for one of another type.
bool CheckFields(json& entry, std::initializer_list<std::pair<const char*, json>> fields, std::string& why) {
    for (const auto& [key, fallback] : fields) {
        auto it = entry.find(key);
        if (it == entry.end()) {
            entry[key] = fallback;
            continue;
        }
        const bool same = fallback.is_boolean() ? it->is_boolean()
                          : fallback.is_string() ? it->is_string()
                          : fallback.is_array()  ? it->is_array()
                          : fallback.is_object() ? it->is_object()
                                                 : Wire::IsInt(*it) || Wire::IsId(*it);
        if (!same) {
            why = std::string("field \"") + key + "\" is of another type";
            return false;
        }
    }
    return true;
}

bool CheckSession(json& s, std::string& why) {
    if (!s.is_object()) return why = "not an object", false;
    if (!s.contains("proc") || !Wire::IsId(s["proc"])) return why = "no process", false;
    return CheckFields(s, {{"chat", false}, {"user", ""}, {"lobby", false}, {"room", 0}, {"actor", 0},
                           {"connected", false}, {"uid", ""}, {"verified", false}, {"token", ""}, {"version", ""},
                           {"region", ""}},
                       why) &&
           Wire::IsId(s["room"]) && Wire::IsInt(s["actor"]);
}

bool CheckRoom(json& room, std::string& why) {
    if (!room.is_object()) return why = "not an object", false;
    if (!room.contains("id") || !Wire::IsId(room["id"])) return why = "no id", false;
    for (const char* key : {"name", "version", "region"})
        if (!room.contains(key) || !room[key].is_string()) return why = std::string("no \"") + key + "\"", false;
    if (!room.contains("opt") || !Wire::ReadOptions(room["opt"], why)) return why = "options: " + why, false;
    // Options read back as written, so later readers of this room see no missing field.
    room["opt"] = Wire::ToJson(*Wire::ReadOptions(room["opt"], why));
    if (!CheckFields(room, {{"members", json::array()}, {"nextActor", 1}, {"master", 0}, {"cache", json::array()},
                            {"objects", json::object()}, {"nextView", 1}, {"by", 0}},
                     why) ||
        !Wire::IsInt(room["nextActor"]) || !Wire::IsInt(room["master"]) || !Wire::IsInt(room["nextView"]))
        return false;
    for (json& m : room["members"]) {
        if (!m.is_object() || !m.contains("sid") || !Wire::IsId(m["sid"])) return why = "a member without a session", false;
        if (!m.contains("player") || !Wire::ReadPlayer(m["player"], why)) return why = "a member: " + why, false;
        if (!CheckFields(m, {{"speaking", false}}, why)) return false;
    }
    for (json& e : room["cache"]) {
        if (!e.is_object() || !CheckFields(e, {{"rpc", false}, {"actor", 0}, {"others", false}}, why) ||
            !Wire::IsInt(e["actor"]))
            return why = "a buffered entry: " + why, false;
        const bool ok = e["rpc"].get<bool>() ? e.contains("call") && Wire::ReadCall(e["call"], why)
                                             : e.contains("object") && Wire::ReadObject(e["object"], why);
        if (!ok) return why = "a buffered entry: " + why, false;
    }
    for (auto& [key, object] : room["objects"].items())
        if (!Wire::ReadObject(object, why)) return why = "object " + key + ": " + why, false;
    return true;
}

bool CheckChannel(json& channel, std::string& why) {
    if (!channel.is_object()) return why = "not an object", false;
    if (!channel.contains("subs")) return true;  // made afresh by its next use
    if (!CheckFields(channel, {{"history", json::array()}, {"next", 1}, {"subs", json::array()}}, why) ||
        !Wire::IsInt(channel["next"]))
        return false;
    for (const json& id : channel["subs"])
        if (!Wire::IsId(id)) return why = "a subscriber that is not a session", false;
    for (json& line : channel["history"]) {
        if (!line.is_object() || !line.contains("id") || !Wire::IsInt(line["id"]) || !line.contains("sender") ||
            !line["sender"].is_string() || !line.contains("message") || !line["message"].is_string())
            return why = "a damaged line", false;
    }
    return true;
}

} // namespace

void RedisMultiplayerService::CheckWorld(json& world, Outbox& out) {
    // What the state holds came from every process of the deployment: a damaged entry is dropped
    // (and the state stored back without it), the rest goes on.
    const auto bad = [&](const std::string& sender, const std::string& kind, const std::string& what, const std::string& why) {
        Warn(sender + "/" + kind, "[Multiplayer] Dropped a damaged " + kind + " entry" + what + " from " + sender +
                                      " in the service state: " + why);
    };
    std::string why;
    const std::initializer_list<std::pair<const char*, json>> parts{
        {"rooms", json::array()}, {"sessions", json::object()}, {"chat", json::object()}, {"nextRoom", 1}, {"generated", 0}};
    for (const auto& [key, fallback] : parts) {
        json& part = world[key];
        const bool ok = fallback.is_array() ? part.is_array() : fallback.is_object() ? part.is_object() : Wire::IsInt(part) && part.get<int>() >= 0;
        if (!ok) {
            if (!part.is_null()) bad("an unknown sender", "state", std::string(" \"") + key + "\"", "of another type");
            part = fallback;
        }
    }
    for (auto it = world["sessions"].begin(); it != world["sessions"].end();) {
        long long id = 0;
        const bool keyOk = !it.key().empty() && it.key().size() < 19 &&
                           std::all_of(it.key().begin(), it.key().end(), [](char c) { return c >= '0' && c <= '9'; });
        if (keyOk) id = std::stoll(it.key());
        if (keyOk && id > 0 && CheckSession(it.value(), why)) {
            // A session is who its token names, not who its process wrote down.
            const json& s = it.value();
            if (options_.TokenKey.empty() || !s["verified"].get<bool>() ||
                IdToken::Subject(s["token"].get<std::string>(), options_.TokenKey) == s["uid"].get<std::string>()) {
                ++it;
                continue;
            }
            why = "its token does not name its user under this deployment's key";
        }
        const json& s = it.value();
        const std::string sender =
            s.is_object() && s.contains("proc") && Wire::IsId(s["proc"]) ? "process " + Key(s["proc"].get<long long>()) : "an unknown sender";
        bad(sender, "session", " " + it.key().substr(0, 20), keyOk ? why : std::string("a key that is not a session id"));
        it = world["sessions"].erase(it);
    }
    json rooms = json::array();
    for (json& room : world["rooms"]) {
        if (CheckRoom(room, why)) {
            rooms.push_back(std::move(room));
            continue;
        }
        const std::string sender = room.is_object() && room.contains("by") && Wire::IsId(room["by"]) && room["by"].get<long long>() != 0
                                       ? "process " + Key(room["by"].get<long long>())
                                       : "an unknown sender";
        bad(sender, "room", room.is_object() && room.contains("name") && room["name"].is_string()
                                ? " \"" + room["name"].get<std::string>().substr(0, 40) + "\""
                                : std::string(),
            why);
        // Its members are out of it: their sessions and clients are told they left.
        if (room.is_object() && room.contains("id") && Wire::IsId(room["id"])) {
            const long long id = room["id"].get<long long>();
            for (auto& [key, s] : world["sessions"].items()) {
                if (s["room"].get<long long>() != id) continue;
                s["room"] = 0;
                s["actor"] = 0;
                out.To(world, std::stoll(key), {{"k", "left"}});
            }
        }
    }
    world["rooms"] = std::move(rooms);
    for (auto it = world["chat"].begin(); it != world["chat"].end();) {
        if (CheckChannel(it.value(), why)) {
            ++it;
            continue;
        }
        bad("an unknown sender", "channel", " \"" + it.key().substr(0, 40) + "\"", why);
        it = world["chat"].erase(it);
    }
}

bool RedisMultiplayerService::Decide(const std::function<void(json& world, Outbox& out)>& decide) {
    try {
        for (int attempt = 0; attempt < MaxDecideAttempts; ++attempt) {
            Connection().Command({"WATCH", worldKey_});
            const RedisReply stored = Connection().Command({"GET", worldKey_});
            json world = EmptyWorld();
            std::string why;
            if (stored.Type == RedisReply::Kind::String && (!Wire::ParseJson(stored.Text, world, why) || !world.is_object())) {
                Warn("state", "[Multiplayer] The service state at the server is damaged (" +
                                  (why.empty() ? std::string("not an object") : why) + "); starting it over");
                world = EmptyWorld();
            }
            Outbox out;
            out.from = process_;
            CheckWorld(world, out);
            EvictSilentProcesses(world, out);
            decide(world, out);
            std::vector<std::vector<std::string>> commands{{"MULTI"}, {"SET", worldKey_, world.dump()}};
            for (auto& [proc, messages] : out.byProcess) {
                const std::string inbox = options_.Namespace + ":mp:inbox:" + Key(proc);
                std::vector<std::string> push{"RPUSH", inbox};
                push.insert(push.end(), messages.begin(), messages.end());
                commands.push_back(std::move(push));
                // The inbox of a process that died goes some time after its players did.
                commands.push_back({"PEXPIRE", inbox, std::to_string(options_.HeartbeatTimeoutMs * 20)});
            }
            commands.push_back({"EXEC"});
            const std::vector<RedisReply> replies = Connection().Pipeline(commands);
            if (replies.back().Type == RedisReply::Kind::Array) {
                lastSweep_ = std::chrono::steady_clock::now();
                serverAway_ = false;
                return true;
            }
        }
        Engine::Debug::LogWarning("[Multiplayer] The service stayed too busy to decide");
        return false;
    } catch (const RedisError& e) {
        LostServer(e.what());
        return false;
    } catch (const json::exception& e) {
        // CheckWorld leaves nothing for this to catch; should a rule still meet a shape it does
        // not know, the decision is refused and the state kept.
        try {
            if (connection_) connection_->Command({"UNWATCH"});
        } catch (const RedisError&) {
            connection_.reset();
        }
        Warn("state", std::string("[Multiplayer] The service state at the server is not readable: ") + e.what());
        return false;
    }
}

std::vector<RoomInfo> RedisMultiplayerService::ListedRooms(const std::string& appVersion, const std::string& region) {
    std::vector<RoomInfo> list;
    Decide([&](json& world, Outbox&) {
        list.clear();
        for (const json& room : world["rooms"])
            if (room["version"] == appVersion && room["region"] == region && Listed(room)) list.push_back(ListingOf(room));
    });
    return list;
}

void RedisMultiplayerService::Register(MultiplayerClient& client) {
    if (SessionOf(client) != 0) return;
    try {
        clients_[NewId("session")] = &client;
    } catch (const RedisError& e) {
        // It gets its id at its connect, once the server answers again.
        connection_.reset();
        Engine::Debug::LogWarning(std::string("[Multiplayer] ") + e.what());
        unregistered_.push_back(&client);
    }
}

void RedisMultiplayerService::Unregister(MultiplayerClient& client) {
    std::erase(unregistered_, &client);
    const long long sid = SessionOf(client);
    if (sid == 0) return;
    clients_.erase(sid);
    Decide([&](json& world, Outbox& out) { RedisRoomRules::DropSession(world, sid, out); });
}

void RedisMultiplayerService::Poll() {
    const auto now = std::chrono::steady_clock::now();
    try {
        // A quiet service still notices a process that died, so its room gets a new master.
        if (now - lastSweep_ > std::chrono::milliseconds(options_.HeartbeatTimeoutMs / 2) &&
            (!clients_.empty() || !chats_.empty()))
            Decide([](json&, Outbox&) {});
        const std::string inbox = options_.Namespace + ":mp:inbox:" + Key(process_);
        const std::vector<RedisReply> replies =
            Connection().Pipeline({{"MULTI"}, {"LRANGE", inbox, "0", "-1"}, {"DEL", inbox}, {"EXEC"}});
        const RedisReply& exec = replies.back();
        if (exec.Type != RedisReply::Kind::Array || exec.Elements.empty()) return;
        for (const RedisReply& item : exec.Elements[0].Elements) {
            std::string why, kind;
            long long from = 0;
            const std::optional<Wire::InboxMessage> message =
                item.Type == RedisReply::Kind::String ? Wire::ReadMessage(item.Text, why, kind, from) : std::nullopt;
            if (!message) {
                const std::string sender = from != 0 ? "process " + Key(from) : std::string("an unknown sender");
                const std::string what = kind.empty() ? std::string("of no kind") : "of kind \"" + kind.substr(0, 40) + "\"";
                Warn(sender + "/" + kind.substr(0, 40), "[Multiplayer] Dropped a message " + what + " from " + sender + ": " +
                                              (why.empty() ? std::string("not a text") : why));
                continue;
            }
            Dispatch(*message);
        }
    } catch (const RedisError& e) {
        LostServer(e.what());
    }
}

void RedisMultiplayerService::Warn(const std::string& key, const std::string& text) {
    // One line per sender and kind every ten seconds: a peer that keeps sending garbage does not
    // fill the log.
    const auto now = std::chrono::steady_clock::now();
    if (warned_.size() > 1000) warned_.clear();  // keys come from peers: keep the table small
    auto [it, fresh] = warned_.try_emplace(key);
    Warned& w = it->second;
    if (!fresh && now - w.at < std::chrono::seconds(10)) {
        ++w.suppressed;
        return;
    }
    std::string line = text;
    if (w.suppressed > 0) line += " (and " + std::to_string(w.suppressed) + " more like it since)";
    w.at = now;
    w.suppressed = 0;
    Engine::Debug::LogWarning(line);
}

void RedisMultiplayerService::Dispatch(const Wire::InboxMessage& m) {
    const long long to = m.To;
    const std::string& k = m.Kind;
    if (auto chatIt = chats_.find(to); chatIt != chats_.end()) {
        ChatClient* c = chatIt->second;
        if (k == "chatJoined") {
            c->Post([c, channels = m.Channels, results = m.Results] {
                for (const std::string& name : channels) c->channels_.insert(name);
                c->listener_.OnChannelsJoined(channels, results);
            });
        } else if (k == "chatLeft") {
            c->Post([c, channels = m.Channels] {
                for (const std::string& name : channels) c->channels_.erase(name);
                c->listener_.OnChannelsLeft(channels);
            });
        } else if (k == "chatMessages") {
            c->Post([c, channel = m.Channel, senders = m.Senders, messages = m.Messages] {
                c->listener_.OnChannelMessages(channel, senders, messages);
            });
        } else if (k == "chatUserJoined" || k == "chatUserLeft") {
            const bool joined = k == "chatUserJoined";
            c->Post([c, channel = m.Channel, user = m.User, joined] {
                if (joined) c->listener_.OnUserJoinedChannel(channel, user);
                else c->listener_.OnUserLeftChannel(channel, user);
            });
        }
        return;
    }
    auto it = clients_.find(to);
    if (it == clients_.end()) return;
    MultiplayerClient* c = it->second;
    const std::uint64_t room = m.RoomId;
    if (k == "connected") {
        c->Post(0, [c, region = m.Region, regions = regions_, best = m.Best] { c->DeliverConnected(region, regions, best); });
    } else if (k == "disconnected") {
        const auto cause = static_cast<DisconnectCause>(m.Cause);
        c->Post(0, [c, cause] { c->DeliverDisconnected(cause); });
    } else if (k == "lobby") {
        c->Post(0, [c, list = m.Listing] {
            c->state_ = ClientState::JoinedLobby;
            c->Raise(c->lobby_, [](ILobbyListener& l) { l.OnLobbyJoin(); });
            c->Raise(c->lobby_, [&](ILobbyListener& l) { l.OnRoomListUpdate(list); });
        });
    } else if (k == "lobbyLeft") {
        c->Post(0, [c] {
            if (c->state_ == ClientState::JoinedLobby || c->state_ == ClientState::Leaving)
                c->state_ = ClientState::ConnectedToMaster;
            c->Raise(c->lobby_, [](ILobbyListener& l) { l.OnLobbyLeave(); });
        });
    } else if (k == "list") {
        c->Post(0, [c, list = m.Listing] {
            if (!c->InLobby()) return;
            c->Raise(c->lobby_, [&](ILobbyListener& l) { l.OnRoomListUpdate(list); });
        });
    } else if (k == "joined") {
        c->Post(0, [c, roomId = m.RoomId, view = m.View, actor = m.Actor, created = m.Created] {
            c->DeliverJoinedRoom(roomId, view, actor, created);
        });
    } else if (k == "joinFailed") {
        c->Post(0, [c, kind = m.FailKind, code = m.Code, text = m.Text] { c->DeliverJoinFailed(kind, code, text); });
    } else if (k == "left") {
        c->Post(0, [c] { c->DeliverLeftRoom(); });
    } else if (k == "entered") {
        c->Post(room, [c, player = m.Entered] { c->DeliverPlayerEntered(player); });
    } else if (k == "playerLeft") {
        c->Post(room, [c, actor = m.Actor] { c->DeliverPlayerLeft(actor); });
    } else if (k == "master") {
        c->Post(room, [c, actor = m.Actor] { c->DeliverMasterSwitched(actor); });
    } else if (k == "roomProps") {
        c->Post(room, [c, changes = m.Changes, sender = m.Sender] { c->DeliverRoomProperties(changes, sender); });
    } else if (k == "flags") {
        c->Post(room, [c, open = m.Open, visible = m.Visible] {
            c->room_.IsOpen = open;
            c->room_.IsVisible = visible;
        });
    } else if (k == "playerProps") {
        c->Post(room, [c, actor = m.Actor, changes = m.Changes] { c->DeliverPlayerProperties(actor, changes); });
    } else if (k == "rpc") {
        c->Post(room, [c, call = m.Call] { c->Raise(c->events_, [&](INetworkEventListener& l) { l.OnRemoteCall(call); }); });
    } else if (k == "spawn") {
        c->Post(room, [c, object = m.Object] { c->DeliverInstantiate(object); });
    } else if (k == "destroy") {
        c->Post(room, [c, view = m.ViewId] { c->DeliverDestroy(view); });
    } else if (k == "state") {
        c->Post(room, [c, update = ObjectStateUpdate{m.ViewId, m.Actor, m.State}] { c->DeliverObjectState(update); });
    } else if (k == "friends") {
        c->Post(0, [c, list = m.Friends] { c->Raise(c->matchmaking_, [&](IRoomListener& l) { l.OnFriendsUpdate(list); }); });
    } else if (k == "speaking") {
        c->Post(room, [c, actor = m.Actor, on = m.On] {
            c->speaking_[actor] = on;
            c->Raise(c->events_, [&](INetworkEventListener& l) { l.OnSpeakingChanged(actor, on); });
        });
    }
}

void RedisMultiplayerService::Connect(MultiplayerClient& client, const std::string& requestedRegion) {
    const long long sid = SessionFor(client);
    if (sid == 0) {
        client.Post(0, [&client] { client.DeliverDisconnected(DisconnectCause::ExceptionOnConnect); });
        return;
    }
    const std::optional<std::string> userId = ConnectingUserId(client);
    if (!userId) Engine::Debug::LogWarning("[Multiplayer] Connect refused: the identity token was not verified");
    const bool pickBest = requestedRegion.empty();
    std::string region = requestedRegion;
    if (pickBest) {
        const RegionInfo* best = nullptr;
        for (const RegionInfo& r : regions_)
            if (!best || r.Ping < best->Ping) best = &r;
        if (best) region = best->Code;
    }
    const bool known = std::any_of(regions_.begin(), regions_.end(), [&](const RegionInfo& r) { return r.Code == region; });
    const std::string version = client.settings_.AppVersion;
    const std::string token = client.authToken_;
    if (userId) client.local_.UserId = client.connectedUserId_ = *userId;
    const bool decided = Decide([&](json& world, Outbox& out) {
        // A known session moving region leaves the room and lobby of the old one.
        RedisRoomRules::RemoveMember(world, sid, out);
        json& s = world["sessions"][Key(sid)];
        if (!s.is_object()) s = json::object();
        s["proc"] = process_;
        s["lobby"] = false;
        s["room"] = 0;
        s["actor"] = 0;
        if (!userId || !known) {
            s["connected"] = false;
            const DisconnectCause cause = !userId ? DisconnectCause::InvalidAuthentication : DisconnectCause::InvalidRegion;
            out.To(world, sid, {{"k", "disconnected"}, {"cause", static_cast<int>(cause)}});
            return;
        }
        s["connected"] = true;
        s["uid"] = *userId;
        s["verified"] = VerifiesTokens();
        s["token"] = VerifiesTokens() ? token : std::string();
        s["version"] = version;
        s["region"] = region;
        out.To(world, sid, {{"k", "connected"}, {"region", region}, {"best", pickBest}});
    });
    if (decided) std::erase(toldLost_, sid);
    else client.Post(0, [&client] { client.DeliverDisconnected(DisconnectCause::ExceptionOnConnect); });
}

void RedisMultiplayerService::Disconnect(MultiplayerClient& client, DisconnectCause cause, bool purge) {
    const long long sid = SessionOf(client);
    if (sid == 0) return;
    if (purge) client.inbox_.clear();
    Decide([&](json& world, Outbox& out) {
        if (!world["sessions"].contains(Key(sid))) return;
        RedisRoomRules::RemoveMember(world, sid, out);
        json& s = world["sessions"][Key(sid)];
        s["lobby"] = false;
        s["connected"] = false;
    });
    client.Post(0, [&client, cause] { client.DeliverDisconnected(cause); });
}

namespace {
// The identity a join carries: the client's name and the properties it keeps for the next room,
// and without a token verifier its own user id as it is when asked.
json IdentityOf(const std::string& nick, const NetProperties& props) {
    return {{"nick", nick}, {"props", Wire::ToJson(props)}};
}
} // namespace

void RedisMultiplayerService::JoinLobby(MultiplayerClient& client) {
    if (!Authorized(client)) return;
    const long long sid = SessionOf(client);
    Decide([&](json& world, Outbox& out) {
        auto it = world["sessions"].find(Key(sid));
        if (it == world["sessions"].end()) return;
        json& s = *it;
        if (!s.value("connected", false) || s.value("room", 0LL) != 0) return;
        s["lobby"] = true;
        json list = json::array();
        for (const json& room : world["rooms"])
            if (room["version"] == s["version"] && room["region"] == s["region"] && Listed(room))
                list.push_back(Wire::ToJson(ListingOf(room)));
        out.To(world, sid, {{"k", "lobby"}, {"list", list}});
    });
}

void RedisMultiplayerService::LeaveLobby(MultiplayerClient& client) {
    const long long sid = SessionOf(client);
    Decide([&](json& world, Outbox& out) {
        auto it = world["sessions"].find(Key(sid));
        if (it == world["sessions"].end() || !it->value("lobby", false)) return;
        (*it)["lobby"] = false;
        out.To(world, sid, {{"k", "lobbyLeft"}});
    });
}

void RedisMultiplayerService::Matchmake(MultiplayerClient& client, int kind, const std::string& name,
                                        const RoomOptions& options, const NetProperties& expected,
                                        int expectedMaxPlayers) {
    if (!Authorized(client)) return;
    const long long sid = SessionOf(client);
    const int failKind = (kind == kCreate) ? 0 : (kind == kJoinRandom || kind == kJoinRandomOrCreate) ? 2 : 1;
    const json identity = IdentityOf(client.local_.NickName, client.pendingLocalProperties_);
    const std::string ownUserId = client.local_.UserId;
    RoomOptions clean = options;
    clean.CustomRoomProperties.clear();
    MergeProperties(clean.CustomRoomProperties, options.CustomRoomProperties);
    const bool decided = Decide([&](json& world, Outbox& out) {
        auto fail = [&](short code, const std::string& message) {
            out.To(world, sid, {{"k", "joinFailed"}, {"kind", failKind}, {"code", code}, {"message", message}});
        };
        auto sit = world["sessions"].find(Key(sid));
        if (sit == world["sessions"].end() || !sit->value("connected", false) || sit->value("room", 0LL) != 0) {
            if (sit != world["sessions"].end())
                fail(ErrorCode::OperationNotAllowedInCurrentState, "Not connected to the master server");
            else
                client.Post(0, [&client, failKind] {
                    client.DeliverJoinFailed(failKind, ErrorCode::OperationNotAllowedInCurrentState,
                                             "Not connected to the master server");
                });
            return;
        }
        json& s = *sit;
        if (!s.value("verified", false)) s["uid"] = ownUserId;
        const std::string version = s["version"].get<std::string>();
        const std::string region = s["region"].get<std::string>();
        const std::string uid = s["uid"].get<std::string>();

        auto tryJoin = [&](json& room) -> short {
            if (!room["opt"]["open"].get<bool>()) return ErrorCode::GameClosed;
            // A room bound to expected users admits only them.
            const std::vector<std::string> expectedUsers = room["opt"].value("expected", std::vector<std::string>());
            if (!expectedUsers.empty() && std::find(expectedUsers.begin(), expectedUsers.end(), uid) == expectedUsers.end())
                return ErrorCode::GameClosed;
            if (Full(room)) return ErrorCode::GameFull;
            if (!uid.empty())
                for (const json& m : room["members"])
                    if (m["player"]["uid"] == uid) return ErrorCode::JoinFailedFoundActiveJoiner;
            RedisRoomRules::AddMember(world, sid, room, false, identity, out);
            return ErrorCode::Ok;
        };
        auto create = [&](const std::string& roomName) {
            std::string finalName = roomName;
            if (finalName.empty()) {
                const int n = world["generated"].get<int>() + 1;
                world["generated"] = n;
                finalName = "Room " + std::to_string(n);
            }
            if (FindRoomByName(world, version, region, finalName)) {
                fail(ErrorCode::GameIdAlreadyExists, "A game with the specified id already exist.");
                return;
            }
            const long long id = world["nextRoom"].get<long long>();
            world["nextRoom"] = id + 1;
            world["rooms"].push_back({{"id", id},
                                      {"by", process_},
                                      {"name", finalName},
                                      {"version", version},
                                      {"region", region},
                                      {"opt", Wire::ToJson(clean)},
                                      {"members", json::array()},
                                      {"nextActor", 1},
                                      {"master", 0},
                                      {"cache", json::array()},
                                      {"objects", json::object()},
                                      {"nextView", 1}});
            RedisRoomRules::AddMember(world, sid, world["rooms"].back(), true, identity, out);
        };

        switch (kind) {
        case kCreate:
            create(name);
            return;
        case kJoin:
        case kJoinOrCreate: {
            json* room = FindRoomByName(world, version, region, name);
            if (!room) {
                if (kind == kJoinOrCreate) create(name);
                else fail(ErrorCode::GameDoesNotExist, "Game does not exist");
                return;
            }
            const short code = tryJoin(*room);
            if (code == ErrorCode::GameClosed) fail(code, "Game closed");
            if (code == ErrorCode::GameFull) fail(code, "Game full");
            if (code == ErrorCode::JoinFailedFoundActiveJoiner) fail(code, "A user with this id is already in the game");
            return;
        }
        default: {
            for (json& room : world["rooms"]) {
                if (room["version"] != version || room["region"] != region) continue;
                if (!room["opt"]["visible"].get<bool>() || !room["opt"]["open"].get<bool>() || Full(room)) continue;
                if (!MatchesFilter(room, expected, expectedMaxPlayers)) continue;
                if (tryJoin(room) == ErrorCode::Ok) return;
            }
            if (kind == kJoinRandomOrCreate) create(name);
            else fail(ErrorCode::NoRandomMatchFound, "No match found");
            return;
        }
        }
    });
    if (!decided)
        client.Post(0, [&client, failKind] {
            client.DeliverJoinFailed(failKind, ErrorCode::InternalServerError, "The service cannot be reached");
        });
}

void RedisMultiplayerService::LeaveRoom(MultiplayerClient& client) {
    const long long sid = SessionOf(client);
    Decide([&](json& world, Outbox& out) {
        auto it = world["sessions"].find(Key(sid));
        if (it == world["sessions"].end() || it->value("room", 0LL) == 0) return;
        RedisRoomRules::RemoveMember(world, sid, out);
        out.To(world, sid, {{"k", "left"}});
    });
}

namespace {
// The session's room, or null outside one.
json* RoomOf(json& world, long long sid, int* actor) {
    auto it = world["sessions"].find(Key(sid));
    if (it == world["sessions"].end()) return nullptr;
    const long long roomId = it->value("room", 0LL);
    if (roomId == 0) return nullptr;
    if (actor) *actor = it->value("actor", 0);
    return FindRoom(world, roomId);
}
} // namespace

bool RedisMultiplayerService::SetRoomProperties(MultiplayerClient& client, const NetProperties& changes) {
    if (!Authorized(client)) return false;
    const long long sid = SessionOf(client);
    bool ok = false;
    Decide([&](json& world, Outbox& out) {
        int sender = 0;
        json* room = RoomOf(world, sid, &sender);
        ok = room != nullptr;
        if (!room || changes.empty()) return;
        const bool wasListed = Listed(*room);
        RoomOptions options = OptionsOf(*room);
        MergeProperties(options.CustomRoomProperties, changes);
        (*room)["opt"] = Wire::ToJson(options);
        out.ToMembers(world, *room, 0,
                      {{"k", "roomProps"}, {"changes", Wire::ToJson(changes)}, {"sender", sender}});
        const auto& listed = options.CustomRoomPropertiesForLobby;
        const bool touchesLobby = std::any_of(changes.begin(), changes.end(), [&](const auto& kv) {
            return std::find(listed.begin(), listed.end(), kv.first) != listed.end();
        });
        if (touchesLobby) RedisRoomRules::AnnounceListing(world, *room, wasListed, out);
    });
    return ok;
}

bool RedisMultiplayerService::SetRoomFlags(MultiplayerClient& client, int open, int visible) {
    if (!Authorized(client)) return false;
    const long long sid = SessionOf(client);
    bool ok = false;
    Decide([&](json& world, Outbox& out) {
        json* room = RoomOf(world, sid, nullptr);
        ok = room != nullptr;
        if (!room) return;
        const bool wasListed = Listed(*room);
        if (open >= 0) (*room)["opt"]["open"] = open != 0;
        if (visible >= 0) (*room)["opt"]["visible"] = visible != 0;
        out.ToMembers(world, *room, 0, {{"k", "flags"}, {"open", (*room)["opt"]["open"]}, {"visible", (*room)["opt"]["visible"]}});
        RedisRoomRules::AnnounceListing(world, *room, wasListed, out);
    });
    return ok;
}

bool RedisMultiplayerService::SetPlayerProperties(MultiplayerClient& client, int actorNumber,
                                                  const NetProperties& changes) {
    if (!Authorized(client)) return false;
    const long long sid = SessionOf(client);
    bool ok = false;
    Decide([&](json& world, Outbox& out) {
        ok = false;
        int own = 0;
        json* room = RoomOf(world, sid, &own);
        // A member sets only its own properties.
        if (!room || actorNumber != own) return;
        json* member = FindMember(*room, actorNumber);
        if (!member) return;
        NetProperties props = PlayerOf(*member).CustomProperties;
        MergeProperties(props, changes);
        (*member)["player"]["props"] = Wire::ToJson(props);
        out.ToMembers(world, *room, 0, {{"k", "playerProps"}, {"actor", actorNumber}, {"changes", Wire::ToJson(changes)}});
        ok = true;
    });
    return ok;
}

bool RedisMultiplayerService::Rpc(MultiplayerClient& client, int viewId, const std::string& method, CallTarget target,
                                  NetArgs args) {
    if (!Authorized(client)) return false;
    const long long sid = SessionOf(client);
    bool ok = false;
    Decide([&](json& world, Outbox& out) {
        int actor = 0;
        json* room = RoomOf(world, sid, &actor);
        ok = room != nullptr;
        if (!room) return;
        RemoteCall call;
        call.ViewId = viewId;
        call.MethodName = method;
        call.Args = args;
        if (json* self = FindMember(*room, actor)) call.Sender = PlayerOf(*self);
        call.Sender.CustomProperties.clear();  // identity only
        call.Buffered = target == CallTarget::AllBuffered || target == CallTarget::OthersBuffered;
        const json wire = Wire::ToJson(call);
        const json message = {{"k", "rpc"}, {"call", wire}};
        if (target == CallTarget::MasterClient) {
            if (json* master = FindMember(*room, (*room)["master"].get<int>())) {
                json m = message;
                m["room"] = (*room)["id"];
                out.To(world, (*master)["sid"].get<long long>(), m);
            }
            return;
        }
        const bool others = target == CallTarget::Others || target == CallTarget::OthersBuffered;
        out.ToMembers(world, *room, others ? actor : 0, message);
        if (call.Buffered)
            (*room)["cache"].push_back({{"rpc", true}, {"actor", actor}, {"call", wire}, {"others", others}});
    });
    return ok;
}

bool RedisMultiplayerService::RemoveBufferedRpcs(MultiplayerClient& client, int actorNumber) {
    if (!Authorized(client)) return false;
    const long long sid = SessionOf(client);
    bool ok = false;
    Decide([&](json& world, Outbox&) {
        int actor = 0;
        json* room = RoomOf(world, sid, &actor);
        ok = false;
        if (!room) return;
        if (actorNumber != actor && (*room)["master"].get<int>() != actor) return;
        json cache = json::array();
        for (json& e : (*room)["cache"])
            if (!(e["rpc"].get<bool>() && e["actor"].get<int>() == actorNumber)) cache.push_back(std::move(e));
        (*room)["cache"] = std::move(cache);
        ok = true;
    });
    return ok;
}

int RedisMultiplayerService::Instantiate(MultiplayerClient& client, const std::string& templateName,
                                         Engine::Vector3 position, Engine::Quaternion rotation, int group, NetArgs data,
                                         bool roomObject) {
    if (!Authorized(client)) return 0;
    const long long sid = SessionOf(client);
    int viewId = 0;
    Decide([&](json& world, Outbox& out) {
        viewId = 0;
        int actor = 0;
        json* room = RoomOf(world, sid, &actor);
        if (!room) return;
        if (roomObject && (*room)["master"].get<int>() != actor) return;
        NetworkObjectInfo object;
        object.ViewId = (*room)["nextView"].get<int>();
        (*room)["nextView"] = object.ViewId + 1;
        object.TemplateName = templateName;
        object.OwnerActor = roomObject ? 0 : actor;
        object.CreatorActor = actor;
        object.Position = position;
        object.Rotation = rotation;
        object.Group = group;
        object.InstantiationData = data;
        const json wire = Wire::ToJson(object);
        (*room)["objects"][Key(object.ViewId)] = wire;
        // A room object belongs to no one, so no leave may clean it up.
        (*room)["cache"].push_back({{"rpc", false}, {"actor", roomObject ? 0 : actor}, {"object", wire}});
        out.ToMembers(world, *room, 0, {{"k", "spawn"}, {"object", wire}});
        viewId = object.ViewId;
    });
    return viewId;
}

bool RedisMultiplayerService::Destroy(MultiplayerClient& client, int viewId) {
    if (!Authorized(client)) return false;
    const long long sid = SessionOf(client);
    bool ok = false;
    Decide([&](json& world, Outbox& out) {
        ok = false;
        int actor = 0;
        json* room = RoomOf(world, sid, &actor);
        if (!room) return;
        auto it = (*room)["objects"].find(Key(viewId));
        if (it == (*room)["objects"].end()) return;
        const int owner = (*it)["owner"].get<int>();
        const bool ownerGone = owner != 0 && !FindMember(*room, owner);
        const int master = (*room)["master"].get<int>();
        if (!(owner == actor || (master == actor && (owner == 0 || ownerGone)))) return;
        RedisRoomRules::DestroyObject(world, *room, viewId, out);
        ok = true;
    });
    return ok;
}

bool RedisMultiplayerService::SendObjectState(MultiplayerClient& client, int viewId, NetArgs state) {
    if (!Authorized(client)) return false;
    const long long sid = SessionOf(client);
    bool ok = false;
    Decide([&](json& world, Outbox& out) {
        ok = false;
        int actor = 0;
        json* room = RoomOf(world, sid, &actor);
        if (!room) return;
        auto it = (*room)["objects"].find(Key(viewId));
        if (it == (*room)["objects"].end()) return;
        const int owner = (*it)["owner"].get<int>();
        const int controller = owner == 0 ? (*room)["master"].get<int>() : owner;
        if (controller != actor) return;
        out.ToMembers(world, *room, actor, {{"k", "state"}, {"view", viewId}, {"actor", actor}, {"state", Wire::ToJson(state)}});
        ok = true;
    });
    return ok;
}

void RedisMultiplayerService::FindFriends(MultiplayerClient& client, const std::vector<std::string>& userIds) {
    if (!Authorized(client)) return;
    const long long sid = SessionOf(client);
    Decide([&](json& world, Outbox& out) {
        json list = json::array();
        for (const std::string& id : userIds) {
            json info = {{"uid", id}, {"online", false}, {"inRoom", false}, {"room", ""}};
            for (const auto& [key, s] : world["sessions"].items()) {
                if (s.value("chat", false) || !s.value("connected", false) || id.empty() || s.value("uid", "") != id)
                    continue;
                info["online"] = true;
                if (const long long roomId = s.value("room", 0LL); roomId != 0) {
                    if (json* room = FindRoom(world, roomId)) {
                        info["inRoom"] = true;
                        info["room"] = (*room)["name"];
                    }
                }
            }
            list.push_back(info);
        }
        out.To(world, sid, {{"k", "friends"}, {"list", list}});
    });
}

void RedisMultiplayerService::SetSpeaking(MultiplayerClient& client, bool speaking) {
    if (!Authorized(client)) return;
    const long long sid = SessionOf(client);
    Decide([&](json& world, Outbox& out) {
        int actor = 0;
        json* room = RoomOf(world, sid, &actor);
        if (!room) return;
        json* member = FindMember(*room, actor);
        if (!member || (*member)["speaking"].get<bool>() == speaking) return;
        (*member)["speaking"] = speaking;
        out.ToMembers(world, *room, 0, {{"k", "speaking"}, {"actor", actor}, {"on", speaking}});
    });
}

// --- chat ---------------------------------------------------------------------------------

void RedisMultiplayerService::ChatRegister(ChatClient& client) {
    if (SessionOf(client) != 0) return;
    long long sid = 0;
    try {
        sid = NewId("session");
    } catch (const RedisError& e) {
        connection_.reset();
        Engine::Debug::LogWarning(std::string("[Chat] ") + e.what());
        return;
    }
    chats_[sid] = &client;
    const std::string user = client.userId_;
    Decide([&](json& world, Outbox&) {
        world["sessions"][Key(sid)] = {{"proc", process_}, {"chat", true}, {"user", user}};
    });
}

void RedisMultiplayerService::ChatUnregister(ChatClient& client) {
    const long long sid = SessionOf(client);
    if (sid == 0) return;
    chats_.erase(sid);
    Decide([&](json& world, Outbox& out) { RedisRoomRules::DropSession(world, sid, out); });
}

void RedisMultiplayerService::ChatSubscribe(ChatClient& client, const std::vector<std::string>& channels,
                                            int lastMessageId, int historyLength) {
    const long long sid = SessionOf(client);
    const std::string user = client.userId_;
    Decide([&](json& world, Outbox& out) {
        std::vector<bool> results;
        for (const std::string& name : channels) {
            json& channel = world["chat"][name];
            if (!channel.contains("subs")) channel = {{"history", json::array()}, {"next", 1}, {"subs", json::array()}};
            bool already = false;
            for (const json& id : channel["subs"]) already = already || id.get<long long>() == sid;
            if (!already) {
                for (const json& id : channel["subs"])
                    out.To(world, id.get<long long>(), {{"k", "chatUserJoined"}, {"channel", name}, {"user", user}});
                channel["subs"].push_back(sid);
            }
            results.push_back(true);
        }
        out.To(world, sid, {{"k", "chatJoined"}, {"channels", channels}, {"results", results}});
        for (const std::string& name : channels) {
            const json& channel = world["chat"][name];
            std::vector<std::string> senders;
            std::vector<std::string> messages;
            for (const json& line : channel["history"]) {
                if (line["id"].get<int>() <= lastMessageId) continue;
                senders.push_back(line["sender"].get<std::string>());
                messages.push_back(line["message"].get<std::string>());
            }
            if (historyLength >= 0 && static_cast<int>(senders.size()) > historyLength) {
                const auto drop = static_cast<std::ptrdiff_t>(senders.size()) - historyLength;
                senders.erase(senders.begin(), senders.begin() + drop);
                messages.erase(messages.begin(), messages.begin() + drop);
            }
            if (senders.empty()) continue;
            out.To(world, sid, {{"k", "chatMessages"}, {"channel", name}, {"senders", senders}, {"messages", messages}});
        }
    });
}

void RedisMultiplayerService::ChatUnsubscribe(ChatClient& client, const std::vector<std::string>& channels) {
    const long long sid = SessionOf(client);
    Decide([&](json& world, Outbox& out) {
        RedisRoomRules::RemoveChat(world, sid, channels, out);
        out.To(world, sid, {{"k", "chatLeft"}, {"channels", channels}});
    });
}

void RedisMultiplayerService::ChatPublish(ChatClient& client, const std::string& channelName, const std::string& message) {
    const std::string user = client.userId_;
    Decide([&](json& world, Outbox& out) {
        json& channel = world["chat"][channelName];
        if (!channel.contains("subs")) channel = {{"history", json::array()}, {"next", 1}, {"subs", json::array()}};
        const int id = channel["next"].get<int>();
        channel["next"] = id + 1;
        channel["history"].push_back({{"id", id}, {"sender", user}, {"message", message}});
        while (static_cast<int>(channel["history"].size()) > ChatHistoryLimit) channel["history"].erase(0);
        for (const json& sub : channel["subs"])
            out.To(world, sub.get<long long>(),
                   {{"k", "chatMessages"}, {"channel", channelName}, {"senders", json::array({user})},
                    {"messages", json::array({message})}});
    });
}

} // namespace Platform
