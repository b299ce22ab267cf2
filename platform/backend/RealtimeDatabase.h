#pragma once
// The server side of the realtime JSON database that CloudBackend clients read, write and
// listen to. Two implementations: the BackendStore of this process (the default) and one over a
// Redis server that several processes share. Listeners are this process's: their events run on
// the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendErrors.h"
#include "platform/backend/DatabaseEvent.h"
#include "platform/backend/QueryOptions.h"
#include "platform/backend/Snapshot.h"

namespace Platform {

class RealtimeDatabase {
public:
    // The user id a backend token proves (its signature and expiry checked), or nothing.
    using WriterCheck = std::function<std::optional<std::string>(const std::string& idToken)>;

    virtual ~RealtimeDatabase() = default;

    // What a client writes: the writer is the user `writerToken` proves (empty: nobody signed in),
    // never a user id the client names. A token that proves no one (expired, or not this
    // deployment's) is refused as a whole (PermissionDenied), so the caller sees it.
    void WriteAs(const std::vector<std::pair<std::vector<std::string>, nlohmann::json>>& writes,
                 const std::string& writerToken) {
        if (writerToken.empty()) return Write(writes, {});
        const std::optional<std::string> uid = writerCheck_ ? writerCheck_(writerToken) : std::nullopt;
        if (!uid || uid->empty())
            throw DatabaseException(DatabaseError::PermissionDenied,
                                    "The write was refused: the identity token expired or is not this backend's");
        Write(writes, *uid);
    }
    // Who checks the writers' tokens; without one, every token is refused.
    void SetWriterCheck(WriterCheck check) { writerCheck_ = std::move(check); }

    // Throw DatabaseException.
    virtual Snapshot Read(const std::vector<std::string>& path, const QueryOptions& query) const = 0;
    // All writes as one change, after the owner rule: a write that would change "users"/<uid>
    // for any <uid> other than `writerUid` is refused as a whole (PermissionDenied).
    virtual void Write(const std::vector<std::pair<std::vector<std::string>, nlohmann::json>>& writes,
                       const std::string& writerUid) = 0;
    // A new chronologically ordered child key (20 characters).
    virtual std::string NewPushKey() = 0;
    // The first events come at once (posted): the current value, or ChildAdded for every child.
    virtual ListenerId AddListener(std::uint64_t clientId, std::vector<std::string> path, QueryOptions query,
                                   DatabaseEventKind kind, DatabaseEventHandler handler) = 0;
    virtual void RemoveListener(ListenerId id) = 0;
    virtual void RemoveListeners(std::uint64_t clientId) = 0;

private:
    WriterCheck writerCheck_;
};

} // namespace Platform
