#include "core/GameUpdateChecker.h"

#include <exception>

#include "core/AddressablesUpdateChecker.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "platform/RemoteConfig.h"
#include "platform/ServicesStartup.h"

GameUpdateChecker::GameUpdateChecker(Platform::RemoteConfig* remoteConfig, Platform::ServicesStartup* services,
                                     Engine::ContentSystem* content)
    : _remoteConfig(remoteConfig), _services(services), _content(content) {}

GameUpdateChecker::~GameUpdateChecker() {
    *alive_ = false;
    if (_remoteConfig && _fetchListener) _remoteConfig->RemoveFetchCompletedListener(_fetchListener);
}

Engine::Task<void> GameUpdateChecker::InitializeAsync() {
    std::shared_ptr<bool> alive = alive_;
    if (_services) {
        try {
            // Named tasks: g++ 12 mishandles temporaries (a default argument) inside co_await.
            Platform::StartupOptions options;
            Engine::Task<void> init = _services->InitializeAsync(options);
            co_await init;
            if (_services->State() == Platform::ServicesState::Initialized &&
                !_services->Authentication().IsSignedIn()) {
                Engine::Task<void> signIn = _services->Authentication().SignInAnonymouslyAsync();
                co_await signIn;
            }
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("Failed to initialize Corvu Services: ") + e.what());
        }
        if (!*alive) co_return;
    }

    co_await AddressablesUpdateChecker::CheckAndUpdateAsync(_content);
    if (!*alive) co_return;
    _isNewAddressableContent = AddressablesUpdateChecker::WasUpdatedThisRun();
    Engine::Debug::Log(std::string("[Check Update Addressable] Is have new content? ") +
                       (_isNewAddressableContent ? "True" : "False"));

    Initialize();
}

void GameUpdateChecker::Initialize() {
    if (!_remoteConfig) {
        Engine::Debug::LogWarning("[GameUpdateChecker] No remote configuration: no forced update");
        Decide(false, false, {});
        return;
    }
    if (!_fetchListener)
        _fetchListener = _remoteConfig->AddFetchCompletedListener(
            [this](const Platform::ConfigResponse& response) { ApplyRemoteSettings(response); });
    FetchTimeout().Forget();
    // The result comes through the fetch-completed event; a broken request raises none, which
    // the time-out covers.
    _remoteConfig->FetchConfigsAsync().Forget();
}

Engine::Task<void> GameUpdateChecker::FetchTimeout() {
    std::shared_ptr<bool> alive = alive_;
    co_await Engine::Wait::RealSeconds(_fetchTimeoutSeconds);
    if (!*alive || _decided) co_return;
    Engine::Debug::LogWarning("[GameUpdateChecker] Remote configuration did not answer in time: no forced update");
    Decide(false, false, {});
}

void GameUpdateChecker::ApplyRemoteSettings(const Platform::ConfigResponse& response) {
    if (response.RequestStatus != Platform::ConfigRequestStatus::Success) {
        if (_decided) return;
        Engine::Debug::LogWarning("[GameUpdateChecker] Remote configuration fetch failed: " + response.Error +
                                  "; no forced update");
        Decide(false, false, {});
        return;
    }
    _isGameUpdating = _remoteConfig->GetBool("IsGameUpdating", false);
    _isShowUpdateGameInfo = _remoteConfig->GetBool("ShowUpdateInfo", false);
    _gameUpdateDescription = _remoteConfig->GetString("GameUpdateInfo", "");
    // Once the game went on, only a forced update is still worth telling.
    if (_decided && !_isGameUpdating) return;
    Decide(_isGameUpdating, _isShowUpdateGameInfo, _gameUpdateDescription);
}

void GameUpdateChecker::Decide(bool isGameUpdate, bool isShowInfo, std::string description) {
    _decided = true;
    _lastDecision = Decision{isGameUpdate, isShowInfo, description};
    GameUpdated.Invoke(isGameUpdate, isShowInfo, std::move(description));
}
