/*
 * Splits start-up into two paths that meet at the update checker. The sequence runs as a coroutine
 * on a shared state and goes through its steps in a fixed order. The component listens for the
 * checker's decision and turns it into a popup, a garage load or nothing. The decision can arrive
 * while the sequence is still running, so neither path may assume that the other has finished.
 */
#include "core/AppStartup.h"

#include <exception>

#include "core/AnalyticsService.h"
#include "core/GameSession.h"
#include "core/GameUpdateChecker.h"
#include "core/SceneLoader.h"
#include "core/SceneLoaderSeams.h"
#include "core/StartupSeams.h"
#include "core/VantorDebug.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/InjectionContainer.h"
#include "engine/format/CultureInfo.h"
#include "engine/format/DateTime.h"
#include "engine/io/Application.h"
#include "engine/io/Clock.h"
#include "engine/io/Permissions.h"
#include "engine/io/Preferences.h"
#include "engine/loc/Localization.h"
#include "engine/log/Debug.h"
#include "platform/AdNetwork.h"
#include "platform/RemoteConfig.h"
#include "platform/ServicesStartup.h"
#include "platform/vehiclekit/KitSettings.h"

namespace {

constexpr const char* kLoginStreakKey = "LoginStreak";
constexpr const char* kLastLoginDateKey = "LastLoginDate";
constexpr const char* kDateFormat = "yyyy-MM-dd";

Platform::RemoteConfig* defaultRemoteConfig = nullptr;
Platform::ServicesStartup* defaultServices = nullptr;
Platform::AdNetwork* defaultAds = nullptr;

} // namespace

AppStartup::AppStartup() = default;

// Leaves out _state, _updateListener and _decisionHandled, so a copy starts its own sequence and
// listens for itself. A new setting must be added to this list by hand, or copies get its default.
AppStartup::AppStartup(const AppStartup& other)
    : Engine::Component(other),
      _menu(other._menu),
      _performanceMonitor(other._performanceMonitor),
      FetchTimeoutSeconds(other.FetchTimeoutSeconds),
      _remoteConfig(other._remoteConfig),
      _services(other._services),
      _ads(other._ads) {}

AppStartup::~AppStartup() = default;

void AppStartup::Constructor(Platform::RemoteConfig* remoteConfig, Platform::ServicesStartup* services,
                             Platform::AdNetwork* ads) {
    _remoteConfig = remoteConfig;
    _services = services;
    _ads = ads;
}

void AppStartup::InjectDependencies(Engine::InjectionContainer& container) {
    container.CallWithResolved(*this, &AppStartup::Constructor);
}

void AppStartup::SetDefaultServices(Platform::RemoteConfig* remoteConfig, Platform::ServicesStartup* services,
                                    Platform::AdNetwork* ads) {
    defaultRemoteConfig = remoteConfig;
    defaultServices = services;
    defaultAds = ads;
}

void AppStartup::OnCreate() {
    // Each default fills only a pointer that is still null, so an injected service wins over it.
    if (!_remoteConfig) _remoteConfig = defaultRemoteConfig;
    if (!_services) _services = defaultServices;
    if (!_ads) _ads = defaultAds;
    // The privacy step must not open the garage before the update decision.
    if (SceneLoader* loader = SceneLoader::Instance()) loader->RequireUpdateDecision();
    // The checker, its timeout and the ads pointer are put in place before the sequence is
    // launched, because the sequence uses them and a decision may come at once.
    _state = std::make_shared<SequenceState>();
    _state->Checker = std::make_unique<GameUpdateChecker>(_remoteConfig, _services);
    _state->Checker->SetFetchTimeout(FetchTimeoutSeconds);
    _state->Ads = _ads;
    RunStartupSequence(_state).Forget();
    if (_performanceMonitor) _performanceMonitor->SetActive(false);
    CheckUserPermission();
    Platform::VehicleKit::KitSettings::SetMobileController(true);
}

void AppStartup::OnEnable() {
    // The checker exists only after OnCreate. A listener id of 0 means not subscribed, which keeps
    // a second enable from adding a second listener.
    GameUpdateChecker* checker = UpdateChecker();
    if (checker && !_updateListener)
        _updateListener = checker->GameUpdated.AddListener(
            [this](bool update, bool info, std::string text) { OnGameUpdated(update, info, text); });
    // A decision that came before this component was enabled (an instant fetch) is not lost.
    if (checker && checker->HasDecided() && !_decisionHandled) {
        // _decisionHandled limits this replay to a decision nobody has acted on; enabling the
        // component again does not repeat the popup or the garage load.
        const auto decision = checker->LastDecision();
        OnGameUpdated(decision.IsGameUpdate, decision.IsShowInfo, decision.Description);
    }
}

void AppStartup::OnDisable() {
    // The listener captures this, while the checker lives in the shared state and can outlast the
    // component, so the listener has to be removed here.
    if (GameUpdateChecker* checker = UpdateChecker(); checker && _updateListener)
        checker->GameUpdated.RemoveListener(_updateListener);
    _updateListener = 0;
}

void AppStartup::CheckUserPermission() {
    for (const char* permission : {Engine::Permissions::ExternalStorageRead, Engine::Permissions::ExternalStorageWrite,
                                   Engine::Permissions::Camera, Engine::Permissions::Microphone}) {
        if (!Engine::Permissions::HasUserAuthorizedPermission(permission))
            Engine::Permissions::RequestUserPermission(permission);
    }
}

// The state is taken by value so that the coroutine holds its own share across every suspension; a
// reference could dangle once the caller has returned.
Engine::Task<void> AppStartup::RunStartupSequence(std::shared_ptr<SequenceState> state) {
    try {
        co_await state->Checker->InitializeAsync();

        AnalyticsService::Initialize();

        if (Engine::ContentSystem* content = Engine::ContentSystem::Current()) {
            auto init = content->InitializeAsync();
            co_await init.Task();
        }

        // The callback is empty and nothing is awaited, so the later steps do not wait for the
        // ads.
        if (state->Ads) state->Ads->Initialize(Platform::AdConsent{}, [] {});

        if (IBackendStartupCheck* backend = IBackendStartupCheck::Current())
            backend->InitializeFyrlo();
        else
            Engine::Debug::LogWarning("[AppStartup] No backend start-up check installed");

        SelectLanguage();

        // Comes before the streak step, which changes nothing until the check-in task counts as
        // completed.
        if (IStartupTasks* tasks = IStartupTasks::Current()) tasks->UpdateCustomActionProgress(1, "Check-In");

        TrackLoginStreak();

        VantorDebug::Bro("[AppStart] All dependencies are initialized");
    } catch (const std::exception& e) {
        // Done is set on failure as well, so whoever polls IsSequenceDone() does not wait forever.
        // A throw skips all later steps: one from the content step leaves ads, backend check,
        // language and streak undone.
        state->Done = true;
        Engine::Debug::LogError(std::string("[AppStartup] Start-up stopped: ") + e.what());
        co_return;
    }
    state->Done = true;
}

// Tries the stored choice, then "en-US", then "en", then the first locale there is. With "de"
// stored but only "fr" and "en" available, "en" is selected.
void AppStartup::SelectLanguage() {
    const auto locales = Engine::Localization::AvailableLocales();
    // The language the player chose on the settings pages, while the tables still have it.
    const std::string chosen = Engine::Preferences::GetString("SelectedLocale");
    if (!chosen.empty() && Engine::Localization::GetLocale(chosen)) {
        Engine::Localization::SetSelectedLocale(chosen);
    } else if (Engine::Localization::GetLocale("en-US")) {
        Engine::Localization::SetSelectedLocale("en-US");
    } else if (Engine::Localization::GetLocale("en")) {
        Engine::Localization::SetSelectedLocale("en");
    } else if (!locales.empty()) {
        Engine::Localization::SetSelectedLocale(locales.front());
    } else {
        // The interface then shows its keys' fallbacks; nothing else depends on a locale here.
        Engine::Debug::LogWarning("[AppStartup] No locale available");
    }
}

void AppStartup::OnGameUpdated(bool isGameUpdate, bool isShowGameUpdateInfo, const std::string& description) {
    _decisionHandled = true;
    Engine::Debug::Log(std::string("[AppStartup] Is game update?] ") + (isGameUpdate ? "True" : "False"));
    // The loader holds back its privacy step until it hears this, so it is told before anything
    // below leaves the boot scene.
    if (SceneLoader* loader = SceneLoader::Instance()) loader->OnGameUpdateDecided(isGameUpdate);
    IGamePopups* popups = IGamePopups::Current();
    if (isGameUpdate) {
        if (popups)
            popups->Show("GameUpdated", [] { Engine::Application::Quit(); });
        else {
            // The game cannot be played either way: stop rather than leave a silent boot screen.
            Engine::Debug::LogError("[AppStartup] A forced update is on, and no popup can tell the player");
            Engine::Application::Quit();
        }
    } else {
        CheckFirstLaunch().Forget();
    }
    // Independent of the forced update: the information popup can follow either branch, and
    // without a popup service it is dropped.
    if (isShowGameUpdateInfo && popups) popups->ShowGameUpdatePopup(description);
}

// A nonzero IsFirstLaunch() returns at once and leaves the way out of the boot scene to the
// loader's privacy step; 0 goes on to the garage.
Engine::Task<void> AppStartup::CheckFirstLaunch() {
    GameSession* session = GameSession::Instance();
    // Without a session nothing can show the privacy step: go on as a returning player.
    if (session && session->IsFirstLaunch() != 0) co_return;
    SceneLoader* loader = SceneLoader::Instance();
    if (!loader) {
        Engine::Debug::LogError("[AppStartup] No scene loader to load the menu with");
        co_return;
    }
    Engine::Debug::Log("Start loading menu scene");
    co_await loader->LoadAddressableScene(_menu, "Garage");
}

// Counts consecutive days with a completed check-in. With a streak of 4 stored on the 10th, a run
// on the 11th makes it 5, another on the 10th changes nothing, and one on the 13th sets it to 1.
void AppStartup::TrackLoginStreak() {
    IStartupTasks* tasks = IStartupTasks::Current();
    const std::optional<bool> completed = tasks ? tasks->IsTaskCompleted(0) : std::nullopt;
    // No task service and no answer both count as not completed. Past this point tasks is not
    // null, which the calls below rely on.
    if (!completed || !*completed) {
        Engine::Debug::Log("[AppStartup] Check-In not completed today. Streak not updated.");
        return;
    }

    const Engine::DateTime today = Engine::Clock::Now().Date();
    const std::string todayText = today.ToString(kDateFormat, Engine::CultureInfo::Invariant());
    const std::string lastText = Engine::Preferences::GetString(kLastLoginDateKey, "");
    Engine::DateTime last;
    // Text that is not in the stored format gets a second, looser parse. If that fails too, the
    // login is treated as the first one.
    const bool parsed = !lastText.empty() &&
                        (Engine::DateTime::TryParseExact(lastText, kDateFormat, Engine::CultureInfo::Invariant(), last) ||
                         Engine::DateTime::TryParse(lastText, Engine::CultureInfo::Invariant(), last));
    if (parsed) {
        // Both sides are cut to midnight, so the difference is a whole number and the exact
        // comparison with 1.0 holds.
        const double days = (today - last.Date()).TotalDays();
        if (days == 1.0) {
            const int streak = Engine::Preferences::GetInt(kLoginStreakKey, 0) + 1;
            Engine::Preferences::SetInt(kLoginStreakKey, streak);
            Engine::Preferences::SetString(kLastLoginDateKey, todayText);
            Engine::Debug::Log("[AppStartup] Login streak increased to " + std::to_string(streak));
            tasks->CustomAction("LoginStreak", streak);
            return;
        }
        // One day is handled above, so this catches 0 and also negative values from a clock set
        // back. The stored date stays in both cases.
        if (days < 2.0) {
            Engine::Debug::Log("[AppStartup] Already counted today, skipping streak update");
            return;
        }
    }
    Engine::Preferences::SetInt(kLoginStreakKey, 1);
    Engine::Preferences::SetString(kLastLoginDateKey, todayText);
    Engine::Debug::Log(parsed ? "[AppStartup] Login streak reset to 1"
                              : "[AppStartup] First login streak initialized to 1");
    tasks->CustomAction("LoginStreak", 1);
}
