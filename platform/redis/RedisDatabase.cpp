/*
 * Keeps a JSON tree in Redis as separate records, one per child of a top-level node plus one for a
 * top-level node that is a plain value. Reads fetch the records a path needs and leave the rest to
 * DatabaseTree; writes do so under WATCH and commit the differences, indexes and change notices in
 * one MULTI/EXEC. A reader thread with its own connection gathers notices and posts a refresh to
 * the main thread, where listeners' last views are compared with fresh ones. The two threads share
 * the pending notices and the inbox under inboxMutex_.
 */
#include "platform/redis/RedisDatabase.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "engine/format/Crypto.h"
#include "engine/io/Clock.h"
#include "engine/log/Debug.h"
#include "engine/tasks/MainThreadInbox.h"
#include "engine/tasks/Scheduler.h"
#include "platform/backend/BackendErrors.h"
#include "platform/redis/MultiplayerWire.h"

namespace Platform {

using nlohmann::json;

namespace {

// The 64 digits stand in ascending ASCII order, so keys built from them sort as text in the same
// order as the numbers they encode.
constexpr const char* PushChars = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
// How often a transaction is tried again after another writer changed a watched key.
constexpr int MaxWriteAttempts = 100;
// The game's records are a few levels deep; the in-process store refuses files nested deeper.
constexpr int MaxTreeNesting = 512;

// The indexes: ordered reads by a number child, and lookups by a text child.
struct Index {
    const char* Top;
    const char* Child;
    bool Scored;  // a sorted set of the number values; otherwise a set per text value
};
// AddChanges fills these sets as records change, and IndexedChildren reads them. A new entry
// therefore covers just the records written after it was added.
constexpr Index Indexes[] = {{"profiles", "Reputations", true}, {"profiles", "ShortUserId", false}};

// Shifts eight random bytes into one number, the first byte ending up highest.
std::uint64_t RandomSeed() {
    std::uint64_t seed = 0;
    for (std::uint8_t b : Engine::Crypto::RandomBytes(8)) seed = (seed << 8) | b;
    return seed;
}

// Seventeen significant digits are enough for any double to read back as the same value, so a
// score in Redis equals the number in the record.
std::string Number(double d) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", d);
    return text;
}

} // namespace

// The order of the body matters: the old layout is converted first, then the subscription is made,
// and the thread starts last, when the members it uses exist.
RedisDatabase::RedisDatabase(const RedisAddress& address, std::string ns)
    : address_(address),
      ns_(std::move(ns)),
      channel_(ns_ + ":db:changed"),
      connection_(std::make_unique<RedisConnection>(address)),
      random_(RandomSeed()),
      alive_(std::make_shared<int>(0)) {
    MoveTreeToRecords();
    // The reader subscribes before the constructor returns, so no change after it is missed.
    auto subscriber = std::make_unique<RedisConnection>(address);
    subscriber->Command({"SUBSCRIBE", channel_});
    // Posted tasks may run after this object is gone. They hold a weak pointer to alive_ and do
    // nothing once the destructor has reset it.
    std::weak_ptr<int> alive = alive_;
    reader_ = std::thread([this, alive, address, conn = std::move(subscriber)]() mutable {
        // Notices pile up until the main thread takes them: one refresh for all of them.
        auto post = [&](const std::string* record) {
            std::shared_ptr<Engine::Detail::MainThreadInbox> inbox;
            {
                std::lock_guard lock(inboxMutex_);
                // A null record, or a set that has reached 10000 names, turns into "refresh
                // everything", which keeps the set bounded while the main thread is not taking
                // notices.
                if (record && pending_.size() < 10000) pending_.insert(*record);
                else pendingAll_ = true;
                // One task in flight is enough, since it takes all that has gathered by the time
                // it runs. Before the first AddListener under a scheduler there is no inbox, so
                // names just collect.
                if (refreshPosted_ || !inbox_) return;
                refreshPosted_ = true;
                inbox = inbox_;
            }
            inbox->Post([this, alive] {
                if (!alive.lock()) return;
                std::set<std::string> changed;
                bool all = false;
                {
                    // The set and both flags are taken under one lock, so a notice arriving later
                    // finds refreshPosted_ false and posts a new task.
                    std::lock_guard lock(inboxMutex_);
                    changed.swap(pending_);
                    all = pendingAll_;
                    pendingAll_ = false;
                    refreshPosted_ = false;
                }
                RefreshRecords(changed, all);
            });
        };
        while (!stop_) {
            if (!conn) {
                // The server went away: subscribe again once it is back, and catch up.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                try {
                    // The shorter timeout keeps an attempt on an unreachable server from holding
                    // up the destructor, which waits for this thread.
                    conn = std::make_unique<RedisConnection>(address, 500);
                    conn->Command({"SUBSCRIBE", channel_});
                    // Redis does not store published messages, so whatever changed while the
                    // subscription was down can only be found by reading everything again.
                    post(nullptr);
                } catch (const RedisError&) {
                    conn.reset();
                }
                continue;
            }
            std::optional<RedisReply> message;
            try {
                // Returns at least every 100 ms or so on a quiet channel, so the loop soon sees
                // stop_.
                message = conn->ReadPushed(100);
            } catch (const RedisError&) {
                conn.reset();
                continue;
            }
            if (!message) continue;
            // ["message", channel, record]; anything else asks for everything.
            if (message->Type == RedisReply::Kind::Array && message->Elements.size() == 3 &&
                message->Elements[2].Type == RedisReply::Kind::String)
                post(&message->Elements[2].Text);
            else
                post(nullptr);
        }
    });
}

// The token goes first, so tasks already posted become no-ops; then the thread is stopped and
// joined before the members it uses are destroyed.
RedisDatabase::~RedisDatabase() {
    alive_.reset();
    stop_ = true;
    if (reader_.joinable()) reader_.join();
}

// Opens a new connection when an earlier failure dropped the old one, so the operation after a
// network error starts afresh.
RedisConnection& RedisDatabase::Connection() const {
    if (!connection_) connection_ = std::make_unique<RedisConnection>(address_);
    return *connection_;
}

// With ns_ "game", child "u1" of "profiles" is "game:db:r:profiles/u1", while a plain value stored
// at "profiles" itself is "game:db:l:profiles". An empty child selects the second form.
std::string RedisDatabase::RecordKey(const std::string& top, const std::string& child) const {
    return child.empty() ? ns_ + ":db:l:" + top : ns_ + ":db:r:" + top + "/" + child;
}

// Gives null for a missing record as well as a damaged one, so callers have one case to handle.
json RedisDatabase::ParseRecord(const RedisReply& reply, const std::string& key) const {
    if (reply.Type != RedisReply::Kind::String) return json();
    json value;
    std::string why;
    if (Wire::ParseJson(reply.Text, value, why, MaxTreeNesting)) return DatabaseTree::Normalize(value);
    // Another writer left something that is no record: it reads as absent, and the next write
    // of the record replaces it.
    const auto now = std::chrono::steady_clock::now();
    // At most one warning in ten seconds, on a clock shared with RefreshRecords; a default time
    // point means none was logged yet.
    if (lastWarning_ == std::chrono::steady_clock::time_point{} || now - lastWarning_ >= std::chrono::seconds(10)) {
        lastWarning_ = now;
        Engine::Debug::LogWarning("[Database] Dropped the damaged record " + key + " (" + why + ")");
    }
    return json();
}

std::vector<std::string> RedisDatabase::ChildrenOf(const std::string& top) const {
    const RedisReply reply = Connection().Command({"SMEMBERS", ns_ + ":db:k:" + top});
    std::vector<std::string> children;
    for (const RedisReply& e : reply.Elements)
        if (e.Type == RedisReply::Kind::String) children.push_back(e.Text);
    return children;
}

// AddChanges adds names to this set and does not take them out, so a name may come back whose
// records are all gone; reading it simply adds nothing to the tree.
std::vector<std::string> RedisDatabase::Tops() const {
    const RedisReply reply = Connection().Command({"SMEMBERS", ns_ + ":db:t"});
    std::vector<std::string> tops;
    for (const RedisReply& e : reply.Elements)
        if (e.Type == RedisReply::Kind::String) tops.push_back(e.Text);
    return tops;
}

// Reads all the records with one MGET and hangs each under its top-level node. Missing ones leave
// no trace in the tree.
void RedisDatabase::AddRecords(json& tree, const std::vector<Record>& records) const {
    if (records.empty()) return;
    std::vector<std::string> command{"MGET"};
    for (const auto& [top, child] : records) command.push_back(RecordKey(top, child));
    const RedisReply reply = Connection().Command(command);
    if (reply.Type != RedisReply::Kind::Array || reply.Elements.size() != records.size())
        throw DatabaseException(DatabaseError::UnknownError, "unexpected answer of the database server");
    for (std::size_t i = 0; i < records.size(); ++i) {
        // command[0] is "MGET", so the key of record i sits at i + 1.
        json value = ParseRecord(reply.Elements[i], command[i + 1]);
        if (value.is_null()) continue;
        const auto& [top, child] = records[i];
        if (child.empty()) {
            if (!tree.contains(top)) tree[top] = std::move(value);  // records under it win
        } else {
            // Replaces a plain value that was placed first. Together with the check above, records
            // of children win over the plain value in either order.
            if (!tree[top].is_object()) tree[top] = json::object();
            tree[top][child] = std::move(value);
        }
    }
}

// Names the children that could match the query, possibly more than it wants, since the query is
// still applied to their records. Nothing means that the index cannot answer and all children must
// be read; an empty list means that no child matches.
std::optional<std::vector<std::string>> RedisDatabase::IndexedChildren(const std::string& top,
                                                                       const QueryOptions& query) const {
    if (query.Order != QueryOrder::Child || query.ChildPath.size() != 1) return std::nullopt;
    const Index* index = nullptr;
    for (const Index& i : Indexes)
        if (top == i.Top && query.ChildPath[0] == i.Child) index = &i;
    if (!index) return std::nullopt;
    const std::string base = ns_ + ":db:o:" + top + ":" + index->Child;
    std::vector<std::string> children;
    const auto take = [&](const RedisReply& reply) {
        for (const RedisReply& e : reply.Elements)
            if (e.Type == RedisReply::Kind::String) children.push_back(e.Text);
    };
    if (!index->Scored) {
        // EqualTo a text: the set of that text.
        if (!query.StartAt || !query.EndAt || *query.StartAt != *query.EndAt || !query.StartAt->is_string())
            return std::nullopt;
        // Looking up ShortUserId "AB12" under "profiles" reads the set whose key ends in
        // ":db:o:profiles:ShortUserId:=AB12".
        take(Connection().Command({"SMEMBERS", base + ":=" + query.StartAt->get<std::string>()}));
        return children;
    }
    // A limit from either end without bounds, while every child's value is a number.
    if (query.StartAt || query.EndAt || (!query.LimitToLast && !query.LimitToFirst)) return std::nullopt;
    const std::vector<RedisReply> counts = Connection().Pipeline(
        {{"ZCARD", base}, {"SCARD", base + ":other"}, {"SCARD", ns_ + ":db:k:" + top}});
    // The sorted set must hold exactly as many members as there are children. A child with a text
    // value, or with none at all, has its place in the order too, and the index alone would miss
    // it.
    if (counts[1].Integer != 0 || counts[0].Integer != counts[2].Integer) return std::nullopt;
    const int limit = query.LimitToLast ? *query.LimitToLast : *query.LimitToFirst;
    if (limit <= 0) return children;
    // Ranks start at 0. With LimitToLast 3 and scores 90, 80, 80, 80, 70, rank 2 from the top has
    // score 80; asking for 80 and above gives four candidates, from which the query picks three.
    const std::string nth = std::to_string(limit - 1);
    const RedisReply edge = query.LimitToLast ? Connection().Command({"ZREVRANGE", base, nth, nth, "WITHSCORES"})
                                              : Connection().Command({"ZRANGE", base, nth, nth, "WITHSCORES"});
    // WITHSCORES answers with the member and then its score, so fewer than two elements means that
    // no child has that rank.
    if (edge.Elements.size() < 2) {
        take(Connection().Command({"ZRANGE", base, "0", "-1"}));  // fewer than the limit: all of them
        return children;
    }
    // Every child at the edge's value too: ties are ordered by key, which the query does.
    const std::string& score = edge.Elements[1].Text;
    take(query.LimitToLast ? Connection().Command({"ZRANGEBYSCORE", base, score, "+inf"})
                           : Connection().Command({"ZRANGEBYSCORE", base, "-inf", score}));
    return children;
}

// Builds a tree from the root holding just the records the path can need. A path of two or more
// names needs one record, a single name its children or those an index picks, and an empty path
// everything.
json RedisDatabase::Fetch(const std::vector<std::string>& path, const QueryOptions& query) const {
    try {
        json tree = json::object();
        std::vector<Record> records;
        if (path.size() >= 2) {
            // The plain value of the top-level node is read too, because the node may hold one
            // instead of children.
            records = {{path[0], path[1]}, {path[0], ""}};
        } else {
            const std::vector<std::string> tops = path.empty() ? Tops() : std::vector<std::string>{path[0]};
            for (const std::string& top : tops) {
                std::optional<std::vector<std::string>> children;
                if (path.size() == 1) children = IndexedChildren(top, query);
                if (!children) children = ChildrenOf(top);
                for (const std::string& child : *children) records.push_back({top, child});
                records.push_back({top, ""});
            }
        }
        AddRecords(tree, records);
        return tree;
    } catch (const RedisError& e) {
        // After a failure, replies may still be outstanding on the connection, and the next
        // command would read them as its own. Dropping it makes Connection() open a clean one.
        connection_.reset();
        throw DatabaseException(DatabaseError::NetworkError, e.what());
    }
}

// Fetch may bring more than was asked for; DatabaseTree then walks down the path and applies
// filters, order and limits.
Snapshot RedisDatabase::Read(const std::vector<std::string>& path, const QueryOptions& query) const {
    return DatabaseTree::Read(Fetch(path, query), path, query);
}

// Compares the two trees record by record and appends, for each difference, the commands that
// store it, keep the name sets and indexes in step, and the notice to publish. It sends nothing
// itself, so the caller can put it all into one transaction.
void RedisDatabase::AddChanges(const json& before, const json& tree, const std::vector<Record>& records,
                               const std::set<std::string>& tops, const std::set<Record>& touched,
                               std::vector<std::vector<std::string>>& commands, std::vector<std::string>& notices) const {
    // A record with an empty child stands for a plain value. If the node is an object, that record
    // counts as absent, since its children have records of their own.
    const auto valueIn = [](const json& t, const Record& r) -> const json* {
        auto top = t.find(r.first);
        if (top == t.end()) return nullptr;
        if (r.second.empty()) return top->is_object() ? nullptr : &*top;
        if (!top->is_object()) return nullptr;
        auto child = top->find(r.second);
        return child == top->end() ? nullptr : &*child;
    };
    // A top-level node that became an object keeps its new children as records too.
    std::vector<Record> all = records;
    for (const std::string& top : tops) {
        auto it = tree.find(top);
        if (it != tree.end() && it->is_object())
            for (auto c = it->begin(); c != it->end(); ++c)
                if (!touched.count({top, c.key()})) all.push_back({top, c.key()});
    }
    for (const Record& r : all) {
        const json* old = valueIn(before, r);
        const json* now = valueIn(tree, r);
        // Unchanged records produce no commands and no notice. Write relies on this: an empty
        // notice list tells it there is nothing to commit.
        if ((!old && !now) || (old && now && *old == *now)) continue;
        const std::string key = RecordKey(r.first, r.second);
        if (now) commands.push_back({"SET", key, now->dump()});
        else commands.push_back({"DEL", key});
        commands.push_back({"SADD", ns_ + ":db:t", r.first});
        if (!r.second.empty())
            commands.push_back({now ? "SADD" : "SREM", ns_ + ":db:k:" + r.first, r.second});
        for (const Index& index : Indexes) {
            if (r.first != index.Top || r.second.empty()) continue;
            const auto childOf = [&](const json* v) -> json {
                return v && v->is_object() && v->contains(index.Child) ? (*v)[index.Child] : json();
            };
            const json was = childOf(old), is = childOf(now);
            const std::string base = ns_ + ":db:o:" + r.first + ":" + index.Child;
            if (index.Scored) {
                // Taken out of both sets before being added to one, so a value that turns from
                // number to text does not stay behind in the sorted set. A child without the value
                // ends up in neither.
                commands.push_back({"ZREM", base, r.second});
                commands.push_back({"SREM", base + ":other", r.second});
                if (is.is_number()) commands.push_back({"ZADD", base, Number(is.get<double>()), r.second});
                else if (now && !is.is_null()) commands.push_back({"SADD", base + ":other", r.second});
            } else {
                // The old text names the set the child must leave, which is why the value before
                // the write is needed here.
                if (was.is_string()) commands.push_back({"SREM", base + ":=" + was.get<std::string>(), r.second});
                if (is.is_string()) commands.push_back({"SADD", base + ":=" + is.get<std::string>(), r.second});
            }
        }
        // The form RefreshRecords splits again: "profiles/u1" for a child, "profiles" for a plain
        // value.
        notices.push_back(r.second.empty() ? r.first : r.first + "/" + r.second);
    }
}

// Converts a tree stored whole under one key into records. WATCH on that key makes EXEC fail if
// another process converts or changes it meanwhile; the next attempt then reads it again, and
// finds no text there if the conversion is done.
void RedisDatabase::MoveTreeToRecords() {
    const std::string oldKey = ns_ + ":db";
    for (int attempt = 0; attempt < MaxWriteAttempts; ++attempt) {
        Connection().Command({"WATCH", oldKey});
        const RedisReply stored = Connection().Command({"GET", oldKey});
        if (stored.Type != RedisReply::Kind::String) {
            // The connection is kept for later work, and a watch left on it could make an
            // unrelated transaction fail.
            Connection().Command({"UNWATCH"});
            return;
        }
        json tree;
        std::string why;
        if (!Wire::ParseJson(stored.Text, tree, why, MaxTreeNesting) || !tree.is_object()) {
            Connection().Command({"UNWATCH"});
            Engine::Debug::LogWarning("[Database] The tree stored as " + oldKey + " is damaged (" +
                                      (why.empty() ? std::string("not an object") : why) + "); left as it is");
            return;
        }
        tree = DatabaseTree::Normalize(tree);
        if (tree.is_null()) tree = json::object();
        std::set<std::string> tops;
        std::set<Record> touched;
        std::vector<Record> records;
        for (auto top = tree.begin(); top != tree.end(); ++top) {
            tops.insert(top.key());
            // Just the top-level names are listed. With `touched` empty, AddChanges finds the
            // children of each object by itself, and the empty tree before makes each of them new.
            records.push_back({top.key(), ""});
        }
        std::vector<std::vector<std::string>> commands{{"MULTI"}};
        std::vector<std::string> notices;
        AddChanges(json::object(), tree, records, tops, touched, commands, notices);
        // The old key stays, renamed, until whoever runs the deployment drops it.
        commands.push_back({"RENAME", oldKey, oldKey + ":moved"});
        commands.push_back({"DEL", ns_ + ":db:version"});
        for (const std::string& n : notices) commands.push_back({"PUBLISH", channel_, n});
        commands.push_back({"EXEC"});
        // EXEC answers with an array when the transaction ran, and with nil when a watched key had
        // changed.
        if (Connection().Pipeline(commands).back().Type == RedisReply::Kind::Array) {
            Engine::Debug::Log("[Database] The tree stored as " + oldKey + " is now " + std::to_string(notices.size()) +
                               " records (the old key kept as " + oldKey + ":moved)");
            return;
        }
    }
}

// Watches the records concerned, reads them, applies the writes in memory and commits what
// differs. All writes of one call go into the same transaction, so they take effect together, and
// a conflict starts the whole round again.
void RedisDatabase::Write(const std::vector<std::pair<std::vector<std::string>, json>>& writes,
                          const std::string& writerUid) {
    try {
        for (int attempt = 0; attempt < MaxWriteAttempts; ++attempt) {
            // The records the writes touch: the one under each path two levels down, every record
            // of a top-level node written whole, every record for a write of the root.
            std::set<Record> touched;
            std::set<std::string> wholeTops;
            bool root = false;
            for (const auto& [path, value] : writes) {
                if (path.empty()) {
                    root = true;
                    // Names in the new root value are collected here; those already stored are
                    // added below, so that nodes missing from the new value are removed.
                    if (value.is_object())
                        for (auto it = value.begin(); it != value.end(); ++it) wholeTops.insert(it.key());
                } else if (path.size() == 1) {
                    wholeTops.insert(path[0]);
                } else {
                    // A write to profiles/u1/name touches the record profiles/u1, since anything
                    // deeper is stored inside it.
                    touched.insert({path[0], path[1]});
                }
            }
            if (root)
                for (const std::string& top : Tops()) wholeTops.insert(top);
            std::vector<std::string> watch{"WATCH"};
            // The set of child names is watched before ChildrenOf reads it, so a child added or
            // removed in between makes EXEC fail instead of being overlooked.
            for (const std::string& top : wholeTops) watch.push_back(ns_ + ":db:k:" + top);
            if (root) watch.push_back(ns_ + ":db:t");
            if (watch.size() > 1) Connection().Command(watch);
            for (const std::string& top : wholeTops)
                for (const std::string& child : ChildrenOf(top)) touched.insert({top, child});
            std::set<std::string> tops = wholeTops;
            for (const auto& [top, child] : touched) tops.insert(top);
            std::vector<Record> records(touched.begin(), touched.end());
            // Writing a child can replace a plain value at the top-level node, so that record is
            // read, watched and compared as well.
            for (const std::string& top : tops) records.push_back({top, ""});
            std::vector<std::string> watchRecords{"WATCH"};
            for (const auto& [top, child] : records) watchRecords.push_back(RecordKey(top, child));
            // Adds to the keys watched above; WATCH does not replace earlier ones. It must come
            // before the read, or a change between the two would go unnoticed.
            Connection().Command(watchRecords);

            json tree = json::object();
            try {
                AddRecords(tree, records);
            } catch (...) {
                if (connection_) connection_->Command({"UNWATCH"});
                throw;
            }
            // Apply changes the tree in place, so AddChanges needs this copy to see what was
            // different.
            const json before = tree;
            try {
                // Apply may throw; nothing has been sent by then, so dropping the watches is all
                // there is to undo.
                DatabaseTree::Apply(tree, writes, writerUid);
            } catch (...) {
                if (connection_) connection_->Command({"UNWATCH"});
                throw;
            }

            // What changed, record by record, with its indexes and its notice.
            std::vector<std::vector<std::string>> commands{{"MULTI"}};
            std::vector<std::string> notices;
            AddChanges(before, tree, records, tops, touched, commands, notices);
            if (notices.empty()) {
                Connection().Command({"UNWATCH"});
                return;
            }
            for (const std::string& n : notices) commands.push_back({"PUBLISH", channel_, n});
            commands.push_back({"EXEC"});
            const auto replies = Connection().Pipeline(commands);
            if (replies.back().Type == RedisReply::Kind::Array) {
                // Listeners of this process are refreshed at once rather than when the notice
                // comes back. The later notice then compares against views that are already up to
                // date.
                RefreshRecords(std::set<std::string>(notices.begin(), notices.end()), false);
                return;
            }
            // Somebody wrote one of these records in between: read again and decide again.
        }
    } catch (const RedisError& e) {
        connection_.reset();
        throw DatabaseException(DatabaseError::NetworkError, e.what());
    }
    throw DatabaseException(DatabaseError::NetworkError, "the database stayed too busy to write");
}

// Makes a 20-character key: 8 digits of the time in milliseconds, then 12 random ones. Later times
// sort after earlier ones as plain text.
std::string RedisDatabase::NewPushKey() {
    std::int64_t now = Engine::Clock::UtcNow().ToUnixTimeMilliseconds();
    const bool sameTime = now == lastPushMs_;
    lastPushMs_ = now;
    std::string key(20, '-');
    for (int i = 7; i >= 0; --i) {
        // Base 64 with the lowest digit last: a time of 65 gives "------00", as digit 1 is '0' and
        // digit 0 is '-'.
        key[static_cast<std::size_t>(i)] = PushChars[now % 64];
        now /= 64;
    }
    if (!sameTime) {
        // Random per process, so two processes writing in the same millisecond still differ.
        for (auto& r : lastPushRandom_) r = static_cast<int>(random_() % 64);
    } else {
        // Within the same millisecond the previous random part is counted up by one, so the new
        // key sorts after the last. Digits at 63 go to 0 and carry: an ending of 5, 63 becomes 6,
        // 0.
        int i = 11;
        while (i >= 0 && lastPushRandom_[static_cast<std::size_t>(i)] == 63) lastPushRandom_[static_cast<std::size_t>(i--)] = 0;
        if (i >= 0) ++lastPushRandom_[static_cast<std::size_t>(i)];
    }
    for (std::size_t i = 0; i < 12; ++i) key[8 + i] = PushChars[lastPushRandom_[i]];
    return key;
}

// Reads the current state first and keeps it as Seen, the base for later comparisons. If that read
// throws, no listener has been registered.
ListenerId RedisDatabase::AddListener(std::uint64_t clientId, std::vector<std::string> path, QueryOptions query,
                                      DatabaseEventKind kind, DatabaseEventHandler handler) {
    if (Engine::Scheduler* scheduler = Engine::Scheduler::Current()) {
        std::lock_guard lock(inboxMutex_);
        // The reader thread has no scheduler of its own to ask, so the inbox is left here for it.
        inbox_ = scheduler->Inbox();
    }
    Listener l{++lastListenerId_, clientId, std::move(path), std::move(query), kind, std::move(handler), {}};
    l.Seen = DatabaseTree::ViewOf(Fetch(l.Path, l.Query), l.Path, l.Query);
    const ListenerId id = l.Id;
    const std::vector<DatabaseEventArgs> first = DatabaseTree::FirstEvents(kind, l.Seen);
    listeners_.push_back(std::move(l));
    // Queued after the listener is in the list, because Deliver looks it up by id and drops events
    // for an id it cannot find.
    for (const DatabaseEventArgs& e : first) Queue(id, e);
    return id;
}

void RedisDatabase::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.Id == id; });
}

void RedisDatabase::RemoveListeners(std::uint64_t clientId) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.ClientId == clientId; });
}

void RedisDatabase::Refresh() { RefreshRecords({}, true); }

// Reads the node of each concerned listener again and queues the events that lead from its last
// view to the new one. With `all` set the names in `changed` do not matter.
void RedisDatabase::RefreshRecords(const std::set<std::string>& changed, bool all) {
    // A listener hears of the records under its node and of the one its node lies in.
    const auto concerns = [&](const Listener& l) {
        if (all || l.Path.empty()) return true;
        for (const std::string& record : changed) {
            const auto slash = record.find('/');
            const std::string top = record.substr(0, slash);
            if (top != l.Path[0]) continue;
            // A change of "profiles/u1" concerns listeners at "profiles" and at or below
            // "profiles/u1", but not at "profiles/u2". A bare "profiles" concerns each listener
            // under that node.
            if (l.Path.size() == 1 || slash == std::string::npos || record.substr(slash + 1) == l.Path[1]) return true;
        }
        return false;
    };
    // Handlers may add or remove listeners: work on ids.
    std::vector<ListenerId> ids;
    for (const Listener& l : listeners_)
        if (concerns(l)) ids.push_back(l.Id);
    for (ListenerId id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.Id == id; });
        if (it == listeners_.end()) continue;
        DatabaseTree::View now;
        try {
            now = DatabaseTree::ViewOf(Fetch(it->Path, it->Query), it->Path, it->Query);
        } catch (const DatabaseException& e) {
            const auto when = std::chrono::steady_clock::now();
            if (lastWarning_ == std::chrono::steady_clock::time_point{} || when - lastWarning_ >= std::chrono::seconds(10)) {
                lastWarning_ = when;
                Engine::Debug::LogWarning(std::string("[Database] Could not read the changed records: ") + e.what());
            }
            // Ends the round, as the remaining listeners would need the same server. Their Seen
            // stays as it was, so a later refresh still compares with what they last heard.
            return;
        }
        it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.Id == id; });
        if (it == listeners_.end()) continue;
        std::vector<DatabaseEventArgs> events = DatabaseTree::Changes(it->Kind, it->Seen, now);
        // Stored before queueing: without a scheduler, Queue runs the handler at once, and a
        // handler that adds or removes listeners can invalidate `it`.
        it->Seen = std::move(now);
        for (DatabaseEventArgs& e : events) Queue(id, std::move(e));
    }
}

// Posts the event to the current scheduler, so handlers run outside the call that caused it. Where
// there is none, the handler runs right here.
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

// The listener is looked up when the event is delivered, so an event still waiting when its
// listener was removed is dropped.
void RedisDatabase::Deliver(ListenerId id, const DatabaseEventArgs& args) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.Id == id; });
    if (it == listeners_.end()) return;
    // The handler is copied because it may remove its own listener, which would destroy the stored
    // function while it runs.
    DatabaseEventHandler handler = it->Handler;
    handler(args);
}

} // namespace Platform
