/*
 * Runs the online window: enabling it turns on online mode, listens for connection failures and
 * checks the sign-in. A player who isn't signed in gets a login popup that leads to the account
 * popup, and a failure brings a dialog whose confirmation goes back a window. Both listeners last
 * from OnEnable to OnDisable.
 */
#include "ui/ServerWindowView.h"

#include "core/GameSession.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "ui/BasePopupDialog.h"
#include "ui/PopupDialog.h"
#include "ui/PopupSystem.h"
#include "ui/ServerStartup.h"
#include "ui/WindowsManager.h"

namespace {

void SetShown(Engine::Component* component, bool shown) {
    if (component != nullptr) component->GetSceneObject().SetActive(shown);
}

} // namespace

void ServerWindowView::OnCreate() {
    if (_auth == nullptr) _auth = &Platform::CloudBackend::DefaultInstance().GetAuth();
}

void ServerWindowView::OnEnable() {
    if (GameSession* session = GameSession::Instance()) session->IsOnlineMode = true;
    back_.BindClick(_backButton.Get(), [this] { OnBackButtonClick(); });
    failed_.Bind(nullptr, ServerStartup::ServerFailed, [this] { OnServerFailed(); });
    CheckAuthorization();
}

void ServerWindowView::OnDisable() {
    back_.Unbind();
    failed_.Unbind();
}

void ServerWindowView::ChangeView(bool flag) {
    // The two views are alternatives: true shows spawn selection and hides the lobby and the back
    // button, false does the reverse.
    SetShown(_selectSpawnView.Get(), flag);
    SetShown(_mainLobbyView.Get(), !flag);
    if (Engine::Button* back = _backButton.Get()) back->GetSceneObject().SetActive(!flag);
}

void ServerWindowView::CheckAuthorization() {
    if (_auth != nullptr && _auth->IsSignedIn()) return;
    Engine::Debug::Log("[Server] User not logged in \n Exit from server mode");
    if (PopupSystem* popups = PopupSystem::Instance()) {
        // The popup can outlive this window, so its callback holds a checked reference, not a bare
        // this.
        Engine::Ref<ServerWindowView> self = this;
        popups->Show("ServerLogin", {}, {}, {}, {}, {}, {}, [self](PopupDialog*) {
            if (self) self->OnOpenProfile();
        });
    }
}

void ServerWindowView::OnOpenProfile() {
    Engine::Debug::Log("Go to profile window");
    // Online mode is switched off before the race-category window opens, so code run by that
    // opening already sees it off.
    if (GameSession* session = GameSession::Instance()) session->IsOnlineMode = false;
    if (_openRaceCategoryWindow) _openRaceCategoryWindow();
    if (PopupSystem* popups = PopupSystem::Instance()) popups->OpenAccountPopup();
}

void ServerWindowView::OnServerFailed() {
    PopupSystem* popups = PopupSystem::Instance();
    if (popups == nullptr) return;
    Engine::Ref<ServerWindowView> self = this;
    popups->Show(
        "ServerDisconnected", "Confirm", {}, {}, {}, [self](BasePopupDialog* dialog) {
            if (self) self->OnYesDialog(dialog);
        },
        [](BasePopupDialog* dialog) {
            // Declining just removes the dialog and needs nothing from the window, so it captures
            // nothing.
            if (dialog != nullptr) Engine::Object::Destroy(&dialog->GetSceneObject());
        });
}

void ServerWindowView::OnYesDialog(BasePopupDialog* dialog) {
    // Goes back first; the dialog is then destroyed through its own pointer, without touching this
    // view again.
    OnBackButtonClick();
    if (dialog != nullptr) Engine::Object::Destroy(&dialog->GetSceneObject());
}

void ServerWindowView::OnBackButtonClick() {
    if (WindowsManager* garage = WindowsManager::Instance()) garage->BackWindow();
}
