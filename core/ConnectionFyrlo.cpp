/*
 * Runs the backend's dependency check as a coroutine and publishes the database root and the auth
 * handle in static members once it reports Available. With any other status both keep what they
 * held before, null at first.
 */
#include "core/ConnectionFyrlo.h"

#include "engine/log/Debug.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Database.h"

ConnectionFyrlo::ConnectionFyrlo() : ConnectionFyrlo(Platform::CloudBackend::DefaultInstance()) {}

ConnectionFyrlo::ConnectionFyrlo(Platform::CloudBackend& backend) : _backend(&backend) {}

// The task is kept in _check, so Check() can hand it out later.
void ConnectionFyrlo::InitializeFyrlo() { _check = CheckAsync(); }

Engine::Task<void> ConnectionFyrlo::CheckAsync() {
    Platform::CloudBackend* backend = _backend;
    const Platform::DependencyStatus status = co_await backend->CheckAndFixDependenciesAsync();
    if (status != Platform::DependencyStatus::Available) {
        Engine::Debug::Log("Error");
        co_return;
    }
    DatabaseReference = std::make_unique<Platform::DatabaseReference>(backend->GetDatabase().RootReference());
    AuthorizationPlayer = &backend->GetAuth();
    Engine::Debug::Log("[Fyrlo] Success initialize dependencies");
}
