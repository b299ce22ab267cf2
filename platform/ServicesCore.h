#pragma once
// The online-services core the store and the start-up initialise first, with its own player
// authentication (an anonymous player id, apart from the cloud backend's accounts).
#include <stdexcept>
#include <string>

#include "engine/tasks/Task.h"

namespace Platform {

enum class ServicesState { Uninitialized, Initializing, Initialized };

struct InitializationOptions {
    std::string EnvironmentName = "production";
};

class ServicesException : public std::runtime_error {
public:
    explicit ServicesException(const std::string& message) : std::runtime_error(message) {}
};

class ServicesAuthentication {
public:
    virtual ~ServicesAuthentication() = default;
    virtual bool IsSignedIn() const = 0;
    virtual std::string PlayerId() const = 0;
    // Faults with ServicesException when refused.
    virtual Engine::Task<void> SignInAnonymouslyAsync() = 0;
};

class ServicesCore {
public:
    virtual ~ServicesCore() = default;
    // Faults with ServicesException when refused; the state then goes back to Uninitialized.
    virtual Engine::Task<void> InitializeAsync(InitializationOptions options = {}) = 0;
    virtual ServicesState State() const = 0;
    virtual std::string EnvironmentName() const = 0;
    virtual ServicesAuthentication& Authentication() = 0;
};

} // namespace Platform
