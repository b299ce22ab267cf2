#pragma once
// The realtime database's tree as plain JSON: the rules every implementation applies alike (no
// nulls or empty containers, the owner rule, reads under a query, and which listener events a
// change raises).
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/DatabaseEvent.h"
#include "platform/backend/QueryOptions.h"
#include "platform/backend/Snapshot.h"

namespace Platform::DatabaseTree {

using Writes = std::vector<std::pair<std::vector<std::string>, nlohmann::json>>;

// Without nulls and empty containers: writing null or {} removes the node.
nlohmann::json Normalize(const nlohmann::json& value);
// The node at `path`, or null when there is none.
const nlohmann::json* GetAt(const nlohmann::json& root, const std::vector<std::string>& path);
void SetAt(nlohmann::json& root, const std::vector<std::string>& path, const nlohmann::json& value);
// Throws DatabaseException(PermissionDenied) when the write would change "users"/<uid> or
// "profiles"/<uid> of another user than `uid`, or a friend request entry that is not the writer's:
// "friendRequests"/<owner>/"incoming"/<sender> is set only by the sender and removed only by the
// owner; the owner's other entries ("outgoing", "accepted") are the owner's alone.
void CheckOwner(const nlohmann::json& root, const std::vector<std::string>& path, const nlohmann::json& value,
                const std::string& uid);
// Normalizes the writes, checks them all, then applies them to `root` as one change.
void Apply(nlohmann::json& root, const Writes& writes, const std::string& uid);

Snapshot Read(const nlohmann::json& root, const std::vector<std::string>& path, const QueryOptions& query);

// What a listener sees of the tree.
struct View {
    Snapshot Value;
    std::vector<std::pair<std::string, nlohmann::json>> Children;
};
View ViewOf(const nlohmann::json& root, const std::vector<std::string>& path, const QueryOptions& query);
// The events a listener of `kind` is told when it is added.
std::vector<DatabaseEventArgs> FirstEvents(DatabaseEventKind kind, const View& now);
// The events a listener of `kind` is told when its view changes from `old` to `now`.
std::vector<DatabaseEventArgs> Changes(DatabaseEventKind kind, const View& old, const View& now);

} // namespace Platform::DatabaseTree
