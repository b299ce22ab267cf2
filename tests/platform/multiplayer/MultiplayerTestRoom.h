/*
 * Gives multiplayer tests a real service with any number of clients in one process and a readable
 * record of what each client was told. Adding a player builds a client on the shared service and
 * attaches its listener before any connection is made, so the record starts with the first
 * callback. Nothing is delivered until Pump calls Service on the clients; the callbacks then
 * become lines that tests compare whole, by their last entry or through Saw.
 */
#pragma once
// A service with a few connected players, and a listener that writes down what it is told.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerService.h"

namespace Platform::Testing {

// Records every callback as one line, e.g. "joined", "entered 2", "rpc Hit from 1".
class RecordingListener final : public IConnectionListener,
                                public ILobbyListener,
                                public IRoomListener,
                                public IRoomMembersListener,
                                public INetworkEventListener {
public:
    // Kept in the order of the callbacks, so comparing the whole vector also checks ordering. Room
    // lists and friend lists add no line here; they are stored in their own fields.
    std::vector<std::string> lines;
    std::vector<RemoteCall> rpcs;
    // One entry per update, so the size tells how many updates came and the index tells which.
    std::vector<std::vector<RoomInfo>> roomLists;
    // Holds the latest answer only; a new lookup replaces it.
    std::vector<FriendInfo> friends;

    void OnConnected() override { lines.push_back("connected"); }
    void OnReadyForRooms() override { lines.push_back("master"); }
    void OnDisconnected(DisconnectCause cause) override { lines.push_back("disconnected " + std::string(ToString(cause))); }
    void OnRegionsReceived(const std::vector<RegionInfo>& regions) override {
        lines.push_back("regions " + std::to_string(regions.size()));
    }
    void OnLobbyJoin() override { lines.push_back("lobby"); }
    void OnLobbyLeave() override { lines.push_back("left lobby"); }
    void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) override { roomLists.push_back(rooms); }
    void OnFriendsUpdate(const std::vector<FriendInfo>& list) override { friends = list; }
    void OnRoomCreated() override { lines.push_back("created"); }
    void OnRoomCreateFailed(short code, const std::string&) override { lines.push_back("create failed " + std::to_string(code)); }
    void OnRoomJoin() override { lines.push_back("joined"); }
    void OnRoomJoinFailed(short code, const std::string&) override { lines.push_back("join failed " + std::to_string(code)); }
    void OnRandomJoinFailed(short code, const std::string&) override { lines.push_back("random failed " + std::to_string(code)); }
    void OnRoomLeave() override { lines.push_back("left"); }
    void OnPlayerJoin(const Player& p) override { lines.push_back("entered " + std::to_string(p.ActorNumber)); }
    void OnPlayerLeave(const Player& p) override { lines.push_back("player left " + std::to_string(p.ActorNumber)); }
    void OnRoomPropertiesChanged(const NetProperties& changed) override {
        // One line per changed key, so a call that sets two properties leaves two lines. A removed
        // key appears with the value "null".
        for (const auto& [k, v] : changed) lines.push_back("room prop " + k + "=" + ToString(v));
    }
    void OnPlayerPropertiesChanged(const Player& p, const NetProperties& changed) override {
        for (const auto& [k, v] : changed) lines.push_back("player prop " + std::to_string(p.ActorNumber) + " " + k + "=" + ToString(v));
    }
    void OnMasterChanged(const Player& p) override { lines.push_back("master switched " + std::to_string(p.ActorNumber)); }
    void OnRemoteCall(const RemoteCall& call) override {
        rpcs.push_back(call);
        lines.push_back("rpc " + call.MethodName + " from " + std::to_string(call.Sender.ActorNumber));
    }
    void OnNetworkObjectInstantiated(const NetworkObjectInfo& o) override {
        lines.push_back("spawned " + o.TemplateName + " " + std::to_string(o.ViewId));
    }
    void OnNetworkObjectDestroyed(const NetworkObjectInfo& o) override {
        lines.push_back("destroyed " + o.TemplateName + " " + std::to_string(o.ViewId));
    }
    void OnSpeakingChanged(int actor, bool speaking) override {
        lines.push_back("speaking " + std::to_string(actor) + (speaking ? " on" : " off"));
    }

    // Compares whole lines, so "entered 3" is not found in "entered 30". It tells neither when nor
    // how often a line came.
    bool Saw(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
};

// The arrow reaches the client and the dot reaches the pair itself: p->JoinRoom asks the client,
// p.listener reads the record. A test may reset the client to simulate its destruction, after
// which the arrow yields null.
struct TestPlayer {
    std::unique_ptr<MultiplayerClient> client;
    std::unique_ptr<RecordingListener> listener;
    MultiplayerClient* operator->() { return client.get(); }
    MultiplayerClient& operator*() { return *client; }
};

class MultiplayerTestRoom {
public:
    // Declared before the players, so it is destroyed after the clients that were built on it.
    MultiplayerService service;

    // A client named "P<n>" with user id "user-<n>", listener attached, not connected.
    TestPlayer& AddPlayer() {
        TestPlayer p;
        p.client = std::make_unique<MultiplayerClient>(service);
        p.listener = std::make_unique<RecordingListener>();
        // Taken before the player is stored, so the first one gets "1". Entries are never removed,
        // which keeps the numbers unique even after a client has been reset.
        const std::string n = std::to_string(players.size() + 1);
        p.client->SetNickName("P" + n);
        p.client->SetUserId("user-" + n);
        p.client->AddCallbackTarget(p.listener.get());
        // Moving the pair moves only the owning pointers; the listener stays at the address the
        // client was just given.
        players.push_back(std::move(p));
        return players.back();
    }

    // Connected to the master server of `region`, messages delivered.
    TestPlayer& AddConnectedPlayer(const std::string& region = "eu", const std::string& version = "1.0") {
        TestPlayer& p = AddPlayer();
        AppSettings settings;
        settings.AppVersion = version;
        settings.FixedRegion = region;
        // The result is not checked, so tests can use this for connections that are meant to fail.
        p->ConnectUsingSettings(settings);
        // Services every player, not just the new one, so messages waiting for the others are
        // delivered here as well.
        Pump();
        return p;
    }

    // Every client's Service(), `frames` times.
    void Pump(int frames = 1) {
        // Frames are the outer loop, so within one frame each client is serviced once, in the
        // order added, before anyone gets a second turn.
        for (int f = 0; f < frames; ++f)
            for (auto& p : players)
                if (p.client) p->Service();
    }

    std::deque<TestPlayer> players;  // a deque keeps the references AddPlayer hands out valid
};

} // namespace Platform::Testing
