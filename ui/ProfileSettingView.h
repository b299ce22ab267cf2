#pragma once
// The profile popup the settings footer opens: an account tab for a signed-in player and a switch
// tab offering the ways to sign in, with the sign-in, registration and password-reset panels behind
// them. When a sign-in or registration succeeds, OnAuthorized brings the popup's data over to the
// new account.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "ui/BaseSettingView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
} // namespace Engine
class AccountWindowView;
class PlayerDataController;

class SwitchAccountWindowView : public BaseSettingView {
public:
    Engine::Ref<Engine::Button> _appleSignInButton;
    Engine::Ref<Engine::Button> _emailSignInButton;
    PlayerDataController* _playerDataController = nullptr; // not owned
    Engine::UiEvent<> Authorized;
    Engine::UiEvent<> EmailSelected;

    void Constructor(PlayerDataController& playerDataController) { _playerDataController = &playerDataController; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    struct User {
        std::string UserId;
        std::string DisplayName;
    };
    // Writes the session's data locally and to the backend under `user`, then raises Authorized.
    Engine::Task<void> HandleSignIn(std::optional<User> user);

private:
    ListenerBinding email_;
};

class ProfileSettingView : public BaseSettingView {
public:
    // How the player got the new account: a sign-in loads that account's record; a registration
    // writes the record from the data in play, so nothing is loaded over it.
    enum class AuthorizedBy { SignIn, Registration };

    Engine::Ref<Engine::Button> _closeButton, _accountButton, _switchButton;
    Engine::Ref<Engine::Image> _accountSelectedImage, _switchSelectedImage;
    Engine::Ref<AccountWindowView> _accountWindowView;
    Engine::Ref<SwitchAccountWindowView> _switchAccountWindowView;
    Engine::Ref<Engine::SceneObject> _authorizationWindowView, _registrationWindowView, _resetPasswordWindowView;

    void OnEnable() override;
    void OnDisable() override;

    void OnAccountButtonClick();
    void OnSwitchButtonClick();
    void OnCloseButtonClick();
    void OnEmailSelected();
    // Started and not awaited by the sign-in and registration windows and the switch tab.
    Engine::Task<void> OnAuthorized(AuthorizedBy how = AuthorizedBy::SignIn);
    void RememberSignedInUser();
    // Uploads the signed-in account's changes not yet uploaded (after the upload in flight). A
    // sign-in road awaits it before it signs in: once another account is signed in, the previous
    // one's record can no longer be written.
    Engine::Task<void> FinishPendingSave();
    // The upload FinishPendingSave started when the e-mail road opened, until it has ended.
    bool IsFinishingPendingSave() const { return pendingSave_.Task.Valid() && !pendingSave_.Task.IsCompleted(); }

private:
    enum class Tab { Account, Switch };
    void MarkTab(Tab tab);
    void SetPanels(bool account, bool switchPanel);

    ListenerBinding close_, account_, switch_, authorized_, email_;
    // The account signed in when the popup opened: whose changes a sign-in must upload first.
    std::optional<SwitchAccountWindowView::User> shownUser_;
    // A copy of the popup (its template) starts with no upload of its own.
    struct PendingSave {
        Engine::Task<void> Task;
        PendingSave() = default;
        PendingSave(const PendingSave&) {}
        PendingSave& operator=(const PendingSave&) { return *this; }
    } pendingSave_;
};
