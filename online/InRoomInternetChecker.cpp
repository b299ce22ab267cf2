/*
 * Registers for connection callbacks from creation to destruction and opens a dialog when a
 * disconnect arrives while the device reports no network; with the network still reachable, the
 * disconnect is only logged. "Repeat" runs a check that shows the loading screen for a fixed wait
 * and opens the dialog again if the network is still missing. Dialog and check thus alternate
 * until the network is back or the player chooses "Exit".
 */
#include "online/InRoomInternetChecker.h"

#include "core/AnalyticsService.h"
#include "core/OnlineServices.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "ui/BasePopUpItem.h"
#include "ui/LoadingScreen.h"
#include "ui/PopupSystem.h"
#include "ui/WindowsManager.h"

namespace {

bool InternetReachable() {
    return Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

void Close(BasePopUpItem* dialog) {
    if (dialog != nullptr) Engine::Object::Destroy(&dialog->GetSceneObject());
}

} // namespace

void InRoomInternetChecker::OnCreate() {
    // The client is remembered so that OnDestroy unregisters from the same one, whatever the
    // service returns by then.
    registeredWith_ = &OnlineServices::Multiplayer();
    registeredWith_->AddCallbackTarget(this);
}

void InRoomInternetChecker::OnDestroy() {
    if (registeredWith_) registeredWith_->RemoveCallbackTarget(this);
    registeredWith_ = nullptr;
}

void InRoomInternetChecker::OnConnected() { Engine::Debug::Log("[Wi-Fi] Has internet connection!"); }

void InRoomInternetChecker::OnReadyForRooms() { Engine::Debug::Log("[Nimbra] Connected to Master server."); }

void InRoomInternetChecker::OnRegionsReceived(const std::vector<Platform::RegionInfo>&) {
    Engine::Debug::Log("[Nimbra] Region list received.");
}

void InRoomInternetChecker::OnDisconnected(Platform::DisconnectCause cause) {
    Engine::Debug::LogError("[Wi-Fi] No Internet Connection! Reason: " + std::string(Platform::ToString(cause)));
    if (!InternetReachable()) DisconnectPopup();
}

void InRoomInternetChecker::DisconnectPopup() {
    AnalyticsService::LogDesign("ui:server:internet:open_disconnect_popup");
    PopupSystem* popups = PopupSystem::Instance();
    if (popups == nullptr) return;
    // The dialog can outlive this component, so its callback holds a reference that tests false
    // after destruction instead of a raw this.
    Engine::Ref<InRoomInternetChecker> self = this;
    popups->Show(
        "WiFiDisconnect", "Repeat", "Exit",
        [self](BasePopUpItem* dialog) {
            if (self) self->Checker().Forget();
            Close(dialog);
        },
        [](BasePopUpItem* dialog) {
            if (WindowsManager* garage = WindowsManager::Instance()) garage->BackWindow();
            Close(dialog);
        });
}

Engine::Task<void> InRoomInternetChecker::Checker() {
    Engine::Ref<InRoomInternetChecker> self = this;
    if (LoadingScreen* loading = _loadingScreen.Get()) loading->Show();
    // The component may be destroyed during the wait, so after it members are reached only through
    // self, once that has been tested.
    co_await Engine::Delay(1000);
    if (!self) co_return;
    if (LoadingScreen* loading = self->_loadingScreen.Get()) loading->Hide();
    if (OnlineServices::Multiplayer().IsConnected()) Engine::Debug::Log("[Nimbra] Connected to Nimbra gameservers.");
    // Reachability alone decides whether the dialog returns; the client's connection state above
    // only adds a log line.
    if (!InternetReachable()) {
        self->DisconnectPopup();
        Engine::Debug::LogError("[Wi-Fi] No Internet Connection!");
    }
}
