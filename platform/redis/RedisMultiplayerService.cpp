/*
 * Keeps multiplayer rooms, lobbies, sessions and chat channels as separate JSON records in Redis,
 * so that several processes can serve the players of one world. A public call runs its rule as a
 * function inside Decide: RedisState loads and watches the records asked for, RedisRoomRules
 * changes them, and the Outbox gathers messages by session. Decide then stores the changed records
 * and pushes the messages to the inboxes of the receiving processes in one transaction, running
 * the function again from fresh records when another process got in between. Poll empties this
 * process's inbox and Dispatch turns each message into a posted callback on the client it names. A
 * heartbeat thread on a connection of its own renews this process's alive key, and every decision
 * first removes the sessions of processes whose key ran out.
 */
#include "platform/redis/RedisMultiplayerService.h"

#include <algorithm>
#include <set>

#include "engine/format/JsonWriter.h"
#include "engine/log/Debug.h"
#include "platform/backend/IdToken.h"
#include "platform/multiplayer/ChatClient.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/redis/MultiplayerWire.h"

namespace Platform {

using nlohmann::json;

namespace {

// The kinds Matchmake accepts from its caller as a plain int. The two random kinds share the
// default branch of its switch, and the kind also decides which failure number goes back to the
// client, so a new value needs a place in both.
constexpr int kCreate = 0;
constexpr int kJoin = 1;
constexpr int kJoinOrCreate = 2;
constexpr int kJoinRandom = 3;
constexpr int kJoinRandomOrCreate = 4;
// Bound on the optimistic retries of one decision, and of the move of the old state. Each attempt
// reads its records anew; when the last one also meets a conflict, Decide warns and returns false
// with nothing stored.
constexpr int MaxDecideAttempts = 200;
// Lines kept per channel: publishing the 101st drops the oldest. Line ids go on counting, so
// trimming does not renumber the lines that stay.
constexpr int ChatHistoryLimit = 100;

// The decimal text of an id, used alike in key names, set members and the keys of a room's
// "objects". IsIdText followed by stoll reads it back.
std::string Key(long long id) { return std::to_string(id); }

// Records are checked when they are read (RedisState), so these readers of checked records
// only fall back for form's sake.
RoomOptions OptionsOf(const json& room) {
    std::string why;
    return Wire::ReadOptions(room["opt"], why).value_or(RoomOptions{});
}

Player PlayerOf(const json& member) {
    std::string why;
    return Wire::ReadPlayer(member["player"], why).value_or(Player{});
}

// Points into the room's "members" array, so the result holds only until that array is changed or
// replaced. A number that no member has gives null, as with master 0 of a room that has no master
// yet.
json* FindMember(json& room, int actor) {
    for (json& m : room["members"])
        if (m["player"]["actor"].get<int>() == actor) return &m;
    return nullptr;
}

// An empty room counts as unlisted whatever its visible flag says. This is how the leave of the
// last member turns into a removal notice for the lobby: listed before the leave, not listed after
// it.
bool Listed(const json& room) { return room["opt"]["visible"].get<bool>() && !room["members"].empty(); }

bool Full(const json& room) {
    // A maximum of 0 or less means no limit. With a maximum of 4, three members leave room for one
    // more and four fill it.
    const int max = room["opt"]["max"].get<int>();
    return max > 0 && static_cast<int>(room["members"].size()) >= max;
}

// What a lobby sees of a room. Custom properties are copied only when the options name them for
// the lobby and the room really has them, so a name without a value is left out rather than sent
// empty.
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
    // The same message form serves for showing and hiding: a room that is hidden or empty goes out
    // with this flag set, and the lobby drops it from its list.
    info.RemovedFromList = !Listed(room);
    return info;
}

// The full room as a joining client receives it, players keyed by actor number. AddMember calls
// this after it has appended the new member, so the joiner finds itself among the players.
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

// A wanted property matches only when the room lists it for the lobby, has it and holds an equal
// value. A room with "map" set to the wanted value but not listed for the lobby is passed over. An
// expectedMaxPlayers of 0 leaves the size out of the comparison; any positive number must be
// equal.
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

// The entry's fields of simple types: each present of its type, or filled with its default.
// False (and `why`) for one of another type.
bool CheckFields(json& entry, std::initializer_list<std::pair<const char*, json>> fields, std::string& why) {
    for (const auto& [key, fallback] : fields) {
        auto it = entry.find(key);
        if (it == entry.end()) {
            entry[key] = fallback;
            continue;
        }
        // The default's own type says what is accepted. For a number default, both a plain int and
        // a wide id pass, so callers test again those fields they read as int. The check stops at
        // the first mismatch, with the defaults filled in before it left in the entry.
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

// Checks a session and completes it: the process is the one field that must be there, every other
// one gets a default. PutSession leans on this to build a whole entry from the process alone, and
// the rules later read these fields without testing them.
bool CheckSession(json& s, std::string& why) {
    // The comma form used in these checks stores the reason first and then returns false, so a
    // caller that gets false also has the text for its warning.
    if (!s.is_object()) return why = "not an object", false;
    if (!s.contains("proc") || !Wire::IsId(s["proc"])) return why = "no process", false;
    // CheckFields runs first in the condition, so "room" and "actor" exist when they are tested.
    // Its number test also lets wide ids through, which would be wrong for the actor, read later
    // as int.
    if (!CheckFields(s, {{"chat", false}, {"user", ""}, {"lobby", false}, {"room", 0}, {"actor", 0},
                         {"connected", false}, {"uid", ""}, {"verified", false}, {"token", ""}, {"version", ""},
                         {"region", ""}, {"channels", json::array()}},
                     why) ||
        !Wire::IsId(s["room"]) || !Wire::IsInt(s["actor"]))
        return false;
    for (const json& c : s["channels"])
        if (!c.is_string()) return why = "a channel that is not a name", false;
    return true;
}

// Checks everything the rules read from a room without asking again, and fills in what is absent.
// A new field that a rule reads directly has to be added here too, or a room stored without it
// makes the decision fail with a json exception.
bool CheckRoom(json& room, std::string& why) {
    if (!room.is_object()) return why = "not an object", false;
    if (!room.contains("id") || !Wire::IsId(room["id"])) return why = "no id", false;
    for (const char* key : {"name", "version", "region"})
        if (!room.contains(key) || !room[key].is_string()) return why = std::string("no \"") + key + "\"", false;
    if (!room.contains("opt") || !Wire::ReadOptions(room["opt"], why)) return why = "options: " + why, false;
    // Options read back as written, so later readers of this room see no missing field.
    room["opt"] = Wire::ToJson(*Wire::ReadOptions(room["opt"], why));
    // The numbers named again after the call are read as int, so the wider id form that
    // CheckFields accepts is refused for them. "by" names the process that made the room and
    // appears in warnings about a damaged one.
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
        // The "rpc" flag decides which payload the entry must carry: a call when true, an object
        // when false. DestroyObject and AddMember choose by the same flag and read the payload
        // directly.
        const bool ok = e["rpc"].get<bool>() ? e.contains("call") && Wire::ReadCall(e["call"], why)
                                             : e.contains("object") && Wire::ReadObject(e["object"], why);
        if (!ok) return why = "a buffered entry: " + why, false;
    }
    for (auto& [key, object] : room["objects"].items())
        if (!Wire::ReadObject(object, why)) return why = "object " + key + ": " + why, false;
    return true;
}

// Checks a channel and fills in an empty history, the next line id and the subscriber list.
// Subscribers must be session ids because messages are addressed to them directly.
bool CheckChannel(json& channel, std::string& why) {
    if (!channel.is_object()) return why = "not an object", false;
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

json NewChannel() { return {{"history", json::array()}, {"next", 1}, {"subs", json::array()}}; }

// Accepts the text of a positive id. At most 18 digits pass, which always fit a signed 64-bit
// number (its maximum has 19), so stoll cannot overflow here. Empty text, signs, letters and "0"
// are refused; 0 stands for "none" throughout the service.
bool IsIdText(const std::string& text) {
    return !text.empty() && text.size() < 19 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) && std::stoll(text) > 0;
}

// Where the service keeps each record. A room list and a name are per app version and region.
struct StateKeys {
    // Prefix of every key below, so that services with different namespaces on one server keep
    // apart.
    std::string ns;
    std::string Session(long long sid) const { return ns + ":mp:session:" + Key(sid); }
    std::string Room(long long id) const { return ns + ":mp:room:" + Key(id); }
    // A JSON array keeps the two parts apart whatever characters they hold. Joined by a colon,
    // version "a:b" with region "c" would give the same text as version "a" with region "b:c"; as
    // arrays the two differ.
    static std::string Scope(const std::string& version, const std::string& region) {
        return json::array({version, region}).dump();
    }
    std::string RoomList(const std::string& version, const std::string& region) const {
        return ns + ":mp:rooms:" + Scope(version, region);
    }
    std::string RoomName(const std::string& version, const std::string& region, const std::string& name) const {
        return ns + ":mp:roomname:" + json::array({version, region, name}).dump();
    }
    std::string Lobby(const std::string& version, const std::string& region) const {
        return ns + ":mp:lobby:" + Scope(version, region);
    }
    // Named by the channel alone, unlike rooms and lobbies: players of different app versions and
    // regions meet in the same chat channel.
    std::string Channel(const std::string& name) const { return ns + ":mp:chat:" + name; }
    std::string Processes() const { return ns + ":mp:procs"; }
    std::string SessionsOf(long long proc) const { return ns + ":mp:procsessions:" + Key(proc); }
    std::string ProcessOf() const { return ns + ":mp:proc"; }  // a hash: session -> its process
    std::string Generated() const { return ns + ":mp:generated"; }
};

} // namespace

// What one decision sends: messages for the inboxes of the processes of their sessions. The
// process of a session never changes, so it is looked up when the decision is stored.
struct RedisMultiplayerService::Outbox {
    long long from = 0;  // the deciding process, named in every message
    std::vector<std::pair<long long, json>> messages;  // by session, in order
    std::set<long long> gone;                          // sessions this decision took out
    std::map<long long, long long> knownProcess;       // sessions read or made by this decision

    void To(long long session, json message) {
        // Messages queued before the session was taken out stay queued; later ones are dropped.
        // Eviction relies on this order: it queues the "disconnected" message first and drops the
        // session after it.
        if (gone.count(session)) return;
        message["to"] = session;
        message["from"] = from;
        messages.emplace_back(session, std::move(message));
    }
    // Sends to the members the room has at this moment, so a caller chooses who hears by calling
    // before or after it changes the list. Actor numbers begin at 1, so an exceptActor of 0 leaves
    // nobody out. The room's id is added here for the receiver to tell which room the event
    // belongs to.
    void ToMembers(const json& room, int exceptActor, const json& message) {
        json m = message;
        m["room"] = room["id"];
        for (const json& member : room["members"]) {
            if (member["player"]["actor"].get<int>() == exceptActor) continue;
            To(member["sid"].get<long long>(), m);
        }
    }
};

// --- the state, one record at a time ------------------------------------------------------

// What one decision reads and writes of the service's state: each session, room and chat channel
// is a key of its own, read (and watched) when the decision first asks for it, so a decision
// conflicts only with those that touch the same records. Every record is checked as it is read;
// a damaged one is dropped with one warning (and deleted, so no other process meets it again).
class RedisState {
public:
    using Outbox = RedisMultiplayerService::Outbox;
    using WarnFn = std::function<void(const std::string& sender, const std::string& kind, const std::string& what,
                                      const std::string& why)>;

    // Made anew for each attempt of a decision. The keys, the token key and the outbox are held by
    // reference and must outlive it. Watches belong to a connection, so the transaction that ends
    // the decision has to go out on this same connection.
    RedisState(RedisConnection& c, const StateKeys& keys, const std::string& tokenKey, long long process, Outbox& out,
               WarnFn warn)
        : c_(c), keys_(keys), tokenKey_(tokenKey), process_(process), out_(out), warn_(std::move(warn)) {}

    // The session's record, or null when it is absent or damaged. It is checked on the first
    // request only, so a bad one is warned about once per attempt. The damaged record is marked
    // absent and dirty, which makes AddWrites delete it, and its index entries are removed along
    // with it. The pointer stays valid while other records load.
    json* Session(long long sid) {
        Record& r = Load(keys_.Session(sid));
        if (!r.checked) {
            r.checked = true;
            std::string why;
            if (r.exists && !(CheckSession(r.value, why) && TrustedSession(r.value, why))) {
                const json& s = r.value;
                const std::string sender = s.is_object() && s.contains("proc") && Wire::IsId(s["proc"])
                                               ? "process " + Key(s["proc"].get<long long>())
                                               : "an unknown sender";
                warn_(sender, "session", " " + Key(sid), why);
                // Without a readable process there is no way to tell which process set holds the
                // session, so then only the entry in the hash is removed.
                const long long proc = s.is_object() && s.contains("proc") && Wire::IsId(s["proc"]) ? s["proc"].get<long long>() : 0;
                r.exists = false;
                r.dirty = true;
                ops_.push_back({"HDEL", keys_.ProcessOf(), Key(sid)});
                if (proc != 0) ops_.push_back({"SREM", keys_.SessionsOf(proc), Key(sid)});
            }
            // Remembered so that Decide need not ask the server which inbox a message to this
            // session goes to.
            if (r.exists) out_.knownProcess[sid] = r.value["proc"].get<long long>();
        }
        return r.exists ? &r.value : nullptr;
    }

    // The session's entry, made afresh for this process when there is none.
    json& PutSession(long long sid) {
        // An entry that is already there is returned as it is, its process included. Only a
        // missing or dropped one is built below.
        if (json* s = Session(sid)) return *s;
        Record& r = records_[keys_.Session(sid)];
        r.value = {{"proc", process_}};
        std::string why;
        // Called for what it fills in: the entry holds only its process here, and the check adds
        // the default of every other field.
        CheckSession(r.value, why);
        r.exists = r.dirty = true;
        out_.knownProcess[sid] = process_;
        // Lets messages reach the session again if this same decision had taken it out before.
        out_.gone.erase(sid);
        // Three indexes are kept with the record: the hash finds the inbox for a message, the
        // process's set finds the sessions to evict when it goes silent, and the set of processes
        // says whose heartbeat to check.
        ops_.push_back({"HSET", keys_.ProcessOf(), Key(sid), Key(process_)});
        ops_.push_back({"SADD", keys_.SessionsOf(process_), Key(sid)});
        ops_.push_back({"SADD", keys_.Processes(), Key(process_)});
        return r.value;
    }

    void EraseSession(long long sid) {
        json* s = Session(sid);
        if (!s) return;
        // Comes before the record is marked gone, because the key of the lobby set is worked out
        // from the version and region in the session. Left out, the lobby set would keep the id of
        // a session that no longer exists.
        SetLobby(sid, *s, false);
        const long long proc = (*s)["proc"].get<long long>();
        Record& r = records_[keys_.Session(sid)];
        r.exists = false;
        r.dirty = true;
        out_.gone.insert(sid);
        ops_.push_back({"HDEL", keys_.ProcessOf(), Key(sid)});
        ops_.push_back({"SREM", keys_.SessionsOf(proc), Key(sid)});
    }

    // Marks a loaded record as changed; a change to the JSON that is not followed or preceded by a
    // touch is not stored. The record must have been loaded or made first: touching an unknown key
    // creates an empty record, and an absent dirty record is written as a delete.
    void Touch(long long sid) { records_[keys_.Session(sid)].dirty = true; }
    void TouchRoom(const json& room) { records_[keys_.Room(room["id"].get<long long>())].dirty = true; }
    void TouchChannel(const std::string& name) { records_[keys_.Channel(name)].dirty = true; }

    // The room, or null when it is absent or damaged. The check of a damaged room reaches further
    // than this record: it also takes the members' sessions out of the room and queues their
    // "left" messages.
    json* Room(long long id) {
        Record& r = Load(keys_.Room(id));
        CheckRoomRecord(id, r);
        return r.exists ? &r.value : nullptr;
    }

    json* RoomNamed(const std::string& version, const std::string& region, const std::string& name) {
        // The value is the room's id as plain text, hence loaded without JSON parsing. The key is
        // watched even when absent, so if another process claims the name before this decision is
        // stored, the decision is run again.
        Record& n = Load(keys_.RoomName(version, region, name), false);
        if (!n.exists || !n.value.is_string() || !IsIdText(n.value.get<std::string>())) return nullptr;
        json* room = Room(std::stoll(n.value.get<std::string>()));
        // The name key only points at a room. If the room is gone or does not carry this name,
        // version and region, the name counts as free, and AddRoom overwrites the pointer when the
        // name is used again.
        if (!room || (*room)["name"] != name || (*room)["version"] != version || (*room)["region"] != region) return nullptr;
        return room;
    }

    // The rooms of an app version and region, in the order they were made.
    std::vector<json*> RoomsOf(const std::string& version, const std::string& region) {
        const std::string list = keys_.RoomList(version, region);
        // The list is watched before it is read, so a room made or removed by another process in
        // between fails the transaction instead of being missed.
        const std::vector<RedisReply> replies = c_.Pipeline({{"WATCH", list}, {"ZRANGE", list, "0", "-1"}});
        std::vector<long long> ids;
        for (const RedisReply& e : replies.back().Elements)
            if (IsIdText(e.Text)) ids.push_back(std::stoll(e.Text));
        // One round trip for all of them.
        std::vector<std::vector<std::string>> loads;
        std::vector<long long> missing;
        for (long long id : ids) {
            // Records already held may carry changes of this decision; reading them again would
            // overwrite those.
            if (records_.count(keys_.Room(id))) continue;
            missing.push_back(id);
            loads.push_back({"WATCH", keys_.Room(id)});
        }
        if (!missing.empty()) {
            std::vector<std::string> get{"MGET"};
            for (long long id : missing) get.push_back(keys_.Room(id));
            // The read goes after all the watches in the same pipeline. A change that lands
            // between a watch and the read, or after the read, is then noticed when the
            // transaction runs.
            loads.push_back(std::move(get));
            const std::vector<RedisReply> got = c_.Pipeline(loads);
            // The reply lists the values in the order the keys were asked for, so index i belongs
            // to missing[i]. A room without a value is stored as absent and handled in the loop
            // below.
            for (std::size_t i = 0; i < missing.size(); ++i) Store(keys_.Room(missing[i]), got.back().Elements[i], true);
        }
        std::vector<json*> rooms;
        for (long long id : ids) {
            json* room = Room(id);
            if (!room) {
                ops_.push_back({"ZREM", list, Key(id)});  // a room gone without its listing
                continue;
            }
            if ((*room)["version"] == version && (*room)["region"] == region) rooms.push_back(room);
        }
        return rooms;
    }

    // Expects the complete room record and returns it as stored in this state. It is marked as
    // checked, since it was built here rather than read. The id is fresh from a counter, so there
    // is no older record to load under that key.
    json& AddRoom(json room) {
        const long long id = room["id"].get<long long>();
        // Copied before the move below, which leaves the parameter without its fields.
        const std::string version = room["version"], region = room["region"], name = room["name"];
        Record& r = records_[keys_.Room(id)];
        r.value = std::move(room);
        r.exists = r.dirty = r.checked = true;
        // The id is also the score. Ids come from a counter that only goes up, so the sorted set
        // gives the rooms back in the order they were made.
        ops_.push_back({"ZADD", keys_.RoomList(version, region), Key(id), Key(id)});
        ops_.push_back({"SET", keys_.RoomName(version, region, name), Key(id)});
        return r.value;
    }

    // Removes the listing, the name and the record. The JSON value itself is left in memory, so a
    // reference the caller holds to the room can still be read after this call.
    void EraseRoom(const json& room) {
        const long long id = room["id"].get<long long>();
        const std::string version = room["version"], region = room["region"], name = room["name"];
        ops_.push_back({"ZREM", keys_.RoomList(version, region), Key(id)});
        ops_.push_back({"DEL", keys_.RoomName(version, region, name)});
        Record& r = records_[keys_.Room(id)];
        r.exists = false;
        r.dirty = true;
    }

    // The generated name's number, taken.
    int NextGenerated() {
        // The counter is watched by the load, so two processes cannot both store the same number.
        // A stored 7 gives 8 here, the room becomes "Room 8" and 8 is stored; no counter gives 1.
        // The new value is only queued and the loaded one stays, so a decision takes one number at
        // most.
        Record& g = Load(keys_.Generated(), false);
        const int n = (g.exists && g.value.is_string() && IsIdText(g.value.get<std::string>()) ? std::stoi(g.value.get<std::string>()) : 0) + 1;
        ops_.push_back({"SET", keys_.Generated(), std::to_string(n)});
        return n;
    }

    // The channel, or null when it is absent or damaged. A damaged one is deleted with its history
    // and subscribers, unless PutChannel starts it afresh in the same decision.
    json* Channel(const std::string& name) {
        Record& r = Load(keys_.Channel(name));
        if (!r.checked) {
            r.checked = true;
            std::string why;
            if (r.exists && !CheckChannel(r.value, why)) {
                warn_("an unknown sender", "channel", " \"" + name.substr(0, 40) + "\"", why);
                r.exists = false;
                r.dirty = true;
            }
        }
        return r.exists ? &r.value : nullptr;
    }

    json& PutChannel(const std::string& name) {
        if (json* c = Channel(name)) return *c;
        Record& r = records_[keys_.Channel(name)];
        r.value = NewChannel();
        r.exists = r.dirty = true;
        return r.value;
    }

    // The sessions in the lobby of an app version and region.
    std::vector<long long> Lobby(const std::string& version, const std::string& region) {
        // Returns a copy, so a caller may move sessions in or out of the lobby while it walks the
        // result.
        std::set<long long>& members = LoadedLobby(version, region);
        return {members.begin(), members.end()};
    }

    // Changes the flag in the session and the lobby's set together. The session is marked as
    // changed in every case, even when the flag stays the same, and callers count on that for the
    // other fields they set after this call.
    void SetLobby(long long sid, json& s, bool on) {
        const bool was = s["lobby"].get<bool>();
        s["lobby"] = on;
        Touch(sid);
        if (was == on) return;
        // The set is chosen by the version and region the session holds now. A caller that changes
        // them must take the session out of the lobby first, as Connect does, or the id stays
        // behind in the old lobby's set.
        const std::string version = s["version"], region = s["region"];
        const std::string key = keys_.Lobby(version, region);
        ops_.push_back({on ? "SADD" : "SREM", key, Key(sid)});
        // A set loaded earlier in this decision is brought in line with the queued command, so
        // later announcements reach the right sessions.
        if (auto it = lobbies_.find(key); it != lobbies_.end()) {
            if (on) it->second.insert(sid);
            else it->second.erase(sid);
        }
    }

    // Every session of the deployment (a query over them all: not watched).
    std::vector<json*> AllSessions() {
        // The sets of processes and sessions are read without a watch, so a session that appears
        // meanwhile does not force a retry. The session records themselves go through Session and
        // are watched like any other.
        std::vector<json*> all;
        for (long long proc : Processes())
            for (const RedisReply& e : c_.Command({"SMEMBERS", keys_.SessionsOf(proc)}).Elements)
                if (IsIdText(e.Text))
                    if (json* s = Session(std::stoll(e.Text))) all.push_back(s);
        return all;
    }

    // The processes that have sessions, and a process's sessions.
    std::vector<long long> Processes() {
        std::vector<long long> procs;
        for (const RedisReply& e : c_.Command({"SMEMBERS", keys_.Processes()}).Elements)
            if (IsIdText(e.Text)) procs.push_back(std::stoll(e.Text));
        return procs;
    }
    std::vector<long long> SessionsOfProcess(long long proc) {
        const std::string key = keys_.SessionsOf(proc);
        // Watched, so that a session the process registers while it is being evicted fails the
        // transaction; the next attempt then reads the set again with the new session in it.
        const std::vector<RedisReply> replies = c_.Pipeline({{"WATCH", key}, {"SMEMBERS", key}});
        std::vector<long long> sids;
        for (const RedisReply& e : replies.back().Elements) {
            if (IsIdText(e.Text)) {
                sids.push_back(std::stoll(e.Text));
                continue;
            }
            warn_("an unknown sender", "session", " " + e.Text.substr(0, 20), "a key that is not a session id");
            // A member that is no id can belong to no record, so it is taken out of the set and
            // not met again.
            ops_.push_back({"SREM", key, e.Text});
        }
        return sids;
    }
    // Drops the process's set of sessions and its place among the processes. Should the process
    // come back, PutSession enters both again with its next new session.
    void ForgetProcess(long long proc) {
        ops_.push_back({"DEL", keys_.SessionsOf(proc)});
        ops_.push_back({"SREM", keys_.Processes(), Key(proc)});
    }

    // The writes of the decision, for its MULTI, each changed record named on the service's
    // change channel ("room:3", "session:7", "chat:Lobby") as the database names its records.
    void AddWrites(std::vector<std::vector<std::string>>& commands) const {
        const std::string prefix = keys_.ns + ":mp:";
        std::vector<std::string> changed;
        // A dirty record is written whole or, if absent, deleted; records that were only read add
        // nothing. The notices come last, and all of it runs inside one MULTI, so a listener that
        // hears a notice can already read the new value.
        for (const auto& [key, r] : records_) {
            if (!r.dirty) continue;
            if (r.exists) commands.push_back({"SET", key, r.value.dump()});
            else commands.push_back({"DEL", key});
            // Cuts the prefix off: with namespace "g" the prefix is "g:mp:", five characters, and
            // "g:mp:room:3" is announced as "room:3".
            if (key != keys_.Generated()) changed.push_back(key.substr(prefix.size()));
        }
        for (const auto& op : ops_) commands.push_back(op);
        for (const std::string& name : changed) commands.push_back({"PUBLISH", prefix + "changed", name});
    }

private:
    // One key as this decision sees it. A default record stands for a key known to be absent.
    // Dirty with exists is written, dirty without exists is deleted, and checked tells that the
    // content has been through its check or was made here.
    struct Record {
        json value;
        bool exists = false;
        bool dirty = false;
        bool checked = false;
    };

    // Each key is fetched once per attempt, and later calls see the changes made to it. The watch
    // goes ahead of the read, so no change can slip in between unnoticed. Absent keys are watched
    // as well, which is what guards the making of a new record. asJson matters only on the first
    // load of a key.
    Record& Load(const std::string& key, bool asJson = true) {
        auto it = records_.find(key);
        if (it != records_.end()) return it->second;
        const std::vector<RedisReply> replies = c_.Pipeline({{"WATCH", key}, {"GET", key}});
        return Store(key, replies.back(), asJson);
    }

    Record& Store(const std::string& key, const RedisReply& reply, bool asJson) {
        Record& r = records_[key];
        // A missing key leaves the default record in the map, so asking for it again costs no
        // round trip.
        if (reply.Type != RedisReply::Kind::String) return r;
        r.exists = true;
        if (!asJson) {
            r.value = reply.Text;
            return r;
        }
        std::string why;
        // Text that cannot be parsed becomes a string that starts with a marker character followed
        // by the parser's reason. CheckRoomRecord takes the reason out for its warning; sessions
        // and channels are simply reported as not being an object.
        if (!Wire::ParseJson(reply.Text, r.value, why)) r.value = json("\x01" + why);  // fails every check below
        return r;
    }

    // Runs after CheckSession, which guarantees the fields read here. Without a token key there is
    // nothing to compare, and a session not marked as verified makes no claim, so both pass.
    // Otherwise the user named by the token must equal the stored uid.
    bool TrustedSession(const json& s, std::string& why) const {
        // A session is who its token names, not who its process wrote down.
        if (tokenKey_.empty() || !s["verified"].get<bool>() ||
            IdToken::Subject(s["token"].get<std::string>(), tokenKey_) == s["uid"].get<std::string>())
            return true;
        why = "its token does not name its user under this deployment's key";
        return false;
    }

    // Checks a loaded room once. Besides its shape, the id inside must be the one its key was
    // built from, because all changes to a room are stored under the key made from the inner id.
    void CheckRoomRecord(long long id, Record& r) {
        if (r.checked) return;
        r.checked = true;
        if (!r.exists) return;
        std::string why;
        json& room = r.value;
        if (room.is_string() && room.get<std::string>().starts_with("\x01")) why = room.get<std::string>().substr(1);
        if (why.empty() && CheckRoom(room, why) && room["id"].get<long long>() == id) return;
        if (why.empty()) why = "an id of another room";
        const std::string sender = room.is_object() && room.contains("by") && Wire::IsId(room["by"]) && room["by"].get<long long>() != 0
                                       ? "process " + Key(room["by"].get<long long>())
                                       : "an unknown sender";
        warn_(sender, "room",
              room.is_object() && room.contains("name") && room["name"].is_string()
                  ? " \"" + room["name"].get<std::string>().substr(0, 40) + "\""
                  : std::string(),
              why);
        // Absent and dirty means deleted when the decision is stored. The listing is not removed
        // here; RoomsOf drops it when it finds an id without a room.
        r.exists = false;
        r.dirty = true;
        // Its members are out of it: their sessions and clients are told they left.
        if (room.is_object() && room.contains("members") && room["members"].is_array()) {
            // The room has failed its check, so nothing about its members can be taken for granted
            // and each entry is tested again before use. Only sessions that still name this room
            // are changed, since a member may have moved on to another one.
            for (const json& m : room["members"]) {
                if (!m.is_object() || !m.contains("sid") || !Wire::IsId(m["sid"])) continue;
                const long long sid = m["sid"].get<long long>();
                json* s = Session(sid);
                if (!s || (*s)["room"].get<long long>() != id) continue;
                (*s)["room"] = 0;
                (*s)["actor"] = 0;
                Touch(sid);
                out_.To(sid, {{"k", "left"}});
            }
        }
    }

    std::set<long long>& LoadedLobby(const std::string& version, const std::string& region) {
        const std::string key = keys_.Lobby(version, region);
        auto it = lobbies_.find(key);
        if (it != lobbies_.end()) return it->second;
        // Watched, so a session that enters the lobby while a room is being announced causes a
        // retry, and the next attempt counts it among the receivers.
        const std::vector<RedisReply> replies = c_.Pipeline({{"WATCH", key}, {"SMEMBERS", key}});
        std::set<long long>& members = lobbies_[key];
        for (const RedisReply& e : replies.back().Elements)
            if (IsIdText(e.Text)) members.insert(std::stoll(e.Text));
        return members;
    }

    RedisConnection& c_;
    const StateKeys& keys_;
    const std::string& tokenKey_;
    long long process_;
    Outbox& out_;
    WarnFn warn_;
    // The rules hold pointers and references to these values while they load more records. A
    // std::map does not move its entries when others are added; a container that does would leave
    // those references dangling.
    std::map<std::string, Record> records_;
    std::map<std::string, std::set<long long>> lobbies_;
    // Index and counter commands in the order they were queued. They run after the record writes,
    // within the same transaction.
    std::vector<std::vector<std::string>> ops_;
};

// Whether the session is in a room; one whose room is gone is taken out of it.
bool InRoom(RedisState& st, long long sid, json& s) {
    // More than a question: a session that names a missing or damaged room is corrected and marked
    // for storing, so a player whose room vanished can join another one.
    const long long roomId = s.value("room", 0LL);
    if (roomId == 0) return false;
    if (st.Room(roomId)) return true;
    s["room"] = 0;
    s["actor"] = 0;
    st.Touch(sid);
    return false;
}

// --- decisions on the state ---------------------------------------------------------------

// The rules of rooms and channels, on the service's state.
class RedisRoomRules {
public:
    using Outbox = RedisMultiplayerService::Outbox;

    // The caller takes wasListed before its change and calls this after it. A room that was
    // unlisted and still is stays silent. One that just became unlisted is sent once more, marked
    // as removed, so the lobby can take it off its list.
    static void AnnounceListing(RedisState& st, const json& room, bool wasListed, Outbox& out) {
        if (!wasListed && !Listed(room)) return;
        const json info = Wire::ToJson(ListingOf(room));
        for (long long sid : st.Lobby(room["version"].get<std::string>(), room["region"].get<std::string>()))
            out.To(sid, {{"k", "list"}, {"info", info}});
    }

    // Removes the object together with every buffered entry for its view, both its spawn and the
    // calls made on it. Otherwise a player who joins later would be sent calls for a view that no
    // longer exists. All current members are told.
    static void DestroyObject(json& room, int viewId, Outbox& out) {
        room["objects"].erase(Key(viewId));
        json cache = json::array();
        for (json& e : room["cache"]) {
            const bool rpc = e["rpc"].get<bool>();
            const int view = rpc ? e["call"]["view"].get<int>() : e["object"]["view"].get<int>();
            if (view != viewId) cache.push_back(std::move(e));
        }
        room["cache"] = std::move(cache);
        out.ToMembers(room, 0, {{"k", "destroy"}, {"view", viewId}});
    }

    // Takes a session out of its room and settles what follows: its objects, the master, the lobby
    // listing and the room itself. It does not tell the leaver, whose message depends on why it
    // left, so the caller sends that. A session that is unknown or in no room is left as it is.
    static void RemoveMember(RedisState& st, long long sid, Outbox& out) {
        json* found0 = st.Session(sid);
        if (!found0) return;
        json& s = *found0;
        const long long roomId = s.value("room", 0LL);
        if (roomId == 0) return;
        // The session is cleared before the room is looked up, so it ends up outside even when the
        // room is already gone.
        s["room"] = 0;
        const int actor = s.value("actor", 0);
        s["actor"] = 0;
        st.Touch(sid);
        json* found = st.Room(roomId);
        if (!found) return;
        json& room = *found;
        st.TouchRoom(room);
        // Taken before the member goes; afterwards a room that lost its last member would look as
        // though it had never been listed.
        const bool wasListed = Listed(room);
        json members = json::array();
        for (json& m : room["members"])
            if (m["player"]["actor"].get<int>() != actor) members.push_back(std::move(m));
        room["members"] = std::move(members);

        if (room["opt"]["cleanup"].get<bool>()) {
            // The views are collected first because DestroyObject erases from the very collection
            // being walked, which would break the iterator.
            std::vector<int> gone;
            for (auto it = room["objects"].begin(); it != room["objects"].end(); ++it)
                if (it.value()["owner"].get<int>() == actor) gone.push_back(it.value()["view"].get<int>());
            for (int viewId : gone) DestroyObject(room, viewId, out);
            // What the loop above leaves are calls the player buffered on views that stay, such as
            // those of room objects. They go too, so later joiners do not receive calls from a
            // player who has left.
            json cache = json::array();
            for (json& e : room["cache"])
                if (e["actor"].get<int>() != actor) cache.push_back(std::move(e));
            room["cache"] = std::move(cache);
        }
        out.ToMembers(room, 0, {{"k", "playerLeft"}, {"actor", actor}});
        if (room["master"].get<int>() == actor) {
            // New members are appended at the end, so the first one has been in the room longest
            // and becomes master. With members 2, 5 and 7 and master 2 leaving, 5 takes over. An
            // empty room gets 0 and nobody is told.
            const int next = room["members"].empty() ? 0 : room["members"][0]["player"]["actor"].get<int>();
            room["master"] = next;
            if (next != 0) out.ToMembers(room, 0, {{"k", "master"}, {"actor", next}});
        }
        // Announced before the erase, while the room can still be described. When the last member
        // leaves, the lobby hears of the removal first and then the record goes.
        AnnounceListing(st, room, wasListed, out);
        if (room["members"].empty()) st.EraseRoom(room);
    }

    // The session must exist, since it is used without a test, and the caller must have made sure
    // it is in no room and may enter this one. The order of the messages matters: the others hear
    // of the newcomer, the newcomer gets the room, and then the buffered calls and objects.
    static void AddMember(RedisState& st, long long sid, json& room, bool created, const json& identity, Outbox& out) {
        json& s = *st.Session(sid);
        st.TouchRoom(room);
        const bool wasListed = Listed(room);
        Player player;
        // Numbers only go up within a room and are not given out again. A player who leaves as 3
        // and returns gets a new number, so events of the earlier stay cannot be taken for the new
        // one's.
        player.ActorNumber = room["nextActor"].get<int>();
        room["nextActor"] = player.ActorNumber + 1;
        player.NickName = identity["nick"].get<std::string>();
        player.UserId = s["uid"].get<std::string>();
        std::string why;
        player.CustomProperties = Wire::ReadProperties(identity["props"], why).value_or(NetProperties{});
        if (room["master"].get<int>() == 0) room["master"] = player.ActorNumber;
        const json entered = Wire::ToJson(player);
        // Sent before the member is added to the list, so the newcomer is not told about its own
        // arrival.
        out.ToMembers(room, 0, {{"k", "entered"}, {"player", entered}});
        room["members"].push_back({{"sid", sid}, {"player", entered}, {"speaking", false}});
        s["room"] = room["id"];
        s["actor"] = player.ActorNumber;
        st.SetLobby(sid, s, false);
        out.To(sid, {{"k", "joined"}, {"roomId", room["id"]}, {"view", Wire::ToJson(ViewOf(room))},
                     {"actor", player.ActorNumber}, {"created", created}});
        // Replayed in the order in which the entries were buffered, so an object is spawned before
        // the calls that were made on it afterwards.
        for (const json& e : room["cache"]) {
            if (e["rpc"].get<bool>())
                out.To(sid, {{"k", "rpc"}, {"room", room["id"]}, {"call", e["call"]}});
            else
                out.To(sid, {{"k", "spawn"}, {"room", room["id"]}, {"object", e["object"]}});
        }
        AnnounceListing(st, room, wasListed, out);
    }

    // Takes a session off the channels named in `only`, or off all its channels when that list is
    // empty, which is how DropSession uses it. Channels it did not subscribe to are ignored.
    static void RemoveChat(RedisState& st, long long sid, const std::vector<std::string>& only, Outbox& out) {
        json* found = st.Session(sid);
        if (!found) return;
        json& s = *found;
        const std::string user = s.value("user", std::string());
        json kept = json::array();
        for (const json& name : s["channels"]) {
            const std::string channelName = name.get<std::string>();
            if (!only.empty() && std::find(only.begin(), only.end(), channelName) == only.end()) {
                kept.push_back(name);
                continue;
            }
            json* channel = st.Channel(channelName);
            // The name is not kept here, so a session also forgets a channel that has gone. The
            // same holds below for one that did not have the session among its subscribers; then
            // nobody is told either.
            if (!channel) continue;
            json& subs = (*channel)["subs"];
            json rest = json::array();
            bool was = false;
            for (const json& id : subs) {
                if (id.get<long long>() == sid) was = true;
                else rest.push_back(id);
            }
            if (!was) continue;
            // The shortened list is put in place first, so the loop below tells the remaining
            // subscribers and not the one who left.
            subs = rest;
            st.TouchChannel(channelName);
            for (const json& id : subs)
                out.To(id.get<long long>(), {{"k", "chatUserLeft"}, {"channel", channelName}, {"user", user}});
        }
        s["channels"] = kept;
        st.Touch(sid);
    }

    // Takes a session out entirely: its room, its chat channels, its entry.
    static void DropSession(RedisState& st, long long sid, Outbox& out) {
        if (!st.Session(sid)) return;
        RemoveMember(st, sid, out);
        RemoveChat(st, sid, {}, out);
        // Last, because the two steps before it find the room, the actor number and the channels
        // through the session's record, and no message reaches the session once it is erased.
        st.EraseSession(sid);
    }
};

// --- the service --------------------------------------------------------------------------

RedisMultiplayerService::RedisMultiplayerService(const RedisAddress& address, RedisMultiplayerOptions options)
    : address_(address),
      options_(std::move(options)),
      worldKey_(options_.Namespace + ":mp:world"),
      connection_(std::make_unique<RedisConnection>(address)) {
    // The connection already exists at this point, as it is made in the initialiser list, and a
    // server that does not answer makes the constructor throw. The process id is taken first
    // because the alive key and the inbox are named after it.
    process_ = NewId("process");
    MoveWorldToRecords();
    const std::string aliveKey = options_.Namespace + ":mp:alive:" + Key(process_);
    // At least 100 ms, which keeps the quarter used between beats at 25 ms or more. A timeout of
    // 10000 ms gives a beat every 2500 ms, so a few late or failed beats do not let the key run
    // out.
    const int timeout = std::max(100, options_.HeartbeatTimeoutMs);
    auto first = std::make_unique<RedisConnection>(address);
    // Set before any session is registered and before the thread starts. Otherwise another process
    // could find sessions of a process without an alive key and evict them at once.
    first->Command({"SET", aliveKey, "1", "PX", std::to_string(timeout)});
    // The thread gets a connection of its own, as the main one may be between a WATCH and its
    // EXEC. The address is captured as a copy because the constructor's reference may not outlive
    // the call.
    heartbeat_ = std::thread([this, beat = std::move(first), address, aliveKey, timeout]() mutable {
        std::unique_lock lock(heartbeatMutex_);
        while (!heartbeatStop_) {
            heartbeatWake_.wait_for(lock, std::chrono::milliseconds(timeout / 4));
            if (heartbeatStop_) break;
            // The lock is let go during the network call, so StopHeartbeat can set its flag while
            // the server is slow to answer.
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
    // The thread ends first; a late beat could otherwise write the alive key again after it is
    // deleted below.
    StopHeartbeat();
    // Players still registered leave as at a disconnect.
    try {
        std::vector<long long> sessions;
        for (const auto& [sid, client] : clients_) sessions.push_back(sid);
        for (const auto& [sid, chat] : chats_) sessions.push_back(sid);
        if (!sessions.empty())
            Decide([&](RedisState& st, Outbox& out) {
                for (long long sid : sessions) RedisRoomRules::DropSession(st, sid, out);
            });
        // With the alive key gone, nobody has to wait for it to expire. If the server cannot be
        // reached here, the key runs out by itself and another process evicts the sessions.
        Connection().Command({"DEL", options_.Namespace + ":mp:alive:" + Key(process_),
                              options_.Namespace + ":mp:inbox:" + Key(process_)});
    } catch (const RedisError&) {
    }
}

void RedisMultiplayerService::MoveWorldToRecords() {
    // An earlier build kept the whole state as one value; its entries become records of their
    // own, checked as any record read from the server, and the old key is kept aside.
    const StateKeys keys{options_.Namespace};
    for (int attempt = 0; attempt < MaxDecideAttempts; ++attempt) {
        // Of several processes starting together, only one can complete the transaction, because
        // it renames the watched key. The others fail, try again, find no value under the old key
        // and return.
        Connection().Command({"WATCH", worldKey_});
        const RedisReply stored = Connection().Command({"GET", worldKey_});
        if (stored.Type != RedisReply::Kind::String) {
            Connection().Command({"UNWATCH"});
            return;
        }
        std::vector<std::vector<std::string>> commands{{"MULTI"}};
        json world;
        std::string why;
        std::size_t records = 0;
        // A state that cannot be read adds no records. The rename at the end still runs, so the
        // damaged value is set aside and not met at the next start.
        if (!Wire::ParseJson(stored.Text, world, why) || !world.is_object()) {
            Warn("state", "[Multiplayer] The service state at the server is damaged (" +
                              (why.empty() ? std::string("not an object") : why) + "); starting it over");
        } else {
            const auto bad = [&](const std::string& sender, const std::string& kind, const std::string& what, const std::string& reason) {
                Warn(sender + "/" + kind, "[Multiplayer] Dropped a damaged " + kind + " entry" + what + " from " + sender +
                                              " in the service state: " + reason);
            };
            const json sessions = world.contains("sessions") && world["sessions"].is_object() ? world["sessions"] : json::object();
            json rooms = world.contains("rooms") && world["rooms"].is_array() ? world["rooms"] : json::array();
            json chat = world.contains("chat") && world["chat"].is_object() ? world["chat"] : json::object();
            // Sessions are gathered here and written last, since the steps between still change
            // them: channels add their names to the subscribers' sessions, and a dropped room
            // resets the sessions that were in it.
            std::map<long long, json> kept;
            for (const auto& [key, value] : sessions.items()) {
                json s = value;
                const std::string sender = s.is_object() && s.contains("proc") && Wire::IsId(s["proc"])
                                               ? "process " + Key(s["proc"].get<long long>())
                                               : "an unknown sender";
                if (!IsIdText(key)) {
                    bad(sender, "session", " " + key.substr(0, 20), "a key that is not a session id");
                    continue;
                }
                if (!CheckSession(s, why)) {
                    bad(sender, "session", " " + key, why);
                    continue;
                }
                if (!options_.TokenKey.empty() && s["verified"].get<bool>() &&
                    IdToken::Subject(s["token"].get<std::string>(), options_.TokenKey) != s["uid"].get<std::string>()) {
                    bad(sender, "session", " " + key, "its token does not name its user under this deployment's key");
                    continue;
                }
                kept[std::stoll(key)] = std::move(s);
            }
            for (auto& [name, channel] : chat.items()) {
                if (channel.is_object() && !channel.contains("subs")) continue;
                if (!CheckChannel(channel, why)) {
                    bad("an unknown sender", "channel", " \"" + name.substr(0, 40) + "\"", why);
                    continue;
                }
                // A chat session now names its channels.
                for (const json& id : channel["subs"])
                    if (auto it = kept.find(id.get<long long>()); it != kept.end()) it->second["channels"].push_back(name);
                commands.push_back({"SET", keys.Channel(name), channel.dump()});
                ++records;
            }
            long long lastRoom = 0;
            for (json& room : rooms) {
                if (!CheckRoom(room, why)) {
                    const std::string sender = room.is_object() && room.contains("by") && Wire::IsId(room["by"]) && room["by"].get<long long>() != 0
                                                   ? "process " + Key(room["by"].get<long long>())
                                                   : "an unknown sender";
                    bad(sender, "room", room.is_object() && room.contains("name") && room["name"].is_string()
                                            ? " \"" + room["name"].get<std::string>().substr(0, 40) + "\""
                                            : std::string(),
                        why);
                    if (room.is_object() && room.contains("id") && Wire::IsId(room["id"]))
                        for (auto& [sid, s] : kept)
                            if (s["room"] == room["id"]) s["room"] = 0, s["actor"] = 0;
                    continue;
                }
                const long long id = room["id"].get<long long>();
                // Damaged rooms have been skipped by now, so this is the highest id among the
                // rooms that are moved.
                lastRoom = std::max(lastRoom, id);
                const std::string version = room["version"], region = room["region"], name = room["name"];
                commands.push_back({"SET", keys.Room(id), room.dump()});
                commands.push_back({"ZADD", keys.RoomList(version, region), Key(id), Key(id)});
                commands.push_back({"SET", keys.RoomName(version, region, name), Key(id)});
                ++records;
            }
            for (const auto& [sid, s] : kept) {
                const long long proc = s["proc"].get<long long>();
                commands.push_back({"SET", keys.Session(sid), s.dump()});
                commands.push_back({"HSET", keys.ProcessOf(), Key(sid), Key(proc)});
                commands.push_back({"SADD", keys.SessionsOf(proc), Key(sid)});
                commands.push_back({"SADD", keys.Processes(), Key(proc)});
                if (s["lobby"].get<bool>())
                    commands.push_back({"SADD", keys.Lobby(s["version"], s["region"]), Key(sid)});
                ++records;
            }
            if (world.contains("generated") && Wire::IsInt(world["generated"]) && world["generated"].get<int>() > 0)
                commands.push_back({"SET", keys.Generated(), Key(world["generated"].get<int>())});
            // Rooms made from now on take ids after the moved ones.
            if (world.contains("nextRoom") && Wire::IsId(world["nextRoom"]))
                lastRoom = std::max(lastRoom, world["nextRoom"].get<long long>() - 1);
            if (lastRoom > 0) {
                const RedisReply next = Connection().Command({"GET", options_.Namespace + ":mp:next:room"});
                // With rooms up to 5 and a stored nextRoom of 8, lastRoom is 7. A counter at 3 is
                // raised to 7, so the next room gets 8. A counter already at 7 or above is left
                // alone, as lowering it would give out ids again.
                const long long now = next.Type == RedisReply::Kind::String && IsIdText(next.Text) ? std::stoll(next.Text) : 0;
                if (now < lastRoom) commands.push_back({"SET", options_.Namespace + ":mp:next:room", Key(lastRoom)});
            }
        }
        commands.push_back({"RENAME", worldKey_, worldKey_ + ":moved"});
        commands.push_back({"EXEC"});
        // EXEC answers with an array when the transaction ran. If the watched key changed it ran
        // nothing, and the loop starts over with a fresh read.
        if (Connection().Pipeline(commands).back().Type == RedisReply::Kind::Array) {
            Engine::Debug::Log("[Multiplayer] The service state stored as " + worldKey_ + " is now " +
                               std::to_string(records) + " records (the old key kept as " + worldKey_ + ":moved)");
            return;
        }
    }
}

void RedisMultiplayerService::StopHeartbeat() {
    {
        // The flag is set under the lock the thread holds while it tests it, so the wake-up cannot
        // fall unnoticed between the test and the wait. A second call finds no joinable thread and
        // does nothing more.
        std::lock_guard lock(heartbeatMutex_);
        heartbeatStop_ = true;
    }
    heartbeatWake_.notify_all();
    if (heartbeat_.joinable()) heartbeat_.join();
}

// Updates the region in place when the code is known and adds it otherwise, so setting a ping
// twice leaves one entry. Connect compares these pings and accepts only the regions entered here.
void RedisMultiplayerService::SetRegionPing(const std::string& code, int ping) {
    for (RegionInfo& r : regions_) {
        if (r.Code == code) {
            r.Ping = ping;
            return;
        }
    }
    regions_.push_back({code, ping});
}

// True while the process's alive key has not expired. A server that cannot be reached gives false,
// and the broken connection is dropped so the next request makes a new one.
bool RedisMultiplayerService::ProcessAlive(long long process) {
    try {
        return Connection().Command({"EXISTS", options_.Namespace + ":mp:alive:" + Key(process)}).Integer != 0;
    } catch (const RedisError&) {
        connection_.reset();
        return false;
    }
}

// The first process to ask gets the name, since NX writes only when the key is absent. A second
// claim fails even from the same process. When the server cannot be reached the answer is true, so
// the caller goes on without the name being recorded.
bool RedisMultiplayerService::ClaimName(const std::string& name) {
    try {
        const RedisReply r = Connection().Command({"SET", options_.Namespace + ":names:" + name, Key(process_), "NX"});
        return r.Type == RedisReply::Kind::Status;  // nil: taken
    } catch (const RedisError&) {
        connection_.reset();
        return true;
    }
}

// INCR is atomic, so no two processes get the same id, and counting starts at 1, which keeps 0
// free for "none". It takes effect at once and not with a decision's transaction: an attempt that
// is repeated takes another id and leaves a gap.
long long RedisMultiplayerService::NewId(const char* counter) {
    const RedisReply reply = Connection().Command({"INCR", options_.Namespace + ":mp:next:" + counter});
    return reply.Integer;
}

// Makes the connection anew after it was dropped. Watches vanish with the connection they were set
// on, so dropping it goes together with giving up the decision in progress. Throws RedisError when
// the server does not answer.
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

// Drops the connection and tells the connected clients that they lost the service. The flag allows
// one log line until a decision succeeds again, and toldLost_ keeps a client from being told twice
// before its next successful connect.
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

// The client's session id, taken now if the server was away when it registered. Returns 0 for a
// client that was not registered, or when the server still does not answer.
long long RedisMultiplayerService::SessionFor(MultiplayerClient& client) {
    if (const long long sid = SessionOf(client); sid != 0) return sid;
    if (std::find(unregistered_.begin(), unregistered_.end(), &client) == unregistered_.end()) return 0;
    try {
        // The id is fetched before the client leaves the waiting list. If this throws, the client
        // is still waiting and its next connect tries again.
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

// Runs at the start of every attempt of a decision, so the rule that follows already sees rooms
// without the dead players. This process leaves itself out, however late its own heartbeat may be.
void RedisMultiplayerService::EvictSilentProcesses(RedisState& st, Outbox& out) {
    std::vector<long long> processes;
    for (long long proc : st.Processes())
        if (proc != process_) processes.push_back(proc);
    if (processes.empty()) return;
    std::vector<std::vector<std::string>> checks;
    for (long long proc : processes) checks.push_back({"EXISTS", options_.Namespace + ":mp:alive:" + Key(proc)});
    const std::vector<RedisReply> alive = Connection().Pipeline(checks);
    for (std::size_t i = 0; i < processes.size(); ++i) {
        if (alive[i].Integer != 0) continue;
        std::vector<long long> gone;
        // The sessions are collected before any is dropped, and each record must still name this
        // process; an id left in the set by mistake is not evicted on the word of the set alone.
        for (long long sid : st.SessionsOfProcess(processes[i]))
            if (json* s = st.Session(sid); s && (*s)["proc"].get<long long>() == processes[i]) gone.push_back(sid);
        // Done even when no session is left, so an empty process is not checked again by every
        // later decision.
        st.ForgetProcess(processes[i]);
        if (gone.empty()) continue;
        Engine::Debug::Log("[Multiplayer] Process " + Key(processes[i]) + " went silent: its " +
                           std::to_string(gone.size()) + " players leave");
        for (long long sid : gone) {
            // A process that was only slow hears that it lost its players.
            if (!st.Session(sid)->value("chat", false))
                out.To(sid, {{"k", "disconnected"}, {"cause", static_cast<int>(DisconnectCause::ServerTimeout)}});
            RedisRoomRules::DropSession(st, sid, out);
        }
    }
}

// Runs `decide` on fresh state and stores its result, all or nothing. The function may run many
// times, so whatever it captures for output must be set anew in each run and not added to. True
// means stored; false means the server was away, the conflicts did not end or a record had an
// unexpected shape.
bool RedisMultiplayerService::Decide(const std::function<void(RedisState& st, Outbox& out)>& decide) {
    const StateKeys keys{options_.Namespace};
    const auto bad = [&](const std::string& sender, const std::string& kind, const std::string& what, const std::string& why) {
        Warn(sender + "/" + kind, "[Multiplayer] Dropped a damaged " + kind + " entry" + what + " from " + sender +
                                      " in the service state: " + why);
    };
    try {
        for (int attempt = 0; attempt < MaxDecideAttempts; ++attempt) {
            // Both are new for every attempt: messages and changes from one that failed must not
            // mix with the next.
            Outbox out;
            out.from = process_;
            RedisState st(Connection(), keys, options_.TokenKey, process_, out, bad);
            EvictSilentProcesses(st, out);
            decide(st, out);
            // The process of each session told something: known when read, else asked (it never changes).
            std::vector<long long> unknown;
            for (const auto& [sid, message] : out.messages)
                if (!out.knownProcess.count(sid) && std::find(unknown.begin(), unknown.end(), sid) == unknown.end())
                    unknown.push_back(sid);
            if (!unknown.empty()) {
                std::vector<std::string> ask{"HMGET", keys.ProcessOf()};
                for (long long sid : unknown) ask.push_back(Key(sid));
                const RedisReply procs = Connection().Command(ask);
                // A session without an entry in the hash no longer exists anywhere; its messages
                // find no inbox and are left out below.
                for (std::size_t i = 0; i < unknown.size() && i < procs.Elements.size(); ++i)
                    if (IsIdText(procs.Elements[i].Text)) out.knownProcess[unknown[i]] = std::stoll(procs.Elements[i].Text);
            }
            // Grouped so that each process gets one push. Within a group the messages keep the
            // order in which the decision queued them, which the client side depends on, for
            // instance "joined" before the objects of the room.
            std::map<long long, std::vector<std::string>> byProcess;
            for (const auto& [sid, message] : out.messages)
                if (auto it = out.knownProcess.find(sid); it != out.knownProcess.end())
                    byProcess[it->second].push_back(message.dump());
            std::vector<std::vector<std::string>> commands{{"MULTI"}};
            st.AddWrites(commands);
            for (auto& [proc, messages] : byProcess) {
                // Pushed in the same transaction as the records, so nobody hears of a change that
                // was not stored. Each push renews the expiry: a heartbeat timeout of 10000 ms
                // keeps an unread inbox for 200000 ms.
                const std::string inbox = options_.Namespace + ":mp:inbox:" + Key(proc);
                std::vector<std::string> push{"RPUSH", inbox};
                push.insert(push.end(), messages.begin(), messages.end());
                commands.push_back(std::move(push));
                // The inbox of a process that died goes some time after its players did.
                commands.push_back({"PEXPIRE", inbox, std::to_string(options_.HeartbeatTimeoutMs * 20)});
            }
            commands.push_back({"EXEC"});
            const std::vector<RedisReply> replies = Connection().Pipeline(commands);
            // An array means the transaction ran. Otherwise a watched record changed and nothing
            // was written; EXEC has also cleared the watches, so the next attempt starts with
            // none.
            if (replies.back().Type == RedisReply::Kind::Array) {
                // The eviction was part of this decision, so the sweep in Poll is due only after a
                // quiet spell.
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
        // The records are checked as they are read; should a rule still meet a shape it does
        // not know, the decision is refused and the state kept.
        try {
            // The attempt ended before its EXEC, so its watches are still set. Left in place, they
            // could make the next, unrelated decision fail on this connection.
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
    Decide([&](RedisState& st, Outbox&) {
        // A retried decision runs this again, so rooms gathered by the attempt before are thrown
        // away first.
        list.clear();
        for (const json* room : st.RoomsOf(appVersion, region))
            if (Listed(*room)) list.push_back(ListingOf(*room));
    });
    return list;
}

void RedisMultiplayerService::Register(MultiplayerClient& client) {
    if (SessionOf(client) != 0) return;
    try {
        // Only the id is taken here. The session's record is made by Connect, so a client that was
        // registered but has not connected is unknown to the other processes.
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
    // Removed before the decision: should the server fail in it, LostServer walks clients_ and
    // must not post to a client that is going away.
    clients_.erase(sid);
    Decide([&](RedisState& st, Outbox& out) { RedisRoomRules::DropSession(st, sid, out); });
}

void RedisMultiplayerService::Poll() {
    // Sweeps when no decision was stored for half the heartbeat timeout, so with 10000 ms after
    // 5000 ms of quiet. The decision is empty because eviction is part of every decision. A
    // process without clients leaves sweeping to the others.
    const auto now = std::chrono::steady_clock::now();
    try {
        // A quiet service still notices a process that died, so its room gets a new master.
        if (now - lastSweep_ > std::chrono::milliseconds(options_.HeartbeatTimeoutMs / 2) &&
            (!clients_.empty() || !chats_.empty()))
            Decide([](RedisState&, Outbox&) {});
        const std::string inbox = options_.Namespace + ":mp:inbox:" + Key(process_);
        // Reading and deleting happen in one transaction. Done separately, a message pushed
        // between the two would be deleted unread.
        const std::vector<RedisReply> replies =
            Connection().Pipeline({{"MULTI"}, {"LRANGE", inbox, "0", "-1"}, {"DEL", inbox}, {"EXEC"}});
        const RedisReply& exec = replies.back();
        if (exec.Type != RedisReply::Kind::Array || exec.Elements.empty()) return;
        // The first element of the transaction's reply is the list of messages, oldest first; the
        // second is the answer to the delete. One unreadable message is warned about and skipped,
        // and the rest are still handled.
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
    // A key seen for the first time is logged at once. Later ones within ten seconds are only
    // counted, and the next line after that names the count: 25 held back give "(and 25 more like
    // it since)".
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

// Maps each message kind to the client call it stands for. Nothing is called from here directly;
// the work is posted to the client, with the values copied into the lambda because the message is
// gone once Poll moves on.
void RedisMultiplayerService::Dispatch(const Wire::InboxMessage& m) {
    const long long to = m.To;
    const std::string& k = m.Kind;
    // Chat and multiplayer sessions take their ids from one counter, so an id belongs to at most
    // one of the two maps. A message for a session that has been unregistered meanwhile matches
    // neither and is dropped.
    if (auto chatIt = chats_.find(to); chatIt != chats_.end()) {
        ChatClient* c = chatIt->second;
        if (k == "chatJoined") {
            c->Post([c, channels = m.Channels, results = m.Results] {
                // The client's own set is updated before the listener is called, so a handler that
                // asks for the channels sees the new state.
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
    // Events that concern a room are posted under its id and the others under 0. The kinds sent
    // without a room, such as "connected", "left" and "joined", use 0 even where the message
    // carries a room id.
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
            // Only a client that is still in the lobby or leaving goes back to the master state.
            // If it has begun something else since, that newer state is kept.
            if (c->state_ == ClientState::JoinedLobby || c->state_ == ClientState::Leaving)
                c->state_ = ClientState::ConnectedToMaster;
            c->Raise(c->lobby_, [](ILobbyListener& l) { l.OnLobbyLeave(); });
        });
    } else if (k == "list") {
        c->Post(0, [c, list = m.Listing] {
            // The update may have been on its way when the client left the lobby; such a late one
            // is ignored.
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
    // Here a client that registered while the server was away can still get its id. Without one
    // there is no inbox to answer through, so the failure is posted to the client directly.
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
        // The lowest ping wins, and among equals the region entered first, as the comparison is
        // strict. With no regions at all the name stays empty, is not known below and ends in
        // InvalidRegion.
        const RegionInfo* best = nullptr;
        for (const RegionInfo& r : regions_)
            if (!best || r.Ping < best->Ping) best = &r;
        if (best) region = best->Code;
    }
    const bool known = std::any_of(regions_.begin(), regions_.end(), [&](const RegionInfo& r) { return r.Code == region; });
    const std::string version = client.settings_.AppVersion;
    const std::string token = client.authToken_;
    if (userId) client.local_.UserId = client.connectedUserId_ = *userId;
    const bool decided = Decide([&](RedisState& st, Outbox& out) {
        // A known session moving region leaves the room and lobby of the old one.
        RedisRoomRules::RemoveMember(st, sid, out);
        // Follows the removal from the old room, which needs the old record. On a first connect
        // there is none, and this makes it.
        json& s = st.PutSession(sid);
        // Must come before version and region are overwritten further down, because they select
        // the lobby set the session is taken out of. It also marks the session as changed, so the
        // fields set after it are stored.
        st.SetLobby(sid, s, false);
        s["room"] = 0;
        s["actor"] = 0;
        if (!userId || !known) {
            s["connected"] = false;
            const DisconnectCause cause = !userId ? DisconnectCause::InvalidAuthentication : DisconnectCause::InvalidRegion;
            out.To(sid, {{"k", "disconnected"}, {"cause", static_cast<int>(cause)}});
            return;
        }
        s["connected"] = true;
        s["uid"] = *userId;
        // The token is kept with the session so that any process can check the claimed user as it
        // reads the record. Without a verifier the session is marked unverified, and Matchmake
        // then takes the user id from the client at each request.
        s["verified"] = VerifiesTokens();
        s["token"] = VerifiesTokens() ? token : std::string();
        s["version"] = version;
        s["region"] = region;
        out.To(sid, {{"k", "connected"}, {"region", region}, {"best", pickBest}});
    });
    // The client counts as reached again, so a later loss of the server is reported to it anew.
    // When the decision failed there is no message in the inbox, so the client is told directly.
    if (decided) std::erase(toldLost_, sid);
    else client.Post(0, [&client] { client.DeliverDisconnected(DisconnectCause::ExceptionOnConnect); });
}

void RedisMultiplayerService::Disconnect(MultiplayerClient& client, DisconnectCause cause, bool purge) {
    const long long sid = SessionOf(client);
    if (sid == 0) return;
    // Drops what was already posted to the client, so that no earlier event arrives ahead of the
    // disconnect.
    if (purge) client.inbox_.clear();
    Decide([&](RedisState& st, Outbox& out) {
        if (!st.Session(sid)) return;
        RedisRoomRules::RemoveMember(st, sid, out);
        json& s = *st.Session(sid);
        st.SetLobby(sid, s, false);
        // The record stays, marked as not connected, and the client keeps its id for a later
        // connect. Unregister is what removes both.
        s["connected"] = false;
    });
    // Posted whether or not the decision was stored: the client is disconnected on its side even
    // when the server cannot be told.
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
    Decide([&](RedisState& st, Outbox& out) {
        json* found = st.Session(sid);
        if (!found) return;
        json& s = *found;
        if (!s.value("connected", false) || InRoom(st, sid, s)) return;
        // Entering the lobby and reading the rooms belong to one transaction. A room that changes
        // in between causes a retry, so no change can fall between the list sent here and the
        // updates that follow.
        st.SetLobby(sid, s, true);
        json list = json::array();
        for (const json* room : st.RoomsOf(s["version"], s["region"]))
            if (Listed(*room)) list.push_back(Wire::ToJson(ListingOf(*room)));
        out.To(sid, {{"k", "lobby"}, {"list", list}});
    });
}

void RedisMultiplayerService::LeaveLobby(MultiplayerClient& client) {
    const long long sid = SessionOf(client);
    Decide([&](RedisState& st, Outbox& out) {
        json* s = st.Session(sid);
        // A session that is not in the lobby gets no answer, so a repeated call raises no second
        // leave event.
        if (!s || !s->value("lobby", false)) return;
        st.SetLobby(sid, *s, false);
        out.To(sid, {{"k", "lobbyLeft"}});
    });
}

void RedisMultiplayerService::Matchmake(MultiplayerClient& client, int kind, const std::string& name,
                                        const RoomOptions& options, const NetProperties& expected,
                                        int expectedMaxPlayers) {
    if (!Authorized(client)) return;
    const long long sid = SessionOf(client);
    // Tells the client which kind of request failed: 0 for create, 1 for joining by name (kinds 1
    // and 2) and 2 for random matching (kinds 3 and 4).
    const int failKind = (kind == kCreate) ? 0 : (kind == kJoinRandom || kind == kJoinRandomOrCreate) ? 2 : 1;
    const json identity = IdentityOf(client.local_.NickName, client.pendingLocalProperties_);
    const std::string ownUserId = client.local_.UserId;
    RoomOptions clean = options;
    // The initial properties are merged into an empty set, so they follow the same rules as later
    // changes made through SetRoomProperties.
    clean.CustomRoomProperties.clear();
    MergeProperties(clean.CustomRoomProperties, options.CustomRoomProperties);
    const bool decided = Decide([&](RedisState& st, Outbox& out) {
        auto fail = [&](short code, const std::string& message) {
            out.To(sid, {{"k", "joinFailed"}, {"kind", failKind}, {"code", code}, {"message", message}});
        };
        json* sit = st.Session(sid);
        if (!sit || !sit->value("connected", false) || InRoom(st, sid, *sit)) {
            // A known session is answered through its inbox. An unknown one has no process on
            // record and so no inbox to be found, which is why that failure is posted directly.
            if (sit)
                fail(ErrorCode::OperationNotAllowedInCurrentState, "Not connected to the master server");
            else
                client.Post(0, [&client, failKind] {
                    client.DeliverJoinFailed(failKind, ErrorCode::OperationNotAllowedInCurrentState,
                                             "Not connected to the master server");
                });
            return;
        }
        json& s = *sit;
        // Nobody vouches for an unverified id, so the client's present one is taken, which may
        // have changed since the connect. A verified id stays as the token gave it.
        if (!s.value("verified", false)) s["uid"] = ownUserId;
        st.Touch(sid);
        const std::string version = s["version"].get<std::string>();
        const std::string region = s["region"].get<std::string>();
        const std::string uid = s["uid"].get<std::string>();

        // Tries one room and either adds the player, returning Ok, or returns the reason and
        // leaves the room unchanged. The reasons are tested in a fixed order: a room that is both
        // closed and full reports closed.
        auto tryJoin = [&](json& room) -> short {
            if (!room["opt"]["open"].get<bool>()) return ErrorCode::GameClosed;
            // A room bound to expected users admits only them.
            const std::vector<std::string> expectedUsers = room["opt"].value("expected", std::vector<std::string>());
            if (!expectedUsers.empty() && std::find(expectedUsers.begin(), expectedUsers.end(), uid) == expectedUsers.end())
                return ErrorCode::GameClosed;
            if (Full(room)) return ErrorCode::GameFull;
            // Players without a user id cannot be told apart, so the test for the same user
            // joining twice is skipped for them.
            if (!uid.empty())
                for (const json& m : room["members"])
                    if (m["player"]["uid"] == uid) return ErrorCode::JoinFailedFoundActiveJoiner;
            RedisRoomRules::AddMember(st, sid, room, false, identity, out);
            return ErrorCode::Ok;
        };
        auto create = [&](const std::string& roomName) {
            std::string finalName = roomName;
            if (finalName.empty()) {
                const int n = st.NextGenerated();
                finalName = "Room " + std::to_string(n);
            }
            // The lookup also watches the name. If two processes create the same room at once, one
            // transaction fails, and its next attempt finds the other's room and reports that the
            // name is taken.
            if (st.RoomNamed(version, region, finalName)) {
                fail(ErrorCode::GameIdAlreadyExists, "A game with the specified id already exist.");
                return;
            }
            const long long id = NewId("room");
            json& room = st.AddRoom({{"id", id},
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
            // Called after the room is in the state, since it marks the room's record as changed.
            // The creator gets actor number 1 and, as the room has no master yet, becomes master.
            RedisRoomRules::AddMember(st, sid, room, true, identity, out);
        };

        switch (kind) {
        case kCreate:
            create(name);
            return;
        case kJoin:
        case kJoinOrCreate: {
            json* room = st.RoomNamed(version, region, name);
            if (!room) {
                if (kind == kJoinOrCreate) create(name);
                else fail(ErrorCode::GameDoesNotExist, "Game does not exist");
                return;
            }
            // Nothing is sent here for Ok, because AddMember has already queued the "joined"
            // message. With kJoinOrCreate an existing room is joined with its own options, and
            // those of the request go unused.
            const short code = tryJoin(*room);
            if (code == ErrorCode::GameClosed) fail(code, "Game closed");
            if (code == ErrorCode::GameFull) fail(code, "Game full");
            if (code == ErrorCode::JoinFailedFoundActiveJoiner) fail(code, "A user with this id is already in the game");
            return;
        }
        default: {
            // Older rooms come first, so players fill them before newer ones. A room that passes
            // these tests can still refuse, being kept for expected users or already holding this
            // user; the search then goes on to the next.
            for (json* found : st.RoomsOf(version, region)) {
                json& room = *found;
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
    // Covers a decision that could not be stored, when no message reached the inbox. Refusals by
    // the rules count as decided and have their message already.
    if (!decided)
        client.Post(0, [&client, failKind] {
            client.DeliverJoinFailed(failKind, ErrorCode::InternalServerError, "The service cannot be reached");
        });
}

void RedisMultiplayerService::LeaveRoom(MultiplayerClient& client) {
    const long long sid = SessionOf(client);
    Decide([&](RedisState& st, Outbox& out) {
        json* s = st.Session(sid);
        if (!s || !InRoom(st, sid, *s)) return;
        RedisRoomRules::RemoveMember(st, sid, out);
        // Sent after the removal, so the leaver gets this message while those who stay get
        // "playerLeft".
        out.To(sid, {{"k", "left"}});
    });
}

namespace {
// The session's room, or null outside one.
json* RoomOf(RedisState& st, long long sid, int* actor) {
    // Null when the session is unknown, in no room, or in one that is gone. `actor` is written
    // only once the session names a room, so callers set it to 0 beforehand.
    json* s = st.Session(sid);
    if (!s) return nullptr;
    const long long roomId = s->value("room", 0LL);
    if (roomId == 0) return nullptr;
    if (actor) *actor = s->value("actor", 0);
    return st.Room(roomId);
}
} // namespace

bool RedisMultiplayerService::SetRoomProperties(MultiplayerClient& client, const NetProperties& changes) {
    if (!Authorized(client)) return false;
    const long long sid = SessionOf(client);
    bool ok = false;
    Decide([&](RedisState& st, Outbox& out) {
        int sender = 0;
        json* room = RoomOf(st, sid, &sender);
        // Being in a room is what makes the call succeed: an empty set of changes returns true,
        // with nothing stored or sent.
        ok = room != nullptr;
        if (!room || changes.empty()) return;
        st.TouchRoom(*room);
        const bool wasListed = Listed(*room);
        RoomOptions options = OptionsOf(*room);
        MergeProperties(options.CustomRoomProperties, changes);
        (*room)["opt"] = Wire::ToJson(options);
        out.ToMembers(*room, 0,
                      {{"k", "roomProps"}, {"changes", Wire::ToJson(changes)}, {"sender", sender}});
        const auto& listed = options.CustomRoomPropertiesForLobby;
        // The lobby is told only when a changed property is one it can see. Other changes stay
        // inside the room and spare the lobby a message.
        const bool touchesLobby = std::any_of(changes.begin(), changes.end(), [&](const auto& kv) {
            return std::find(listed.begin(), listed.end(), kv.first) != listed.end();
        });
        if (touchesLobby) RedisRoomRules::AnnounceListing(st, *room, wasListed, out);
    });
    return ok;
}

bool RedisMultiplayerService::SetRoomFlags(MultiplayerClient& client, int open, int visible) {
    if (!Authorized(client)) return false;
    const long long sid = SessionOf(client);
    bool ok = false;
    Decide([&](RedisState& st, Outbox& out) {
        json* room = RoomOf(st, sid, nullptr);
        ok = room != nullptr;
        if (!room) return;
        st.TouchRoom(*room);
        const bool wasListed = Listed(*room);
        // A negative argument leaves its flag as it is: open -1 with visible 0 hides the room and
        // keeps it open or closed as before. Members are sent both flags, so they need not know
        // which one changed.
        if (open >= 0) (*room)["opt"]["open"] = open != 0;
        if (visible >= 0) (*room)["opt"]["visible"] = visible != 0;
        out.ToMembers(*room, 0, {{"k", "flags"}, {"open", (*room)["opt"]["open"]}, {"visible", (*room)["opt"]["visible"]}});
        RedisRoomRules::AnnounceListing(st, *room, wasListed, out);
    });
    return ok;
}

bool RedisMultiplayerService::SetPlayerProperties(MultiplayerClient& client, int actorNumber,
                                                  const NetProperties& changes) {
    if (!Authorized(client)) return false;
    const long long sid = SessionOf(client);
    bool ok = false;
    Decide([&](RedisState& st, Outbox& out) {
        // Reset in each run, as an earlier attempt may have set it to true before its transaction
        // failed.
        ok = false;
        int own = 0;
        json* room = RoomOf(st, sid, &own);
        // A member sets only its own properties.
        if (!room || actorNumber != own) return;
        json* member = FindMember(*room, actorNumber);
        if (!member) return;
        st.TouchRoom(*room);
        // The changes are merged into the stored properties, and the whole set is stored while
        // only the changes are sent. Players who join later read the full set from the member
        // list.
        NetProperties props = PlayerOf(*member).CustomProperties;
        MergeProperties(props, changes);
        (*member)["player"]["props"] = Wire::ToJson(props);
        out.ToMembers(*room, 0, {{"k", "playerProps"}, {"actor", actorNumber}, {"changes", Wire::ToJson(changes)}});
        ok = true;
    });
    return ok;
}

bool RedisMultiplayerService::Rpc(MultiplayerClient& client, int viewId, const std::string& method, CallTarget target,
                                  NetArgs args) {
    if (!Authorized(client)) return false;
    const long long sid = SessionOf(client);
    bool ok = false;
    Decide([&](RedisState& st, Outbox& out) {
        int actor = 0;
        json* room = RoomOf(st, sid, &actor);
        ok = room != nullptr;
        if (!room) return;
        RemoteCall call;
        call.ViewId = viewId;
        call.MethodName = method;
        // Copied and not moved, because a retried decision builds the call again from the same
        // arguments.
        call.Args = args;
        // The sender is taken from the room's own record of the member and not from what the
        // client says about itself.
        if (json* self = FindMember(*room, actor)) call.Sender = PlayerOf(*self);
        call.Sender.CustomProperties.clear();  // identity only
        call.Buffered = target == CallTarget::AllBuffered || target == CallTarget::OthersBuffered;
        const json wire = Wire::ToJson(call);
        const json message = {{"k", "rpc"}, {"call", wire}};
        // Goes to one member and is not buffered. In a room without a member for its master number
        // the call reaches nobody, though the method still returns true.
        if (target == CallTarget::MasterClient) {
            if (json* master = FindMember(*room, (*room)["master"].get<int>())) {
                json m = message;
                m["room"] = (*room)["id"];
                out.To((*master)["sid"].get<long long>(), m);
            }
            return;
        }
        const bool others = target == CallTarget::Others || target == CallTarget::OthersBuffered;
        out.ToMembers(*room, others ? actor : 0, message);
        // Only a buffered call changes the room, so a plain one is relayed without a write and
        // does not disturb decisions of other processes on the same room.
        if (call.Buffered) st.TouchRoom(*room);
        if (call.Buffered)
            (*room)["cache"].push_back({{"rpc", true}, {"actor", actor}, {"call", wire}, {"others", others}});
    });
    return ok;
}

bool RedisMultiplayerService::RemoveBufferedRpcs(MultiplayerClient& client, int actorNumber) {
    if (!Authorized(client)) return false;
    const long long sid = SessionOf(client);
    bool ok = false;
    Decide([&](RedisState& st, Outbox&) {
        int actor = 0;
        json* room = RoomOf(st, sid, &actor);
        ok = false;
        if (!room) return;
        // Players may clear their own calls, and the master those of anyone: with master 1, actor
        // 3 can clear 3 but not 2. Buffered objects stay, as the filter below takes out only
        // calls.
        if (actorNumber != actor && (*room)["master"].get<int>() != actor) return;
        st.TouchRoom(*room);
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
    Decide([&](RedisState& st, Outbox& out) {
        viewId = 0;
        int actor = 0;
        json* room = RoomOf(st, sid, &actor);
        if (!room) return;
        if (roomObject && (*room)["master"].get<int>() != actor) return;
        st.TouchRoom(*room);
        NetworkObjectInfo object;
        // View ids count up within the room from 1 and are stored with it, so 0 is free to mean
        // that nothing was made.
        object.ViewId = (*room)["nextView"].get<int>();
        (*room)["nextView"] = object.ViewId + 1;
        object.TemplateName = templateName;
        // Owner 0 marks an object of the room itself. It outlasts the player who made it, and the
        // master of the moment controls it.
        object.OwnerActor = roomObject ? 0 : actor;
        object.CreatorActor = actor;
        object.Position = position;
        object.Rotation = rotation;
        object.Group = group;
        object.InstantiationData = data;
        // Stored twice for two uses: under "objects" for the ownership tests, and in the cache for
        // players who join later. DestroyObject removes both.
        const json wire = Wire::ToJson(object);
        (*room)["objects"][Key(object.ViewId)] = wire;
        // A room object belongs to no one, so no leave may clean it up.
        (*room)["cache"].push_back({{"rpc", false}, {"actor", roomObject ? 0 : actor}, {"object", wire}});
        out.ToMembers(*room, 0, {{"k", "spawn"}, {"object", wire}});
        viewId = object.ViewId;
    });
    return viewId;
}

bool RedisMultiplayerService::Destroy(MultiplayerClient& client, int viewId) {
    if (!Authorized(client)) return false;
    const long long sid = SessionOf(client);
    bool ok = false;
    Decide([&](RedisState& st, Outbox& out) {
        ok = false;
        int actor = 0;
        json* room = RoomOf(st, sid, &actor);
        if (!room) return;
        auto it = (*room)["objects"].find(Key(viewId));
        if (it == (*room)["objects"].end()) return;
        const int owner = (*it)["owner"].get<int>();
        // Happens when the room does not clean up after its players: the owner left and the object
        // stayed. The master may then destroy it, as it may an object of the room; otherwise only
        // the owner can.
        const bool ownerGone = owner != 0 && !FindMember(*room, owner);
        const int master = (*room)["master"].get<int>();
        if (!(owner == actor || (master == actor && (owner == 0 || ownerGone)))) return;
        st.TouchRoom(*room);
        RedisRoomRules::DestroyObject(*room, viewId, out);
        ok = true;
    });
    return ok;
}

bool RedisMultiplayerService::SendObjectState(MultiplayerClient& client, int viewId, NetArgs state) {
    if (!Authorized(client)) return false;
    const long long sid = SessionOf(client);
    bool ok = false;
    Decide([&](RedisState& st, Outbox& out) {
        ok = false;
        int actor = 0;
        json* room = RoomOf(st, sid, &actor);
        if (!room) return;
        auto it = (*room)["objects"].find(Key(viewId));
        if (it == (*room)["objects"].end()) return;
        const int owner = (*it)["owner"].get<int>();
        // Only the controller may send state: the owner, or the master for an object of the room.
        // An update from anyone else is refused with false.
        const int controller = owner == 0 ? (*room)["master"].get<int>() : owner;
        if (controller != actor) return;
        // Relayed to the others and not stored, so the room is not marked as changed. Someone who
        // joins later gets the object as it was spawned and sees its movement from the next update
        // on.
        out.ToMembers(*room, actor, {{"k", "state"}, {"view", viewId}, {"actor", actor}, {"state", Wire::ToJson(state)}});
        ok = true;
    });
    return ok;
}

void RedisMultiplayerService::FindFriends(MultiplayerClient& client, const std::vector<std::string>& userIds) {
    if (!Authorized(client)) return;
    const long long sid = SessionOf(client);
    Decide([&](RedisState& st, Outbox& out) {
        json list = json::array();
        for (const std::string& id : userIds) {
            json info = {{"uid", id}, {"online", false}, {"inRoom", false}, {"room", ""}};
            // Walks all sessions once per wanted user. The session records are kept after the
            // first walk, so further users cost only the reading of the id sets.
            for (const json* found : st.AllSessions()) {
                const json& s = *found;
                if (s.value("chat", false) || !s.value("connected", false) || id.empty() || s.value("uid", "") != id)
                    continue;
                info["online"] = true;
                if (const long long roomId = s.value("room", 0LL); roomId != 0) {
                    // A friend whose room has gone counts as online but in no room. If several
                    // sessions carry the same user id, the last one found in a room gives the
                    // name.
                    if (json* room = st.Room(roomId)) {
                        info["inRoom"] = true;
                        info["room"] = (*room)["name"];
                    }
                }
            }
            list.push_back(info);
        }
        out.To(sid, {{"k", "friends"}, {"list", list}});
    });
}

void RedisMultiplayerService::SetSpeaking(MultiplayerClient& client, bool speaking) {
    if (!Authorized(client)) return;
    const long long sid = SessionOf(client);
    Decide([&](RedisState& st, Outbox& out) {
        int actor = 0;
        json* room = RoomOf(st, sid, &actor);
        if (!room) return;
        json* member = FindMember(*room, actor);
        // A client may report the same state again and again; only a change is stored and passed
        // on.
        if (!member || (*member)["speaking"].get<bool>() == speaking) return;
        st.TouchRoom(*room);
        (*member)["speaking"] = speaking;
        out.ToMembers(*room, 0, {{"k", "speaking"}, {"actor", actor}, {"on", speaking}});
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
    // A chat client gets a session of its own, apart from any multiplayer session of the same
    // player. Unlike there, the record is made at once, since subscribing needs no connect first.
    chats_[sid] = &client;
    const std::string user = client.userId_;
    Decide([&](RedisState& st, Outbox&) {
        json& s = st.PutSession(sid);
        s["chat"] = true;
        s["user"] = user;
        st.Touch(sid);
    });
}

void RedisMultiplayerService::ChatUnregister(ChatClient& client) {
    const long long sid = SessionOf(client);
    if (sid == 0) return;
    // Taken out of the map first, so messages still in the inbox for this session find no client
    // and are dropped.
    chats_.erase(sid);
    Decide([&](RedisState& st, Outbox& out) { RedisRoomRules::DropSession(st, sid, out); });
}

void RedisMultiplayerService::ChatSubscribe(ChatClient& client, const std::vector<std::string>& channels,
                                            int lastMessageId, int historyLength) {
    const long long sid = SessionOf(client);
    const std::string user = client.userId_;
    Decide([&](RedisState& st, Outbox& out) {
        std::vector<bool> results;
        json* session = st.Session(sid);
        for (const std::string& name : channels) {
            json& channel = st.PutChannel(name);
            st.TouchChannel(name);
            if (session) {
                // Membership is kept on both sides: the channel needs its subscribers to address
                // messages, and the session needs its channels so that RemoveChat can find them
                // when it leaves.
                json& names = (*session)["channels"];
                if (std::find(names.begin(), names.end(), json(name)) == names.end()) names.push_back(name);
                st.Touch(sid);
            }
            bool already = false;
            for (const json& id : channel["subs"]) already = already || id.get<long long>() == sid;
            // Subscribing again raises no second join event and adds no second entry, which would
            // deliver each line twice. The confirmation and the history are still sent.
            if (!already) {
                for (const json& id : channel["subs"])
                    out.To(id.get<long long>(), {{"k", "chatUserJoined"}, {"channel", name}, {"user", user}});
                channel["subs"].push_back(sid);
            }
            results.push_back(true);
        }
        out.To(sid, {{"k", "chatJoined"}, {"channels", channels}, {"results", results}});
        // A second pass over the channels, so that "chatJoined" is queued before the history of
        // any of them and the client knows a channel before its lines arrive.
        for (const std::string& name : channels) {
            const json& channel = st.PutChannel(name);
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
            out.To(sid, {{"k", "chatMessages"}, {"channel", name}, {"senders", senders}, {"messages", messages}});
        }
    });
}

void RedisMultiplayerService::ChatUnsubscribe(ChatClient& client, const std::vector<std::string>& channels) {
    const long long sid = SessionOf(client);
    Decide([&](RedisState& st, Outbox& out) {
        RedisRoomRules::RemoveChat(st, sid, channels, out);
        // Names all channels that were asked for, including those the session was not in, so each
        // request gets its answer.
        out.To(sid, {{"k", "chatLeft"}, {"channels", channels}});
    });
}

bool RedisMultiplayerService::ChatPublish(ChatClient& client, const std::string& channelName, const std::string& message) {
    if (!ChatAuthorized(client)) return false;
    const std::string user = client.userId_;
    // True only when the line was stored. The messages go out in the same transaction, so a line
    // that subscribers receive is also in the history.
    return Decide([&](RedisState& st, Outbox& out) {
        json& channel = st.PutChannel(channelName);
        st.TouchChannel(channelName);
        // Ids are given out per channel and go on rising after old lines are trimmed, so the last
        // id a client has seen still marks where its history goes on.
        const int id = channel["next"].get<int>();
        channel["next"] = id + 1;
        channel["history"].push_back({{"id", id}, {"sender", user}, {"message", message}});
        while (static_cast<int>(channel["history"].size()) > ChatHistoryLimit) channel["history"].erase(0);
        // Sent to every subscriber, the author included if subscribed, so all of them see the
        // lines in the order they were stored.
        for (const json& sub : channel["subs"])
            out.To(sub.get<long long>(),
                   {{"k", "chatMessages"}, {"channel", channelName}, {"senders", json::array({user})},
                    {"messages", json::array({message})}});
    });
}

} // namespace Platform
