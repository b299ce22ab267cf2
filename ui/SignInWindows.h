#pragma once
// The three windows of the account popup that get a player an account: sign in with e-mail and
// password, create an account, and ask for a password-reset mail. The address is kept under the
// preference "email"; the password never is.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "ui/ListenerBinding.h"

class AccountWindowView;
class ProfileSettingView;
namespace Engine {
class Button;
class InputField;
} // namespace Engine
namespace Platform {
class Auth;
}

// The failure text of the sign-in window, and of the registration and reset windows.
std::string SignInFailureText(const std::string& message);
std::string RequestFailureText(const std::string& message);
// The message of a failed request's exception.
std::string FailureMessage(std::exception_ptr error);

class RegistrationWindowView;
class ResetPasswordWindowView;

class AuthorizationWindowView : public Engine::Component {
public:
    Engine::Ref<Engine::InputField> _inputFieldEmail, _inputFieldPassword;
    Engine::Ref<Engine::Button> _applyButton, _signUpButton, _resetPasswordButton;
    Engine::Ref<RegistrationWindowView> _registrationWindowView;
    Engine::Ref<ResetPasswordWindowView> _resetPasswordWindowView;
    Engine::Ref<ProfileSettingView> _profileSettingView;
    Platform::Auth* _auth = nullptr; // not owned; the backend's default instance

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnApplyButtonClick();
    void OnSignUpButtonClick();
    void OnResetPasswordButtonClick();
    Engine::Task<void> SignIn(std::string email, std::string password);

private:
    ListenerBinding apply_, signUp_, reset_;
};

class RegistrationWindowView : public Engine::Component {
public:
    Engine::Ref<Engine::InputField> _inputFieldEmail, _inputFieldPassword, _inputFieldConfirmPassword;
    Engine::Ref<Engine::Button> _applyButton, _backButton, _signInButton;
    Engine::Ref<AuthorizationWindowView> _authorizationWindowView;
    Engine::Ref<ProfileSettingView> _profileSettingView;
    Engine::Ref<AccountWindowView> _accountWindowView;
    Platform::Auth* _auth = nullptr;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnApplyButtonClick();
    void OnSignInButtonClick();
    // Creates the account, names it, and writes its full record before the popup takes over; a
    // record that could not be written stays marked for the next upload and is never loaded over.
    Engine::Task<void> RegisterPlayer(std::string playerName, std::string email, std::string password);

private:
    ListenerBinding apply_, back_, signIn_;
};

class ResetPasswordWindowView : public Engine::Component {
public:
    Engine::Ref<Engine::InputField> _emailField;
    Engine::Ref<Engine::Button> _sendRequest, _backButton, _cancelButton;
    std::string _email;
    Platform::Auth* _auth = nullptr;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnSendRequestButtonClick();
    void OnEmailFieldChanged(const std::string& email);
    void BackPreviousPage();
    Engine::Task<void> SendRequestToResetPassword();

private:
    ListenerBinding send_, back_, cancel_, changed_;
};
