#pragma once
// The realtime database kept in a Redis server, shared by every process that names the same
// server and namespace.
//
// Each record the game reads and writes as a unit (the node two levels down: a user, a profile,
// a friend-request list, a meeting) is a key of its own, holding that subtree as JSON; a node one
// level down that is no object is a key too. A write reads only the records it touches, applies
// the same rules as the in-process store (normalising, the owner rule) and stores them back in
// one transaction on those keys only (optimistic, retried), with a change notice per record.
// Ordered reads of profiles by reputation and the lookup by short id use indexes kept in the same
// transaction, so they read the records they return, not all of them.
//
// Every process keeps its own listeners: a reader thread hears the notices and the main thread
// works out the events of the listeners those records concern, so handlers run on the main
// thread like the in-process store's.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <set>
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

    // Main thread: brings every listener up to the server now (the reader thread asks for the
    // changed records by itself; tests call this to avoid waiting for a frame).
    void Refresh();

    // The Redis key of the record at `top`/`child` (tools and tests).
    std::string RecordKey(const std::string& top, const std::string& child) const;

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
    using Record = std::pair<std::string, std::string>;  // top, child ("" for a top-level leaf)

    // The main thread's connection, made again after one broke (throws RedisError).
    RedisConnection& Connection() const;
    // The part of the tree that `path` under `query` reads: its records, as a tree from the root.
    nlohmann::json Fetch(const std::vector<std::string>& path, const QueryOptions& query) const;
    // Adds the records' values to `tree` (missing ones stay out).
    void AddRecords(nlohmann::json& tree, const std::vector<Record>& records) const;
    std::vector<std::string> ChildrenOf(const std::string& top) const;
    std::vector<std::string> Tops() const;
    // The children of an indexed query that hold every child it can select, or nothing when no
    // index serves it.
    std::optional<std::vector<std::string>> IndexedChildren(const std::string& top, const QueryOptions& query) const;
    nlohmann::json ParseRecord(const RedisReply& reply, const std::string& key) const;
    // The commands that store `tree` where `before` was, for the records read (and the new
    // children of `tops`), with the notices of the records that changed.
    void AddChanges(const nlohmann::json& before, const nlohmann::json& tree, const std::vector<Record>& records,
                    const std::set<std::string>& tops, const std::set<Record>& touched,
                    std::vector<std::vector<std::string>>& commands, std::vector<std::string>& notices) const;
    // A tree stored as one key, as earlier builds kept it, becomes records.
    void MoveTreeToRecords();
    void RefreshRecords(const std::set<std::string>& changed, bool all);
    void Queue(ListenerId id, DatabaseEventArgs args);
    void Deliver(ListenerId id, const DatabaseEventArgs& args);

    RedisAddress address_;
    std::string ns_;
    std::string channel_;
    mutable std::unique_ptr<RedisConnection> connection_;  // main thread
    std::vector<Listener> listeners_;
    ListenerId lastListenerId_ = 0;
    std::mt19937_64 random_;
    std::int64_t lastPushMs_ = -1;
    std::array<int, 12> lastPushRandom_{};
    mutable std::chrono::steady_clock::time_point lastWarning_{};

    std::mutex inboxMutex_;
    std::shared_ptr<Engine::Detail::MainThreadInbox> inbox_;  // the main loop's, once a listener came
    std::set<std::string> pending_;                          // records changed since the last refresh (under inboxMutex_)
    bool pendingAll_ = false;
    bool refreshPosted_ = false;
    std::shared_ptr<int> alive_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

} // namespace Platform
