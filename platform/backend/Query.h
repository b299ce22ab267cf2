#pragma once
// A read of a node's children under an ordering, bounds and a limit, or a listener on them:
//
//   backend.GetDatabase().GetReference("users").OrderByChild("ShortUserId").EqualTo(shortId)
//       .LimitToFirst(1).GetValueAsync();
//
// A value type: it names a backend client (not owned; it must outlive the query and its
// requests) and a path. A query built from a bad path fails its requests with InvalidPath.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/tasks/Task.h"
#include "platform/backend/Snapshot.h"
#include "platform/backend/DatabaseEvent.h"
#include "platform/backend/QueryOptions.h"

namespace Platform {

class CloudBackend;

class Query {
public:
    Engine::Task<Snapshot> GetValueAsync() const;

    Query OrderByKey() const;
    Query OrderByValue() const;
    Query OrderByChild(std::string_view path) const;
    // Bounds on the ordered value (inclusive).
    Query EqualTo(const nlohmann::json& value) const;
    Query EqualTo(std::string_view value) const;
    Query EqualTo(const char* value) const { return EqualTo(std::string_view(value)); }
    Query StartAt(const nlohmann::json& value) const;
    Query StartAt(std::string_view value) const;
    Query EndAt(const nlohmann::json& value) const;
    Query EndAt(std::string_view value) const;
    Query LimitToFirst(int count) const;
    Query LimitToLast(int count) const;

    // Listeners on this query; the first events arrive with the current data. Handlers run on the
    // main thread. A listener lives until removed or until its backend client goes.
    ListenerId AddValueChangedListener(DatabaseEventHandler handler) const;
    ListenerId AddChildAddedListener(DatabaseEventHandler handler) const;
    ListenerId AddChildChangedListener(DatabaseEventHandler handler) const;
    ListenerId AddChildRemovedListener(DatabaseEventHandler handler) const;
    void RemoveListener(ListenerId id) const;

    // Slash-joined; empty for the root.
    std::string Path() const;
    bool IsValid() const { return valid_; }
    const QueryOptions& Spec() const { return spec_; }

protected:
    Query(CloudBackend* backend, std::vector<std::string> path, bool valid) 
        : backend_(backend), path_(std::move(path)), valid_(valid) {}

    ListenerId Listen(DatabaseEventKind kind, DatabaseEventHandler handler) const;

    CloudBackend* backend_; // not owned
    std::vector<std::string> path_;
    bool valid_ = true;
    QueryOptions spec_;
};

} // namespace Platform
