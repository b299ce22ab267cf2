#pragma once
// The online-services core the store and the start-up initialise first, with its own player
// authentication (an anonymous player id, apart from the cloud backend's accounts).
#include <stdexcept>
#include <string>

#include "engine/tasks/Task.h"

namespace Platform {

enum class ServicesState { Uninitialized, Initializing, Initialized };

struct StartupOptions {
    std::string EnvironmentName = "production";
};

class ServicesException : public std::runtime_error {
public:
    explicit ServicesException(const std::string& message) : std::runtime_error(message) {}
};

class ServicesSignIn {
public:
    virtual ~ServicesSignIn() = default;
    virtual bool IsSignedIn() const = 0;
    virtual std::string PlayerId() const = 0;
    // Faults with ServicesException when refused.
    virtual Engine::Task<void> SignInAnonymouslyAsync() = 0;
};

class ServicesStartup {
public:
    virtual ~ServicesStartup() = default;
    // Faults with ServicesException when refused; the state then goes back to Uninitialized.
    virtual Engine::Task<void> InitializeAsync(StartupOptions options = {}) = 0;
    virtual ServicesState State() const = 0;
    virtual std::string EnvironmentName() const = 0;
    virtual ServicesSignIn& Authentication() = 0;
};

} // namespace Platform
