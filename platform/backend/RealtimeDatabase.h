#pragma once
// The server side of the realtime JSON database that CloudBackend clients read, write and
// listen to. Two implementations: the BackendStore of this process (the default) and one over a
// Redis server that several processes share. Listeners are this process's: their events run on
// the main thread.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/DatabaseEvent.h"
#include "platform/backend/QueryOptions.h"
#include "platform/backend/Snapshot.h"

namespace Platform {

class RealtimeDatabase {
public:
    virtual ~RealtimeDatabase() = default;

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
};

} // namespace Platform
