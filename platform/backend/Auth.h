#pragma once
// The sign-in service of one backend client: e-mail and password accounts, anonymous accounts,
// provider credentials (Apple-style identity tokens), password-reset mail, profile updates and
// sign-out. Failures fault the task with an AuthException carrying the service's code and text.
//
// The state-changed listeners run on the main thread, synchronously, whenever the current user
// changes (sign-in, sign-out, a profile update of the current user).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "platform/backend/AuthUser.h"
#include "platform/backend/OAuthProvider.h"

namespace Platform {

class CloudBackend;

class Auth {
public:
    using StateChangedHandler = std::function<void(const std::optional<AuthUser>& user)>;

    // Does not own `backend`, which owns this object.
    explicit Auth(CloudBackend& backend) : backend_(backend) {}

    const std::optional<AuthUser>& CurrentUser() const { return currentUser_; }
    bool IsSignedIn() const { return currentUser_.has_value(); }
    // The signed-in user's id, or empty.
    std::string CurrentUserId() const { return currentUser_ ? currentUser_->UserId : std::string(); }
    // The signed-in user's identity token from the backend, or empty: what other services (the
    // multiplayer connect) verify instead of trusting a user id the client names.
    std::string CurrentIdToken() const;

    Engine::Task<AuthUser> SignInWithEmailAndPasswordAsync(std::string email, std::string password);
    Engine::Task<AuthUser> CreateUserWithEmailAndPasswordAsync(std::string email, std::string password);
    Engine::Task<AuthUser> SignInAnonymouslyAsync();
    Engine::Task<AuthUser> SignInWithCredentialAsync(Credential credential);
    // Records the mail in the store (PasswordResetMails); UserNotFound for an unknown address.
    Engine::Task<void> SendPasswordResetEmailAsync(std::string email);
    // Of the current user; NoSignedInUser without one.
    Engine::Task<AuthUser> UpdateUserProfileAsync(UserProfile profile);
    void SignOut();

    std::uint64_t AddStateChangedListener(StateChangedHandler handler);
    void RemoveStateChangedListener(std::uint64_t id);

private:
    void SetCurrentUser(std::optional<AuthUser> user);

    CloudBackend& backend_;
    std::optional<AuthUser> currentUser_;
    std::vector<std::pair<std::uint64_t, StateChangedHandler>> listeners_;
    std::uint64_t lastListenerId_ = 0;
};

} // namespace Platform
