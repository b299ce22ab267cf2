/*
 * Builds references to database nodes and turns their writes into requests of the client. A
 * malformed path does not throw: it is remembered in valid_, carried into derived references, and
 * reported as a faulted task once a write is tried. Each accepted write, single or multi-path,
 * becomes a list of path and value pairs that RunWrite passes through CloudBackend::Call to the
 * database authority.
 */
#include "platform/backend/DatabaseReference.h"

#include <nlohmann/json.hpp>

#include "engine/format/JsonWriter.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendCall.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/RealtimeDatabase.h"
#include "platform/backend/DatabasePath.h"

namespace Platform {

namespace {

using Writes = std::vector<std::pair<std::vector<std::string>, nlohmann::json>>;

// The task is already faulted and never enters Call, so these argument errors do not depend on the
// client's fault rules or offline switch.
Engine::Task<void> Fail(DatabaseError code) {
    return Engine::Task<void>::FromException(std::make_exception_ptr(DatabaseException(code)));
}

Engine::Task<void> RunWrite(CloudBackend* backend, std::string path, Writes writes) {
    return backend->Call<void>(FaultService::Database, std::move(path), AuthOperation::Any,
                               [backend, writes = std::move(writes)] {
                                   // The owner rule looks at who is signed in when the write lands, as
                                   // a token the auth service gives now proves it (so a long session
                                   // never writes under an expired one).
                                   backend->DatabaseAuthority().WriteAs(writes, backend->GetAuth().CurrentIdToken());
                               });
}

} // namespace

DatabaseReference::DatabaseReference(CloudBackend& backend, std::string_view path) : Query(&backend, {}, true) {
    // A failed parse leaves path_ empty, just like the root's, so valid_ must be checked before
    // path_ is used for a request.
    valid_ = DatabasePath::TryParse(path, path_);
}

DatabaseReference DatabaseReference::Child(std::string_view path) const {
    std::vector<std::string> extra;
    // An empty relative path ("" or "/") makes the child invalid rather than an alias of this
    // node. "a/b" goes down two levels.
    bool ok = DatabasePath::TryParse(path, extra) && !extra.empty();
    auto full = path_;
    full.insert(full.end(), extra.begin(), extra.end());
    return DatabaseReference(backend_, std::move(full), valid_ && ok);
}

DatabaseReference DatabaseReference::Parent() const {
    auto p = path_;
    // The parent of the root is the root itself.
    if (!p.empty()) p.pop_back();
    return DatabaseReference(backend_, std::move(p), valid_);
}

DatabaseReference DatabaseReference::Root() const { return DatabaseReference(backend_, {}, true); }

DatabaseReference DatabaseReference::Push() const {
    auto p = path_;
    // The key is taken from the authority at once, without a request through Call.
    p.push_back(backend_->DatabaseAuthority().NewPushKey());
    return DatabaseReference(backend_, std::move(p), valid_);
}

Engine::Task<void> DatabaseReference::SetRawJsonValueAsync(std::string_view jsonText) const {
    nlohmann::json value;
    // Text is parsed before the path is checked, so bad JSON on an invalid reference reports
    // InvalidValue, not InvalidPath.
    if (!Engine::JsonWriter::TryParse(jsonText, value)) return Fail(DatabaseError::InvalidValue);
    return SetValueAsync(value);
}

Engine::Task<void> DatabaseReference::SetValueAsync(const nlohmann::json& value) const {
    if (!valid_) return Fail(DatabaseError::InvalidPath);
    return RunWrite(backend_, Path(), Writes{{path_, value}});
}

Engine::Task<void> DatabaseReference::UpdateChildrenAsync(const std::map<std::string, nlohmann::json>& values) const {
    if (!valid_) return Fail(DatabaseError::InvalidPath);
    Writes writes;
    for (const auto& [relative, value] : values) {
        std::vector<std::string> extra;
        // One bad key fails the whole update before anything is sent.
        if (!DatabasePath::TryParse(relative, extra) || extra.empty()) return Fail(DatabaseError::InvalidPath);
        auto full = path_;
        full.insert(full.end(), extra.begin(), extra.end());
        writes.emplace_back(std::move(full), value);
    }
    // An empty update succeeds without a request; it also guarantees that front() below has an
    // element.
    if (writes.empty()) return Engine::Task<void>::CompletedTask();
    // Faults are looked up by the deepest node that holds every written path.
    std::vector<std::string> common = writes.front().first;
    for (const auto& w : writes) {
        std::size_t n = 0;
        while (n < common.size() && n < w.first.size() && common[n] == w.first[n]) ++n;
        // The common path can only shrink. For "users/u1/Name" and "users/u1/Stats/Wins" it ends
        // as "users/u1"; a single write keeps its full path.
        common.resize(n);
    }
    return RunWrite(backend_, DatabasePath::Join(common), std::move(writes));
}

Engine::Task<void> DatabaseReference::RemoveValueAsync() const { return SetValueAsync(nullptr); }

} // namespace Platform
