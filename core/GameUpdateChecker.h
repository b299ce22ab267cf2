#pragma once
// The forced-update check of the start-up: brings up the online services, checks the content
// catalogues, then fetches the remote configuration and raises GameUpdated with its decision.
//
// The decision is made once, by the first of: a successful fetch, a failed fetch, or the fetch
// time-out. A failed or silent fetch counts as "no forced update", so a returning player is never
// left on the boot screen; a forced update announced by a later successful fetch still stops the
// game. Does not own the services; each must outlive the checker. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class ContentSystem;
}
namespace Platform {
class RemoteConfig;
class ServicesStartup;
struct ConfigResponse;
} // namespace Platform

class GameUpdateChecker {
public:
    static constexpr double kDefaultFetchTimeoutSeconds = 10.0;

    // Any service may be null: its step is skipped (logged).
    GameUpdateChecker(Platform::RemoteConfig* remoteConfig, Platform::ServicesStartup* services,
                      Engine::ContentSystem* content = nullptr);
    ~GameUpdateChecker();
    GameUpdateChecker(const GameUpdateChecker&) = delete;
    GameUpdateChecker& operator=(const GameUpdateChecker&) = delete;

    // (isGameUpdate, isShowGameUpdateInfo, description)
    Engine::UiEvent<bool, bool, std::string> GameUpdated;

    // Real seconds the fetch may take before the game goes on without it.
    void SetFetchTimeout(double seconds) { _fetchTimeoutSeconds = seconds; }

    Engine::Task<void> InitializeAsync();
    // Subscribes to the fetch result and starts the fetch (and its time-out); returns at once.
    void Initialize();
    void ApplyRemoteSettings(const Platform::ConfigResponse& response);

    bool IsNewAddressableContent() const { return _isNewAddressableContent; }
    bool HasDecided() const { return _decided; }
    // The last decision raised, for a listener that subscribed after it.
    struct Decision {
        bool IsGameUpdate = false;
        bool IsShowInfo = false;
        std::string Description;
    };
    const Decision& LastDecision() const { return _lastDecision; }

private:
    Engine::Task<void> FetchTimeout();
    void Decide(bool isGameUpdate, bool isShowInfo, std::string description);

    Platform::RemoteConfig* _remoteConfig; // does not own
    Platform::ServicesStartup* _services;     // does not own
    Engine::ContentSystem* _content;       // does not own
    bool _isGameUpdating = false;
    bool _isShowUpdateGameInfo = false;
    bool _isNewAddressableContent = false;
    std::string _gameUpdateDescription;
    bool _decided = false;
    Decision _lastDecision;
    std::uint64_t _fetchListener = 0;
    double _fetchTimeoutSeconds = kDefaultFetchTimeoutSeconds;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
