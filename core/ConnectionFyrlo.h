#pragma once
// Starts the cloud backend's client at start-up and publishes its handles for the screens that
// reach them statically. The start-up calls InitializeFyrlo through its backend seam.
#include <memory>
#include <optional>

#include "core/StartupSeams.h"
#include "platform/backend/AuthUser.h"
#include "engine/tasks/Task.h"

namespace Platform {
class Auth;
class CloudBackend;
class DatabaseReference;
} // namespace Platform

class ConnectionFyrlo final : public IBackendStartupCheck {
public:
    // Over the backend's default instance.
    ConnectionFyrlo();
    // Does not own `backend`; it must outlive the check it starts.
    explicit ConnectionFyrlo(Platform::CloudBackend& backend);

    // Not owned; set once the client reports its dependencies available.
    static inline Platform::Auth* AuthorizationPlayer = nullptr;
    static inline std::unique_ptr<Platform::DatabaseReference> DatabaseReference;
    // The signed-in user; not set here.
    static inline std::optional<Platform::AuthUser> User;

    // Started and not awaited (see Check()).
    void InitializeFyrlo() override;
    Engine::Task<void>& Check() { return _check; }

private:
    Engine::Task<void> CheckAsync();

    Platform::CloudBackend* _backend; // not owned
    Engine::Task<void> _check;
};
