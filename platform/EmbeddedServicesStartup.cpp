/*
 * Acts out the services start from two scripts, one for initialisation and one for sign-in. Both
 * pass through Run, which decides between no answer, a delayed one and an immediate one, and then
 * Finish, which updates the state or throws. Sign-in is refused until initialisation has
 * succeeded, and only a successful sign-in sets the player id that IsSignedIn tests.
 */
#include "platform/EmbeddedServicesStartup.h"

#include "engine/format/Crypto.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/Waits.h"

namespace Platform {

namespace {
Engine::Task<void> Delayed(int ms, std::weak_ptr<int> alive, std::function<void()> finish) {
    co_await Engine::Delay(ms, {}, true);
    // `finish` holds a raw pointer to the core, so it may run only if the core outlived the wait;
    // otherwise the awaiting caller gets the cancellation.
    if (!alive.lock()) throw Engine::OperationCanceledException("The services core was closed.");
    finish();
}
} // namespace

EmbeddedServicesStartup::EmbeddedServicesStartup(std::string playerIdSeed)
    : seed_(std::move(playerIdSeed)), alive_(std::make_shared<int>(0)) {}

EmbeddedServicesStartup::~EmbeddedServicesStartup() = default;

void EmbeddedServicesStartup::SetInitializeBehaviour(ServicesBehaviour behaviour, int delayMs, std::string message) {
    init_ = {behaviour, delayMs, std::move(message)};
}

void EmbeddedServicesStartup::SetSignInBehaviour(ServicesBehaviour behaviour, int delayMs, std::string message) {
    signIn_ = {behaviour, delayMs, std::move(message)};
}

void EmbeddedServicesStartup::Finish(bool initialize, const Script& script) {
    if (script.Behaviour == ServicesBehaviour::Fail) {
        // Back to Uninitialized, so initialisation can be tried again. A failed sign-in leaves the
        // state alone.
        if (initialize) state_ = ServicesState::Uninitialized;
        throw ServicesException(script.Message);
    }
    if (initialize) {
        state_ = ServicesState::Initialized;
    } else {
        auto digest = Engine::Crypto::Sha256("anonymous:" + seed_);
        // The same seed gives the same id: the first 12 bytes of the digest, written as 24 hex
        // digits.
        playerId_ = Engine::Crypto::ToHex(std::span<const uint8_t>(digest.data(), 12));
    }
}

Engine::Task<void> EmbeddedServicesStartup::Run(Script script, bool initialize) {
    if (script.Behaviour == ServicesBehaviour::NeverAnswer) {
        auto source = std::make_shared<Engine::TaskCompletionSource<void>>();
        neverAnswered_.push_back(source);
        return source->Task();
    }
    if (script.DelayMs > 0) {
        return Delayed(script.DelayMs, alive_, [this, script, initialize] { Finish(initialize, script); });
    }
    // Finish reports failure by throwing; the catch puts it into the task, so an immediate failure
    // reaches the caller like a delayed one.
    try {
        Finish(initialize, script);
        return Engine::Task<void>::CompletedTask();
    } catch (...) {
        return Engine::Task<void>::FromException(std::current_exception());
    }
}

Engine::Task<void> EmbeddedServicesStartup::InitializeAsync(StartupOptions options) {
    if (state_ == ServicesState::Initialized) return Engine::Task<void>::CompletedTask();
    environment_ = options.EnvironmentName;
    // Set before Run, because without a delay Finish sets the final state inside that call and a
    // later assignment would overwrite it.
    state_ = ServicesState::Initializing;
    return Run(init_, true);
}

Engine::Task<void> EmbeddedServicesStartup::SignInAnonymouslyAsync() {
    if (state_ != ServicesState::Initialized) {
        return Engine::Task<void>::FromException(
            std::make_exception_ptr(ServicesException("The services core is not initialized.")));
    }
    return Run(signIn_, false);
}

} // namespace Platform
