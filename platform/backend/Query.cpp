#include "platform/backend/Query.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/log/Exceptions.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendCall.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/RealtimeDatabase.h"
#include "platform/backend/DatabasePath.h"

namespace Platform {

std::string Query::Path() const { return DatabasePath::Join(path_); }

Engine::Task<Snapshot> Query::GetValueAsync() const {
    if (!valid_) return Engine::Task<Snapshot>::FromException(std::make_exception_ptr(DatabaseException(DatabaseError::InvalidPath)));
    CloudBackend* backend = backend_;
    auto path = path_;
    auto spec = spec_;
    return backend->Call<Snapshot>(FaultService::Database, Path(), AuthOperation::Any,
                                       [backend, path, spec] { return backend->DatabaseAuthority().Read(path, spec); });
}

Query Query::OrderByKey() const {
    Query q = *this;
    q.spec_.Order = QueryOrder::Key;
    return q;
}

Query Query::OrderByValue() const {
    Query q = *this;
    q.spec_.Order = QueryOrder::Value;
    return q;
}

Query Query::OrderByChild(std::string_view path) const {
    Query q = *this;
    q.spec_.Order = QueryOrder::Child;
    if (!DatabasePath::TryParse(path, q.spec_.ChildPath) || q.spec_.ChildPath.empty()) q.valid_ = false;
    return q;
}

Query Query::EqualTo(const nlohmann::json& value) const {
    Query q = *this;
    auto bound = std::make_shared<const nlohmann::json>(value);
    q.spec_.StartAt = bound;
    q.spec_.EndAt = bound;
    return q;
}

Query Query::EqualTo(std::string_view value) const { return EqualTo(nlohmann::json(std::string(value))); }

Query Query::StartAt(const nlohmann::json& value) const {
    Query q = *this;
    q.spec_.StartAt = std::make_shared<const nlohmann::json>(value);
    return q;
}

Query Query::StartAt(std::string_view value) const { return StartAt(nlohmann::json(std::string(value))); }

Query Query::EndAt(const nlohmann::json& value) const {
    Query q = *this;
    q.spec_.EndAt = std::make_shared<const nlohmann::json>(value);
    return q;
}

Query Query::EndAt(std::string_view value) const { return EndAt(nlohmann::json(std::string(value))); }

Query Query::LimitToFirst(int count) const {
    Query q = *this;
    if (count <= 0) throw Engine::ArgumentOutOfRangeException("count");
    q.spec_.LimitToFirst = count;
    return q;
}

Query Query::LimitToLast(int count) const {
    Query q = *this;
    if (count <= 0) throw Engine::ArgumentOutOfRangeException("count");
    q.spec_.LimitToLast = count;
    return q;
}

ListenerId Query::Listen(DatabaseEventKind kind, DatabaseEventHandler handler) const {
    if (!handler) throw Engine::ArgumentNullException("handler");
    if (!valid_) throw DatabaseException(DatabaseError::InvalidPath);
    return backend_->DatabaseAuthority().AddListener(backend_->ClientId(), path_, spec_, kind, std::move(handler));
}

ListenerId Query::AddValueChangedListener(DatabaseEventHandler h) const { return Listen(DatabaseEventKind::ValueChanged, std::move(h)); }
ListenerId Query::AddChildAddedListener(DatabaseEventHandler h) const { return Listen(DatabaseEventKind::ChildAdded, std::move(h)); }
ListenerId Query::AddChildChangedListener(DatabaseEventHandler h) const { return Listen(DatabaseEventKind::ChildChanged, std::move(h)); }
ListenerId Query::AddChildRemovedListener(DatabaseEventHandler h) const { return Listen(DatabaseEventKind::ChildRemoved, std::move(h)); }

void Query::RemoveListener(ListenerId id) const { backend_->DatabaseAuthority().RemoveListener(id); }

} // namespace Platform
