#pragma once
// The multiplayer service kept in a Redis server, so players of several processes meet in one
// room. Each room (with its members, properties and objects), each session and each chat channel
// is a key of its own; the rooms of an app version and region are listed in a sorted set, by name
// under a key each, and the lobby's members in a set. Every decision (who joins, who is master,
// who hears a call) is one optimistic transaction that watches only the records it reads, which
// also queues what each player is to hear in the inbox of that player's process; each process
// takes its inbox in at the start of a client's Service(), so callbacks still come inside
// Service() in the order they were decided.
//
// Each process keeps a heartbeat key that expires unless refreshed (a thread of its own does
// that); the players of a process whose heartbeat has expired leave their rooms as any leave,
// and the master is handed over, at the next decision of any other process.
//
// Session (player) ids, process ids and room ids come from counters in the server, and actor
// numbers from their room, so none collide between processes. Main thread only.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/multiplayer/MultiplayerAuthority.h"
#include "platform/redis/MultiplayerWire.h"
#include "platform/redis/RedisConnection.h"

namespace Platform {

class RedisState;

struct RedisMultiplayerOptions {
    std::string Namespace = "vantor";  // prefixes every key: games or tests sharing a server stay apart
    int HeartbeatTimeoutMs = 3000;     // silence after which a process's players are taken out
    // The deployment's token key: with it, a session that says its token was verified must carry
    // a token signed under this key naming its user, or every process drops it. Empty: unchecked.
    std::string TokenKey{};
};

class RedisMultiplayerService final : public MultiplayerAuthority {
public:
    // Connects at once; throws RedisError when the server cannot be reached.
    explicit RedisMultiplayerService(const RedisAddress& address, RedisMultiplayerOptions options = {});
    ~RedisMultiplayerService() override;

    // Regions "eu", "us" and "asia" with pings 30, 90 and 150 ms, as this process measures them.
    const std::vector<RegionInfo>& Regions() const override { return regions_; }
    void SetRegionPing(const std::string& code, int ping);

    // What the lobby of `appVersion` in `region` lists now, in creation order.
    std::vector<RoomInfo> ListedRooms(const std::string& appVersion, const std::string& region);
    // This process's id at the server.
    long long ProcessId() const { return process_; }
    // Whether the process with that id still beats (false when the server cannot be asked).
    bool ProcessAlive(long long process);
    // Takes `name` for this process unless another process of the deployment has it; true when
    // the server cannot be asked, so a player still gets a name.
    bool ClaimName(const std::string& name);
    // Stops the heartbeat as a process that died would (tests).
    void StopHeartbeat();

    void Register(MultiplayerClient& client) override;
    void Unregister(MultiplayerClient& client) override;
    void Poll() override;
    void Connect(MultiplayerClient& client, const std::string& region) override;
    void Disconnect(MultiplayerClient& client, DisconnectCause cause, bool purge) override;
    void JoinLobby(MultiplayerClient& client) override;
    void LeaveLobby(MultiplayerClient& client) override;
    void Matchmake(MultiplayerClient& client, int kind, const std::string& name, const RoomOptions& options,
                   const NetProperties& expected, int expectedMaxPlayers) override;
    void LeaveRoom(MultiplayerClient& client) override;
    bool SetRoomProperties(MultiplayerClient& client, const NetProperties& changes) override;
    bool SetRoomFlags(MultiplayerClient& client, int open, int visible) override;
    bool SetPlayerProperties(MultiplayerClient& client, int actorNumber, const NetProperties& changes) override;
    bool Rpc(MultiplayerClient& client, int viewId, const std::string& method, CallTarget target,
             NetArgs args) override;
    bool RemoveBufferedRpcs(MultiplayerClient& client, int actorNumber) override;
    int Instantiate(MultiplayerClient& client, const std::string& templateName, Engine::Vector3 position,
                    Engine::Quaternion rotation, int group, NetArgs data, bool roomObject) override;
    bool Destroy(MultiplayerClient& client, int viewId) override;
    bool SendObjectState(MultiplayerClient& client, int viewId, NetArgs state) override;
    void FindFriends(MultiplayerClient& client, const std::vector<std::string>& userIds) override;
    void SetSpeaking(MultiplayerClient& client, bool speaking) override;

    void ChatRegister(ChatClient& client) override;
    void ChatUnregister(ChatClient& client) override;
    void ChatSubscribe(ChatClient& client, const std::vector<std::string>& channels, int lastMessageId,
                       int historyLength) override;
    void ChatUnsubscribe(ChatClient& client, const std::vector<std::string>& channels) override;
    bool ChatPublish(ChatClient& client, const std::string& channel, const std::string& message) override;

private:
    friend class RedisRoomRules;
    friend class RedisState;
    struct Outbox;
    // One decision: `decide` changes the state and fills the outbox; both are stored together
    // unless another process decided in between, when it runs again on the new state. False
    // when the server could not be reached: the connected clients are then told they lost it.
    bool Decide(const std::function<void(RedisState& state, Outbox& out)>& decide);
    RedisConnection& Connection();
    void LostServer(const std::string& why);
    long long SessionFor(MultiplayerClient& client);
    void EvictSilentProcesses(RedisState& state, Outbox& out);
    // Moves a state an earlier build kept as one value into records of their own.
    void MoveWorldToRecords();
    void Dispatch(const Wire::InboxMessage& message);
    // One warning line per `key` (a sender and a kind) every ten seconds at most.
    void Warn(const std::string& key, const std::string& text);
    long long SessionOf(const MultiplayerClient& client) const;
    long long SessionOf(const ChatClient& client) const;
    long long NewId(const char* counter);

    RedisAddress address_;
    RedisMultiplayerOptions options_;
    std::string worldKey_;
    std::unique_ptr<RedisConnection> connection_;
    long long process_ = 0;
    std::vector<RegionInfo> regions_{{"eu", 30}, {"us", 90}, {"asia", 150}};
    std::map<long long, MultiplayerClient*> clients_;  // by session; not owned
    std::map<long long, ChatClient*> chats_;           // by session; not owned
    std::vector<MultiplayerClient*> unregistered_;     // registered while the server was away
    std::chrono::steady_clock::time_point lastSweep_{};
    std::chrono::steady_clock::time_point retryAt_{};  // no new connection before, after a failed one
    std::vector<long long> toldLost_;                   // sessions told they lost the server
    bool serverAway_ = false;                           // logged once until it answers again
    struct Warned {
        std::chrono::steady_clock::time_point at{};
        int suppressed = 0;
    };
    std::map<std::string, Warned> warned_;

    std::mutex heartbeatMutex_;
    std::condition_variable heartbeatWake_;
    bool heartbeatStop_ = false;
    std::thread heartbeat_;
};

} // namespace Platform
