/*
 * Checks whether the device has a network and tells listeners of OnInternetChecked. OnCreate
 * starts a check unless the first launch is still pending, and the popup's "Repeat" starts
 * another. Checks after the first wait behind the loading panel; _isFirstLaunch, cleared by the
 * first check, tells them apart.
 */
#include "ui/LoadingInternetChecker.h"

#include "core/AnalyticsService.h"
#include "core/GameSession.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"
#include "ui/BasePopUpItem.h"
#include "ui/LoadingScreen.h"
#include "ui/PopupSystem.h"
#include "ui/WindowsManager.h"

namespace {
constexpr double kRecheckWaitSeconds = 1.0;

// The live session's flag wins over the stored preference. A preference that was never written
// reads as 1, so a fresh install counts as pending.
bool IsFirstLaunchPending() {
    if (GameSession* session = GameSession::Instance()) return session->IsFirstLaunch() == 1;
    return Engine::Preferences::GetInt("IsFirstLaunch", 1) == 1;
}
} // namespace

void LoadingInternetChecker::OnCreate() {
    if (!IsFirstLaunchPending()) Checker();
}

void LoadingInternetChecker::Checker() { StartRoutine(CheckRoutine()); }

// A routine of this component, so a check still waiting when the garage goes away just ends.
Engine::Routine LoadingInternetChecker::CheckRoutine() {
    if (!_isFirstLaunch) {
        if (LoadingScreen* screen = _loadingScreen.Get()) screen->Show();
        co_await Engine::Wait::RealSeconds(kRecheckWaitSeconds);
        // The handle is read again because the panel may have gone during the wait.
        if (LoadingScreen* screen = _loadingScreen.Get()) screen->Hide();
    }
    _isFirstLaunch = false;

    bool result = false;
    switch (Engine::Application::InternetReachability()) {
    case Engine::NetworkReachability::NotReachable:
        // The popup does not hold up the routine: listeners get false while it is still open, and
        // each "Repeat" leads to a further result.
        DisconnectPopup();
        Engine::Debug::LogError("[Wi-Fi] No Internet Connection!");
        result = false;
        break;
    case Engine::NetworkReachability::ViaCarrier:
        Engine::Debug::LogDebug("[Wi-Fi] Connected through mobile data");
        result = true;
        break;
    case Engine::NetworkReachability::ViaLocalArea:
        Engine::Debug::LogDebug("[Wi-Fi] Connected through a local network");
        result = true;
        break;
    }
    OnInternetChecked.Invoke(result);
}

void LoadingInternetChecker::DisconnectPopup() {
    AnalyticsService::LogDesign("ui:internet:open_disconnect_popup");
    PopupSystem* popups = PopupSystem::Instance();
    if (popups == nullptr) {
        Engine::Debug::LogError("[Popup] PopupDefinition not found: WiFiDisconnect");
        return;
    }
    // The popup can outlive this component, so its callback holds a handle and not a bare this.
    Engine::Ref<LoadingInternetChecker> self(this);
    popups->Show(
        "WiFiDisconnect", "Repeat", "Exit",
        [self](BasePopUpItem* popup) {
            // By now the first check is normally over, so the new one stops at its wait and
            // returns here; this popup is destroyed before that check can show another.
            if (LoadingInternetChecker* checker = self.Get()) checker->Checker();
            if (popup) Engine::Object::Destroy(&popup->GetSceneObject());
        },
        [](BasePopUpItem* popup) {
            if (WindowsManager* garage = WindowsManager::Instance()) garage->BackWindow();
            if (popup) Engine::Object::Destroy(&popup->GetSceneObject());
        });
}
