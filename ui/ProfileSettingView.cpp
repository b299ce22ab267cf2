/*
 * Runs the profile popup's tabs and carries the session's player data across a change of account.
 * Enabling the popup records the signed-in user and opens the account tab for one, the switch tab
 * otherwise. Choosing e-mail starts the upload of pending changes before the sign-in panel opens;
 * a successful sign-in raises Authorized, which starts RunAuthorized with the recorded user. That
 * coroutine then keeps or reloads the player data. The coroutines may outlast the popup, so what
 * they need of it is held by reference and tested after a wait, or not touched again.
 */
#include "ui/ProfileSettingView.h"

#include "core/PlayerDataController.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "ui/AccountWindowView.h"
#include "ui/LoadingScreen.h"
#include "ui/PopupDialog.h"
#include "ui/PopupSystem.h"

namespace {

constexpr const char* kTag = "[ProfileSettingView] ";

// Copies id and name out of the auth state, so a result kept in shownUser_ still names the old
// account after another one signs in.
std::optional<SwitchAccountWindowView::User> SignedInUser() {
    const auto& user = Platform::CloudBackend::DefaultInstance().GetAuth().CurrentUser();
    if (!user) return std::nullopt;
    return SwitchAccountWindowView::User{user->UserId, user->DisplayName};
}

void SetActive(Engine::Object* component, bool active) {
    if (auto* c = dynamic_cast<Engine::Component*>(component)) c->GetSceneObject().SetActive(active);
}

void SetActive(Engine::SceneObject* go, bool active) {
    if (go != nullptr) go->SetActive(active);
}

// The steps after the popup's own: the popup may go while they wait.
Engine::Task<void> RunAuthorized(Engine::Ref<ProfileSettingView> self, ProfileSettingView::AuthorizedBy how,
                                 std::optional<SwitchAccountWindowView::User> previous) {
    AccountWindowView* account = self->_accountWindowView.Get();
    if (account == nullptr) co_return;
    Engine::Ref<LoadingScreen> loading = account->_loadingScreen;
    if (loading) loading->Show();
    self->OnAccountButtonClick();
    account->CheckAuthorize();
    // Taken before the first wait: the account window can be destroyed during the upload, and the
    // raw pointer would not show it.
    Engine::Ref<AccountWindowView> accountRef = account;
    co_await account->UploadUserAvatarAsync();
    if (!accountRef) co_return;

    if (PlayerDataController* data = accountRef->_playerDataController) {
        // An upload in flight belongs to the account it started for: let it finish first.
        if (data->Syncing().Valid() && !data->Syncing().IsCompleted()) co_await data->Syncing();
        if (how == ProfileSettingView::AuthorizedBy::Registration) {
            // The new account's record is being written from the data in play; a load would
            // replace that data with an empty record.
            Engine::Debug::Log(std::string(kTag) + "Registered: keeping the data in play for the new account");
        } else {
            // Only the signed-in account may write its record, so its changes go up when the
            // sign-in road opens (FinishPendingSave); what is still pending here cannot reach it.
            const auto current = SignedInUser();
            // With changes pending for user A, signing in as B logs the warning; signing in as A
            // again does not.
            if (previous && data->IsDirty() && (!current || current->UserId != previous->UserId))
                Engine::Debug::LogWarning(std::string(kTag) +
                                          "The previous account's last changes were not uploaded before the switch");
            // Cleared before the load, because FinishPendingSave writes dirty data under whoever
            // is signed in and would put the old account's changes into the new record.
            data->SetDirty(false);
            data->Initialize();
            co_await data->Loading();
        }
    }
    if (loading) loading->Hide();
    // A later switch starts from the account now signed in.
    if (self) self->RememberSignedInUser();
    // Uses nothing of the profile popup, so the notice is requested even if that was closed during
    // the load.
    if (PopupSystem* popups = PopupSystem::Instance())
        popups->Show("SignIn", {}, {}, {}, {}, {}, {}, [](PopupDialog* dialog) {
            if (dialog != nullptr) Engine::Object::Destroy(&dialog->GetSceneObject());
        });
}

} // namespace

// --- switch tab ---

void SwitchAccountWindowView::OnCreate() {
    if (Engine::Button* apple = _appleSignInButton.Get()) apple->GetSceneObject().SetActive(false);
}

void SwitchAccountWindowView::OnEnable() {
    if (_playerDataController == nullptr) _playerDataController = AccountWindowView::SessionPlayerData();
    email_.BindClick(_emailSignInButton.Get(), [this] { EmailSelected.Invoke(); });
}

void SwitchAccountWindowView::OnDisable() { email_.Unbind(); }

Engine::Task<void> SwitchAccountWindowView::HandleSignIn(std::optional<User> user) {
    if (!user) {
        Engine::Debug::LogError("No user is currently signed in.");
        co_return;
    }
    // The save can outlast the panel, so Authorized is raised only if the panel still exists.
    // Without a controller the save is skipped and the event is raised at once.
    Engine::Ref<SwitchAccountWindowView> self = this;
    if (_playerDataController) co_await _playerDataController->SaveAll(user->UserId, user->DisplayName);
    if (!self) co_return;
    Authorized.Invoke();
    Engine::Debug::Log("User signed in successfully");
}

// --- popup ---

void ProfileSettingView::OnEnable() {
    close_.BindClick(_closeButton.Get(), [this] { OnCloseButtonClick(); });
    account_.BindClick(_accountButton.Get(), [this] { OnAccountButtonClick(); });
    switch_.BindClick(_switchButton.Get(), [this] { OnSwitchButtonClick(); });
    if (SwitchAccountWindowView* panel = _switchAccountWindowView.Get()) {
        authorized_.Bind(panel, panel->Authorized, [this] { OnAuthorized().Forget(); });
        email_.Bind(panel, panel->EmailSelected, [this] { OnEmailSelected(); });
    }
    // Must come before the tab choice, which reads shownUser_; OnAuthorized later passes the same
    // value on as the previous account.
    RememberSignedInUser();
    if (shownUser_) OnAccountButtonClick();
    else OnSwitchButtonClick();
}

void ProfileSettingView::OnDisable() {
    close_.Unbind();
    account_.Unbind();
    switch_.Unbind();
    authorized_.Unbind();
    email_.Unbind();
}

// Either tab closes the sign-in, registration and password-reset panels, so a half-done sign-in
// does not stay open over the other tab.
void ProfileSettingView::SetPanels(bool account, bool switchPanel) {
    SetActive(_accountWindowView.Get(), account);
    SetActive(_switchAccountWindowView.Get(), switchPanel);
    SetActive(_authorizationWindowView.Get(), false);
    SetActive(_registrationWindowView.Get(), false);
    SetActive(_resetPasswordWindowView.Get(), false);
}

void ProfileSettingView::OnAccountButtonClick() {
    SetPanels(true, false);
    MarkTab(Tab::Account);
}

void ProfileSettingView::OnSwitchButtonClick() {
    SetPanels(false, true);
    MarkTab(Tab::Switch);
}

void ProfileSettingView::MarkTab(Tab tab) {
    SetActive(_accountSelectedImage.Get(), tab == Tab::Account);
    SetActive(_switchSelectedImage.Get(), tab == Tab::Switch);
}

void ProfileSettingView::OnCloseButtonClick() {
    if (PopupSystem* popups = PopupSystem::Instance()) popups->CloseAccountPopup();
}

void ProfileSettingView::OnEmailSelected() {
    pendingSave_.Task = FinishPendingSave();
    // SetPanels is not used here, as it would hide the authorization panel; the tab mark stays
    // where it was.
    SetActive(_switchAccountWindowView.Get(), false);
    SetActive(_accountWindowView.Get(), true);
    SetActive(_authorizationWindowView.Get(), true);
}

Engine::Task<void> ProfileSettingView::FinishPendingSave() {
    PlayerDataController* data = nullptr;
    if (AccountWindowView* account = _accountWindowView.Get()) data = account->_playerDataController;
    if (data == nullptr) data = AccountWindowView::SessionPlayerData();
    if (data == nullptr) co_return;
    if (data->Syncing().Valid() && !data->Syncing().IsCompleted()) co_await data->Syncing();
    // Read after the wait, during which the upload in flight may have cleared the dirty flag or
    // the user may have changed. No member of the popup is touched after that wait, so the popup
    // may close meanwhile.
    const auto user = SignedInUser();
    if (!user || !data->IsDirty()) co_return;
    co_await data->SaveAll(user->UserId, user->DisplayName);
}

void ProfileSettingView::RememberSignedInUser() { shownUser_ = SignedInUser(); }

Engine::Task<void> ProfileSettingView::OnAuthorized(AuthorizedBy how) {
    // shownUser_ is copied into the coroutine before RememberSignedInUser replaces it with the new
    // account.
    return RunAuthorized(this, how, shownUser_);
}
