/*
 * Holds the service's state in process memory (sessions, rooms, networked objects, chat channels)
 * and answers client requests against it directly. A request looks up the client's Session,
 * changes the room at once, then posts a closure to each affected client; the client's own picture
 * changes and its listeners run only when that closure is delivered. The order of Post calls
 * within a method is therefore the order listeners observe. AddMember and RemoveMember keep
 * Session::room and the room's member entry in step. A client has to be registered, then
 * connected, before it can enter a lobby or room.
 */
#include "platform/multiplayer/MultiplayerService.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/log/Debug.h"
#include "platform/multiplayer/ChatClient.h"
#include "platform/multiplayer/MultiplayerClient.h"

namespace Platform {

namespace {

// Matchmake receives these as a plain int, so they have to agree with what its callers pass. Its
// switch names the first three and sends both random kinds to the default branch.
constexpr int kCreate = 0;
constexpr int kJoin = 1;
constexpr int kJoinOrCreate = 2;
constexpr int kJoinRandom = 3;
constexpr int kJoinRandomOrCreate = 4;

// One occupant of a room, keyed by actor number in ServerRoom::members. The player record is
// copied from the client on entry; afterwards only its custom properties change, through
// SetPlayerProperties.
struct Member {
    MultiplayerClient* client = nullptr;  // does not own
    Player player;                        // as the room knows it (IsLocal and IsMasterClient unset)
    // The last value announced to the room; SetSpeaking compares against it so that a repeated
    // report posts nothing.
    bool speaking = false;
};

// A cached room event, replayed to each player who joins later.
struct CachedEvent {
    // Selects which payload counts: call when true, object when false. The other one stays
    // default-constructed.
    bool isRpc = false;
    // It is 0 for room objects. Real actors start at 1, so cleanup by actor number passes those
    // entries over.
    int actor = 0;  // the sender or creator
    NetworkObjectInfo object;
    RemoteCall call;
    bool othersOnly = false;
};

// Rooms are looked up by version, region and name together, while id tags the messages meant for
// members. Each room is held by a unique_ptr in Impl::rooms, so its address stays the same while
// other rooms come and go; Session::room depends on that.
struct ServerRoom {
    std::uint64_t id = 0;
    std::string name;
    std::string version;
    std::string region;
    RoomOptions options;  // IsOpen, IsVisible and the properties change over the room's life
    std::map<int, Member> members;
    // Only grows, so a number is not reused within the room: if actors 1, 2 and 3 joined and 2
    // left, the next joiner is 4. Messages and cache entries naming actor 2 can't be mistaken for
    // the newcomer's.
    int nextActor = 1;
    // Actor number of the master; 0 means that nobody has entered yet or that the last member has
    // left.
    int master = 0;
    std::vector<CachedEvent> cache;
    // The live objects, consulted for ownership checks. The cache holds a second copy for replay,
    // so creation and destruction have to update both.
    std::map<int, NetworkObjectInfo> objects;
    // Starts at 1 because view id 0 means a room-wide call, and 0 is also what Instantiate returns
    // on refusal.
    int nextViewId = 1;

    // A closed room stays listed, since IsOpen plays no part. The member check covers a room just
    // created or just emptied, which still exists but must not be shown.
    bool Listed() const { return options.IsVisible && !members.empty(); }
    // A maximum of 0 means no limit. With a maximum of 4, the room is full from the fourth member
    // on.
    bool Full() const { return options.MaxPlayers > 0 && static_cast<int>(members.size()) >= options.MaxPlayers; }
};

// The service's record of one registered client. It survives disconnects, and room is null exactly
// while actor is 0.
struct Session {
    MultiplayerClient* client = nullptr;  // does not own
    bool connected = false;
    std::string userId;  // as verified on connect
    // Decides whether UserIdOf returns the id stored here or the one the client currently holds.
    bool verified = false;
    std::string version;
    std::string region;
    bool inLobby = false;
    ServerRoom* room = nullptr;  // does not own; the room's member entry points back
    int actor = 0;
};

// Keyed by name alone, so unlike rooms a channel is shared across versions and regions. It comes
// into being on the first subscribe or publish that names it.
struct ChatChannel {
    struct Line {
        int id;
        std::string sender;
        std::string message;
    };
    std::vector<Line> history;
    // Ids start at 1, so a lastMessageId of 0 asks for the whole kept history. They keep rising
    // when old lines are trimmed, which keeps a subscriber's remembered id meaningful.
    int nextId = 1;
    std::vector<ChatClient*> subscribers;  // do not own, in subscription order
};

// Builds what the lobby may see of a room. Only properties named in CustomRoomPropertiesForLobby
// are copied, and a named key without a current value is left out.
RoomInfo ListingOf(const ServerRoom& room) {
    RoomInfo info;
    info.Name = room.name;
    info.PlayerCount = static_cast<int>(room.members.size());
    info.MaxPlayers = room.options.MaxPlayers;
    info.IsOpen = room.options.IsOpen;
    info.IsVisible = room.options.IsVisible;
    for (const std::string& key : room.options.CustomRoomPropertiesForLobby) {
        auto it = room.options.CustomRoomProperties.find(key);
        if (it != room.options.CustomRoomProperties.end()) info.CustomProperties[key] = it->second;
    }
    // A room that was hidden or emptied is still sent once, with this flag set, so that lobby
    // clients can take it off their lists.
    info.RemovedFromList = !room.Listed();
    return info;
}

// Takes a snapshot for a joining client. It is a full copy, so changes made before the client
// receives it don't alter it; they arrive as separate messages behind it.
Room ViewOf(const ServerRoom& room) {
    Room view;
    view.Name = room.name;
    view.MaxPlayers = room.options.MaxPlayers;
    view.IsOpen = room.options.IsOpen;
    view.IsVisible = room.options.IsVisible;
    view.MasterClientId = room.master;
    view.CustomProperties = room.options.CustomRoomProperties;
    view.PropertiesListedInLobby = room.options.CustomRoomPropertiesForLobby;
    for (const auto& [actor, member] : room.members) view.Players[actor] = member.player;
    return view;
}

// A room bound to expected users admits only them.
bool IsExpected(const ServerRoom& room, const std::string& userId) {
    const auto& expected = room.options.ExpectedUsers;
    return expected.empty() || std::find(expected.begin(), expected.end(), userId) != expected.end();
}

// True when every expected pair equals the room's value. With {mode: 2} expected, a room with mode
// 3 fails, and so does one with mode 2 that doesn't list mode in the lobby. An empty filter
// matches every room.
bool MatchesFilter(const ServerRoom& room, const NetProperties& expected, int expectedMaxPlayers) {
    // The maximum has to be equal, not merely large enough: asking for 4 turns down a room for 8.
    // Zero skips the test.
    if (expectedMaxPlayers > 0 && room.options.MaxPlayers != expectedMaxPlayers) return false;
    const auto& listed = room.options.CustomRoomPropertiesForLobby;
    for (const auto& [key, value] : expected) {
        // Only lobby-listed properties can be matched, as the lobby is all the service looks at.
        if (std::find(listed.begin(), listed.end(), key) == listed.end()) return false;
        auto it = room.options.CustomRoomProperties.find(key);
        if (it == room.options.CustomRoomProperties.end() || !(it->second == value)) return false;
    }
    return true;
}

} // namespace

struct MultiplayerService::Impl {
    std::vector<RegionInfo> regions{{"eu", 30}, {"us", 90}, {"asia", 150}};
    int defaultLatency = 0;
    // A one-shot fault: the next Connect uses it up and resets it to None.
    DisconnectCause connectFault = DisconnectCause::None;
    short joinFaultCode = 0;
    int joinFaultCount = 0;

    // Sessions are stored by value, so adding or removing one can move the others. A Session
    // pointer is good only within the request that looked it up, and posted closures capture the
    // client instead.
    std::vector<Session> sessions;  // in registration order
    std::vector<std::unique_ptr<ServerRoom>> rooms;  // in creation order
    std::uint64_t nextRoomId = 1;
    // One counter for the whole service, so generated names differ even between regions and
    // versions.
    int generatedNames = 0;

    std::map<std::string, ChatChannel> channels;
    std::vector<ChatClient*> chatClients;  // do not own
    int chatHistoryLimit = 100;

    // Without a token verifier the client's own id stands, as it is when asked.
    static const std::string& UserIdOf(const Session& s) { return s.verified ? s.userId : s.client->local_.UserId; }

    // Returns null for a client that isn't registered, which callers treat as a refusal or as
    // nothing to do.
    Session* Find(MultiplayerClient& client) {
        for (Session& s : sessions)
            if (s.client == &client) return &s;
        return nullptr;
    }

    // The same name can exist once per version and region pair, so all three have to match.
    ServerRoom* FindRoom(const std::string& version, const std::string& region, const std::string& name) {
        for (auto& room : rooms)
            if (room->version == version && room->region == region && room->name == name) return room.get();
        return nullptr;
    }

    // Every client in the lobby of the room's version and region hears what changed.
    void AnnounceListing(const ServerRoom& room, bool wasListed) {
        // The caller must read wasListed before its change. Hidden before and after means the
        // lobby has nothing to learn, but a change from listed to unlisted still goes out, as a
        // removal.
        if (!wasListed && !room.Listed()) return;
        const RoomInfo info = ListingOf(room);
        for (Session& s : sessions) {
            if (!s.inLobby || s.version != room.version || s.region != room.region) continue;
            MultiplayerClient* client = s.client;
            client->Post(0, [client, info] {
                // The client may have left the lobby between posting and delivery, so membership
                // is tested again here against the client's own state.
                if (!client->InLobby()) return;
                std::vector<RoomInfo> list{info};
                client->Raise(client->lobby_, [&](ILobbyListener& l) { l.OnRoomListUpdate(list); });
            });
        }
    }

    // Calls make once per member to build a closure bound to that client. Since actor numbers
    // start at 1, an exceptActor of 0 leaves nobody out.
    template <typename F>
    void ToMembers(ServerRoom& room, int exceptActor, F make) {
        for (auto& [actor, member] : room.members) {
            if (actor == exceptActor) continue;
            // Tagged with the room id, so a client that has left by delivery time drops the
            // message instead of applying it to another room.
            member.client->Post(room.id, make(member.client));
        }
    }

    // May destroy the room, so callers must not touch the pointer or reference afterwards.
    void RemoveRoomIfEmpty(ServerRoom* room) {
        if (!room->members.empty()) return;
        std::erase_if(rooms, [room](const std::unique_ptr<ServerRoom>& r) { return r.get() == room; });
    }

    // The member leaves the room: the others see it go, the master is handed over, and the
    // leaver's objects and buffered calls are cleaned up when the room asks for it.
    void RemoveMember(Session& session) {
        // With no room this does nothing, which lets Connect, Disconnect and Unregister call it
        // without checking first.
        ServerRoom* room = session.room;
        if (!room) return;
        const int actor = session.actor;
        // Listed() depends on the member count, so it has to be read before the erase.
        const bool wasListed = room->Listed();
        // The leaver goes first, which keeps it out of the broadcasts below; its own notice, if
        // there is one, comes from the caller.
        room->members.erase(actor);
        session.room = nullptr;
        session.actor = 0;

        if (room->options.CleanupCacheOnLeave) {
            // Ids are gathered before destroying because DestroyObject erases from room->objects,
            // which would invalidate the iterator of this loop.
            std::vector<int> gone;
            for (const auto& [viewId, object] : room->objects)
                if (object.OwnerActor == actor) gone.push_back(viewId);
            for (int viewId : gone) DestroyObject(*room, viewId, actor);
            // Takes out the leaver's buffered calls, including those aimed at objects that remain.
            // Without this, later joiners would be sent calls from a player they never saw.
            std::erase_if(room->cache, [actor](const CachedEvent& e) { return e.actor == actor; });
        }

        ToMembers(*room, 0, [actor](MultiplayerClient* c) { return [c, actor] { c->DeliverPlayerLeft(actor); }; });
        if (room->master == actor) {
            // The map is ordered by actor number, so the longest-present member takes over: with
            // 2, 5 and 7 in the room and master 2 leaving, 5 becomes master.
            room->master = room->members.empty() ? 0 : room->members.begin()->first;
            if (room->master != 0) {
                const int next = room->master;
                ToMembers(*room, 0, [next](MultiplayerClient* c) { return [c, next] { c->DeliverMasterSwitched(next); }; });
            }
        }
        // Has to run while the room still exists. When the last member leaves a listed room, this
        // is what tells the lobby that it is gone.
        AnnounceListing(*room, wasListed);
        RemoveRoomIfEmpty(room);
    }

    // Removes the object, its cached creation and the buffered calls addressed to it, so a later
    // joiner isn't sent calls for an object it never receives. The members, the requester
    // included, are then told.
    void DestroyObject(ServerRoom& room, int viewId, int /*byActor*/) {
        room.objects.erase(viewId);
        std::erase_if(room.cache, [viewId](const CachedEvent& e) {
            return e.isRpc ? e.call.ViewId == viewId : e.object.ViewId == viewId;
        });
        ToMembers(room, 0, [viewId](MultiplayerClient* c) { return [c, viewId] { c->DeliverDestroy(viewId); }; });
    }

    // Puts the client into the room and queues what it needs to catch up: first the room snapshot,
    // then the cached events. The caller has already checked that the session is in no room and
    // may enter.
    void AddMember(Session& session, ServerRoom& room, bool created) {
        // A newly created room has no members and so reads as unlisted here; the announcement at
        // the end then presents it to the lobby as new.
        const bool wasListed = room.Listed();
        MultiplayerClient* client = session.client;
        Member member;
        member.client = client;
        member.player.ActorNumber = room.nextActor++;
        member.player.NickName = client->local_.NickName;
        member.player.UserId = Impl::UserIdOf(session);
        // Properties set while outside a room are kept by the client and enter with it here.
        member.player.CustomProperties = client->pendingLocalProperties_;
        // The first to enter becomes master. This has to precede ViewOf, which copies the master's
        // number into the snapshot.
        if (room.master == 0) room.master = member.player.ActorNumber;
        const Player entered = member.player;
        // Sent before the newcomer is added to members, so only those already present hear of the
        // entry; the newcomer learns of itself from the snapshot.
        ToMembers(room, 0, [entered](MultiplayerClient* c) { return [c, entered] { c->DeliverPlayerEntered(entered); }; });
        room.members[entered.ActorNumber] = member;
        session.room = &room;
        session.actor = entered.ActorNumber;
        // Cleared before AnnounceListing below, so the joiner isn't sent a lobby update about the
        // room it has just entered.
        session.inLobby = false;

        const Room view = ViewOf(room);
        const std::uint64_t roomId = room.id;
        // Posted with room id 0 because the client isn't in the room until this very message is
        // delivered; tagged with the room, it would be dropped.
        client->Post(0, [client, roomId, view, actor = entered.ActorNumber, created] {
            client->DeliverJoinedRoom(roomId, view, actor, created);
        });
        // Replayed in the order recorded, so an object's creation arrives before the buffered
        // calls made on it. These come after the join message and can therefore carry the room id.
        for (const CachedEvent& e : room.cache) {
            if (e.isRpc) {
                RemoteCall call = e.call;
                client->Post(roomId, [client, call] {
                    client->Raise(client->events_, [&](INetworkEventListener& l) { l.OnRemoteCall(call); });
                });
            } else {
                NetworkObjectInfo object = e.object;
                client->Post(roomId, [client, object] { client->DeliverInstantiate(object); });
            }
        }
        AnnounceListing(room, wasListed);
    }

    // Makes an empty room without checking the name, which is left to the caller. AddMember has to
    // follow at once, because empty rooms are removed only when a member leaves.
    ServerRoom& CreateRoom(const Session& session, std::string name, const RoomOptions& options) {
        auto room = std::make_unique<ServerRoom>();
        room->id = nextRoomId++;
        room->name = std::move(name);
        room->version = session.version;
        room->region = session.region;
        room->options = options;
        // Drop null values a caller may have put in the initial properties.
        NetProperties clean;
        MergeProperties(clean, options.CustomRoomProperties);
        room->options.CustomRoomProperties = std::move(clean);
        rooms.push_back(std::move(room));
        return *rooms.back();
    }
};

MultiplayerService::MultiplayerService() : impl_(std::make_unique<Impl>()) {}

MultiplayerService::~MultiplayerService() = default;

void MultiplayerService::SetRegions(std::vector<RegionInfo> regions) { impl_->regions = std::move(regions); }

// An unknown code is added as a new region, which clients can then connect to.
void MultiplayerService::SetRegionPing(const std::string& code, int ping) {
    for (RegionInfo& r : impl_->regions) {
        if (r.Code == code) {
            r.Ping = ping;
            return;
        }
    }
    impl_->regions.push_back({code, ping});
}

const std::vector<RegionInfo>& MultiplayerService::Regions() const { return impl_->regions; }

// Applies to clients registered from now on; Register copies the value once. Negative counts
// become 0.
void MultiplayerService::SetDefaultLatencyFrames(int frames) { impl_->defaultLatency = frames < 0 ? 0 : frames; }

int MultiplayerService::DefaultLatencyFrames() const { return impl_->defaultLatency; }

void MultiplayerService::InjectConnectFailure(DisconnectCause cause) { impl_->connectFault = cause; }

// The next count matchmaking requests fail with this code, whichever client sends them. A count of
// 0 or less clears the fault.
void MultiplayerService::InjectJoinFailure(short code, int count) {
    impl_->joinFaultCode = code;
    impl_->joinFaultCount = count < 0 ? 0 : count;
}

// Purges the client's queue, so messages it hasn't yet received are lost, as with a broken
// connection.
void MultiplayerService::DropConnection(MultiplayerClient& client, DisconnectCause cause) {
    Disconnect(client, cause, true);
}

std::vector<RoomInfo> MultiplayerService::ListedRooms(const std::string& appVersion, const std::string& region) const {
    std::vector<RoomInfo> list;
    for (const auto& room : impl_->rooms)
        if (room->version == appVersion && room->region == region && room->Listed()) list.push_back(ListingOf(*room));
    return list;
}

int MultiplayerService::RoomCount() const { return static_cast<int>(impl_->rooms.size()); }

// Takes effect on a channel at its next publish; existing history isn't trimmed here. With 0, no
// line is kept.
void MultiplayerService::SetChatHistoryLimit(int messages) { impl_->chatHistoryLimit = messages < 0 ? 0 : messages; }

// A repeated registration changes nothing, so a latency the client has set since then is
// preserved.
void MultiplayerService::Register(MultiplayerClient& client) {
    if (impl_->Find(client)) return;
    Session session;
    session.client = &client;
    impl_->sessions.push_back(session);
    client.latencyFrames_ = impl_->defaultLatency;
}

// The room is left first because RemoveMember works through the session, and the other members
// need to hear of the departure before the record goes.
void MultiplayerService::Unregister(MultiplayerClient& client) {
    if (Session* s = impl_->Find(client)) impl_->RemoveMember(*s);
    std::erase_if(impl_->sessions, [&client](const Session& s) { return s.client == &client; });
}

void MultiplayerService::Connect(MultiplayerClient& client, const std::string& requestedRegion) {
    Session* s = impl_->Find(client);
    if (!s) return;
    if (impl_->connectFault != DisconnectCause::None) {
        // Reads and clears the fault in one step, so the next attempt goes through.
        const DisconnectCause cause = std::exchange(impl_->connectFault, DisconnectCause::None);
        client.Post(0, [&client, cause] { client.DeliverDisconnected(cause); });
        return;
    }
    const std::optional<std::string> userId = ConnectingUserId(client);
    if (!userId) {
        Engine::Debug::LogWarning("[Multiplayer] Connect refused: the identity token was not verified");
        impl_->RemoveMember(*s);
        s->inLobby = false;
        s->connected = false;
        client.Post(0, [&client] { client.DeliverDisconnected(DisconnectCause::InvalidAuthentication); });
        return;
    }
    const bool pickBest = requestedRegion.empty();
    std::string region = requestedRegion;
    if (pickBest) {
        const RegionInfo* best = nullptr;
        // The strict comparison keeps the earlier entry on a tie. With the initial table (eu 30,
        // us 90, asia 150) an empty request picks eu; with no regions at all the name stays empty
        // and is refused below.
        for (const RegionInfo& r : impl_->regions)
            if (!best || r.Ping < best->Ping) best = &r;
        if (best) region = best->Code;
    }
    const bool known = std::any_of(impl_->regions.begin(), impl_->regions.end(),
                                   [&region](const RegionInfo& r) { return r.Code == region; });
    if (!known) {
        client.Post(0, [&client] { client.DeliverDisconnected(DisconnectCause::InvalidRegion); });
        return;
    }
    // Moving region leaves the room and lobby of the old one.
    impl_->RemoveMember(*s);
    s->inLobby = false;
    s->connected = true;
    s->userId = *userId;
    s->verified = VerifiesTokens();
    // Written back so the client's UserId() reads the id the connection was accepted with.
    client.local_.UserId = *userId;
    client.connectedUserId_ = *userId;
    // Version and region are fixed at connect. Together they decide which lobby and rooms the
    // client can see.
    s->version = client.settings_.AppVersion;
    s->region = region;
    const std::vector<RegionInfo> regions = impl_->regions;
    client.Post(0, [&client, region, regions, pickBest] { client.DeliverConnected(region, regions, pickBest); });
}

void MultiplayerService::Disconnect(MultiplayerClient& client, DisconnectCause cause, bool purge) {
    Session* s = impl_->Find(client);
    if (!s) return;
    impl_->RemoveMember(*s);
    s->inLobby = false;
    s->connected = false;
    // The purge has to come before the Post, or it would also remove the disconnect notice.
    // Without a purge, earlier messages are still delivered ahead of it.
    if (purge) client.inbox_.clear();
    client.Post(0, [&client, cause] { client.DeliverDisconnected(cause); });
}

void MultiplayerService::JoinLobby(MultiplayerClient& client) {
    if (!Authorized(client)) return;
    Session* s = impl_->Find(client);
    // A client that is in a room gets no answer here; it has to leave the room first.
    if (!s || !s->connected || s->room) return;
    // Being marked before the list is copied means no change can fall between the two: anything
    // later reaches the client through AnnounceListing, queued behind this list.
    s->inLobby = true;
    const std::vector<RoomInfo> list = ListedRooms(s->version, s->region);
    client.Post(0, [&client, list] {
        // The state changes before the listeners run, so InLobby() is already true inside
        // OnLobbyJoin and for the room updates queued next.
        client.state_ = ClientState::JoinedLobby;
        client.Raise(client.lobby_, [](ILobbyListener& l) { l.OnLobbyJoin(); });
        client.Raise(client.lobby_, [&](ILobbyListener& l) { l.OnRoomListUpdate(list); });
    });
}

void MultiplayerService::LeaveLobby(MultiplayerClient& client) {
    Session* s = impl_->Find(client);
    if (!s || !s->inLobby) return;
    s->inLobby = false;
    client.Post(0, [&client] {
        // Falls back to the master server only from these states. If the client has moved on by
        // the time of delivery, its newer state is kept.
        if (client.state_ == ClientState::JoinedLobby || client.state_ == ClientState::Leaving)
            client.state_ = ClientState::ConnectedToMaster;
        client.Raise(client.lobby_, [](ILobbyListener& l) { l.OnLobbyLeave(); });
    });
}

// Handles all create and join requests. A success is reported by AddMember's join message, a
// failure by exactly one fail call.
void MultiplayerService::Matchmake(MultiplayerClient& client, int kind, const std::string& name,
                                   const RoomOptions& options, const NetProperties& expected, int expectedMaxPlayers) {
    if (!Authorized(client)) return;
    Session* s = impl_->Find(client);
    // Tells the client which failure callback applies: 0 for create, 1 for join by name, 2 for
    // random. A join-or-create whose create step fails therefore still reports 1.
    const int failKind = (kind == kCreate) ? 0 : (kind == kJoinRandom || kind == kJoinRandomOrCreate) ? 2 : 1;
    auto fail = [&client, failKind](short code, std::string message) {
        client.Post(0, [&client, failKind, code, message] { client.DeliverJoinFailed(failKind, code, message); });
    };
    if (!s || !s->connected || s->room) {
        fail(ErrorCode::OperationNotAllowedInCurrentState, "Not connected to the master server");
        return;
    }
    // An injected fault is used up before any room is looked at, so the refused request leaves no
    // trace in the rooms.
    if (impl_->joinFaultCount > 0) {
        --impl_->joinFaultCount;
        fail(impl_->joinFaultCode, "Refused by injected fault");
        return;
    }

    // Joins on Ok; otherwise it returns a code and posts nothing. That silence lets the random
    // search go on to the next room, while the join by name turns the code into a failure message.
    auto tryJoin = [&](ServerRoom& room) -> short {
        if (!room.options.IsOpen) return ErrorCode::GameClosed;
        // Someone outside the expected users gets the same answer as for a closed room.
        if (!IsExpected(room, client.local_.UserId)) return ErrorCode::GameClosed;
        if (room.Full()) return ErrorCode::GameFull;
        // Empty ids are not compared, since otherwise two clients without an id could not share a
        // room.
        if (!Impl::UserIdOf(*s).empty()) {
            for (const auto& [actor, member] : room.members)
                if (member.player.UserId == Impl::UserIdOf(*s)) return ErrorCode::JoinFailedFoundActiveJoiner;
        }
        impl_->AddMember(*s, room, false);
        return ErrorCode::Ok;
    };
    auto create = [&](const std::string& roomName) {
        std::string finalName = roomName;
        // The first generated name is "Room 1". It then goes through the same duplicate check as a
        // name that was given.
        if (finalName.empty()) finalName = "Room " + std::to_string(++impl_->generatedNames);
        if (impl_->FindRoom(s->version, s->region, finalName)) {
            fail(ErrorCode::GameIdAlreadyExists, "A game with the specified id already exist.");
            return;
        }
        ServerRoom& room = impl_->CreateRoom(*s, finalName, options);
        impl_->AddMember(*s, room, true);
    };

    switch (kind) {
    case kCreate:
        create(name);
        return;
    case kJoin:
    case kJoinOrCreate: {
        ServerRoom* room = impl_->FindRoom(s->version, s->region, name);
        if (!room) {
            if (kind == kJoinOrCreate) {
                create(name);
            } else {
                fail(ErrorCode::GameDoesNotExist, "Game does not exist");
            }
            return;
        }
        // An existing room decides the outcome for join-or-create too: if it is full or closed the
        // request fails, and no second room is made.
        const short code = tryJoin(*room);
        // At most one of these three tests matches. On Ok none does, because AddMember has already
        // queued the answer.
        if (code == ErrorCode::GameClosed) fail(code, "Game closed");
        if (code == ErrorCode::GameFull) fail(code, "Game full");
        if (code == ErrorCode::JoinFailedFoundActiveJoiner) fail(code, "A user with this id is already in the game");
        return;
    }
    default: {
        // Oldest room first, so players gather in existing rooms in creation order.
        for (auto& room : impl_->rooms) {
            if (room->version != s->version || room->region != s->region) continue;
            if (!room->options.IsVisible || !room->options.IsOpen || room->Full()) continue;
            if (!MatchesFilter(*room, expected, expectedMaxPlayers)) continue;
            // A room can pass the filters above and still refuse, for instance over its expected
            // users or a duplicate user id; the search then continues.
            if (tryJoin(*room) == ErrorCode::Ok) return;
        }
        if (kind == kJoinRandomOrCreate) {
            create(name);
        } else {
            fail(ErrorCode::NoRandomMatchFound, "No match found");
        }
        return;
    }
    }
}

void MultiplayerService::LeaveRoom(MultiplayerClient& client) {
    Session* s = impl_->Find(client);
    if (!s || !s->room) return;
    // The room is left before the notice is posted. The notice carries room id 0 so it is not tied
    // to the room being left.
    impl_->RemoveMember(*s);
    client.Post(0, [&client] { client.DeliverLeftRoom(); });
}

bool MultiplayerService::SetRoomProperties(MultiplayerClient& client, const NetProperties& changes) {
    if (!Authorized(client)) return false;
    Session* s = impl_->Find(client);
    // An empty change is accepted without a message: true inside a room, false outside.
    if (!s || !s->room || changes.empty()) return s && s->room;
    ServerRoom& room = *s->room;
    const bool wasListed = room.Listed();
    MergeProperties(room.options.CustomRoomProperties, changes);
    const int sender = s->actor;
    // Members get the changes as requested, nulls included, so that a removed key can be removed
    // from their copies as well.
    impl_->ToMembers(room, 0, [changes, sender](MultiplayerClient* c) {
        return [c, changes, sender] { c->DeliverRoomProperties(changes, sender); };
    });
    const auto& listed = room.options.CustomRoomPropertiesForLobby;
    // The lobby is told only when a listed key is among the changes. If only "map" is listed,
    // changing "score" stays within the room.
    const bool touchesLobby = std::any_of(changes.begin(), changes.end(), [&listed](const auto& kv) {
        return std::find(listed.begin(), listed.end(), kv.first) != listed.end();
    });
    if (touchesLobby) impl_->AnnounceListing(room, wasListed);
    return true;
}

// A negative argument leaves that flag alone: open 0 with visible -1 closes the room and keeps its
// visibility.
bool MultiplayerService::SetRoomFlags(MultiplayerClient& client, int open, int visible) {
    if (!Authorized(client)) return false;
    Session* s = impl_->Find(client);
    if (!s || !s->room) return false;
    ServerRoom& room = *s->room;
    const bool wasListed = room.Listed();
    if (open >= 0) room.options.IsOpen = open != 0;
    if (visible >= 0) room.options.IsVisible = visible != 0;
    const bool isOpen = room.options.IsOpen;
    const bool isVisible = room.options.IsVisible;
    // Updates each member's copy directly; no listener is raised for a flag change.
    impl_->ToMembers(room, 0, [isOpen, isVisible](MultiplayerClient* c) {
        return [c, isOpen, isVisible] {
            c->room_.IsOpen = isOpen;
            c->room_.IsVisible = isVisible;
        };
    });
    impl_->AnnounceListing(room, wasListed);
    return true;
}

bool MultiplayerService::SetPlayerProperties(MultiplayerClient& client, int actorNumber, const NetProperties& changes) {
    if (!Authorized(client)) return false;
    Session* s = impl_->Find(client);
    if (!s || !s->room) return false;
    // A member sets only its own properties.
    if (actorNumber != s->actor) return false;
    ServerRoom& room = *s->room;
    auto it = room.members.find(actorNumber);
    if (it == room.members.end()) return false;
    // Updates the room's own record, which is what later joiners receive in their snapshot.
    MergeProperties(it->second.player.CustomProperties, changes);
    impl_->ToMembers(room, 0, [actorNumber, changes](MultiplayerClient* c) {
        return [c, actorNumber, changes] { c->DeliverPlayerProperties(actorNumber, changes); };
    });
    return true;
}

bool MultiplayerService::Rpc(MultiplayerClient& client, int viewId, const std::string& method, CallTarget target,
                             NetArgs args) {
    if (!Authorized(client)) return false;
    Session* s = impl_->Find(client);
    if (!s || !s->room) return false;
    ServerRoom& room = *s->room;
    RemoteCall call;
    call.ViewId = viewId;
    call.MethodName = method;
    call.Args = std::move(args);
    // The sender is taken from the room's record, not from anything passed in with the call.
    call.Sender = room.members[s->actor].player;
    call.Sender.CustomProperties.clear();  // identity only
    call.Buffered = target == CallTarget::AllBuffered || target == CallTarget::OthersBuffered;

    // Each closure owns its own copy of the call, because members deliver at different times,
    // after this method has returned.
    auto deliver = [](MultiplayerClient* c, RemoteCall copy) {
        return [c, copy = std::move(copy)] {
            c->Raise(c->events_, [&](INetworkEventListener& l) { l.OnRemoteCall(copy); });
        };
    };
    if (target == CallTarget::MasterClient) {
        // Goes to whoever is master at the moment of sending; a later handover doesn't redirect
        // it. This target is not buffered, so returning before the cache step loses nothing.
        auto master = room.members.find(room.master);
        if (master != room.members.end()) master->second.client->Post(room.id, deliver(master->second.client, call));
        return true;
    }
    const bool others = target == CallTarget::Others || target == CallTarget::OthersBuffered;
    // For the non-Others targets the sender is included, and its own call also travels through the
    // queue, in order with everyone else's messages.
    impl_->ToMembers(room, others ? s->actor : 0, [&](MultiplayerClient* c) { return deliver(c, call); });
    // Appended after sending: present members have the call queued already, and AddMember replays
    // it to those who come later.
    if (call.Buffered) {
        CachedEvent e;
        e.isRpc = true;
        e.actor = s->actor;
        e.call = call;
        e.othersOnly = others;
        room.cache.push_back(std::move(e));
    }
    return true;
}

bool MultiplayerService::RemoveBufferedRpcs(MultiplayerClient& client, int actorNumber) {
    if (!Authorized(client)) return false;
    Session* s = impl_->Find(client);
    if (!s || !s->room) return false;
    ServerRoom& room = *s->room;
    if (actorNumber != s->actor && room.master != s->actor) return false;
    // Only calls are removed; the actor's cached object creations stay, so later joiners still
    // receive the objects.
    std::erase_if(room.cache, [actorNumber](const CachedEvent& e) { return e.isRpc && e.actor == actorNumber; });
    return true;
}

// Returns the new view id at once, but the creator's own NetworkObjects shows the object only once
// the message has been delivered. Returns 0 on refusal.
int MultiplayerService::Instantiate(MultiplayerClient& client, const std::string& templateName,
                                    Engine::Vector3 position, Engine::Quaternion rotation, int group, NetArgs data,
                                    bool roomObject) {
    if (!Authorized(client)) return 0;
    Session* s = impl_->Find(client);
    if (!s || !s->room) return 0;
    ServerRoom& room = *s->room;
    if (roomObject && room.master != s->actor) return 0;
    NetworkObjectInfo object;
    object.ViewId = room.nextViewId++;
    object.TemplateName = templateName;
    object.OwnerActor = roomObject ? 0 : s->actor;
    object.CreatorActor = s->actor;
    object.Position = position;
    object.Rotation = rotation;
    object.Group = group;
    object.InstantiationData = std::move(data);
    // Stored here for ownership checks and below in the cache for replay; DestroyObject clears
    // both.
    room.objects[object.ViewId] = object;
    CachedEvent e;
    // A room object belongs to no one, so no leave may clean it up.
    e.actor = roomObject ? 0 : s->actor;
    e.object = object;
    room.cache.push_back(e);
    impl_->ToMembers(room, 0, [object](MultiplayerClient* c) { return [c, object] { c->DeliverInstantiate(object); }; });
    return object.ViewId;
}

bool MultiplayerService::Destroy(MultiplayerClient& client, int viewId) {
    if (!Authorized(client)) return false;
    Session* s = impl_->Find(client);
    if (!s || !s->room) return false;
    ServerRoom& room = *s->room;
    auto it = room.objects.find(viewId);
    if (it == room.objects.end()) return false;
    const int owner = it->second.OwnerActor;
    // An owner can be gone while the object remains when the room doesn't clean up on leave.
    const bool ownerGone = owner != 0 && !room.members.count(owner);
    // If actor 3 owns the object and actor 1 is master, 1 is refused while 3 is present and
    // allowed once 3 has left. Room objects have owner 0 and are always the master's to destroy.
    const bool allowed = owner == s->actor || (room.master == s->actor && (owner == 0 || ownerGone));
    if (!allowed) return false;
    impl_->DestroyObject(room, viewId, s->actor);
    return true;
}

bool MultiplayerService::SendObjectState(MultiplayerClient& client, int viewId, NetArgs state) {
    if (!Authorized(client)) return false;
    Session* s = impl_->Find(client);
    if (!s || !s->room) return false;
    ServerRoom& room = *s->room;
    auto it = room.objects.find(viewId);
    if (it == room.objects.end()) return false;
    // Room objects follow the current master, so control passes to the new one as soon as the
    // service hands the role over.
    const int controller = it->second.IsRoomObject() ? room.master : it->second.OwnerActor;
    if (controller != s->actor) return false;
    ObjectStateUpdate update{viewId, s->actor, std::move(state)};
    // The reference is used only while ToMembers runs; the inner closure copies the update, so it
    // outlives this call. The sender is left out and nothing is cached.
    impl_->ToMembers(room, s->actor, [&update](MultiplayerClient* c) { return [c, update] { c->DeliverObjectState(update); }; });
    return true;
}

void MultiplayerService::FindFriends(MultiplayerClient& client, const std::vector<std::string>& userIds) {
    if (!Authorized(client)) return;
    std::vector<FriendInfo> answer;
    // One entry is produced for each id asked, in the same order and with repeats kept, so the
    // caller can match answers by position.
    for (const std::string& id : userIds) {
        FriendInfo info;
        info.UserId = id;
        for (const Session& s : impl_->sessions) {
            // An empty id is reported offline rather than matched to clients that have no id.
            if (!s.connected || id.empty() || Impl::UserIdOf(s) != id) continue;
            info.IsOnline = true;
            if (s.room) {
                info.IsInRoom = true;
                info.Room = s.room->name;
            }
        }
        answer.push_back(std::move(info));
    }
    client.Post(0, [&client, answer] {
        client.Raise(client.matchmaking_, [&](IRoomListener& l) { l.OnFriendsUpdate(answer); });
    });
}

void MultiplayerService::SetSpeaking(MultiplayerClient& client, bool speaking) {
    if (!Authorized(client)) return;
    Session* s = impl_->Find(client);
    if (!s || !s->room) return;
    Member& member = s->room->members[s->actor];
    if (member.speaking == speaking) return;
    member.speaking = speaking;
    const int actor = s->actor;
    // The speaker is told as well, so its own speaking map changes in step with everyone else's.
    impl_->ToMembers(*s->room, 0, [actor, speaking](MultiplayerClient* c) {
        return [c, actor, speaking] {
            c->speaking_[actor] = speaking;
            c->Raise(c->events_, [&](INetworkEventListener& l) { l.OnSpeakingChanged(actor, speaking); });
        };
    });
}

// --- chat ---------------------------------------------------------------------------------

void MultiplayerService::ChatRegister(ChatClient& client) {
    if (std::find(impl_->chatClients.begin(), impl_->chatClients.end(), &client) == impl_->chatClients.end())
        impl_->chatClients.push_back(&client);
}

void MultiplayerService::ChatUnregister(ChatClient& client) {
    // The client's set changes when messages are delivered, the subscriber lists at once, so the
    // two can differ while something is pending. Both are combined here.
    std::vector<std::string> subscribed(client.channels_.begin(), client.channels_.end());
    for (auto& [name, channel] : impl_->channels) {
        if (std::find(channel.subscribers.begin(), channel.subscribers.end(), &client) != channel.subscribers.end())
            subscribed.push_back(name);
    }
    std::sort(subscribed.begin(), subscribed.end());
    // unique drops only neighbouring repeats, hence the sort before it. Without this step a
    // channel found in both places would be handled twice.
    subscribed.erase(std::unique(subscribed.begin(), subscribed.end()), subscribed.end());
    if (!subscribed.empty()) {
        for (const std::string& name : subscribed) {
            auto it = impl_->channels.find(name);
            if (it == impl_->channels.end()) continue;
            // Removed before the loop, so the departing client isn't posted its own leave.
            std::erase(it->second.subscribers, &client);
            for (ChatClient* other : it->second.subscribers) {
                const std::string user = client.userId_;
                other->Post([other, name, user] { other->listener_.OnUserLeftChannel(name, user); });
            }
        }
    }
    std::erase(impl_->chatClients, &client);
}

void MultiplayerService::ChatSubscribe(ChatClient& client, const std::vector<std::string>& channels,
                                       int lastMessageId, int historyLength) {
    std::vector<bool> results;
    for (const std::string& name : channels) {
        ChatChannel& channel = impl_->channels[name];
        const bool already =
            std::find(channel.subscribers.begin(), channel.subscribers.end(), &client) != channel.subscribers.end();
        // Subscribing again neither adds a second entry, which would double every message, nor
        // tells the others; the result is still true.
        if (!already) {
            for (ChatClient* other : channel.subscribers) {
                const std::string user = client.userId_;
                other->Post([other, name, user] { other->listener_.OnUserJoinedChannel(name, user); });
            }
            channel.subscribers.push_back(&client);
        }
        results.push_back(true);
    }
    // Posted before the history below, so OnChannelsJoined comes ahead of the first
    // OnChannelMessages.
    client.Post([&client, channels, results] {
        for (const std::string& name : channels) client.channels_.insert(name);
        client.listener_.OnChannelsJoined(channels, results);
    });
    for (const std::string& name : channels) {
        const ChatChannel& channel = impl_->channels[name];
        std::vector<std::string> senders;
        std::vector<std::string> messages;
        for (const auto& line : channel.history) {
            if (line.id <= lastMessageId) continue;
            senders.push_back(line.sender);
            messages.push_back(line.message);
        }
        // A negative historyLength means no limit. Otherwise the newest lines are kept: with 10
        // matching lines and a length of 3, the first 7 are dropped. Both lists are cut alike to
        // keep sender and message paired.
        if (historyLength >= 0 && static_cast<int>(senders.size()) > historyLength) {
            const auto drop = static_cast<std::ptrdiff_t>(senders.size()) - historyLength;
            senders.erase(senders.begin(), senders.begin() + drop);
            messages.erase(messages.begin(), messages.begin() + drop);
        }
        if (senders.empty()) continue;
        client.Post([&client, name, senders, messages] { client.listener_.OnChannelMessages(name, senders, messages); });
    }
}

void MultiplayerService::ChatUnsubscribe(ChatClient& client, const std::vector<std::string>& channels) {
    for (const std::string& name : channels) {
        auto it = impl_->channels.find(name);
        if (it == impl_->channels.end()) continue;
        // Channels the client wasn't subscribed to are skipped, so the others aren't told of a
        // leave that didn't happen. The client's own notice below still names every channel it
        // asked about.
        if (std::erase(it->second.subscribers, &client) == 0) continue;
        for (ChatClient* other : it->second.subscribers) {
            const std::string user = client.userId_;
            other->Post([other, name, user] { other->listener_.OnUserLeftChannel(name, user); });
        }
    }
    client.Post([&client, channels] {
        for (const std::string& name : channels) client.channels_.erase(name);
        client.listener_.OnChannelsLeft(channels);
    });
}

bool MultiplayerService::ChatPublish(ChatClient& client, const std::string& channelName, const std::string& message) {
    if (!ChatAuthorized(client)) return false;
    ChatChannel& channel = impl_->channels[channelName];
    const int id = channel.nextId++;
    channel.history.push_back({id, client.userId_, message});
    // Trims from the oldest end: at a limit of 100 the 101st line pushes out one, and after the
    // limit is lowered several can go at once.
    const auto limit = static_cast<std::size_t>(impl_->chatHistoryLimit);
    if (channel.history.size() > limit)
        channel.history.erase(channel.history.begin(),
                              channel.history.begin() + static_cast<std::ptrdiff_t>(channel.history.size() - limit));
    const std::vector<std::string> senders{client.userId_};
    const std::vector<std::string> messages{message};
    // The publisher receives its own message through the queue too when it is subscribed.
    for (ChatClient* subscriber : channel.subscribers) {
        subscriber->Post([subscriber, channelName, senders, messages] {
            subscriber->listener_.OnChannelMessages(channelName, senders, messages);
        });
    }
    return true;
}

} // namespace Platform
