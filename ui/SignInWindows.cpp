/*
 * Runs sign-in, registration and password reset as coroutines that button clicks start and nobody
 * awaits. Sign-in and registration first let the previous account's uploads end, then ask the Auth
 * service, publish the user in ConnectionFyrlo::User and hand over to
 * ProfileSettingView::OnAuthorized. Registration creates the account, names it and saves its
 * record; sign-in makes up for the naming, and for a record that is not found, when the account
 * has no name. A window may be gone after a wait, so these coroutines hold a Ref to their own
 * window and test it before using its members again.
 */
#include "ui/SignInWindows.h"

#include "core/ConnectionFyrlo.h"
#include "platform/backend/DatabaseReference.h"
#include "core/IRemoteSaveService.h"
#include "core/PlayerDataController.h"
#include "core/data/User.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "ui/AccountWindowView.h"
#include "ui/PlayerNames.h"
#include "ui/PopUpDialogBuilder.h"
#include "ui/PopupSystem.h"
#include "ui/ProfileSettingView.h"

namespace {

constexpr const char* kEmailKey = "email";
constexpr float MaxUploadWaitSeconds = 30.0f;

Platform::Auth& DefaultAuth() { return Platform::CloudBackend::DefaultInstance().GetAuth(); }

std::string TextOf(const Engine::Ref<Engine::InputField>& field) {
    Engine::InputField* f = field.Get();
    return f ? f->GetText() : std::string();
}

void Shown(Engine::Component* c, bool shown) {
    if (c) c->GetSceneObject().SetActive(shown);
}

// Without a popup system or a builder the text goes to the log instead, so a failure still leaves
// a trace.
void InfoPopup(const std::string& text) {
    PopupSystem* popups = PopupSystem::Instance();
    PopUpDialogBuilder* builder = popups ? popups->_popUpDialogBuilder.Get() : nullptr;
    if (builder) builder->OpenInfoPopup(text, {});
    else Engine::Debug::LogWarning("[Account] " + text);
}

void Popup(const std::string& key) {
    if (PopupSystem* popups = PopupSystem::Instance()) popups->Show(key);
}

// Waits once per frame until the request has finished.
template <typename T>
Engine::Task<void> Finished(Engine::Task<T>& request) {
    // The wait ends on failure too and does not rethrow the request's error, so callers must test
    // IsCompletedSuccessfully before taking Result. The request is held by reference and has to
    // outlive the wait, which it does as a local of the calling coroutine.
    co_await Engine::Wait::Until([&request] { return request.IsCompleted(); });
}

// Once another account is signed in, the previous one's record can no longer be written: its
// upload in flight, and the one the sign-in road started, end first.
Engine::Task<void> PreviousUploadsFinished(Engine::Ref<ProfileSettingView> popup) {
    PlayerDataController* data = AccountWindowView::SessionPlayerData();
    if (popup) {
        if (AccountWindowView* account = popup->_accountWindowView.Get(); account && account->_playerDataController)
            data = account->_playerDataController;
    }
    // A backend that never answers must not hold the sign-in for ever.
    const float until = Engine::Time::unscaledTime() + MaxUploadWaitSeconds;
    // Written at each poll so that the code after the wait can tell the two endings apart: started
    // at 100, the limit is 130, and a poll at 130 that still finds an upload leaves true and logs
    // a warning.
    bool waited = false;
    co_await Engine::Wait::Until([popup, data, until, &waited] {
        // A missing controller or a task that is not Valid counts as no upload; a popup that has
        // gone counts as finished.
        const bool uploading = data && data->Syncing().Valid() && !data->Syncing().IsCompleted();
        const bool done = !uploading && (!popup || !popup->IsFinishingPendingSave());
        waited = !done;
        return done || Engine::Time::unscaledTime() >= until;
    });
    if (waited)
        Engine::Debug::LogWarning("[Account] The previous account's upload did not end in " +
                                  std::to_string(static_cast<int>(MaxUploadWaitSeconds)) + " s; signing in without it");
}

} // namespace

std::string SignInFailureText(const std::string& message) { return message + "! \n Please try again"; }
std::string RequestFailureText(const std::string& message) { return message + "! \nPlease try again"; }

// Rethrows the stored error to reach its what(). Null is handled first, because
// std::rethrow_exception requires a non-null pointer.
std::string FailureMessage(std::exception_ptr error) {
    if (!error) return "Unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

// --- sign in ---

void AuthorizationWindowView::OnCreate() {
    if (_auth == nullptr) _auth = &DefaultAuth();
}

void AuthorizationWindowView::OnEnable() {
    apply_.BindClick(_applyButton.Get(), [this] { OnApplyButtonClick(); });
    signUp_.BindClick(_signUpButton.Get(), [this] { OnSignUpButtonClick(); });
    reset_.BindClick(_resetPasswordButton.Get(), [this] { OnResetPasswordButtonClick(); });
}

// The click handlers hold a bare this, so they stay bound only while the window is enabled.
void AuthorizationWindowView::OnDisable() {
    apply_.Unbind();
    signUp_.Unbind();
    reset_.Unbind();
}

void AuthorizationWindowView::OnApplyButtonClick() { SignIn(TextOf(_inputFieldEmail), TextOf(_inputFieldPassword)).Forget(); }

void AuthorizationWindowView::OnSignUpButtonClick() {
    Shown(_registrationWindowView.Get(), true);
    GetSceneObject().SetActive(false);
}

// Opens the reset window without hiding this one, which is why BackPreviousPage only has to hide
// the reset window.
void AuthorizationWindowView::OnResetPasswordButtonClick() { Shown(_resetPasswordWindowView.Get(), true); }

// Both strings are taken by value because the coroutine still needs them after its first wait,
// when the caller's temporaries are gone.
Engine::Task<void> AuthorizationWindowView::SignIn(std::string email, std::string password) {
    Engine::Ref<AuthorizationWindowView> self = this;
    Engine::Task<void> uploaded = PreviousUploadsFinished(_profileSettingView);
    co_await uploaded;
    if (!self) co_return;
    Engine::Task<Platform::AuthUser> request = _auth->SignInWithEmailAndPasswordAsync(email, password);
    Engine::Task<void> finished = Finished(request);
    co_await finished;
    if (!request.IsCompletedSuccessfully()) {
        InfoPopup(SignInFailureText(FailureMessage(request.Exception())));
        co_return;
    }
    // The address and the user are stored before the window is tested, since the account is signed
    // in even if the window has gone.
    Engine::Preferences::SetString(kEmailKey, email);
    Platform::AuthUser user = request.Result();
    ConnectionFyrlo::User = user;
    if (!self) co_return;
    ProfileSettingView::AuthorizedBy how = ProfileSettingView::AuthorizedBy::SignIn;
    if (user.DisplayName.empty()) {
        // A registration that stopped between storing the account and its name: finished now as
        // the registration would have, and its record written from the data in play if it has none.
        Engine::Debug::LogWarning("[Registration] The account " + user.UserId + " has no name yet: finishing its registration");
        const std::string playerName = PlayerNames::Generate();
        // Sends the account's existing PhotoUrl along with the new name, so the update does not
        // ask for an empty picture.
        Engine::Task<Platform::AuthUser> named = self->_auth->UpdateUserProfileAsync({playerName, user.PhotoUrl});
        Engine::Task<void> renamed = Finished(named);
        co_await renamed;
        // A failure here leaves the window open; as long as the name is still empty, the next
        // sign-in comes through this branch again.
        if (!named.IsCompletedSuccessfully()) {
            InfoPopup(RequestFailureText(FailureMessage(named.Exception())));
            co_return;
        }
        ConnectionFyrlo::User = named.Result();
        if (!self) co_return;
        // The popup's account window is asked first for the player data, then the session; with
        // neither, the record step is skipped.
        AccountWindowView* account = self->_profileSettingView ? self->_profileSettingView->_accountWindowView.Get() : nullptr;
        PlayerDataController* data = account ? account->_playerDataController : nullptr;
        if (data == nullptr) data = AccountWindowView::SessionPlayerData();
        if (data != nullptr) {
            Engine::Task<RemoteLoadResult<Server::User>> loading = data->RemoteStorage().LoadUser(user.UserId);
            const RemoteLoadResult<Server::User> record = co_await loading;
            // Only a definite NotFound leads to a write. After another status a record exists or
            // may exist, and saving the data in play could replace it.
            if (record.Status == RemoteLoadStatus::NotFound) {
                Engine::Task<PlayerDataController::SaveOutcome> saving = data->SaveAll(user.UserId, playerName);
                if (co_await saving != PlayerDataController::SaveOutcome::Saved)
                    Engine::Debug::LogWarning("[Registration] The new account's record could not be written yet");
                // Set even when the save failed, as the account is new either way. If a record was
                // found, how stays SignIn.
                how = ProfileSettingView::AuthorizedBy::Registration;
            }
        }
        if (!self) co_return;
    }
    self->GetSceneObject().SetActive(false);
    if (ProfileSettingView* popup = self->_profileSettingView.Get()) popup->OnAuthorized(how).Forget();
}

// --- registration ---

void RegistrationWindowView::OnCreate() {
    if (_auth == nullptr) _auth = &DefaultAuth();
}

void RegistrationWindowView::OnEnable() {
    apply_.BindClick(_applyButton.Get(), [this] { OnApplyButtonClick(); });
    back_.BindClick(_backButton.Get(), [this] { OnSignInButtonClick(); });
    signIn_.BindClick(_signInButton.Get(), [this] { OnSignInButtonClick(); });
}

void RegistrationWindowView::OnDisable() {
    apply_.Unbind();
    back_.Unbind();
    signIn_.Unbind();
}

void RegistrationWindowView::OnApplyButtonClick() {
    RegisterPlayer(PlayerNames::Generate(), TextOf(_inputFieldEmail), TextOf(_inputFieldPassword)).Forget();
}

void RegistrationWindowView::OnSignInButtonClick() {
    Shown(_authorizationWindowView.Get(), true);
    GetSceneObject().SetActive(false);
}

Engine::Task<void> RegistrationWindowView::RegisterPlayer(std::string playerName, std::string email,
                                                          std::string password) {
    Engine::Ref<RegistrationWindowView> self = this;
    // Compared before any request is sent, so a mistyped password creates no account.
    if (password != TextOf(_inputFieldConfirmPassword)) {
        Popup("MissPassword");
        co_return;
    }
    Engine::Task<void> uploaded = PreviousUploadsFinished(_profileSettingView);
    co_await uploaded;
    if (!self) co_return;
    Engine::Task<Platform::AuthUser> create = self->_auth->CreateUserWithEmailAndPasswordAsync(email, password);
    Engine::Task<void> created = Finished(create);
    co_await created;
    if (!create.IsCompletedSuccessfully()) {
        InfoPopup(RequestFailureText(FailureMessage(create.Exception())));
        co_return;
    }
    Platform::AuthUser user = create.Result();
    ConnectionFyrlo::User = user;
    // An answer without a user id gives nothing to save a record under, so the registration ends
    // here.
    if (user.UserId.empty() || !self) co_return;

    Engine::Task<Platform::AuthUser> named = self->_auth->UpdateUserProfileAsync({playerName, {}});
    Engine::Task<void> renamed = Finished(named);
    co_await renamed;
    // The account exists by now but its naming failed; SignIn has a branch for an empty
    // DisplayName that picks it up later.
    if (!named.IsCompletedSuccessfully()) {
        InfoPopup(RequestFailureText(FailureMessage(named.Exception())));
        co_return;
    }
    if (!self) co_return;

    // The new account's full record is written before anything reads it back.
    AccountWindowView* account = self->_accountWindowView.Get();
    PlayerDataController* data = account ? account->_playerDataController : nullptr;
    if (data == nullptr) data = AccountWindowView::SessionPlayerData();
    if (data != nullptr) {
        Engine::Task<PlayerDataController::SaveOutcome> saving = data->SaveAll(user.UserId, playerName);
        const PlayerDataController::SaveOutcome outcome = co_await saving;
        // A failed write does not stop the registration: the steps below run just as after a
        // success.
        if (outcome != PlayerDataController::SaveOutcome::Saved) {
            // The data in play stays and keeps its changed mark: the next upload sends it.
            Engine::Debug::LogWarning("[Registration] The new account's record could not be written yet");
            InfoPopup(RequestFailureText("Your progress could not be saved to the new account yet"));
        }
    }
    if (!self) co_return;
    // The address is remembered only here, after the naming; a registration that stopped earlier
    // leaves the preference as it was.
    Engine::Preferences::SetString(kEmailKey, email);
    if (AccountWindowView* page = self->_accountWindowView.Get()) page->UploadUserAvatarAsync().Forget();
    if (ProfileSettingView* popup = self->_profileSettingView.Get())
        popup->OnAuthorized(ProfileSettingView::AuthorizedBy::Registration).Forget();
    // The calls above run other windows' code, so the window is tested once more before it is
    // hidden.
    if (self) self->GetSceneObject().SetActive(false);
}

// --- password reset ---

void ResetPasswordWindowView::OnCreate() {
    if (_auth == nullptr) _auth = &DefaultAuth();
}

void ResetPasswordWindowView::OnEnable() {
    send_.BindClick(_sendRequest.Get(), [this] { OnSendRequestButtonClick(); });
    back_.BindClick(_backButton.Get(), [this] { BackPreviousPage(); });
    cancel_.BindClick(_cancelButton.Get(), [this] { BackPreviousPage(); });
    if (Engine::InputField* field = _emailField.Get())
        changed_.Bind(field, field->OnValueChanged(), [this](std::string text) { OnEmailFieldChanged(text); });
}

void ResetPasswordWindowView::OnDisable() {
    send_.Unbind();
    back_.Unbind();
    cancel_.Unbind();
    changed_.Unbind();
}

void ResetPasswordWindowView::OnSendRequestButtonClick() { SendRequestToResetPassword().Forget(); }

void ResetPasswordWindowView::OnEmailFieldChanged(const std::string& email) { _email = email; }

void ResetPasswordWindowView::BackPreviousPage() { GetSceneObject().SetActive(false); }

Engine::Task<void> ResetPasswordWindowView::SendRequestToResetPassword() {
    // The address comes from OnEmailFieldChanged, which copies the field's text at each change;
    // while it is empty no request is sent.
    if (_email.empty()) {
        Popup("FieldEmail");
        co_return;
    }
    Engine::Ref<ResetPasswordWindowView> self = this;
    Engine::Task<void> request = _auth->SendPasswordResetEmailAsync(_email);
    // Awaited directly and not through Finished, so a failure arrives as an exception instead of a
    // status to test.
    try {
        co_await request;
    } catch (...) {
        InfoPopup(RequestFailureText(FailureMessage(std::current_exception())));
        co_return;
    }
    // The window is hidden by the popup's callback, not here. The callback may run after the
    // window has gone, hence the captured Ref.
    if (PopupSystem* popups = PopupSystem::Instance())
        popups->Show("ResetPassword", {}, {}, {}, {}, {}, {}, [self](PopupDialog*) {
            if (self) self->BackPreviousPage();
        });
}
