#pragma once
// The embedded services core: initialisation and anonymous sign-in answer at once by default;
// tests make either fail with a message, answer after a delay (unscaled), or never answer.
#include <memory>
#include <string>
#include <vector>

#include "platform/ServicesStartup.h"

namespace Platform {

enum class ServicesBehaviour { Succeed, Fail, NeverAnswer };

class EmbeddedServicesStartup final : public ServicesStartup, private ServicesSignIn {
public:
    // `playerIdSeed` makes the anonymous player id (deterministic).
    explicit EmbeddedServicesStartup(std::string playerIdSeed = "vantor");
    ~EmbeddedServicesStartup() override;

    void SetInitializeBehaviour(ServicesBehaviour behaviour, int delayMs = 0, std::string message = "Services unavailable");
    void SetSignInBehaviour(ServicesBehaviour behaviour, int delayMs = 0, std::string message = "Sign-in refused");

    Engine::Task<void> InitializeAsync(StartupOptions options = {}) override;
    ServicesState State() const override { return state_; }
    std::string EnvironmentName() const override { return environment_; }
    ServicesSignIn& Authentication() override { return *this; }

private:
    struct Script {
        ServicesBehaviour Behaviour = ServicesBehaviour::Succeed;
        int DelayMs = 0;
        std::string Message;
    };

    bool IsSignedIn() const override { return !playerId_.empty(); }
    std::string PlayerId() const override { return playerId_; }
    Engine::Task<void> SignInAnonymouslyAsync() override;
    Engine::Task<void> Run(Script script, bool initialize);
    void Finish(bool initialize, const Script& script);

    ServicesState state_ = ServicesState::Uninitialized;
    std::string environment_;
    std::string seed_;
    std::string playerId_;
    Script init_, signIn_;
    std::vector<std::shared_ptr<void>> neverAnswered_; // completion sources kept pending
    std::shared_ptr<int> alive_;
};

} // namespace Platform
