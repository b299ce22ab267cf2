#pragma once
// A node of the realtime database by path, for reads, writes and listeners:
//
//   auto users = backend.GetDatabase().GetReference("users");
//   co_await users.Child(userId).SetRawJsonValueAsync(json);
//
// Writes under "users"/<uid> are refused (PermissionDenied) unless <uid> is the client's
// signed-in user. Writing null or an empty object removes the node.
#include <map>
#include <string>
#include <string_view>

#include "platform/backend/Query.h"

namespace Platform {

class DatabaseReference : public Query {
public:
    // Does not own `backend`; it must outlive the reference and its requests.
    DatabaseReference(CloudBackend& backend, std::string_view path);

    // Empty for the root.
    std::string Key() const { return path_.empty() ? std::string() : path_.back(); }
    DatabaseReference Child(std::string_view path) const;
    DatabaseReference Parent() const;
    DatabaseReference Root() const;
    // A child with a new chronologically ordered key; nothing is written yet.
    DatabaseReference Push() const;

    // FormatException-free: bad JSON text faults the task with InvalidValue.
    Engine::Task<void> SetRawJsonValueAsync(std::string_view jsonText) const;
    Engine::Task<void> SetValueAsync(const nlohmann::json& value) const;
    // Keys are paths relative to this node; all of them change as one write.
    Engine::Task<void> UpdateChildrenAsync(const std::map<std::string, nlohmann::json>& values) const;
    Engine::Task<void> RemoveValueAsync() const;

private:
    DatabaseReference(CloudBackend* backend, std::vector<std::string> path, bool valid)
        : Query(backend, std::move(path), valid) {}
};

} // namespace Platform
