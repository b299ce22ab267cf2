#pragma once
// The realtime database kept in a Redis server, shared by every process that names the same
// server and namespace. The tree is one JSON document; a write reads it, applies the same rules
// as the in-process store (normalising, the owner rule) and stores it back only if nobody wrote
// in between (optimistic transaction, retried), then announces the change. Every process keeps
// its own listeners: a reader thread hears the announcements and the main thread works out the
// events, so handlers run on the main thread like the in-process store's.
#include <array>
#include <chrono>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/DatabaseTree.h"
#include "platform/backend/RealtimeDatabase.h"
#include "platform/redis/RedisConnection.h"

namespace Engine::Detail {
class MainThreadInbox;
}

namespace Platform {

class RedisDatabase final : public RealtimeDatabase {
public:
    // Connects at once (throws RedisError when the server cannot be reached). `ns` prefixes
    // every key, so several games or tests can share one server.
    explicit RedisDatabase(const RedisAddress& address, std::string ns = "vantor");
    ~RedisDatabase() override;

    Snapshot Read(const std::vector<std::string>& path, const QueryOptions& query) const override;
    void Write(const std::vector<std::pair<std::vector<std::string>, nlohmann::json>>& writes,
               const std::string& writerUid) override;
    std::string NewPushKey() override;
    ListenerId AddListener(std::uint64_t clientId, std::vector<std::string> path, QueryOptions query,
                           DatabaseEventKind kind, DatabaseEventHandler handler) override;
    void RemoveListener(ListenerId id) override;
    void RemoveListeners(std::uint64_t clientId) override;

    // Main thread: brings the listeners up to the server's tree now (the reader thread asks for
    // this by itself; tests call it to avoid waiting for a frame).
    void Refresh();

private:
    struct Listener {
        ListenerId Id = 0;
        std::uint64_t ClientId = 0;
        std::vector<std::string> Path;
        QueryOptions Query;
        DatabaseEventKind Kind = DatabaseEventKind::ValueChanged;
        DatabaseEventHandler Handler;
        DatabaseTree::View Seen;  // what its events have told so far
    };

    // The main thread's connection, made again after one broke (throws RedisError).
    RedisConnection& Connection() const;
    nlohmann::json Fetch(long long* version) const;
    void Update(const nlohmann::json& root, long long version);
    void Queue(ListenerId id, DatabaseEventArgs args);
    void Deliver(ListenerId id, const DatabaseEventArgs& args);

    RedisAddress address_;
    std::string key_;
    std::string versionKey_;
    std::string channel_;
    mutable std::unique_ptr<RedisConnection> connection_;  // main thread
    std::vector<Listener> listeners_;
    ListenerId lastListenerId_ = 0;
    long long seenVersion_ = -1;
    std::chrono::steady_clock::time_point lastRefreshWarning_{};
    std::mt19937_64 random_;
    std::int64_t lastPushMs_ = -1;
    std::array<int, 12> lastPushRandom_{};

    std::mutex inboxMutex_;
    std::shared_ptr<Engine::Detail::MainThreadInbox> inbox_;  // the main loop's, once a listener came
    std::shared_ptr<int> alive_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

} // namespace Platform
