#include "platform/redis/RedisDatabase.h"

#include <algorithm>
#include <chrono>

#include "engine/format/Crypto.h"
#include "engine/format/JsonWriter.h"
#include "engine/io/Clock.h"
#include "engine/log/Debug.h"
#include "engine/tasks/MainThreadInbox.h"
#include "engine/tasks/Scheduler.h"
#include "platform/backend/BackendErrors.h"
#include "platform/redis/MultiplayerWire.h"

namespace Platform {

using nlohmann::json;

namespace {

constexpr const char* PushChars = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
constexpr int MaxWriteAttempts = 100;
// The game's tree is a few levels deep; the in-process store refuses files nested deeper than this.
constexpr int MaxTreeNesting = 512;

std::uint64_t RandomSeed() {
    std::uint64_t seed = 0;
    for (std::uint8_t b : Engine::Crypto::RandomBytes(8)) seed = (seed << 8) | b;
    return seed;
}

long long ToVersion(const RedisReply& reply) {
    if (reply.Type != RedisReply::Kind::String) return 0;
    try {
        return std::stoll(reply.Text);
    } catch (...) {
        return 0;
    }
}

} // namespace

RedisDatabase::RedisDatabase(const RedisAddress& address, std::string ns)
    : address_(address),
      key_(ns + ":db"),
      versionKey_(ns + ":db:version"),
      channel_(ns + ":db:changed"),
      connection_(std::make_unique<RedisConnection>(address)),
      random_(RandomSeed()),
      alive_(std::make_shared<int>(0)) {
    // The reader subscribes before the constructor returns, so no change after it is missed.
    auto subscriber = std::make_unique<RedisConnection>(address);
    subscriber->Command({"SUBSCRIBE", channel_});
    std::weak_ptr<int> alive = alive_;
    reader_ = std::thread([this, alive, address, conn = std::move(subscriber)]() mutable {
        auto post = [&] {
            std::shared_ptr<Engine::Detail::MainThreadInbox> inbox;
            {
                std::lock_guard lock(inboxMutex_);
                inbox = inbox_;
            }
            if (inbox)
                inbox->Post([this, alive] {
                    if (alive.lock()) Refresh();
                });
        };
        while (!stop_) {
            if (!conn) {
                // The server went away: subscribe again once it is back, and catch up.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                try {
                    conn = std::make_unique<RedisConnection>(address, 500);
                    conn->Command({"SUBSCRIBE", channel_});
                    post();
                } catch (const RedisError&) {
                    conn.reset();
                }
                continue;
            }
            std::optional<RedisReply> message;
            try {
                message = conn->ReadPushed(100);
            } catch (const RedisError&) {
                conn.reset();
                continue;
            }
            if (message) post();
        }
    });
}

RedisDatabase::~RedisDatabase() {
    alive_.reset();
    stop_ = true;
    if (reader_.joinable()) reader_.join();
}

RedisConnection& RedisDatabase::Connection() const {
    if (!connection_) connection_ = std::make_unique<RedisConnection>(address_);
    return *connection_;
}

json RedisDatabase::Fetch(long long* version) const {
    RedisReply reply;
    try {
        reply = Connection().Command({"MGET", key_, versionKey_});
    } catch (const RedisError& e) {
        connection_.reset();
        throw DatabaseException(DatabaseError::NetworkError, e.what());
    }
    if (reply.Type != RedisReply::Kind::Array || reply.Elements.size() != 2)
        throw DatabaseException(DatabaseError::UnknownError, "unexpected answer of the database server");
    if (version) *version = ToVersion(reply.Elements[1]);
    json root = json::object();
    std::string why;
    if (reply.Elements[0].Type == RedisReply::Kind::String &&
        (!Wire::ParseJson(reply.Elements[0].Text, root, why, MaxTreeNesting) || !root.is_object()))
        throw DatabaseException(DatabaseError::UnknownError, "the database server holds a damaged tree");
    return root;
}

Snapshot RedisDatabase::Read(const std::vector<std::string>& path, const QueryOptions& query) const {
    return DatabaseTree::Read(Fetch(nullptr), path, query);
}

void RedisDatabase::Write(const std::vector<std::pair<std::vector<std::string>, json>>& writes,
                          const std::string& writerUid) {
    try {
        for (int attempt = 0; attempt < MaxWriteAttempts; ++attempt) {
            Connection().Command({"WATCH", key_, versionKey_});
            long long version = 0;
            json root;
            try {
                root = Fetch(&version);
                DatabaseTree::Apply(root, writes, writerUid);
            } catch (...) {
                if (connection_) connection_->Command({"UNWATCH"});
                throw;
            }
            const std::string next = std::to_string(version + 1);
            const auto replies = Connection().Pipeline({{"MULTI"},
                                                        {"SET", key_, root.dump()},
                                                        {"SET", versionKey_, next},
                                                        {"PUBLISH", channel_, next},
                                                        {"EXEC"}});
            if (replies.back().Type == RedisReply::Kind::Array) {
                Update(root, version + 1);
                return;
            }
            // Somebody wrote in between: read again and decide again.
        }
    } catch (const RedisError& e) {
        connection_.reset();
        throw DatabaseException(DatabaseError::NetworkError, e.what());
    }
    throw DatabaseException(DatabaseError::NetworkError, "the database stayed too busy to write");
}

std::string RedisDatabase::NewPushKey() {
    std::int64_t now = Engine::Clock::UtcNow().ToUnixTimeMilliseconds();
    const bool sameTime = now == lastPushMs_;
    lastPushMs_ = now;
    std::string key(20, '-');
    for (int i = 7; i >= 0; --i) {
        key[static_cast<std::size_t>(i)] = PushChars[now % 64];
        now /= 64;
    }
    if (!sameTime) {
        // Random per process, so two processes writing in the same millisecond still differ.
        for (auto& r : lastPushRandom_) r = static_cast<int>(random_() % 64);
    } else {
        int i = 11;
        while (i >= 0 && lastPushRandom_[static_cast<std::size_t>(i)] == 63) lastPushRandom_[static_cast<std::size_t>(i--)] = 0;
        if (i >= 0) ++lastPushRandom_[static_cast<std::size_t>(i)];
    }
    for (std::size_t i = 0; i < 12; ++i) key[8 + i] = PushChars[lastPushRandom_[i]];
    return key;
}

ListenerId RedisDatabase::AddListener(std::uint64_t clientId, std::vector<std::string> path, QueryOptions query,
                                      DatabaseEventKind kind, DatabaseEventHandler handler) {
    if (Engine::Scheduler* scheduler = Engine::Scheduler::Current()) {
        std::lock_guard lock(inboxMutex_);
        inbox_ = scheduler->Inbox();
    }
    long long version = 0;
    const json root = Fetch(&version);
    // Listeners added earlier catch up first, so all of them stand at the same tree.
    Update(root, version);
    Listener l{++lastListenerId_, clientId, std::move(path), std::move(query), kind, std::move(handler), {}};
    l.Seen = DatabaseTree::ViewOf(root, l.Path, l.Query);
    const ListenerId id = l.Id;
    const std::vector<DatabaseEventArgs> first = DatabaseTree::FirstEvents(kind, l.Seen);
    listeners_.push_back(std::move(l));
    for (const DatabaseEventArgs& e : first) Queue(id, e);
    return id;
}

void RedisDatabase::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.Id == id; });
}

void RedisDatabase::RemoveListeners(std::uint64_t clientId) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.ClientId == clientId; });
}

void RedisDatabase::Refresh() {
    long long version = 0;
    json root;
    try {
        root = Fetch(&version);
    } catch (const DatabaseException& e) {
        // Every change notice asks again: one line every ten seconds is enough.
        const auto now = std::chrono::steady_clock::now();
        if (now - lastRefreshWarning_ >= std::chrono::seconds(10) || lastRefreshWarning_ == std::chrono::steady_clock::time_point{}) {
            lastRefreshWarning_ = now;
            Engine::Debug::LogWarning(std::string("[Database] Could not read the changed tree: ") + e.what());
        }
        return;
    }
    Update(root, version);
}

void RedisDatabase::Update(const json& root, long long version) {
    if (version == seenVersion_) return;
    seenVersion_ = version;
    // Handlers may add or remove listeners: work on ids.
    std::vector<ListenerId> ids;
    for (const Listener& l : listeners_) ids.push_back(l.Id);
    for (ListenerId id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.Id == id; });
        if (it == listeners_.end()) continue;
        DatabaseTree::View now = DatabaseTree::ViewOf(root, it->Path, it->Query);
        std::vector<DatabaseEventArgs> events = DatabaseTree::Changes(it->Kind, it->Seen, now);
        it->Seen = std::move(now);
        for (DatabaseEventArgs& e : events) Queue(id, std::move(e));
    }
}

void RedisDatabase::Queue(ListenerId id, DatabaseEventArgs args) {
    Engine::Scheduler* scheduler = Engine::Scheduler::Current();
    if (!scheduler) {
        Deliver(id, args);
        return;
    }
    std::weak_ptr<int> alive = alive_;
    scheduler->Post([this, alive, id, args = std::move(args)] {
        if (alive.lock()) Deliver(id, args);
    });
}

void RedisDatabase::Deliver(ListenerId id, const DatabaseEventArgs& args) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.Id == id; });
    if (it == listeners_.end()) return;
    DatabaseEventHandler handler = it->Handler;
    handler(args);
}

} // namespace Platform
